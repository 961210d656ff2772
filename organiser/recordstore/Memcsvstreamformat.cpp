/*
 * Exports a table as CSV text in Windows-1252; loading is refused outright in BeforeLoad.
 * BeforeSave keeps the device, SaveDef writes a header line of quoted display labels through
 * writeLine, and SaveData writes each record, taken in index order, through a large TUscita
 * buffer. SaveData handles text, integers, booleans and dates and times in fixed form itself, and
 * hands every other value to valueText. Text bytes that would break a line get %-codes, and quotes
 * inside quoted values are doubled.
 */
#include "organiser/recordstore/Memcsvstreamformat.h"

#include "base/Cp1252.h"
#include "base/RegionalSettings.h"
#include "organiser/recordstore/Memtable.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

QByteArray pad2(int n)
{
    // Pads to at least two digits, so 7 gives "07" while 123 stays as it is.
    return QByteArray::number(n).rightJustified(2, '0');
}

// Fixed date form of the export, whatever the user's settings: dd/mm/yyyy.
QByteArray csvDate(std::int64_t day)
{
    const QDate d = datetime::dateOfDay(std::int32_t(day));
    // The year is padded to four digits, so year 5 gives "0005".
    return pad2(d.day()) + '/' + pad2(d.month()) + '/' +
           QByteArray::number(d.year()).rightJustified(4, '0');
}

// The user's long time form with ":" between its parts.
QByteArray csvTime(std::int64_t msecs)
{
    // The regional settings are read on each call.
    const TFormatSettings& s = regional::settings();
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(msecs));
    int hour = t.hour();
    QByteArray marker;
    // On a 12-hour clock, hour 0 shows as 12 with the AM text and 13 as 1 with the PM text.
    if (s.TwelveHourClock) {
        marker = ' ' + cp1252::fromUnicode(hour < 12 ? s.TimeAMString : s.TimePMString);
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const QByteArray h = s.LongTimeLeadingZero ? pad2(hour) : QByteArray::number(hour);
    return h + ':' + pad2(t.minute()) + ':' + pad2(t.second()) + marker;
}

QByteArray csvNumber(double v)
{
    // Fifteen significant digits. The 'g' form switches to an exponent for very large or very
    // small values.
    return QByteArray::number(v, 'g', 15);
}

} // namespace

TCustomCSVStreamFormat::TCustomCSVStreamFormat() = default;

QString TCustomCSVStreamFormat::GetVersion() const
{
    return QStringLiteral("3.00");
}

void TCustomCSVStreamFormat::appendQuoted(QByteArray& line, const QByteArray& text) const
{
    // Only the first byte of the quote's Windows-1252 form is used.
    const char quote = cp1252::fromUnicode(QString(CSVQuote)).at(0);
    line += quote;
    for (char c : text) {
        if (c == quote)
            line += quote;
        line += c;
    }
    line += quote;
}

// The general conversion of one non-null value. SaveData uses it for fields in the Altro mode and
// for dates whose year falls outside 1 to 9999.
QByteArray TCustomCSVStreamFormat::valueText(TMemTable& table, std::uint32_t id, int field) const
{
    const TFieldType type = table.Fields(field).DataType();
    switch (type) {
    case ftBoolean:
        return cp1252::fromUnicode(table.valueInt(id, field) ? CSVTrueString : CSVFalseString);
    case ftDate:
        // With sfLocalFormat, the regional conversions take the place of the fixed forms below.
        if (Settings.sfLocalFormat.Save)
            return cp1252::fromUnicode(regional::dateToStr(double(table.valueInt(id, field))));
        return csvDate(table.valueInt(id, field));
    case ftTime:
        if (Settings.sfLocalFormat.Save)
            return cp1252::fromUnicode(
                regional::timeToStr(double(table.valueInt(id, field)) / datetime::MSecsPerDay));
        return csvTime(table.valueInt(id, field));
    case ftDateTime: {
        const double v = table.valueDouble(id, field);
        if (Settings.sfLocalFormat.Save)
            return cp1252::fromUnicode(regional::dateTimeToStr(v));
        QByteArray text = csvDate(datetime::dateDay(v));
        // A time part is added only when the value has milliseconds within its day.
        if (datetime::timeMsecs(v) != 0)
            text += ' ' + csvTime(datetime::timeMsecs(v));
        return text;
    }
    case ftFloat:
        return csvNumber(table.valueDouble(id, field));
    case ftCurrency:
    case ftBCD:
        return csvNumber(double(table.valueInt(id, field)) / 10000.0);
    default:
        break;
    }
    // Every other non-text type is written as a decimal integer.
    if (storageOf(type) != TStorage::Bytes)
        return QByteArray::number(qlonglong(table.valueInt(id, field)));

    // Text: the characters that would break a line or the codes themselves get codes.
    const std::string_view raw = table.valueBytes(id, field);
    QByteArray text;
    text.reserve(qsizetype(raw.size()));
    // For example, the text a%b followed by a line feed becomes a%%b%n. The caller adds any
    // quoting.
    for (char c : raw) {
        switch (c) {
        case '\0':
            text += "%0";
            break;
        case '\n':
            text += "%n";
            break;
        case '\r':
            text += "%c";
            break;
        case '%':
            text += "%%";
            break;
        default:
            text += c;
        }
    }
    return text;
}

