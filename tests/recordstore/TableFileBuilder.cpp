/*
 * Builds table-file bytes for tests. TagWriter appends tagged items to one byte buffer: a tag
 * byte, then any little-endian payload, with lists opened by 0x01 and closed by 0x00. tableFile
 * writes the signature and a version number (omitted for version 100), then the field definitions,
 * the index definitions (from version 200) and the records. The version decides the extra items:
 * per-field strings from 250 and 251, per-record lists with status and older copies from 230, and
 * a null flag before each value from 249. Before 249 nulls are written as the type's empty value.
 */
#include "tests/recordstore/TableFileBuilder.h"

#include <cmath>
#include <cstdint>

// Encodes a double as a 10-byte 80-bit extended value: eight significand bytes low first, then a
// 15-bit exponent biased by 16383, with the sign in the top bit of byte 9. Zero returns early as
// all-zero bytes, because the general path would give it a nonzero exponent. Example: 1.0 gives a
// frexp fraction of 0.5 and exponent 1, significand 2^63 (byte 7 = 0x80) and biased exponent 16383
// (bytes 0xFF, 0x3F).
QByteArray extended80(double value)
{
    QByteArray out(10, '\0');
    if (value == 0)
        return out;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    // The fraction is below 1, so scaling by 2^64 fits in 64 bits and sets the top bit, the
    // explicit integer bit. frexp's exponent is one above the exponent of the 1.x form, hence
    // exponent - 1.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int biased = exponent - 1 + 16383;
    for (int i = 0; i < 8; ++i)
        out[i] = char((significand >> (8 * i)) & 0xff);
    out[8] = char(biased & 0xff);
    out[9] = char(((biased >> 8) & 0x7f) | (value < 0 ? 0x80 : 0));
    return out;
}

// Appends bytes with no tag, for callers that need bytes outside the tagged forms.
TagWriter& TagWriter::raw(const QByteArray& bytes)
{
    m_bytes += bytes;
    return *this;
}

// Uses the narrowest tag that holds the value: 100 becomes 0x02 plus 1 byte, 300 becomes 0x03 plus
// 2 bytes, 70000 becomes 0x04 plus 4 bytes.
TagWriter& TagWriter::integer(qint64 value)
{
    if (value >= -128 && value <= 127)
        return int8(qint8(value));
    if (value >= -32768 && value <= 32767)
        return int16(qint16(value));
    return int32(qint32(value));
}

