/*
 * Checks the month table widget: where each day falls in a seven-column grid that starts on
 * Sunday, how many days a month has, the text lines kept for each day, which date a point or
 * double click hits, and stepping between months. Each fixture test gets a fixed-size table
 * showing May 2024, set up after the program folder. A parameter struct drives each group of
 * cases. Day lines stay put when the month changes. A month change raises monthChanged once, and
 * none when the month is the same or invalid. The last test checks that the lines' font fits the
 * cell width.
 */
#include "platform/StringsCalendar.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using platform::TStringsCalendar;

namespace {

class StringsCalendarTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The size is fixed so that the cell rectangles, and the points taken from them, are the
        // same in every test.
        table.resize(700, 16 + 6 * 60);
        table.SetYearMonth(2024, 5); // 1 May 2024 is a Wednesday
        table.show();
    }

    TStringsCalendar table;
};

TEST_F(StringsCalendarTest, StartsOnTheMonthOfTheProgramsClock)
{
    // While the fake clock is alive, a newly built table takes its year and month from it, not
    // from the system date.
    FakeClock clock(QDateTime(QDate(2023, 11, 20), QTime(8, 0)));
    TStringsCalendar fresh;
    EXPECT_EQ(fresh.Year(), 2023);
    EXPECT_EQ(fresh.Month(), 11);
    EXPECT_EQ(fresh.TextColor(), QColor(202, 255, 202));
}

struct FirstDayCase
{
    const char* name;
    int year;
    int month;
    int column; // 0 = Sunday
};

class FirstDayTest : public StringsCalendarTest, public ::testing::WithParamInterface<FirstDayCase>
{
};

TEST_P(FirstDayTest, TheFirstSitsInItsWeekdayColumnOfTheFirstWeek)
{
    const FirstDayCase& c = GetParam();
    table.SetYearMonth(c.year, c.month);
    const QRect first = table.DayRect(1);
    // Columns split the width in sevenths. For the Wednesday case, 3 * 700 / 7 puts day 1's left
    // edge at 300.
    EXPECT_EQ(first.left(), c.column * table.width() / 7);
    // Day 7 - column is always the first Saturday. In May 2024 that is day 4, which must share day
    // 1's row; day 5 then starts the next row.
    EXPECT_EQ(first.top(), table.DayRect(7 - c.column).top()); // the first Saturday
    EXPECT_GT(table.DayRect(8 - c.column).top(), first.top()); // the first Sunday after
    // The centre of a day's cell maps back to that day's date.
    EXPECT_EQ(table.DateAt(first.center()), QDate(c.year, c.month, 1));
}

