/*
 * Builds the seed files for a target of the record store's binary reader. Three tables are built
 * with TMemTable (fields defined, then Open, then rows appended and posted, sometimes sorted) and
 * saved through the binary stream format. Six more files are written byte by byte with Tags, in
 * the older layouts that legacyFile describes. seedFiles puts the saved tables first and the
 * hand-written versions after them; the builders share no state.
 */
#include "tests/fuzz/SeedCorpus.h"

#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memcsvstreamformat.h"
#include "organiser/recordstore/Memtable.h"

#include <QBuffer>
#include <bit>
#include <cstdint>

namespace {

// Saves into a QBuffer over the returned array, so the seed is the byte stream the binary format
// writes, with no file in between.
QByteArray saveToBytes(TMemTable& table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the save starts.
    buffer.open(QIODevice::WriteOnly);
    TBinaryStreamFormat format(schemi::impostazioniSaveFormat());
    table.SaveToStreamViaFormat(buffer, &format);
    return bytes;
}

QByteArray agendaFile()
{
    TMemTable t(QStringLiteral("TabellaAgenda"));
    t.AddFieldDef("Giorno", ftDate);
    t.AddFieldDef("Ora", ftTime);
    t.AddFieldDef("Commento", ftString, 256);
    t.AddFieldDef("Descrizione", ftString, 1024);
    t.AddFieldDef("Importanza", ftInteger);
    t.AddFieldDef("Preavviso", ftString, 5);
    t.AddFieldDef("InviaMail", ftBoolean);
    t.AddFieldDef("Mail", ftString, 32);
    // Every field is defined before Open.
    t.Open();
    struct Row
    {
        int day, hour, minute;
        const char* commento;
        QString descrizione;
        int importanza;
        const char* preavviso;
        bool mail;
    };
    // The rows give accented text with a euro sign, a 300-character description, a nearly empty
    // row, quotes and a CR LF inside a value, and one row with no reminder at all.
    const Row rows[] = {
        {25, 9, 30, "Natale", QStringLiteral("Pranzo dalla nonna: è tradizione, 20 €"), 2, "00.15",
         true},
        {25, 16, 0, "Dentista", QString(300, u'x'), 1, "01.00", false},
        {26, 0, 0, "", QString(), 0, "", false},
        {27, 23, 59, "Saldi \"invernali\"", QStringLiteral("riga\r\nriga"), 0, nullptr, false},
    };
    for (const Row& r : rows) {
        t.Append();
        t.FieldByName("Giorno").SetAsDateTime(datetime::encodeDate(2004, 12, r.day));
        t.FieldByName("Ora").SetAsDateTime(datetime::encodeTime(r.hour, r.minute));
        t.FieldByName("Commento").SetAsString(QString::fromUtf8(r.commento));
        // A null description leaves the field unset, unlike an empty string, which would be
        // written as a value.
        if (!r.descrizione.isNull())
            t.FieldByName("Descrizione").SetAsString(r.descrizione);
        t.FieldByName("Importanza").SetAsInteger(r.importanza);
        // nullptr leaves the field unset while "" sets it empty: the third row sets it empty, the
        // fourth leaves it unset.
        if (r.preavviso)
            t.FieldByName("Preavviso").SetAsString(QString::fromUtf8(r.preavviso));
        t.FieldByName("InviaMail").SetAsBoolean(r.mail);
        if (r.mail)
            t.FieldByName("Mail").SetAsString(QStringLiteral("mario.rossi@example.it"));
        t.Post();
    }
    // Sorted on day, then time, with no options, before saving.
    t.SortOn(QStringLiteral("Giorno;Ora"), {});
    return saveToBytes(t);
}

QByteArray contactsFile()
{
    // The names are given out of order, so the sort before saving moves them around.
    TMemTable t(QStringLiteral("TabellaRubrica"));
    t.AddFieldDef("Denominazione", ftString, 64);
    t.AddFieldDef("Cognome", ftString, 32);
    t.AddFieldDef("Nome", ftString, 32);
    t.AddFieldDef("Grado", ftInteger);
    t.AddFieldDef("Note", ftString, 2048);
    t.IndexDefs().push_back({QStringLiteral("TabellaRubricaIndexDenominazione"),
                             QStringLiteral("Denominazione"),
                             {ixPrimary, ixUnique}});
    t.SetSortOptions({mtcoCaseInsensitive});
    t.Open();
    const char* names[][3] = {
        {"Zeta srl", "Zanardi", "Zeno"}, {"alfa", "Rossi", "Mario"}, {"Beta", "Rossi", "Anna"}};
    for (const auto& [denominazione, cognome, nome] : names) {
        t.Append();
        t.FieldByName("Denominazione").SetAsString(QString::fromUtf8(denominazione));
        t.FieldByName("Cognome").SetAsString(QString::fromUtf8(cognome));
        t.FieldByName("Nome").SetAsString(QString::fromUtf8(nome));
        t.FieldByName("Grado").SetAsInteger(3);
        t.Post();
    }
    // Sorts with the options set on the table earlier rather than none.
    t.SortOn(QStringLiteral("Denominazione;Cognome;Nome"), t.SortOptions());
    return saveToBytes(t);
}

QByteArray otherTypesFile()
{
    TMemTable t(QStringLiteral("Altro"));
    t.AddFieldDef("Prezzo", ftCurrency);
    t.AddFieldDef("Peso", ftFloat);
    t.AddFieldDef("Quando", ftDateTime);
    t.AddFieldDef("Piccolo", ftSmallint);
    t.AddFieldDef("Parola", ftWord);
    t.AddFieldDef("Contatore", ftAutoInc);
    t.AddFieldDef("Importo", ftBCD);
    t.AddFieldDef("Testo", ftMemo);
    t.AddFieldDef("Dati", ftBlob);
    t.IndexDefs().push_back({QStringLiteral("PerPeso"),
                             QStringLiteral("Peso;Piccolo"),
                             {ixDescending, ixCaseInsensitive}});
    t.Open();
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.FieldByName("Prezzo").SetAsFloat(12.3456 * i);
        // The third row stores -1e300; the others 1/3, 4/3.
        t.FieldByName("Peso").SetAsFloat(i == 2 ? -1e300 : 1.0 / 3.0 + i);
        t.FieldByName("Quando").SetAsDateTime(38346.75 + i);
        t.FieldByName("Piccolo").SetAsInteger(-5 * i);
        // Gives 65535, 65534 and 65533, at the top of the 16-bit range.
        t.FieldByName("Parola").SetAsInteger(65535 - i);
        t.FieldByName("Contatore").SetAsInteger(i + 1);
        t.FieldByName("Importo").SetAsFloat(0.5 * i);
        t.FieldByName("Testo").SetAsString(QStringLiteral("riga uno\nriga due"));
        // The length is given because the data starts with a zero byte; without it QByteArray
        // would stop there and hold nothing.
        t.FieldByName("Dati").SetAsBytes(QByteArray("\x00\x01\xff", 3));
        t.Post();
    }
    return saveToBytes(t);
}