// Writes the low byte first. Callers cast signed values to the unsigned type of their width, so -1
// in int16 becomes ff ff, in two's complement.
static void appendLittleEndian(QByteArray& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

TagWriter& TagWriter::int8(qint8 value)
{
    m_bytes += char(0x02);
    appendLittleEndian(m_bytes, std::uint8_t(value), 1);
    return *this;
}

TagWriter& TagWriter::int16(qint16 value)
{
    m_bytes += char(0x03);
    appendLittleEndian(m_bytes, std::uint16_t(value), 2);
    return *this;
}

TagWriter& TagWriter::int32(qint32 value)
{
    m_bytes += char(0x04);
    appendLittleEndian(m_bytes, std::uint32_t(value), 4);
    return *this;
}

TagWriter& TagWriter::number(double value)
{
    m_bytes += char(0x05);
    m_bytes += extended80(value);
    return *this;
}

// Texts over 255 bytes cannot have their length in one byte, so they go to longString. A 256-byte
// text becomes tag 0x0C followed by length 00 01 00 00.
TagWriter& TagWriter::string(const QByteArray& text)
{
    if (text.size() > 255)
        return longString(text);
    m_bytes += char(0x06);
    m_bytes += char(text.size());
    m_bytes += text;
    return *this;
}

TagWriter& TagWriter::longString(const QByteArray& text)
{
    m_bytes += char(0x0C);
    appendLittleEndian(m_bytes, std::uint32_t(text.size()), 4);
    m_bytes += text;
    return *this;
}

// The value lives in the tag itself (0x08 false, 0x09 true), with no payload byte.
TagWriter& TagWriter::boolean(bool value)
{
    m_bytes += char(value ? 0x09 : 0x08);
    return *this;
}

TagWriter& TagWriter::beginList()
{
    m_bytes += char(0x01);
    return *this;
}

TagWriter& TagWriter::endList()
{
    m_bytes += char(0x00);
    return *this;
}

// Display width written in the field definition: the declared size for strings, 5 for booleans and
// 10 for every other type.
static int defaultDisplayWidth(const FileField& field)
{
    if (field.type == "String")
        return field.size;
    if (field.type == "Boolean")
        return 5;
    return 10;
}

// A Null value writes nothing: its null flag, or the empty placeholder before 249, is written by
// writeFields. Boolean takes its value from v.i and Raw copies v.s untagged.
static void writeValue(TagWriter& w, const FileValue& v)
{
    switch (v.kind) {
    case FileValue::Null:
        break;
    case FileValue::Integer:
        w.integer(v.i);
        break;
    case FileValue::Number:
        w.number(v.d);
        break;
    case FileValue::Text:
        w.string(v.s);
        break;
    case FileValue::Boolean:
        w.boolean(v.i != 0);
        break;
    case FileValue::Raw:
        w.raw(v.s);
        break;
    }
}

static void writeEmptyValue(TagWriter& w, const FileField& field)
{
    if (field.type == "String")
        w.string({});
    else if (field.type == "Boolean")
        w.boolean(false);
    else if (field.type == "Date" || field.type == "Time" || field.type == "DateTime")
        w.number(0);
    else
        w.integer(0);
}

// Walks the definitions, not the values. values.at throws std::out_of_range when a record has
// fewer values than fields, and extra values are never written. From 249 each value is preceded by
// a boolean that is true for null.
static void writeFields(TagWriter& w, int version, const std::vector<FileField>& fields,
                        const FileRecord& record)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FileValue& v = record.values.at(i);
        if (version >= 249) {
            w.boolean(v.kind == FileValue::Null);
            writeValue(w, v);
        } else if (v.kind == FileValue::Null) {
            writeEmptyValue(w, fields[i]);
        } else {
            writeValue(w, v);
        }
    }
}

QByteArray tableFile(int version, const std::vector<FileField>& fields,
                     const std::vector<FileIndexDef>& indexes,
                     const std::vector<FileRecord>& records)
{
    TagWriter w;
    w.signature();
    // Version 100 files carry no version number after the signature.
    if (version != 100)
        w.integer(version);

    w.beginList();
    for (const FileField& f : fields) {
        // Each field definition is name, type, size, name again, an empty string, display width
        // and two false booleans. Newer versions append further strings.
        w.string(f.name).string(f.type).integer(f.size).string(f.name).string({});
        w.integer(defaultDisplayWidth(f)).boolean(false).boolean(false);
        if (version >= 250)
            w.string("Data");
        if (version >= 251)
            w.string({});
    }
    w.endList();

    // Index definitions exist only from version 200. Each one is name, field list, name again,
    // descending, case-insensitive, a false flag and unique.
    if (version >= 200) {
        w.beginList();
        for (const FileIndexDef& ix : indexes) {
            w.string(ix.name).string(ix.fields).string(ix.name);
            w.boolean(ix.descending).boolean(ix.caseInsensitive).boolean(false).boolean(ix.unique);
        }
        w.endList();
    }

    w.beginList();
    for (const FileRecord& r : records) {
        // From 230 each record is its own list: status, field values, then status and values of
        // each older copy. Earlier versions put the values straight into the outer list and drop
        // status and older copies.
        if (version >= 230)
            w.beginList().integer(r.status);
        writeFields(w, version, fields, r);
        if (version >= 230) {
            for (const FileRecord& old : r.older) {
                w.integer(old.status);
                writeFields(w, version, fields, old);
            }
            w.endList();
        }
    }
    w.endList();
    return w.bytes();
}
