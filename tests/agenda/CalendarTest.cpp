/*
 * Checks the agenda's month calendar: the grid, the month and year pickers, the date label and the
 * step buttons. The program starts on the fixed Thursday with one 2002 appointment seeded. Pickers
 * are driven by scegli, which sets the index and then emits activated as a user's choice would,
 * since setCurrentIndex alone does not emit it. A parameterised suite checks that an impossible
 * day is reported and leaves the grid where it was.
 */
#include "tests/agenda/AgendaFixture.h"

#include "platform/CCalendar.h"
#include "platform/SectionListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

void scegli(QComboBox* combo, const QString& voce)
{
    const int indice = combo->findText(voce);
    // Returns from scegli only; the test goes on with the failure recorded.
    ASSERT_GE(indice, 0) << voce.toStdString();
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

} // namespace

class CalendarTest : public AgendaTest
{
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        // Seeded before avvia, so 4 March 2002, a year the picker lacks, has an appointment to
        // list.
        seminaAgenda({{QDate(2002, 3, 4), QTime(10, 0), "Vecchio"}});
        avvia();
    }
    platform::TCCalendar* griglia() { return w<platform::TCCalendar>("GrigliaCalendario"); }
    QComboBox* mese() { return w<QComboBox>("Mese"); }
    QComboBox* anno() { return w<QComboBox>("Anno"); }
};

TEST_F(CalendarTest, StartsOnTodayWithThePickersOnItsMonthAndYear)
{
    EXPECT_EQ(griglia()->Date(), Giovedi);
    EXPECT_EQ(w<QLabel>("LabelMeseAnno")->text(), "16/05/2024");
    EXPECT_EQ(mese()->currentText(), "Maggio");
    EXPECT_EQ(anno()->currentText(), "2024");
    EXPECT_EQ(w<QLabel>("Label2")->text(), "Mese:");
    EXPECT_EQ(w<QLabel>("Label1")->text(), "Anno:");
    QStringList mesi;
    for (int i = 0; i < mese()->count(); ++i)
        mesi << mese()->itemText(i);
    EXPECT_EQ(mesi,
              QStringList({"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio",
                           "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"}));
}

TEST_F(CalendarTest, YearPickerRunsFrom2003ToTenYearsAhead)
{
    // 2003 to 2034 inclusive is 32 entries; 2034 is ten years after the clock's 2024.
    ASSERT_EQ(anno()->count(), 2034 - 2003 + 1);
    EXPECT_EQ(anno()->itemText(0), "2003");
    EXPECT_EQ(anno()->itemText(anno()->count() - 1), "2034");
}

TEST_F(CalendarTest, YearOutsideThePickerLeavesItEmptyWhileTheViewsWork)
{
    // One year before the picker's range and one after it.
    for (const QDate& giorno : {QDate(2002, 3, 4), QDate(2035, 1, 1)}) {
        griglia()->SetDate(giorno);
        EXPECT_EQ(anno()->currentIndex(), -1) << giorno.year();
        EXPECT_EQ(anno()->currentText(), "") << giorno.year();
        EXPECT_EQ(mese()->currentIndex(), giorno.month() - 1);
        EXPECT_EQ(w<QLabel>("CaptionGiornaliera")->text(),
                  giorno.toString(QStringLiteral("dd/MM/yyyy")));
    }
    griglia()->SetDate(QDate(2002, 3, 4));
    // The seeded appointment still reaches the day list although its year has no picker entry.
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"10.00: Vecchio"});
}

TEST_F(CalendarTest, PickersChangeOnlyTheirPartOfTheDay)
{
    // February keeps the 16th and the year, giving 16/02/2024; then 2011 keeps 16 February.
    scegli(mese(), "Febbraio");
    EXPECT_EQ(griglia()->Date(), QDate(2024, 2, 16));
    scegli(anno(), "2011");
    EXPECT_EQ(griglia()->Date(), QDate(2011, 2, 16));
    EXPECT_TRUE(messaggi().isEmpty());
}

// A starting day and a picker choice that would move it to a day that does not exist.
struct CasoImpossibile
{
    const char* name;
    QDate giorno;
    const char* picker;
    const char* voce;
};

void PrintTo(const CasoImpossibile& c, std::ostream* os)
{
    *os << c.name;
}

class ImpossibleDayTest : public CalendarTest, public ::testing::WithParamInterface<CasoImpossibile>
{
};

TEST_P(ImpossibleDayTest, IsReportedAndTheCalendarKeepsItsDay)
{
    const CasoImpossibile& c = GetParam();
    griglia()->SetDate(c.giorno);
    scegli(w<QComboBox>(c.picker), QString::fromLatin1(c.voce));

    ASSERT_EQ(registrati().size(), 1);
    EXPECT_EQ(registrati()[0].text, "Invalid argument to date encode.");
    EXPECT_EQ(registrati()[0].caption, "Tarvo");
    EXPECT_EQ(registrati()[0].icon, platform::MsgIcon::Error);
    // Grid, month picker and year picker must all be back on the starting day after the error box.
    EXPECT_EQ(griglia()->Date(), c.giorno);
    EXPECT_EQ(mese()->currentIndex(), c.giorno.month() - 1);
    EXPECT_EQ(anno()->currentText(), QString::number(c.giorno.year()));
}

// 31 May with April chosen would be 31 April; 29 February 2024 with 2023 chosen would be 29
// February in a common year.
INSTANTIATE_TEST_SUITE_P(Calendar, ImpossibleDayTest,
                         ::testing::Values(CasoImpossibile{"ThirtyFirstOfApril", QDate(2024, 5, 31),
                                                           "Mese", "Aprile"},
                                           CasoImpossibile{"TwentyNinthOfFebruaryInACommonYear",
                                                           QDate(2024, 2, 29), "Anno", "2023"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, StepButtonsKeepTheDayClippedToTheMonth)
{
    // From 31 January the month step clips to 29 February 2024 and the year step to 28 February
    // 2025; the clipped day is then kept on the way back, so the 31st never returns.
    griglia()->SetDate(QDate(2024, 1, 31));
    const struct
    {
        const char* button;
        QDate atteso;
    } passi[] = {{"BtnAvantiMese", QDate(2024, 2, 29)},
                 {"BtnAvantiAnno", QDate(2025, 2, 28)},
                 {"BtnIndietroMese", QDate(2025, 1, 28)},
                 {"BtnIndietroAnno", QDate(2024, 1, 28)}};
    for (const auto& p : passi) {
        QTest::mouseClick(w<QToolButton>(p.button), Qt::LeftButton);
        EXPECT_EQ(griglia()->Date(), p.atteso) << p.button;
        EXPECT_EQ(w<QLabel>("LabelMeseAnno")->text(), p.atteso.toString("dd/MM/yyyy"));
        EXPECT_EQ(mese()->currentIndex(), p.atteso.month() - 1) << p.button;
    }
}
