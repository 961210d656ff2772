/*
 * Exposes a TMemTable to the report engine as a read-only dataset. Field names come from the
 * table's fields, and the count and rows come from its ordered view. Each value is converted from
 * its stored form to a Qt type according to the field's data type.
 */
#include "organiser/printing/SorgenteReport.h"

#include "base/DateTime.h"
#include "organiser/recordstore/Memtable.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QStringList TSorgenteReport::fieldNames() const
{
    QStringList nomi;
    for (int f = 0; f < m_tabella.FieldCount(); ++f)
        nomi << m_tabella.Fields(f).FieldName();
    return nomi;
}

int TSorgenteReport::recordCount() const
{
    // An inactive table reads as empty, so value then returns null for every record.
    return m_tabella.Active() ? int(m_tabella.orderedCount(true)) : 0;
}

QVariant TSorgenteReport::value(int record, int field) const
{
    if (record < 0 || record >= recordCount() || field < 0 || field >= m_tabella.FieldCount())
        return QVariant();
    const std::uint32_t id = m_tabella.orderedId(std::size_t(record), true);
    if (m_tabella.valueIsNull(id, field))
        return QVariant();
    switch (m_tabella.Fields(field).DataType()) {
    // Dates are stored as day numbers, times as milliseconds from midnight and date-times as
    // TDateTime doubles. Any type not listed falls back to text.
    case ftDate:
        return datetime::dateOfDay(std::int32_t(m_tabella.valueInt(id, field)));
    case ftTime:
        return QTime::fromMSecsSinceStartOfDay(int(m_tabella.valueInt(id, field)));
    case ftDateTime: {
        const TDateTime momento = m_tabella.valueDouble(id, field);
        return QDateTime(datetime::toQDate(momento), datetime::toQTime(momento));
    }
    case ftBoolean:
        return m_tabella.valueInt(id, field) != 0;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return qlonglong(m_tabella.valueInt(id, field));
    case ftFloat:
        return m_tabella.valueDouble(id, field);
    default:
        return m_tabella.valueText(id, field);
    }
}
