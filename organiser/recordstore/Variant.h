/*
 * Holds one tagged value for Locate. Each constructor or factory sets the kind and fills only the
 * member that kind uses, leaving the others at their defaults. Readers check kind() first, because
 * the to… accessors return the stored member whatever the kind is.
 */
#pragma once

#include "base/DateTime.h"

#include <QString>
#include <cstdint>
#include <vector>

// The values handed to Locate: one value per searched field, or an array of them.
class TVariant
{
public:
    enum class Kind
    {
        Unassigned,
        Null,
        Boolean,
        Integer,
        Float,
        DateTime,
        String,
        Array
    };

    TVariant() = default;
    TVariant(bool v) : m_kind(Kind::Boolean), m_int(v) {}
    TVariant(int v) : m_kind(Kind::Integer), m_int(v) {}
    TVariant(std::int64_t v) : m_kind(Kind::Integer), m_int(v) {}
    TVariant(const QString& v) : m_kind(Kind::String), m_string(v) {}
    TVariant(const char* v) : m_kind(Kind::String), m_string(QString::fromUtf8(v)) {}

    static TVariant null()
    {
        TVariant v;
        v.m_kind = Kind::Null;
        return v;
    }
    static TVariant fromFloat(double v)
    {
        TVariant r;
        r.m_kind = Kind::Float;
        r.m_float = v;
        return r;
    }
    static TVariant fromDateTime(TDateTime v)
    {
        TVariant r;
        r.m_kind = Kind::DateTime;
        // DateTime and Float share m_float, so only the kind tells them apart.
        r.m_float = v;
        return r;
    }
    // A one-dimensional array of values, one per field ("VarArrayOf").
    static TVariant array(std::vector<TVariant> items, int dimensions = 1)
    {
        TVariant r;
        r.m_kind = Kind::Array;
        r.m_items = std::move(items);
        r.m_dims = dimensions;
        return r;
    }

    Kind kind() const { return m_kind; }
    bool isNullOrUnassigned() const { return m_kind == Kind::Null || m_kind == Kind::Unassigned; }
    bool isArray() const { return m_kind == Kind::Array; }
    int dimensions() const { return m_dims; }
    const std::vector<TVariant>& items() const { return m_items; }

    // These accessors do no conversion. toBool and toInt read m_int, so a Float or String gives
    // false and 0, and a Boolean true reads back as 1.
    bool toBool() const { return m_int != 0; }
    std::int64_t toInt() const { return m_int; }
    double toFloat() const { return m_float; }
    const QString& toStringValue() const { return m_string; }

private:
    Kind m_kind = Kind::Unassigned;
    std::int64_t m_int = 0;
    double m_float = 0;
    QString m_string;
    std::vector<TVariant> m_items;
    // Only array() sets this, and there it defaults to 1. Every other kind keeps 0.
    int m_dims = 0;
};
