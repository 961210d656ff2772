/*
 * Writes and reads a table as a tagged binary stream: the signature, a version integer, a list of
 * field definitions, a list of index definitions, then a list of records. BeforeSave or BeforeLoad
 * creates the writer or reader, the Def and Data steps use it in that order, and AfterSave or
 * AfterLoad releases it. On load, m_fileVersion selects which parts a file holds: index
 * definitions from 200, grouped records from 230, null flags from 249, field kinds from 250, and a
 * reserved string from 251. Files with no version integer count as 100.
 */
#include "organiser/recordstore/Membinarystreamformat.h"

#include "base/Cp1252.h"
#include "organiser/recordstore/BinaryStream.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/recordstore/MemtableInternals.h"

#include "base/Numbers.h"

#include <cmath>
#include <cstring>

namespace {

// Written after the signature. The loader compares its own m_fileVersion against thresholds up to
// this value.
constexpr int FileVersion = 251;

// Names, labels and masks are stored as Windows-1252 bytes and converted back with textOf on load.
std::string bytesOf(const QString& text)
{
    return cp1252::fromUnicode(text).toStdString();
}

QString textOf(const std::string& bytes)
{
    return cp1252::toUnicode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Compares the name with every type's name in turn. A name that matches none gives ftUnknown,
// which LoadDef rejects.
TFieldType typeFromName(const std::string& name)
{
    for (int t = 0; t < FieldTypeCount; ++t) {
        if (name == fieldTypeName(TFieldType(t)).toStdString())
            return TFieldType(t);
    }
    return ftUnknown;
}

// A kind name that matches none, including the empty one written when kinds are not saved, falls
// back to fkData rather than failing.
TFieldKind kindFromName(const std::string& name)
{
    for (int k = 0; k < FieldKindCount; ++k) {
        if (name == fieldKindName(TFieldKind(k)).toStdString())
            return TFieldKind(k);
    }
    return fkData;
}

} // namespace

TCustomBinaryStreamFormat::TCustomBinaryStreamFormat() = default;
TCustomBinaryStreamFormat::~TCustomBinaryStreamFormat() = default;

QString TCustomBinaryStreamFormat::GetVersion() const
{
    // Version text of the format. It is separate from FileVersion, which goes into the stream.
    return QStringLiteral("3.00");
}

// --- saving ----------------------------------------------------------------------------------

void TCustomBinaryStreamFormat::BeforeSave(TMemTable&, QIODevice& device)
{
    m_writer = std::make_unique<TBinaryWriter>(device, BufferSize());
    // The signature and version come first, which BeforeLoad checks before anything else.
    m_writer->writeRaw("TPF0", 4);
    m_writer->writeInteger(FileVersion);
}

void TCustomBinaryStreamFormat::SaveDef(TMemTable& table)
{
    TBinaryWriter& w = *m_writer;
    // The list is written even when definitions are off, empty then, so a reader always finds both
    // list boundaries. Each entry holds ten values in the order LoadDef reads them for version
    // 251.
    w.writeListBegin();
    if (Settings.sfDef.Save) {
        for (int i : m_saveFields) {
            const TField& f = table.Fields(i);
            w.writeString(bytesOf(f.FieldName()));
            w.writeString(bytesOf(fieldTypeName(f.DataType())));
            w.writeInteger(f.Size());
            w.writeString(bytesOf(f.DisplayLabel()));
            w.writeString(bytesOf(f.EditMask()));
            w.writeInteger(f.DisplayWidth());
            w.writeBoolean(f.Required());
            w.writeBoolean(f.ReadOnly());
            w.writeString(Settings.sfFieldKind.Save ? bytesOf(fieldKindName(f.FieldKind()))
                                                    : std::string());
            // The reserved slot, read and ignored by LoadDef from version 251.
            w.writeString({});
        }
    }
    w.writeListEnd();

    // Each index entry holds three strings and four booleans.
    w.writeListBegin();
    if (Settings.sfIndexDef.Save) {
        for (const TIndexDef& def : table.IndexDefs()) {
            w.writeString(bytesOf(def.Name));
            w.writeString(bytesOf(def.Fields));
            // The name goes again into the third slot, which LoadDef reads as display text and
            // then discards.
            w.writeString(bytesOf(def.Name));
            w.writeBoolean(def.Options.contains(ixDescending));
            w.writeBoolean(def.Options.contains(ixCaseInsensitive));
            // A placeholder flag that LoadDef reads and ignores.
            w.writeBoolean(false);
            w.writeBoolean(def.Options.contains(ixUnique));
        }
    }
    w.writeListEnd();
}

void TCustomBinaryStreamFormat::SaveData(TMemTable& table)
{
    TBinaryWriter& w = *m_writer;
    w.writeListBegin();
    if (Settings.sfData.Save) {
        const bool usingIndex = Settings.sfUsingIndex.Save;
        // Records follow index order when sfUsingIndex is set, otherwise the order
        // orderedCount(false) gives.
        const std::size_t count = table.orderedCount(usingIndex);
        for (std::size_t p = 0; p < count; ++p) {
            const std::uint32_t id = table.orderedId(p, usingIndex);
            // Each record is a list: an update status of 0, then for every saved field a null flag
            // and, unless null, the value. No older versions are written.
            w.writeListBegin();
            w.writeInteger(0);
            for (int i : m_saveFields) {
                if (table.valueIsNull(id, i)) {
                    w.writeBoolean(true);
                    continue;
                }
                w.writeBoolean(false);
                const TFieldType type = table.Fields(i).DataType();
                switch (type) {
                case ftBoolean:
                    w.writeBoolean(table.valueInt(id, i) != 0);
                    break;
                case ftDate:
                    w.writeNumber(double(table.valueInt(id, i)));
                    break;
                case ftTime:
                    // Times are stored as milliseconds but written as a fraction of a day, so half
                    // a day's milliseconds is written as 0.5.
                    w.writeNumber(double(table.valueInt(id, i)) / datetime::MSecsPerDay);
                    break;
                case ftFloat:
                case ftDateTime:
                    w.writeNumber(table.valueDouble(id, i));
                    break;
                case ftCurrency:
                case ftBCD:
                    // Currency and BCD are stored as integers scaled by 10000: 12345 is written as
                    // 1.2345, and readFieldValues scales it back.
                    w.writeNumber(double(table.valueInt(id, i)) / 10000.0);
                    break;
                default:
                    if (storageOf(type) == TStorage::Bytes)
                        w.writeString(table.valueBytes(id, i));
                    else
                        w.writeInteger(table.valueInt(id, i));
                    break;
                }
            }
            w.writeListEnd();
        }
    }
    w.writeListEnd();
}

void TCustomBinaryStreamFormat::AfterSave(TMemTable&)
{
    // A save that failed before BeforeSave ran leaves no writer, and then there is nothing to
    // flush.
    if (!m_writer)
        return;
    // Moving the writer out releases it at the end of scope even when flush throws.
    const std::unique_ptr<TBinaryWriter> writer = std::move(m_writer);
    writer->flush();
}

// --- loading ---------------------------------------------------------------------------------

void TCustomBinaryStreamFormat::BeforeLoad(TMemTable&, QIODevice& device)
{
    m_reader = std::make_unique<TBinaryReader>(device, BufferSize());
    // These flags are reset so that a second load through the same object starts fresh.
    m_fieldDefsReplaced = false;
    m_indexDefsRead = false;
    char signature[4];
    m_reader->readRaw(signature, 4);
    if (std::memcmp(signature, "TPF0", 4) != 0)
        throw EStreamError(QStringLiteral("Invalid stream format"));
    // A list tag straight after the signature marks a file without a version integer. It is read
    // as version 100: no index list, no grouping, no null flags.
    m_fileVersion = m_reader->peekTag() == tag::List ? 100 : int(m_reader->readInteger());
    // The bytes left after the header feed the record-count estimate in LoadData.
    m_fileSize = m_reader->remaining();
}

void TCustomBinaryStreamFormat::LoadDef(TMemTable& table)
{
    TBinaryReader& r = *m_reader;
    // With definitions off, the entries are still read to move past them and to check their types,
    // but the table's fields stay as they are.
    const bool replace = Settings.sfDef.Load;
    std::string name, typeName, displayName, editMask, kindName, reserved;

    r.readListBegin();
    try {
        while (!r.endOfList()) {
            // The existing fields are replaced only once the first entry is seen, so an empty list
            // keeps the table's own fields.
            if (replace && !m_fieldDefsReplaced) {
                TMemTableLoader(table).loadReplaceFieldDefs();
                m_fieldDefsReplaced = true;
            }
            r.readString(name);
            r.readString(typeName);
            const int size = int(r.readInteger());
            r.readString(displayName);
            r.readString(editMask);
            const int displayWidth = int(r.readInteger());
            const bool required = r.readBoolean();
            const bool readOnly = r.readBoolean();
            kindName = "Data";
            if (m_fileVersion >= 250)
                r.readString(kindName);
            if (m_fileVersion >= 251)
                r.readString(reserved);

            const TFieldType type = typeFromName(typeName);
            // These types are rejected even when the definitions are not applied.
            if (type == ftUnknown || type == ftCursor)
                throw EStreamError(QStringLiteral("Unknown field type (%1)").arg(textOf(typeName)));
            if (!replace)
                continue;
            TField& field =
                TMemTableLoader(table).loadAddField(TFieldDef{textOf(name), type, size, required});
            field.SetFieldKind(kindFromName(kindName));
            field.SetDisplayLabel(textOf(displayName));
            field.SetEditMask(textOf(editMask));
            field.SetReadOnly(readOnly);
            field.SetDisplayWidth(displayWidth);
        }
        r.readListEnd();
    } catch (...) {
        if (m_fieldDefsReplaced)
            TMemTableLoader(table).loadReopen();
        throw;
    }
    if (m_fieldDefsReplaced)
        TMemTableLoader(table).loadReopen();

    if (m_fileVersion >= 200) {
        std::string indexName, fields, display;
        r.readListBegin();
        while (!r.endOfList()) {
            // Index definitions are replaced on the first entry, and only when loading them is on.
            // m_indexDefsRead then tells loadFinish whether that happened.
            if (Settings.sfIndexDef.Load && !m_indexDefsRead) {
                TMemTableLoader(table).loadReplaceIndexDefs();
                m_indexDefsRead = true;
            }
            r.readString(indexName);
            r.readString(fields);
            r.readString(display);
            TIndexOptions options;
            if (r.readBoolean())
                options << ixDescending;
            if (r.readBoolean())
                options << ixCaseInsensitive;
            r.readBoolean();
            if (r.readBoolean())
                options << ixUnique;
            if (Settings.sfIndexDef.Load)
                TMemTableLoader(table).loadAddIndexDef(
                    TIndexDef{textOf(indexName), textOf(fields), options});
        }
        r.readListEnd();
    }

    // The check covers both the fields just loaded and the fields the table already had.
    if (table.FieldCount() == 0)
        throw EStreamError(QStringLiteral("Couldnt determine field count for load."));
}

namespace {

// Decodes one record into values, sized to the table's field count, using the types of the table's
// current fields in order. The file's fields must therefore match the table's in number and order.
// Before version 249 there are no null flags, so every field carries a value.
void readFieldValues(TBinaryReader& r, TMemTable& table, int version, TRecordBuffer& values)
{
    const int count = table.FieldCount();
    values.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TFieldValue& v = values[std::size_t(i)];
        const bool null = version >= 249 ? r.readBoolean() : false;
        v.null = null;
        if (null)
            continue;
        const TField& field = table.Fields(i);
        const TFieldType type = field.DataType();
        switch (type) {
        case ftBoolean:
            v.i = r.readBoolean();
            break;
        case ftFloat:
            v.d = r.readNumber();
            break;
        case ftCurrency:
        case ftBCD:
            // The number is scaled back and rounded, so 1.2345 becomes 12345.
            v.i = numbers::round64(r.readNumber() * 10000.0);
            break;
        case ftDate:
        case ftTime:
        case ftDateTime: {
            const double n = r.readNumber();
            // A stored 0 for a date, time or date-time reads as null rather than as day 0.
            if (n == 0) {
                v.null = true;
                break;
            }
            // Outside the first to the last day of the calendar the file is damaged.
            if (!(n >= datetime::MinDateTime && n < datetime::MaxDateTime))
                throw EStreamError(QStringLiteral("Invalid property value"));
            // The number is turned into the stored form: a day number for dates, milliseconds for
            // times, and the number itself for date-times.
            if (type == ftDate)
                v.i = datetime::dateDay(n);
            else if (type == ftTime)
                v.i = datetime::timeMsecs(n);
            else
                v.d = n;
            break;
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
            v.i = r.readInteger();
            break;
        case ftAutoInc:
            v.i = r.readInteger();
            // Each loaded autoincrement value is passed on to raiseAutoInc as it is read.
            TMemTableLoader(table).raiseAutoInc(v.i);
            break;
        default: {
            r.readString(v.s);
            // Only ftString values are cut, first at the first NUL byte and then to the field size
            // when that is positive. Other byte-stored types are kept whole.
            if (type == ftString) {
                const auto zero = v.s.find('\0');
                if (zero != std::string::npos)
                    v.s.resize(zero);
                if (field.Size() > 0 && v.s.size() > std::size_t(field.Size()))
                    v.s.resize(std::size_t(field.Size()));
            }
            break;
        }
        }
    }
}

} // namespace

void TCustomBinaryStreamFormat::LoadData(TMemTable& table)
{
    TBinaryReader& r = *m_reader;
    // The reservation is an estimate plus 2%. For example, 1,000,000 remaining bytes at an
    // estimated 100 bytes per record reserve 10,200 records.
    if (m_fileSize > 0) {
        const std::size_t estimate =
            std::size_t(m_fileSize) / TMemTableLoader(table).estimatedFileRecordSize();
        TMemTableLoader(table).loadReserve(estimate + estimate / 50);
    } else {
        TMemTableLoader(table).loadReserve(0);
    }
    // Each record is decoded into the loader's buffer, and loadAppendRecord is then called with
    // nothing else passed.
    TRecordBuffer& values = TMemTableLoader(table).loadBuffer();
    TRecordBuffer older;
    const bool grouped = m_fileVersion >= 230;

    r.readListBegin();
    while (!r.endOfList()) {
        if (grouped) {
            r.readListBegin();
            r.readInteger(); // update status
        }
        readFieldValues(r, table, m_fileVersion, values);
        if (grouped) {
            // Older versions of the same record: read past, never shown, never written again.
            while (!r.endOfList()) {
                // Each older version starts with its own update status integer.
                r.readInteger();
                readFieldValues(r, table, m_fileVersion, older);
            }
            r.readListEnd();
        }
        // With data loading off, the records are still decoded, which moves the reader past them
        // and applies their checks.
        if (Settings.sfData.Load)
            TMemTableLoader(table).loadAppendRecord();
    }
    r.readListEnd();
}

void TCustomBinaryStreamFormat::AfterLoad(TMemTable& table)
{
    // The reader is released before loadFinish runs.
    m_reader.reset();
    TMemTableLoader(table).loadFinish(m_indexDefsRead);
}

TBinaryStreamFormat::TBinaryStreamFormat(const TStreamFormatSettings& settings)
{
    Settings = settings;
}