void TCustomCSVStreamFormat::writeLine(QByteArray& line)
{
    // Each line ends with the configured record delimiter followed by CR LF. A short write throws.
    line += cp1252::fromUnicode(QString(CSVRecordDelimiter));
    line += "\r\n";
    if (m_device->write(line) != line.size())
        throw EStreamError(QStringLiteral("Stream write error"));
}

void TCustomCSVStreamFormat::BeforeSave(TMemTable&, QIODevice& device)
{
    m_device = &device;
}

void TCustomCSVStreamFormat::SaveDef(TMemTable& table)
{
    // With sfNoHeader set, no header line is written and the data starts the stream.
    if (Settings.sfNoHeader.Save)
        return;
    const QByteArray delimiter = cp1252::fromUnicode(QString(CSVFieldDelimiter));
    QByteArray line;
    bool first = true;
    for (int i : m_saveFields) {
        if (!first)
            line += delimiter;
        first = false;
        // Header labels are always quoted, whatever sfQuoteOnlyStrings says.
        appendQuoted(line, cp1252::fromUnicode(table.Fields(i).DisplayLabel()));
    }
    writeLine(line);
}

namespace {

// The export's bytes, formed in a large buffer and handed to the device a buffer at a time.
class TUscita
{
public:
    // The buffer starts at 1 MiB (1 << 20 bytes).
    explicit TUscita(QIODevice& device)
        : m_device(device), m_buffer(std::make_unique_for_overwrite<char[]>(Capacita)),
          m_capacita(Capacita)
    {
    }

