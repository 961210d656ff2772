/*
 * Tests the month calendar: its first date comes from the program's clock, and `change` is emitted
 * only when the date really changes. Month and year steps clip the day to the target month's
 * length, while the direct setters reject an impossible date with EConvertError and keep the old
 * one. Further tests cover mouse clicks, arrow keys, a Monday-first layout and the size of the
 * calendar panel. Two tables of cases feed the parameterised suites, and each case's name becomes
 * its test's name. A last test checks that a date field's drop-down calendar stays Italian when
 * the program's default locale is English.
 */
#include "platform/CCalendar.h"
#include "organiser/recordstore/StoreErrors.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Throws.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using platform::TCCalendar;

namespace {

// The message expected with every EConvertError raised by the setters.
const QString EncodeError = "Invalid argument to date encode";

class MonthCalendarTest : public ProgramFolderTest
{
};

TEST_F(MonthCalendarTest, StartsOnTodayOfTheProgramsClock)
{
    // The fake clock fixes the current time while it exists, and the calendar is built inside that
    // span.
    FakeClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    TCCalendar calendar;
    EXPECT_EQ(calendar.Date(), QDate(2024, 3, 5));
}

TEST_F(MonthCalendarTest, ChangeIsRaisedOnlyWhenTheDateChanges)
{
    TCCalendar calendar;
    calendar.SetDate(QDate(2024, 3, 15));
    QSignalSpy changes(&calendar, &TCCalendar::change);

    // Setting values equal to the current ones emits nothing.
    calendar.SetDate(QDate(2024, 3, 15));
    calendar.SetYear(2024);
    calendar.SetMonth(3);
    calendar.SetDay(15);
    EXPECT_EQ(changes.count(), 0);

    calendar.SetDate(QDate(2024, 3, 16));
    EXPECT_EQ(changes.count(), 1);
    calendar.SetDay(17);
    EXPECT_EQ(changes.count(), 2);
}

// A member function pointer or a lambda both fit `step`, through std::function.
struct StepCase
{
    const char* name;
    QDate start;
    std::function<void(TCCalendar&)> step;
    QDate expected;
};

class CalendarStepTest : public MonthCalendarTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(CalendarStepTest, MovesToTheExpectedDayAndRaisesChangeOnce)
{
    const StepCase& c = GetParam();
    TCCalendar calendar;
    calendar.SetDate(c.start);
    // The spy starts after `SetDate(start)`, so it counts only the change caused by the step.
    QSignalSpy changes(&calendar, &TCCalendar::change);
    c.step(calendar);
    EXPECT_EQ(calendar.Date(), c.expected);
    EXPECT_EQ(changes.count(), 1);
}

// Steps clip the day when it does not exist in the target month: 31 March 2023 back one month
// gives 28 February, because 2023 is not a leap year, while 2024 gives 29 February.
const StepCase StepCases[] = {
    {"PrevMonthClipsToCommonFebruary", QDate(2023, 3, 31), &TCCalendar::PrevMonth,
     QDate(2023, 2, 28)},
    {"PrevMonthClipsToLeapFebruary", QDate(2024, 3, 31), &TCCalendar::PrevMonth,
     QDate(2024, 2, 29)},
    {"NextMonthClipsToLeapFebruary", QDate(2024, 1, 31), &TCCalendar::NextMonth,
     QDate(2024, 2, 29)},
    {"NextMonthClipsToThirtyDays", QDate(2024, 5, 31), &TCCalendar::NextMonth, QDate(2024, 6, 30)},
    {"NextMonthAcrossTheYear", QDate(2023, 12, 15), &TCCalendar::NextMonth, QDate(2024, 1, 15)},
    {"PrevMonthAcrossTheYear", QDate(2024, 1, 15), &TCCalendar::PrevMonth, QDate(2023, 12, 15)},
    {"PrevYearFromLeapDay", QDate(2024, 2, 29), &TCCalendar::PrevYear, QDate(2023, 2, 28)},
    {"NextYearFromLeapDay", QDate(2024, 2, 29), &TCCalendar::NextYear, QDate(2025, 2, 28)},
    {"NextYearKeepsTheDay", QDate(2024, 6, 15), &TCCalendar::NextYear, QDate(2025, 6, 15)},
    {"SetYearKeepsMonthAndDay", QDate(2024, 6, 15), [](TCCalendar& c) { c.SetYear(2010); },
     QDate(2010, 6, 15)},
    {"SetMonthKeepsYearAndDay", QDate(2024, 3, 28), [](TCCalendar& c) { c.SetMonth(2); },
     QDate(2024, 2, 28)},
    {"SetDayKeepsYearAndMonth", QDate(2024, 2, 10), [](TCCalendar& c) { c.SetDay(29); },
     QDate(2024, 2, 29)},
};

// Each case's name becomes the test's name, so the names must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, CalendarStepTest, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the steps, the setters do not clip: setting month 4 on 31 March would need 31 April, so
// it fails.
struct BadElementCase
{
    const char* name;
    QDate start;
    std::function<void(TCCalendar&)> set;
};

class CalendarBadElementTest : public MonthCalendarTest,
                               public ::testing::WithParamInterface<BadElementCase>
{
};

TEST_P(CalendarBadElementTest, RaisesTheEncodeErrorAndKeepsTheDate)
{
    const BadElementCase& c = GetParam();
    TCCalendar calendar;
    calendar.SetDate(c.start);
    QSignalSpy changes(&calendar, &TCCalendar::change);
    // `failsWith` checks both the exception type and its message. The date must stay unchanged and
    // no `change` signal may be emitted.
    EXPECT_TRUE(failsWith<EConvertError>([&] { c.set(calendar); }, EncodeError));
    EXPECT_EQ(calendar.Date(), c.start);
    EXPECT_EQ(changes.count(), 0);
}

// For example, 29 February 2024 with year 2023 fails, because 2023 has no 29 February.
const BadElementCase BadElementCases[] = {
    {"AprilOnThe31st", QDate(2024, 3, 31), [](TCCalendar& c) { c.SetMonth(4); }},
    {"CommonYearOnLeapDay", QDate(2024, 2, 29), [](TCCalendar& c) { c.SetYear(2023); }},
    {"Day30InFebruary", QDate(2024, 2, 10), [](TCCalendar& c) { c.SetDay(30); }},
    {"DayZero", QDate(2024, 2, 10), [](TCCalendar& c) { c.SetDay(0); }},
    {"Month13", QDate(2024, 2, 10), [](TCCalendar& c) { c.SetMonth(13); }},
    {"YearZero", QDate(2024, 2, 10), [](TCCalendar& c) { c.SetYear(0); }},
};

INSTANTIATE_TEST_SUITE_P(Elements, CalendarBadElementTest, ::testing::ValuesIn(BadElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonthCalendarTest, ClickingADaySelectsIt)
{
    TCCalendar calendar;
    calendar.SetDate(QDate(2024, 3, 5));
    // Sizing to the size hint places every day's rectangle inside the widget, so the click lands
    // on the day.
    calendar.resize(calendar.sizeHint());
    calendar.show();
    QSignalSpy changes(&calendar, &TCCalendar::change);

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.DayRect(QDate(2024, 3, 20)).center());
    EXPECT_EQ(calendar.Date(), QDate(2024, 3, 20));
    EXPECT_EQ(changes.count(), 1);
    // Clicking the day that is already selected emits nothing more.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.DayRect(QDate(2024, 3, 20)).center());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(MonthCalendarTest, WeeksStartOnMonday)
{
    TCCalendar calendar;
    calendar.SetDate(QDate(2024, 4, 10)); // 1 April 2024 is a Monday
    calendar.resize(calendar.sizeHint());
    // 1 and 7 April share the top row. The first column's left edge lies within the first seventh
    // of the width, and 8 April starts a lower row.
    const QRect monday = calendar.DayRect(QDate(2024, 4, 1));
    const QRect sunday = calendar.DayRect(QDate(2024, 4, 7));
    EXPECT_EQ(monday.top(), sunday.top());
    EXPECT_LT(monday.left(), calendar.DayRect(QDate(2024, 4, 2)).left());
    EXPECT_LT(monday.left(), calendar.width() / 7);
    EXPECT_GT(calendar.DayRect(QDate(2024, 4, 8)).top(), monday.top());
    // A day outside the shown month has an empty rectangle.
    EXPECT_TRUE(calendar.DayRect(QDate(2024, 5, 1)).isEmpty());
}

TEST_F(MonthCalendarTest, ArrowKeysMoveByDaysAndWeeks)
{
    TCCalendar calendar;
    calendar.SetDate(QDate(2024, 2, 28));
    calendar.show();
    calendar.setFocus();
    // From 28 February 2024, Right gives 29 February (a leap year), and Down adds a week, crossing
    // into March: 7 March. Up gives 29 February again and Left gives 28 February.
    QTest::keyClick(&calendar, Qt::Key_Right);
    EXPECT_EQ(calendar.Date(), QDate(2024, 2, 29));
    QTest::keyClick(&calendar, Qt::Key_Down);
    EXPECT_EQ(calendar.Date(), QDate(2024, 3, 7));
    QTest::keyClick(&calendar, Qt::Key_Up);
    QTest::keyClick(&calendar, Qt::Key_Left);
    EXPECT_EQ(calendar.Date(), QDate(2024, 2, 28));
}

TEST_F(MonthCalendarTest, FitsTheCalendarPanel)
{
    TCCalendar calendar;
    // At most 250 pixels wide for the panel, and tall enough for seven lines of text.
    EXPECT_LE(calendar.sizeHint().width(), 250);
    EXPECT_GE(calendar.sizeHint().height(), 7 * calendar.fontMetrics().height());
}

} // namespace

#include "platform/DateEdit.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// The drop-down calendar of a date field reads in Italian with the organiser's week, even in a
// program whose default language is another.
TEST(DateEditTest, DropDownCalendarIsItalianWithOnlySundayInRed)
{
    // The default locale is saved, set to US English only while the field is built, and then
    // restored for the tests that follow. This shows that the field's calendar does not take the
    // default locale.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::TDateEdit campo;
    QLocale::setDefault(prima);
    campo.setDate(QDate(2026, 12, 11));
    QCalendarWidget* calendario = campo.calendarWidget();
    ASSERT_NE(calendario, nullptr);
    // Selecting the field's date makes the calendar show December 2026.
    calendario->setSelectedDate(campo.date());
    calendario->show();

    EXPECT_EQ(campo.text(), "11/12/2026");
    // QCalendarWidget gives its month button this object name.
    EXPECT_EQ(calendario->findChild<QToolButton*>("qt_calendar_monthbutton")->text(), "dicembre");
    // Row 0 of the calendar view's model holds the day headers, starting from Monday.
    QAbstractItemModel* giorni = calendario->findChild<QAbstractItemView*>()->model();
    QStringList intestazione;
    for (int colonna = 0; colonna < 7; ++colonna)
        intestazione << giorni->data(giorni->index(0, colonna)).toString();
    EXPECT_EQ(intestazione, QStringList({"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));

    // Saturday has the same colour as a weekday; only Sunday is red, with red above 150 and green
    // below 60.
    const QColor sabato = calendario->weekdayTextFormat(Qt::Saturday).foreground().color();
    const QColor mercoledi = calendario->weekdayTextFormat(Qt::Wednesday).foreground().color();
    const QColor domenica = calendario->weekdayTextFormat(Qt::Sunday).foreground().color();
    EXPECT_EQ(sabato, mercoledi);
    EXPECT_GT(domenica.red(), 150);
    EXPECT_LT(domenica.green(), 60);
}

} // namespace