// Tagged values written by hand, for the layouts the store no longer writes.
class Tags
{
public:
    Tags& raw(const QByteArray& b)
    {
        m_bytes += b;
        return *this;
    }
    // Picks the narrowest tag: -128 to 127 takes tag 2 and one byte, up to ±32767 tag 3 and two,
    // else tag 4 and four; 300 gives 0x03 0x2C 0x01.
    Tags& integer(std::int64_t v)
    {
        if (v >= -128 && v <= 127)
            return tag(0x02).little(v, 1);
        if (v >= -32768 && v <= 32767)
            return tag(0x03).little(v, 2);
        return tag(0x04).little(v, 4);
    }
    // Up to 255 bytes take tag 6 with a one-byte length, longer ones tag 0x0C with four bytes; the
    // 300-byte text gives 0x0C 2C 01 00 00.
    Tags& string(const QByteArray& s)
    {
        if (s.size() <= 255)
            tag(0x06).little(s.size(), 1);
        else
            tag(0x0C).little(s.size(), 4);
        return raw(s);
    }
    // The value is in the tag itself; nothing follows it.
    Tags& boolean(bool v) { return tag(v ? 0x09 : 0x08); }
    Tags& begin() { return tag(0x01); }
    Tags& end() { return tag(0x00); }
    // The double widened to the x87 80-bit layout.
    Tags& number(double v)
    {
        tag(0x05);
        const auto bits = std::bit_cast<std::uint64_t>(v);
        const unsigned sign = unsigned(bits >> 63);
        int exponent = int((bits >> 52) & 0x7ff);
        std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
        // Zero keeps only its sign, so -0.0 ends in 0x00 0x80.
        if (exponent == 0 && mantissa == 0)
            return little(0, 8).little(std::int64_t(sign) << 15, 2);
        int exp80;
        // Infinities and NaNs keep an all-ones exponent, with the integer bit set and the fraction
        // moved to the top.
        if (exponent == 0x7ff) {
            exp80 = 0x7fff;
            mantissa = (std::uint64_t(1) << 63) | (mantissa << 11);
        } else {
            int e = exponent - 1023;
            if (exponent == 0) { // subnormal: make the leading bit explicit
                e = -1022;
                // Each shift lowers the exponent by one; the smallest subnormal takes 52 shifts
                // and ends at -1074.
                while (!(mantissa & (std::uint64_t(1) << 52))) {
                    mantissa <<= 1;
                    --e;
                }
            } else {
                mantissa |= std::uint64_t(1) << 52;
            }
            mantissa <<= 11;
            // Moves from the 1023 bias to the 16383 bias.
            exp80 = e + 16383;
        }
        little(std::int64_t(mantissa), 8);
        return little(std::int64_t((sign << 15) | unsigned(exp80)), 2);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    Tags& tag(int t)
    {
        m_bytes += char(t);
        return *this;
    }
    // Writes count bytes of the two's complement, lowest first, so negative values come out right.
    Tags& little(std::int64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            m_bytes += char((std::uint64_t(v) >> (8 * i)) & 0xff);
        return *this;
    }
    QByteArray m_bytes;
};

// A notes table as a writer of the given version laid it out: 100 has no version number, no
// kind names, no reserved strings, no index list, no record lists and no null flags; 200 adds
// the index list, 230 the record lists with a status (and older versions of a record), 249 the
// null flags, 250 the kind names.
QByteArray legacyFile(int version)
{
    struct Field
    {
        const char* name;
        const char* type;
        int size;
    };
    const Field fields[] = {{"Data", "Date", 0},
                            {"Commento", "String", 256},
                            {"Priorita", "Integer", 0},
                            {"Fatto", "Boolean", 0},
                            {"Ora", "Time", 0}};
    Tags t;
    // Four marker bytes lead; then the version number, which version 100 leaves out.
    t.raw("TPF0");
    if (version != 100)
        t.integer(version);
    t.begin();
    for (const Field& f : fields) {
        // Each field: name, kind, size, name again, an empty string, size or 10, two false flags;
        // 250 and later add a string, 251 another.
        t.string(f.name).string(f.type).integer(f.size).string(f.name).string("");
        t.integer(f.size ? f.size : 10).boolean(false).boolean(false);
        if (version >= 250)
            t.string("Data");
        if (version >= 251)
            t.string("");
    }
    t.end();
    if (version >= 200) {
        t.begin();
        t.string("IndiceData").string("Data;Priorita").string("IndiceData");
        // True only for odd versions, which among those written are 249 and 251.
        t.boolean(version % 2 == 1).boolean(true).boolean(false).boolean(false);
        t.end();
    }
    // Writes one record's five values; from 249 each has a null flag and a null value's bytes are
    // left out, before 249 every value is written.
    const auto values = [&](double day, const QByteArray& text, int priority, bool done,
                            double time, bool nullText) {
        const auto value = [&](bool isNull) {
            if (version >= 249)
                t.boolean(isNull);
            return !isNull || version < 249;
        };
        if (value(day == 0))
            t.number(day);
        if (value(nullText))
            t.string(text);
        if (value(false))
            t.integer(priority);
        if (value(false))
            t.boolean(done);
        if (value(time == 0))
            t.number(time);
    };
    t.begin();
    const QByteArray longText(300, 'a');
    for (int r = 0; r < 3; ++r) {
        // From 230 each record is its own list opening with a status: 2 for the second record, 0
        // for the others.
        if (version >= 230)
            t.begin().integer(r == 1 ? 2 : 0);
        // The priorities 0, 100 and 200 take tags 2, 2 and 3; the third record's 300-byte text
        // takes the long string tag, and from 249 the first record's text and zero time are null.
        values(38346 + r, r == 2 ? longText : QByteArray("Natale \xe8 \x80"), r * 100, r == 1,
               0.25 * r, r == 0 && version >= 249);
        if (version >= 230 && r == 1) {
            t.integer(1); // an older version of the record follows
            values(38000, "prima", 1, false, 0.5, false);
        }
        if (version >= 230)
            t.end();
    }
    // Closes the list of records.
    t.end();
    return t.bytes();
}

} // namespace

// Three tables in the current layout, then one file for each legacy version.
std::vector<SeedFile> seedFiles()
{
    std::vector<SeedFile> seeds = {
        {QStringLiteral("agenda.dat"), agendaFile()},
        {QStringLiteral("contacts.rbr"), contactsFile()},
        {QStringLiteral("other-types.dat"), otherTypesFile()},
    };
    // One version at each change listed in legacyFile, plus 251 for its extra string.
    for (int version : {100, 200, 230, 249, 250, 251})
        seeds.push_back({QStringLiteral("version-%1.dat").arg(version), legacyFile(version)});
    return seeds;
}