INSTANTIATE_TEST_SUITE_P(Months, FirstDayTest,
                         ::testing::Values(FirstDayCase{"Wednesday", 2024, 5, 3},
                                           FirstDayCase{"Sunday", 2024, 9, 0},
                                           FirstDayCase{"Saturday", 2024, 6, 6},
                                           FirstDayCase{"Monday", 2024, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DaysCase
{
    int year;
    int month;
    int days;
};

class DaysInMonthTest : public StringsCalendarTest, public ::testing::WithParamInterface<DaysCase>
{
};

TEST_P(DaysInMonthTest, CountsTheDaysOfItsMonth)
{
    table.SetYearMonth(GetParam().year, GetParam().month);
    EXPECT_EQ(table.DaysInMonth(), GetParam().days);
    // The last day has a cell and the day after has none, so the grid stops at the month's length.
    // 1900 has 28 February days and 2000 has 29.
    EXPECT_FALSE(table.DayRect(GetParam().days).isEmpty());
    EXPECT_TRUE(table.DayRect(GetParam().days + 1).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Months, DaysInMonthTest,
                         ::testing::Values(DaysCase{2024, 2, 29}, DaysCase{2023, 2, 28},
                                           DaysCase{1900, 2, 28}, DaysCase{2000, 2, 29},
                                           DaysCase{2024, 4, 30}, DaysCase{2024, 12, 31}));

TEST_F(StringsCalendarTest, KeepsLinesPerDay)
{
    // Lines of a day keep the order they were added in.
    table.AppendLine(3, "2 appuntamenti.");
    table.AppendLine(3, "1 normali.");
    table.AppendLine(31, "0 appuntamenti.");
    EXPECT_EQ(table.Lines(3), QStringList({"2 appuntamenti.", "1 normali."}));
    EXPECT_EQ(table.Lines(31), QStringList({"0 appuntamenti."}));
    EXPECT_TRUE(table.Lines(4).isEmpty());

    // Deleting one day's lines leaves the other days alone.
    table.DeleteLines(3);
    EXPECT_TRUE(table.Lines(3).isEmpty());
    EXPECT_EQ(table.Lines(31), QStringList({"0 appuntamenti."}));
}

TEST_F(StringsCalendarTest, DaysOutsideTheMonthAreIgnored)
{
    // April has 30 days, so 31 is out of range here just like 0, 32 and -1. Appends and deletes on
    // those days have no effect.
    table.SetYearMonth(2024, 4);
    for (int day : {0, 31, 32, -1})
        table.AppendLine(day, "x");
    table.DeleteLines(0);
    table.DeleteLines(32);
    for (int day : {0, 31, 32, -1})
        EXPECT_TRUE(table.Lines(day).isEmpty()) << day;
}

TEST_F(StringsCalendarTest, ClearAllEmptiesEveryDay)
{
    for (int day = 1; day <= table.DaysInMonth(); ++day)
        table.AppendLine(day, "0 urgenti.");
    table.ClearAll();
    for (int day = 1; day <= table.DaysInMonth(); ++day)
        EXPECT_TRUE(table.Lines(day).isEmpty()) << day;
}

TEST_F(StringsCalendarTest, DoubleClickOnADayGivesItsDate)
{
    QSignalSpy doubles(&table, &TStringsCalendar::dblClick);
    QTest::mouseDClick(&table, Qt::LeftButton, {}, table.DayRect(17).center());
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(table.ClickedDate(), QDate(2024, 5, 17));
}

TEST_F(StringsCalendarTest, DoubleClickOutsideTheDaysDoesNothing)
{
    // This click sets the clicked date to 17 May before the spy starts. The clicks outside the
    // days must leave that date as it is.
    QTest::mouseDClick(&table, Qt::LeftButton, {}, table.DayRect(17).center());
    QSignalSpy doubles(&table, &TStringsCalendar::dblClick);
    const QPoint header(table.DayRect(17).center().x(), 5);
    const QPoint beforeTheFirst(5, table.DayRect(1).center().y()); // Sunday 28 April
    // The bottom-right cell comes after 31 May, so it has no date.
    const QPoint lastRow(table.width() - 5, table.height() - 5);
    for (const QPoint& p : {header, beforeTheFirst, lastRow}) {
        EXPECT_FALSE(table.DateAt(p).isValid());
        QTest::mouseDClick(&table, Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(doubles.count(), 0);
    EXPECT_EQ(table.ClickedDate(), QDate(2024, 5, 17));
}

struct MonthStepCase
{
    const char* name;
    // A std::function holds both the member pointers and the lambda below.
    std::function<void(TStringsCalendar&)> step;
    int year;
    int month;
};

class MonthStepTest : public StringsCalendarTest,
                      public ::testing::WithParamInterface<MonthStepCase>
{
};

TEST_P(MonthStepTest, MovesItsOwnMonthAndKeepsTheLines)
{
    const MonthStepCase& c = GetParam();
    // Starting in January makes PrevMonth and PrevYear cross into 2023.
    table.SetYearMonth(2024, 1);
    table.AppendLine(5, "1 appuntamenti.");
    QSignalSpy moves(&table, &TStringsCalendar::monthChanged);
    c.step(table);
    EXPECT_EQ(table.Year(), c.year);
    EXPECT_EQ(table.Month(), c.month);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(table.Lines(5), QStringList({"1 appuntamenti."}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MonthStepTest,
    ::testing::Values(MonthStepCase{"PrevMonth", &TStringsCalendar::PrevMonth, 2023, 12},
                      MonthStepCase{"NextMonth", &TStringsCalendar::NextMonth, 2024, 2},
                      MonthStepCase{"PrevYear", &TStringsCalendar::PrevYear, 2023, 1},
                      MonthStepCase{"NextYear", &TStringsCalendar::NextYear, 2025, 1},
                      MonthStepCase{"SetYearMonth",
                                    [](TStringsCalendar& t) { t.SetYearMonth(2030, 7); }, 2030, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringsCalendarTest, SettingTheSameMonthRaisesNothing)
{
    QSignalSpy moves(&table, &TStringsCalendar::monthChanged);
    table.SetYearMonth(2024, 5);
    // Month 13 is refused: no signal is raised and the month stays 5.
    table.SetYearMonth(2024, 13);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(table.Month(), 5);
}

} // namespace

namespace {

// The month table's cells on a 1024-pixel screen hold a busy day's counts whole.
TEST(StringsCalendarCells, ThreeDigitCountsStandWhole)
{
    // At 740 pixels each of the seven columns is about 105 pixels wide, yet it must hold
    // three-digit counts.
    platform::TStringsCalendar calendar;
    calendar.resize(740, 600);
    calendar.SetYearMonth(2026, 12);
    for (const char* line :
         {"300 appuntamenti.", "100 normali.", "100 importanti.", "100 urgenti."})
        calendar.AppendLine(21, line);
    calendar.AppendLine(1, "0 appuntamenti.");
    const QFontMetrics metrics(calendar.LinesFont());
    for (const QString& line : calendar.Lines(21))
        EXPECT_LE(metrics.horizontalAdvance(line), calendar.DayRect(21).width() - 6)
            << line.toStdString();
    // Short lines keep the widget's own size.
    platform::TStringsCalendar quiet;
    quiet.resize(1000, 600);
    quiet.AppendLine(1, "0 appuntamenti.");
    // One short line in a wide table leaves the lines' font at the widget's own pixel size.
    EXPECT_EQ(QFontInfo(quiet.LinesFont()).pixelSize(), QFontInfo(quiet.font()).pixelSize());
}

} // namespace
