/*
 * Formats and parses the organiser's date and time texts according to one process-wide
 * TFormatSettings, g_settings. Every function here reads it at call time, so a change made through
 * setSettings applies to all later calls. Dates are day, month and year joined by DateSeparator.
 * Times are hours, minutes and seconds joined by TimeSeparator, optionally in twelve-hour form
 * with the AM and PM strings. Values pass through TDateTime and the datetime conversions, and
 * month and weekday names come from fixed Italian tables.
 */
#include "base/RegionalSettings.h"

#include "base/Errors.h"

#include <QStringList>

namespace {

// Starts with the defaults declared in TFormatSettings.
TFormatSettings g_settings;

const char* const NomiMesi[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                  "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                  "Settembre", "Ottobre",  "Novembre", "Dicembre"};

// Kept as UTF-8 because of the accented letters, which is why nomeGiorno decodes with fromUtf8
// while nomeMese can use fromLatin1.
const char* const NomiGiorni[7] = {"Lunedì",  "Martedì", "Mercoledì", "Giovedì",
                                   "Venerdì", "Sabato",  "Domenica"};

QString pad2(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// A whole number made of digits only, blanks around it ignored.
std::optional<int> number(QStringView part, int maxDigits)
{
    part = part.trimmed();
    // maxDigits bounds the value, at most 9999 for four digits, so the int cannot overflow.
    if (part.isEmpty() || part.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

namespace regional {

QLocale locale()
{
    return QLocale(QLocale::Italian, QLocale::Italy);
}

const TFormatSettings& settings()
{
    return g_settings;
}

void setSettings(const TFormatSettings& s)
{
    g_settings = s;
}

QString dateToStr(TDateTime value)
{
    const QDate d = datetime::toQDate(value);
    const QChar sep = g_settings.DateSeparator;
    // The year is padded to four digits: 5 January of year 5 reads "05/01/0005".
    return pad2(d.day()) + sep + pad2(d.month()) + sep +
           QString::number(d.year()).rightJustified(4, u'0');
}

QString timeToStr(TDateTime value)
{
    const QTime t = datetime::toQTime(value);
    int hour = t.hour();
    QString suffix;
    if (g_settings.TwelveHourClock) {
        // Hours 0..11 take the AM string and 12..23 the PM one, and both 0 and 12 show as 12, so
        // 0:30 is "12.30.00 AM" and 13:05 is "1.05.00 PM".
        suffix = u' ' + (hour < 12 ? g_settings.TimeAMString : g_settings.TimePMString);
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const QChar sep = g_settings.TimeSeparator;
    const QString h = g_settings.LongTimeLeadingZero ? pad2(hour) : QString::number(hour);
    return h + sep + pad2(t.minute()) + sep + pad2(t.second()) + suffix;
}

QString timeToShortStr(TDateTime value)
{
    const QString testo = timeToStr(value);
    // Cuts at the last separator, the one before the seconds, so the AM or PM suffix goes as well:
    // "9.30.00 PM" gives "9.30".
    return testo.left(testo.lastIndexOf(g_settings.TimeSeparator));
}

QString dateTimeToStr(TDateTime value)
{
    QString text = dateToStr(value);
    // A value whose time part rounds to 0 ms shows the date alone.
    if (datetime::timeMsecs(value) != 0)
        text += u' ' + timeToStr(value);
    return text;
}

std::optional<TDateTime> tryStrToDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(g_settings.DateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = number(parts[0], 2);
    const auto month = number(parts[1], 2);
    const QStringView yearText = QStringView(parts[2]).trimmed();
    auto year = number(yearText, 4);
    if (!day || !month || !year)
        return std::nullopt;
    // A one- or two-digit year is placed in a century: 49 becomes 2049, 50 becomes 1950 and 7
    // becomes 2007; three and four digits are taken as written.
    if (yearText.size() <= 2)
        *year += *year < 50 ? 2000 : 1900;
    const QDate date(*year, *month, *day);
    // QDate rejects impossible days such as 31/02/2005, so they give nothing.
    if (!date.isValid())
        return std::nullopt;
    return datetime::fromQDate(date);
}

std::optional<TDateTime> tryStrToTime(const QString& text)
{
    QString body = text.trimmed();
    int pmShift = -1; // -1: 24-hour text; 0: morning marker; 12: afternoon marker
    const auto stripMarker = [&](const QString& marker, int shift) {
        if (!marker.isEmpty() && body.endsWith(marker, Qt::CaseInsensitive)) {
            body.chop(marker.size());
            body = body.trimmed();
            pmShift = shift;
        }
    };
    // The AM marker is tried first, and the PM marker only when the AM one is not found.
    stripMarker(g_settings.TimeAMString, 0);
    if (pmShift < 0)
        stripMarker(g_settings.TimePMString, 12);

    const QStringList parts = body.split(g_settings.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    auto hour = number(parts[0], 2);
    const auto minute = number(parts[1], 2);
    const auto second = parts.size() > 2 ? number(parts[2], 2) : std::optional<int>(0);
    // Each part has at most two digits, and minutes and seconds must be 0..59; seconds are 0 when
    // only hours and minutes are given.
    if (!hour || !minute || !second || *minute > 59 || *second > 59)
        return std::nullopt;
    // With a marker the hour must be 1..12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (pmShift >= 0) {
        if (*hour < 1 || *hour > 12)
            return std::nullopt;
        *hour = *hour % 12 + pmShift;
    }
    if (*hour > 23)
        return std::nullopt;
    return datetime::encodeTime(*hour, *minute, *second);
}

std::optional<TDateTime> tryStrToDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // Only the first blank separates date and time, so "25/12/2004 9.30 PM" keeps the marker with
    // the time.
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0)
        return tryStrToDate(t);
    const auto date = tryStrToDate(t.left(blank));
    const auto time = tryStrToTime(t.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    // The date gives the whole days and the time the fraction, so their sum is the combined value.
    return *date + *time;
}

TDateTime strToDate(const QString& text)
{
    if (const auto v = tryStrToDate(text))
        return *v;
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

TDateTime strToTime(const QString& text)
{
    if (const auto v = tryStrToTime(text))
        return *v;
    throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
}

QString nomeMese(int month)
{
    // A month outside 1..12 gives an empty text rather than an error.
    return month >= 1 && month <= 12 ? QString::fromLatin1(NomiMesi[month - 1]) : QString();
}

QString nomeGiorno(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(NomiGiorni[dayOfWeek - 1])
                                            : QString();
}

QString nomeGiornoBreve(int dayOfWeek)
{
    // The first three letters of the full name: "Lunedì" gives "Lun".
    return nomeGiorno(dayOfWeek).left(3);
}

} // namespace regional
