/*
 * Tests the "Modifica" button. It changes the appointment chosen in the daily list using the
 * panel's values, and it refuses a bad time, a bad notice or a clash with another appointment. The
 * tests also cover choosing an entry that fills every field, choosing at the first showing, and
 * choosing an entry that has left the table. Most tests start from Dentista on Thursday and Banca
 * on Friday at the same time, with Dentista chosen.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "organiser/recordstore/Memtable.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// One parameter case: the time and notice typed, the exact messages expected, and whether the row
// must end up changed.
struct CasoModifica
{
    const char* name;
    const char* ora;
    const char* preavviso;
    QStringList messaggi;
    bool modificato;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CasoModifica& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class ModifyingTest : public AgendaTest
{
protected:
    // Both appointments are at 9.30 on consecutive days, so changing only the day of Dentista
    // lands on Banca.
    void SetUp() override
    {
        AgendaTest::SetUp();
        seminaAgenda({{Giovedi, QTime(9, 30), "Dentista", 1, "Controllo", "00.15"},
                      {Giovedi.addDays(1), QTime(9, 30), "Banca"}});
        avvia();
        cliccaSezione(lista("ListaGiornaliera"), 0);
        ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    }
};

class TimeChecksOnModifyingTest : public ModifyingTest,
                                  public ::testing::WithParamInterface<CasoModifica>
{
};

TEST_P(TimeChecksOnModifyingTest, RefusesOrChangesWithTheRightMessage)
{
    const CasoModifica& c = GetParam();
    scriviOra("EditOra", QString::fromLatin1(c.ora));
    scriviOra("EditPreavviso", QString::fromLatin1(c.preavviso));
    scriviTesto("EditCommento", "Dentista, nuovo orario");
    clicca("Modifica");

    // The messages must match the case exactly, in number and order, and every message shown must
    // carry the error icon.
    EXPECT_EQ(messaggi(), c.messaggi);
    for (const auto& m : registrati())
        EXPECT_EQ(m.icon, platform::MsgIcon::Error);
    // The first row holds Dentista. Its subject and notice show whether the change went through or
    // was refused as a whole.
    tabella().First();
    EXPECT_EQ(tabella().FieldByName("Commento").AsString(),
              c.modificato ? "Dentista, nuovo orario" : "Dentista");
    EXPECT_EQ(tabella().FieldByName("Preavviso").AsString(),
              c.modificato ? QString::fromLatin1(c.preavviso) : "00.15");
}

// 23.59 is the highest notice accepted. 24.30 and 24.59 are both refused with the notice format
// message, and a blank time is refused before anything else.
INSTANTIATE_TEST_SUITE_P(
    Modifying, TimeChecksOnModifyingTest,
    ::testing::Values(
        CasoModifica{"BlankTime", "", "00.15", {msg::FormatoOra}, false},
        // No 24-hour message here: every notice of 24 hours or more is a bad time.
        CasoModifica{"NoticeOf2459", "09.30", "24.59", {msg::FormatoPreavviso}, false},
        CasoModifica{"NoticeOf2430", "09.30", "24.30", {msg::FormatoPreavviso}, false},
        CasoModifica{"NoticeOf2359", "09.30", "23.59", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The appointment keeps its own day and time, which does not count as a clash with itself. It also
// stays selected at position 0.
TEST_F(ModifyingTest, OnlyTheSubjectKeepsDayAndTimeWithoutAClash)
{
    scriviTesto("EditCommento", "Dentista (studio nuovo)");
    clicca("Modifica");

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 9.30 Dentista (studio nuovo)", "17/05/2024 9.30 Banca"}));
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"9.30: Dentista (studio nuovo)"});
    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), 0);
}

// The clash is shown with a warning icon, and neither row changes.
TEST_F(ModifyingTest, ChangingTheDayOntoAnotherAppointmentIsRefusedAndBothStay)
{
    w<QDateEdit>("EditData")->setDate(Giovedi.addDays(1));
    clicca("Modifica");

    EXPECT_EQ(messaggi(), QStringList{msg::GiaPresentiAttenzione});
    EXPECT_EQ(registrati().value(0).icon, platform::MsgIcon::Warning);
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 9.30 Dentista", "17/05/2024 9.30 Banca"}));
}

// Day and time both move, so no clash arises. The list is ordered by time within Friday.
TEST_F(ModifyingTest, ChangingDayAndTimeMovesTheAppointment)
{
    w<QDateEdit>("EditData")->setDate(Giovedi.addDays(1));
    scriviOra("EditOra", "11.00");
    clicca("Modifica");

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(appuntamenti(), QStringList({"17/05/2024 9.30 Banca", "17/05/2024 11.00 Dentista"}));
    // The view still shows the selected day, which no longer has it.
    EXPECT_TRUE(captions(lista("ListaGiornaliera")).isEmpty());
}

TEST_F(ModifyingTest, ChangesTheChosenAppointmentAfterTheViewsWalkedTheTable)
{
    // Showing Friday walks the table onto Banca; the chosen appointment is still Dentista.
    cliccaGiorno(Giovedi.addDays(1));
    ASSERT_EQ(captions(lista("ListaGiornaliera")), QStringList{"9.30: Banca"});
    scriviTesto("EditCommento", "Dentista, confermato");
    clicca("Modifica");

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 9.30 Dentista, confermato", "17/05/2024 9.30 Banca"}));
}

// Today has no appointment, so nothing is chosen at start.
TEST_F(AgendaTest, ModifyingBeforeChoosingAnAppointmentChangesNothing)
{
    // The only appointment is on Friday, so nothing is chosen at start. Typing its day and time is
    // not enough for "Modifica" to find it.
    seminaAgenda({{Giovedi.addDays(1), QTime(9, 30), "Dentista"}});
    avvia();
    w<QDateEdit>("EditData")->setDate(Giovedi.addDays(1));
    scriviOra("EditOra", "09.30");
    scriviTesto("EditCommento", "Sovrascritto");
    clicca("Modifica");

    EXPECT_EQ(messaggi(), QStringList{msg::NessunaVoce});
    EXPECT_EQ(appuntamenti(), QStringList{"17/05/2024 9.30 Dentista"});
}

TEST_F(AgendaTest, TheFirstShowingChoosesTodaysFirstAppointmentAndLoadsIt)
{
    // Seeded out of time order, yet the 9.30 entry is chosen first, so the first showing goes by
    // the order the list presents. The hour appears space-padded as " 9.30".
    seminaAgenda({{Giovedi, QTime(11, 0), "Riunione"},
                  {Giovedi, QTime(9, 30), "Dentista", 2, "Controllo", "00.15"}});
    avvia();

    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), 0);
    EXPECT_EQ(w<platform::TTimeMaskEdit>("EditOra")->Text(), " 9.30");
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Dentista");
    EXPECT_EQ(w<QPlainTextEdit>("EditDescrizione")->toPlainText(), "Controllo");
    EXPECT_EQ(w<QComboBox>("EditImportanza")->currentIndex(), 2);
    EXPECT_TRUE(messaggi().isEmpty());

    // "&Modifica" changes the appointment chosen at start.
    scriviTesto("EditCommento", "Dentista, controllo");
    clicca("Modifica");
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 9.30 Dentista, controllo", "16/05/2024 11.00 Riunione"}));
    // The changed appointment is still first by time and stays selected.
    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), 0);
}

TEST_F(ModifyingTest, ChoosingAnEntryLoadsEveryField)
{
    // Each panel field must match the values seeded for Dentista. Its mail box is off, so the
    // address field is disabled.
    EXPECT_EQ(w<QDateEdit>("EditData")->date(), Giovedi);
    EXPECT_EQ(w<platform::TTimeMaskEdit>("EditOra")->Text(), " 9.30");
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Dentista");
    EXPECT_EQ(w<QPlainTextEdit>("EditDescrizione")->toPlainText(), "Controllo");
    EXPECT_EQ(w<QComboBox>("EditImportanza")->currentIndex(), 1);
    EXPECT_EQ(w<platform::TTimeMaskEdit>("EditPreavviso")->Text(), "00.15");
    EXPECT_FALSE(w<QCheckBox>("CheckMail")->isChecked());
    EXPECT_FALSE(w<QLineEdit>("EditMail")->isEnabled());
}

TEST_F(ModifyingTest, EntryNoLongerInTheTableIsReportedAndThePanelKept)
{
    // Another part of the program removed the appointment after the list was filled.
    auto* giornaliera = lista("ListaGiornaliera");
    // With Friday shown, the second row of the table is deleted directly. The list, filled before
    // that, still offers it at position 0, and choosing it reports that there is no entry while
    // the panel keeps Dentista.
    cliccaGiorno(Giovedi.addDays(1));
    tabella().First();
    tabella().Next();
    tabella().Delete();
    cliccaSezione(giornaliera, 0);

    EXPECT_EQ(messaggi(), QStringList{msg::NessunaVoce});
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Dentista");
}
