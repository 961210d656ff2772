/*
 * Converts between TDateTime doubles and Qt dates and times by counting days from a fixed zero day
 * through Julian day numbers. Every reading of the current time goes through clockNow, whose
 * source a test can replace.
 */
#include "base/DateTime.h"

#include "base/Numbers.h"

#include <cmath>

namespace {

// Julian day of 30/12/1899, so dayNumber of that date is 0 and of 31/12/1899 is 1.
const qint64 DayZero = QDate(1899, 12, 30).toJulianDay();

std::function<QDateTime()>& testClock()
{
    // Function-local static, built on first use and empty until a test installs a clock.
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

namespace datetime {

std::int32_t dayNumber(const QDate& date)
{
    return std::int32_t(date.toJulianDay() - DayZero);
}

QDate dateOfDay(std::int32_t day)
{
    return QDate::fromJulianDay(DayZero + day);
}

TDateTime encodeDate(int year, int month, int day)
{
    return dayNumber(QDate(year, month, day));
}

TDateTime encodeTime(int hour, int minute, int second, int msec)
{
    // Integer milliseconds of the day divided by MSecsPerDay: 12:00 gives 43 200 000 / 86 400 000
    // = 0.5.
    return double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
}

TDateTime fromQDate(const QDate& date)
{
    return dayNumber(date);
}

TDateTime fromQDateTime(const QDateTime& dt)
{
    return dayNumber(dt.date()) + double(dt.time().msecsSinceStartOfDay()) / MSecsPerDay;
}

std::int32_t dateDay(TDateTime value)
{
    return numbers::trunc32(value);
}

std::int32_t timeMsecs(TDateTime value)
{
    if (!std::isfinite(value))
        return 0;
    // The fraction is taken as a magnitude, so -1.25 gives the same quarter day, 6:00, as 1.25.
    const double frac = std::fabs(value - std::trunc(value));
    auto ms = numbers::round64(frac * MSecsPerDay);
    // Rounding a fraction just below 1 can reach a full day; that value is read as midnight rather
    // than as an out-of-range time.
    if (ms >= MSecsPerDay)
        ms = 0;
    return std::int32_t(ms);
}

QDate toQDate(TDateTime value)
{
    return dateOfDay(dateDay(value));
}

QTime toQTime(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(timeMsecs(value));
}

QDateTime clockNow()
{
    const auto& source = testClock();
    return source ? source() : QDateTime::currentDateTime();
}

void setClockForTests(std::function<QDateTime()> source)
{
    testClock() = std::move(source);
}

TDateTime now()
{
    return fromQDateTime(clockNow());
}

TDateTime today()
{
    return fromQDate(clockNow().date());
}

} // namespace datetime