    void metti(std::string_view bytes)
    {
        char* p = spazio(bytes.size());
        std::memcpy(p, bytes.data(), bytes.size());
        m_usati += bytes.size();
    }
    // Room for n more bytes at the end; `chiudi` then says where the bytes written end.
    char* spazio(std::size_t n)
    {
        // When a request does not fit, the buffered bytes are written first. If even an empty
        // buffer is too small, it is replaced by one of exactly n bytes. The buffer never shrinks.
        if (m_usati + n > m_capacita) {
            svuota();
            if (n > m_capacita) {
                m_capacita = n;
                m_buffer = std::make_unique_for_overwrite<char[]>(m_capacita);
            }
        }
        return m_buffer.get() + m_usati;
    }
    // fine must point within the room the last spazio call gave.
    void chiudi(const char* fine) { m_usati = std::size_t(fine - m_buffer.get()); }
    void svuota()
    {
        // An empty buffer causes no device write.
        if (m_usati == 0)
            return;
        if (m_device.write(m_buffer.get(), qint64(m_usati)) != qint64(m_usati))
            throw EStreamError(QStringLiteral("Stream write error"));
        m_usati = 0;
    }

private:
    static constexpr std::size_t Capacita = 1 << 20;
    QIODevice& m_device;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacita;
    std::size_t m_usati = 0;
};

// Year, month and day of a day number (30/12/1899 is 0), proleptic Gregorian calendar.
void giornoCivile(std::int64_t numero, std::int64_t& anno, int& mese, int& giorno)
{
    // Day 0 gives z = 693899, era 4, doe 109511, yoe 299, doy 304 and mp 9. That yields day 30,
    // month 12 and year 299 + 1600 = 1899.
    const std::int64_t z = numero - 25569 + 719468; // days since 1 March of year 0
    // An era is a 400-year cycle of 146097 days. Negative z is moved down first so that the
    // division floors.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The year within the era, 0 to 399, after taking out the leap days counted so far.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March (mp 0), so the leap day falls at the end of the counted year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    giorno = int(doy - (153 * mp + 2) / 5 + 1);
    mese = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year.
    anno = yoe + era * 400 + (mese <= 2 ? 1 : 0);
}

// The first `c` in [from, to), or `to`.
const char* cerca(const char* from, const char* to, char c)
{
    const void* trovato = std::memchr(from, c, std::size_t(to - from));
    return trovato ? static_cast<const char*>(trovato) : to;
}

// The letter after "%" that stands for a byte in the export, or 0 for a byte that has none.
char codiceDi(char c)
{
    switch (c) {
    case '\0':
        return '0';
    case '\n':
        return 'n';
    case '\r':
        return 'c';
    case '%':
        return '%';
    default:
        return 0;
    }
}

// Writes exactly two digits, so n must be 0 to 99.
char* dueCifre(char* p, int n)
{
    *p++ = char('0' + n / 10);
    *p++ = char('0' + n % 10);
    return p;
}

} // namespace

