/*
 * Tests the "Elimina" button of the editing panel. Each test starts from two appointments on the
 * same Thursday with the first one chosen in the daily list. The button first asks for
 * confirmation, then deletes whatever the panel's date and time point to, not what the list has
 * selected. The tests then check the table, the list and the panel fields.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

class DeletingTest : public AgendaTest
{
protected:
    // Seeds Dentista with every field set and Banca with the defaults, starts the window and
    // chooses Dentista. That fills the panel before each test.
    void SetUp() override
    {
        AgendaTest::SetUp();
        seminaAgenda({{Giovedi, QTime(9, 30), "Dentista", 2, "Controllo", "00.15", true,
                       "studio@example.it"},
                      {Giovedi, QTime(11, 0), "Banca"}});
        avvia();
        cliccaSezione(lista("ListaGiornaliera"), 0);
        // The messages are taken here so that each test sees only the ones its own clicks produce.
        ASSERT_TRUE(prendiMessaggi().isEmpty());
    }
};

TEST_F(DeletingTest, ClearsSubjectDescriptionTimeAndMailButKeepsDayImportanceAndNotice)
{
    clicca("Elimina");

    // No answer is scripted, and the deletion goes ahead, so the default answer to the question
    // counts as a yes.
    EXPECT_EQ(messaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_EQ(registrati().value(0).icon, platform::MsgIcon::Question);
    EXPECT_EQ(registrati().value(0).buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 11.00 Banca"});
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"11.00: Banca"});
    // After the deletion nothing in the list is selected, even though Banca remains.
    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), -1);

    EXPECT_TRUE(w<platform::TTimeMaskEdit>("EditOra")->IsBlank());
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "");
    EXPECT_EQ(w<QPlainTextEdit>("EditDescrizione")->toPlainText(), "");
    EXPECT_FALSE(w<QCheckBox>("CheckMail")->isChecked());
    EXPECT_EQ(w<QLineEdit>("EditMail")->text(), "");
    EXPECT_FALSE(w<QLineEdit>("EditMail")->isEnabled());
    EXPECT_EQ(w<QDateEdit>("EditData")->date(), Giovedi);
    EXPECT_EQ(w<QComboBox>("EditImportanza")->currentIndex(), 2);
    EXPECT_EQ(w<platform::TTimeMaskEdit>("EditPreavviso")->Text(), "00.15");
}

TEST_F(DeletingTest, AnsweringNoDeletesNothing)
{
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);
    clicca("Elimina");

    EXPECT_EQ(messaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_EQ(appuntamenti().size(), 2);
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Dentista");
}

TEST_F(DeletingTest, GoesByThePanelsDayAndTimeNotByTheListSelection)
{
    // With Dentista still chosen, changing the panel time to 11.00 makes the button delete Banca
    // instead.
    scriviOra("EditOra", "11.00");
    clicca("Elimina");

    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 9.30 Dentista"});
}

TEST_F(DeletingTest, NothingAtThePanelsDayAndTimeIsReported)
{
    // The three times are a free slot, a blank time and an hour out of range. Each one passes the
    // confirmation and then reports that there is nothing to delete, and the table stays at two
    // rows.
    for (const char* ora : {"12.00", "", "25.00"}) {
        scriviOra("EditOra", ora);
        clicca("Elimina");
        EXPECT_EQ(prendiMessaggi(),
                  QStringList({msg::ConfermaEliminazione, msg::NienteDaEliminare}))
            << ora;
    }
    EXPECT_EQ(appuntamenti().size(), 2);
}

TEST_F(DeletingTest, DeletedAppointmentCanNoLongerBeModified)
{
    clicca("Elimina");
    prendiMessaggi();
    // The deleted appointment was the chosen one, so "Modifica" now finds no entry, even with its
    // old time typed back.
    scriviOra("EditOra", "09.30");
    scriviTesto("EditCommento", "Ritorno");
    clicca("Modifica");

    EXPECT_EQ(messaggi(), QStringList{msg::NessunaVoce});
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 11.00 Banca"});
}
