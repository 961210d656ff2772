/*
 * Tests that an appointment at midnight behaves like any other, both within one run and after a
 * restart.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "organiser/recordstore/Memtable.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QDateEdit>
#include <QLineEdit>

// Midnight is written to the agenda file as an empty time. After a restart an appointment at
// 00.00 must still be the same appointment: listed, chosen, changed, deleted, and in the way of
// another one at 00.00.

TEST_F(AgendaTest, MidnightAppointmentWorksLikeAnyOtherDuringTheRun)
{
    // Within one run the list shows midnight as "0.00": no leading zero on the hour.
    avvia();
    aggiungi(Giovedi, "00.00", "Mezzanotte");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"0.00: Mezzanotte"});

    cliccaSezione(lista("ListaGiornaliera"), 0);
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Mezzanotte");
    scriviTesto("EditCommento", "Capodanno");
    clicca("Modifica");
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 0.00 Capodanno"});

    // A second appointment at 00.00 on the same day is refused as already present.
    aggiungi(Giovedi, "00.00", "Doppione");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::GiaPresenti});

    scriviOra("EditOra", "00.00");
    clicca("Elimina");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_TRUE(appuntamenti().isEmpty());
}

TEST_F(AgendaTest, MidnightAppointmentAddedInThePanelSurvivesARestart)
{
    avvia();
    aggiungi(Giovedi, "00.00", "Mezzanotte");
    // riavvia starts again from the saved file, where midnight was written as an empty time. The
    // check below then shows the list giving it as "00.00".
    riavvia();

    // The file gave its time back empty; the list shows 00.00.
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 00.00 Mezzanotte"});
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"00.00: Mezzanotte"});
    cliccaSezione(lista("ListaGiornaliera"), 0);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(w<platform::TTimeMaskEdit>("EditOra")->Text(), "00.00");
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Mezzanotte");
}

// Starts from a file whose first row already has an empty time and whose second row is at 9.00.
// This is the state after a restart, without going through the panel.
class MidnightAfterRestartTest : public AgendaTest
{
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        // std::nullopt seeds the empty time that midnight turns into in the file.
        seminaAgenda({{Giovedi, std::nullopt, "Mezzanotte"}, {Giovedi, QTime(9, 0), "Colazione"}});
        avvia();
        ASSERT_EQ(captions(lista("ListaGiornaliera")),
                  QStringList({"00.00: Mezzanotte", "9.00: Colazione"}));
    }
};

TEST_F(MidnightAfterRestartTest, IsChosenAndChanged)
{
    cliccaSezione(lista("ListaGiornaliera"), 0);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    scriviTesto("EditCommento", "Mezzanotte e un quarto prima");
    clicca("Modifica");

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // After the change the row is listed as "0.00" again, the form a time entered in the panel
    // takes.
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 0.00 Mezzanotte e un quarto prima",
                                           "16/05/2024 9.00 Colazione"}));
}

TEST_F(MidnightAfterRestartTest, IsDeletedAtMidnight)
{
    w<QDateEdit>("EditData")->setDate(Giovedi);
    scriviOra("EditOra", "00.00");
    clicca("Elimina");

    EXPECT_EQ(messaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 9.00 Colazione"});
}

TEST_F(MidnightAfterRestartTest, RefusesASecondAppointmentAtMidnight)
{
    aggiungi(Giovedi, "00.00", "Doppione");

    EXPECT_EQ(messaggi(), QStringList{msg::GiaPresenti});
    EXPECT_EQ(appuntamenti().size(), 2);
}

TEST_F(MidnightAfterRestartTest, RefusesMovingAnotherAppointmentOntoMidnight)
{
    cliccaSezione(lista("ListaGiornaliera"), 1);
    scriviOra("EditOra", "00.00");
    clicca("Modifica");

    // Moving an existing appointment onto the taken midnight gives the warning form of the clash
    // message. A plain add instead gives the one without the warning.
    EXPECT_EQ(messaggi(), QStringList{msg::GiaPresentiAttenzione});
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 00.00 Mezzanotte", "16/05/2024 9.00 Colazione"}));
}

TEST_F(MidnightAfterRestartTest, MovesToAnotherTimeAndLeavesMidnightFree)
{
    cliccaSezione(lista("ListaGiornaliera"), 0);
    scriviOra("EditOra", "23.30");
    clicca("Modifica");
    aggiungi(Giovedi, "00.00", "Nuova mezzanotte");

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // Once the old midnight row moves to 23.30, midnight is free for a new one. The list is
    // expected in time order: 0.00, 9.00, 23.30.
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 0.00 Nuova mezzanotte", "16/05/2024 9.00 Colazione",
                           "16/05/2024 23.30 Mezzanotte"}));
}