void TCustomCSVStreamFormat::SaveData(TMemTable& table)
{
    // What stays the same from one record to the next: separators, the quote, the truth
    // texts, the time form, and how each field is written.
    const std::string separatore = cp1252::fromUnicode(QString(CSVFieldDelimiter)).toStdString();
    const char virgolette = cp1252::fromUnicode(QString(CSVQuote)).at(0);
    const std::string fineRiga =
        (cp1252::fromUnicode(QString(CSVRecordDelimiter)) + "\r\n").toStdString();
    const std::string vero = cp1252::fromUnicode(CSVTrueString).toStdString();
    const std::string falso = cp1252::fromUnicode(CSVFalseString).toStdString();
    const TFormatSettings& forme = regional::settings();
    const std::string am = (' ' + cp1252::fromUnicode(forme.TimeAMString)).toStdString();
    const std::string pm = (' ' + cp1252::fromUnicode(forme.TimePMString)).toStdString();
    const bool locale = Settings.sfLocalFormat.Save;

    // How SaveData writes each field. Altro means the value goes through valueText.
    enum class Modo
    {
        Testo,
        Intero,
        Verita,
        Data,
        Ora,
        Altro
    };
    struct Campo
    {
        int indice;
        Modo modo;
        bool virgolettato;
    };
    std::vector<Campo> campi;
    for (int i : m_saveFields) {
        const TFieldType type = table.Fields(i).DataType();
        const bool testo = storageOf(type) == TStorage::Bytes;
        Modo modo = Modo::Altro;
        // Byte-stored types are checked first, then booleans. Dates and times get their own modes
        // only outside the local format; with it they fall through to Altro, as do currency and
        // BCD.
        if (testo)
            modo = Modo::Testo;
        else if (type == ftBoolean)
            modo = Modo::Verita;
        else if (type == ftDate && !locale)
            modo = Modo::Data;
        else if (type == ftTime && !locale)
            modo = Modo::Ora;
        else if (storageOf(type) == TStorage::Int && type != ftCurrency && type != ftBCD &&
                 type != ftDate && type != ftTime)
            modo = Modo::Intero;
        // Every field is quoted unless sfQuoteOnlyStrings is set, in which case only text fields
        // are.
        campi.push_back({i, modo, !(Settings.sfQuoteOnlyStrings.Save && !testo)});
    }

    // The bytes that a text cannot carry as they are: those that get a code, then the quote.
    const char speciali[5] = {'\0', '\n', '\r', '%', virgolette};
    // The order of speciali matters: the first four are the bytes codiceDi gives codes for, and
    // the fifth, the quote, is looked for only in quoted fields. When the quote is one of the
    // four, both tables are the same.
    bool specialiNudi[256] = {};
    for (int k = 0; k < 4; ++k)
        specialiNudi[static_cast<unsigned char>(speciali[k])] = true;
    bool specialiVirgolettati[256];
    std::copy(std::begin(specialiNudi), std::end(specialiNudi), std::begin(specialiVirgolettati));
    specialiVirgolettati[static_cast<unsigned char>(virgolette)] = true;

    // The buffer wraps the same device that SaveDef's header was already written to, so the header
    // comes first.
    TUscita uscita(*m_device);
    // A value as it stands in a field, quoted when the field is, the quote doubled inside.
    const auto valore = [&](std::string_view testo, bool virgolettato) {
        if (!virgolettato) {
            uscita.metti(testo);
            return;
        }
        // In the worst case every byte is doubled, plus the two quotes.
        char* p = uscita.spazio(testo.size() * 2 + 2);
        *p++ = virgolette;
        for (char c : testo) {
            if (c == virgolette)
                *p++ = c;
            *p++ = c;
        }
        *p++ = virgolette;
        uscita.chiudi(p);
    };

    // CSV rows always follow index order, unlike the binary format, which follows sfUsingIndex.
    const std::size_t count = table.orderedCount(true);
    for (std::size_t r = 0; r < count; ++r) {
        const std::uint32_t id = table.orderedId(r, true);
        bool primo = true;
        for (const Campo& campo : campi) {
            if (!primo)
                uscita.metti(separatore);
            primo = false;
            // A null field adds nothing, not even quotes, so it shows as two adjacent separators.
            if (table.valueIsNull(id, campo.indice))
                continue;
            switch (campo.modo) {
            case Modo::Testo: {
                // The bytes that would break a line, and the codes' own sign, get codes; the
                // quote is doubled; the runs of plain bytes between them are copied whole.
                const std::string_view grezzo = table.valueBytes(id, campo.indice);
                // Four bytes per input byte covers the worst case, a % in a field quoted with %:
                // the %, its doubling as a quote, the code letter, and that letter's doubling.
                char* p = uscita.spazio(grezzo.size() * 4 + 2);
                if (campo.virgolettato)
                    *p++ = virgolette;
                const char* c = grezzo.data();
                const char* const fine = c + grezzo.size();
                const int quanti = campo.virgolettato ? 5 : 4;
                const char* prossimo[5];
                // A short text is looked at byte by byte; in a long one the system's search
                // finds the few bytes that need more.
                const bool breve = grezzo.size() < 64;
                const bool* const tabella =
                    campo.virgolettato ? specialiVirgolettati : specialiNudi;
                // prossimo[k] holds the next position of speciali[k], or fine when there is none.
                if (!breve)
                    for (int k = 0; k < quanti; ++k)
                        prossimo[k] = cerca(c, fine, speciali[k]);
                while (c < fine) {
                    const char* fermata = c;
                    if (breve) {
                        while (fermata < fine && !tabella[static_cast<unsigned char>(*fermata)])
                            ++fermata;
                    } else {
                        fermata = fine;
                        // The stop is the nearest special byte of any kind.
                        for (int k = 0; k < quanti; ++k)
                            fermata = std::min(fermata, prossimo[k]);
                    }
                    std::memcpy(p, c, std::size_t(fermata - c));
                    p += fermata - c;
                    c = fermata;
                    if (c == fine)
                        break;
                    const char codice = codiceDi(*c);
                    // A coded byte becomes % and its letter, so with " as the quote a line feed
                    // gives %n. When the quote is %, each % and a code letter equal to the quote
                    // are doubled as well.
                    if (codice) {
                        *p++ = '%';
                        if (campo.virgolettato && virgolette == '%')
                            *p++ = '%';
                        if (campo.virgolettato && codice == virgolette)
                            *p++ = codice;
                        *p++ = codice;
                    } else {
                        // The quote itself, doubled.
                        *p++ = *c;
                        *p++ = *c;
                    }
                    ++c;
                    // Only the searches that fell behind the current byte are run again, so each
                    // special byte is searched past once.
                    if (!breve)
                        for (int k = 0; k < quanti; ++k)
                            if (prossimo[k] < c)
                                prossimo[k] = cerca(c, fine, speciali[k]);
                }
                if (campo.virgolettato)
                    *p++ = virgolette;
                uscita.chiudi(p);
                break;
            }
            case Modo::Intero: {
                // Room for the 20 characters of the longest 64-bit integer, sign included.
                char cifre[24];
                const auto fine =
                    std::to_chars(cifre, cifre + sizeof cifre, table.valueInt(id, campo.indice));
                valore(std::string_view(cifre, std::size_t(fine.ptr - cifre)), campo.virgolettato);
                break;
            }
            case Modo::Verita:
                valore(table.valueInt(id, campo.indice) ? vero : falso, campo.virgolettato);
                break;
            case Modo::Data: {
                std::int64_t anno = 0;
                int mese = 0, giorno = 0;
                giornoCivile(table.valueInt(id, campo.indice), anno, mese, giorno);
                // The fixed form has room for a four-digit year only, so other years go through
                // valueText.
                if (anno < 1 || anno > 9999) {
                    valore(valueText(table, id, campo.indice).toStdString(), campo.virgolettato);
                    break;
                }
                char testo[10];
                char* p = dueCifre(testo, giorno);
                *p++ = '/';
                p = dueCifre(p, mese);
                *p++ = '/';
                // The year goes out as two pairs of digits, so 2024 gives "20" and "24".
                p = dueCifre(p, int(anno / 100));
                dueCifre(p, int(anno % 100));
                valore(std::string_view(testo, 10), campo.virgolettato);
                break;
            }
            case Modo::Ora: {
                const std::int64_t msecs = table.valueInt(id, campo.indice);
                // Milliseconds are dropped. For example, 49509000 ms gives 13:45:09, or 1:45:09 PM
                // on a 12-hour clock without leading zeros.
                int ore = int(msecs / 3600000);
                const int minuti = int(msecs / 60000 % 60);
                const int secondi = int(msecs / 1000 % 60);
                const std::string* segno = nullptr;
                if (forme.TwelveHourClock) {
                    segno = ore < 12 ? &am : &pm;
                    ore %= 12;
                    if (ore == 0)
                        ore = 12;
                }
                char testo[16];
                char* p = testo;
                // A leading zero appears only when the settings ask for one, the same as in
                // csvTime.
                if (forme.LongTimeLeadingZero || ore >= 10)
                    p = dueCifre(p, ore);
                else
                    *p++ = char('0' + ore);
                *p++ = ':';
                p = dueCifre(p, minuti);
                *p++ = ':';
                p = dueCifre(p, secondi);
                std::string ora(testo, std::size_t(p - testo));
                if (segno)
                    ora += *segno;
                valore(ora, campo.virgolettato);
                break;
            }
            case Modo::Altro:
                valore(valueText(table, id, campo.indice).toStdString(), campo.virgolettato);
                break;
            }
        }
        // The record end follows the last field.
        uscita.metti(fineRiga);
    }
    // TUscita does not flush on destruction, so this call writes out the last buffered bytes.
    uscita.svuota();
}

void TCustomCSVStreamFormat::AfterSave(TMemTable&)
{
    // The device pointer is dropped once the save is over.
    m_device = nullptr;
}

void TCustomCSVStreamFormat::DetermineLoadFieldIDs(TMemTable&) {}
void TCustomCSVStreamFormat::DetermineLoadFieldIndex(TMemTable&) {}

void TCustomCSVStreamFormat::BeforeLoad(TMemTable&, QIODevice&)
{
    // Throws before any Load step can run.
    throw EStreamError(QStringLiteral("Loading CSV is not supported"));
}

void TCustomCSVStreamFormat::LoadDef(TMemTable&) {}
void TCustomCSVStreamFormat::LoadData(TMemTable&) {}
void TCustomCSVStreamFormat::AfterLoad(TMemTable&) {}

TCSVStreamFormat::TCSVStreamFormat(const TStreamFormatSettings& settings)
{
    // The settings given are copied into Settings.
    Settings = settings;
}
