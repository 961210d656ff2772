/*
 * Tests the "Invia Mail" box of the editing panel. The box enables the address field and fills in
 * the default recipient from the settings file, and it sets a blank notice to 00.00. When no SMTP
 * server is set, it asks whether to open the mail settings. The tests also cover how a bad or
 * blank notice is handled when adding with mail ticked, and how choosing an appointment shows its
 * own address.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "organiser/recordstore/Memtable.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"
#include "tests/support/Modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace {
// The exact question text expected when the box is ticked while no SMTP server is set.
const QString DomandaSmtp =
    QStringLiteral("Impostare server SMTP: Non è stato ancora definito il server SMTP "
                   "attraverso il quale inviare le mail. Impostare ora?");
}

class MailCheckTest : public AgendaTest
{
protected:
    // Writes the default recipient to the settings before starting. The smtp flag is passed on to
    // avvia; with false, the tests here expect the SMTP question.
    void avviaConDestinatario(bool smtp)
    {
        scriviIni("Generale", "MailDestinatario", "mario.rossi@example.it");
        avvia(smtp);
    }
    platform::TTimeMaskEdit* preavviso() { return w<platform::TTimeMaskEdit>("EditPreavviso"); }
    QLineEdit* mail() { return w<QLineEdit>("EditMail"); }
};

TEST_F(MailCheckTest, TickingWithABlankNoticeSetsItToMidnightAndFillsTheAddress)
{
    avviaConDestinatario(true);
    ASSERT_TRUE(preavviso()->IsBlank());
    // A blank notice becomes "00.00" when the box is ticked, but it is not blanked again when the
    // box is unticked.
    clicca("CheckMail");

    EXPECT_EQ(preavviso()->Text(), "00.00");
    EXPECT_TRUE(mail()->isEnabled());
    EXPECT_EQ(mail()->text(), "mario.rossi@example.it");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();

    clicca("CheckMail");
    EXPECT_FALSE(mail()->isEnabled());
    EXPECT_EQ(mail()->text(), "");
    EXPECT_EQ(preavviso()->Text(), "00.00");
}

TEST_F(MailCheckTest, TickingKeepsANoticeAlreadySet)
{
    avviaConDestinatario(true);
    scriviOra("EditPreavviso", "00.30");
    clicca("CheckMail");
    EXPECT_EQ(preavviso()->Text(), "00.30");
}

TEST_F(MailCheckTest, WithoutServerAsksAndNoLeavesTheSettingsClosed)
{
    avviaConDestinatario(false);
    // Answering No still leaves the box ticked and the address filled; only the settings dialog
    // stays closed.
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);
    clicca("CheckMail");

    EXPECT_EQ(messaggi(), QStringList{DomandaSmtp});
    EXPECT_EQ(registrati().value(0).icon, platform::MsgIcon::Question);
    EXPECT_EQ(registrati().value(0).buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(w<QCheckBox>("CheckMail")->isChecked());
    EXPECT_EQ(mail()->text(), "mario.rossi@example.it");
}

TEST_F(MailCheckTest, WithoutServerYesOpensTheMailSettings)
{
    avviaConDestinatario(false);
    QString aperta;
    // Records which modal window opens and closes it with reject. The test then only checks that
    // the mail settings form was the one shown.
    answerNextModal([&aperta](QWidget* modal) {
        aperta = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    clicca("CheckMail");

    EXPECT_EQ(messaggi(), QStringList{DomandaSmtp});
    EXPECT_EQ(aperta, "FormImpostazioniMail");
}

TEST_F(MailCheckTest, ServerSetInTheFileMeanwhileIsNoLongerAskedFor)
{
    avviaConDestinatario(false);
    // The server is written to the settings file after the start, and no question follows. So the
    // check reads the file when the box is ticked rather than relying on what was known at start.
    scriviIni("Generale", "SmtpHost", "posta.example.it");
    scriviIni("Generale", "SmtpPort", "587");
    clicca("CheckMail");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
}

TEST_F(MailCheckTest, BlankNoticeWithMailIsReportedAndTheAppointmentAddedAnyway)
{
    avviaConDestinatario(true);
    clicca("CheckMail");
    // Clearing the notice after ticking leaves a blank notice with mail on. It is reported, yet
    // the row is still stored with the blank mask "  .  ", the mail flag and the default address.
    scriviOra("EditPreavviso", "");
    aggiungi(Giovedi, "10.00", "Con mail", 0, "");

    EXPECT_EQ(messaggi(), QStringList{msg::FormatoPreavviso});
    ASSERT_EQ(tabella().RecordCount(), 1);
    tabella().First();
    EXPECT_EQ(tabella().FieldByName("Preavviso").AsString(), "  .  ");
    EXPECT_TRUE(tabella().FieldByName("InviaMail").AsBoolean());
    EXPECT_EQ(tabella().FieldByName("Mail").AsString(), "mario.rossi@example.it");
}

TEST_F(MailCheckTest, BadNoticeWithMailIsReportedOnce)
{
    avviaConDestinatario(true);
    clicca("CheckMail");
    // A notice of 24.30 is also reported, but this time no row is stored.
    aggiungi(Giovedi, "10.00", "Con mail", 0, "24.30");

    EXPECT_EQ(messaggi(), QStringList{msg::FormatoPreavviso});
    EXPECT_EQ(tabella().RecordCount(), 0);
}

TEST_F(MailCheckTest, ChoosingAnAppointmentWithMailShowsItsOwnAddress)
{
    // Dentista carries its own address and Banca has no mail. Choosing each one in turn shows
    // whether the panel takes the stored address over the default one and clears it again.
    seminaAgenda({{Giovedi, QTime(9, 30), "Dentista", 0, "", "00.15", true, "studio@example.it"},
                  {Giovedi, QTime(11, 0), "Banca"}});
    avviaConDestinatario(true);
    cliccaSezione(lista("ListaGiornaliera"), 0);

    EXPECT_TRUE(w<QCheckBox>("CheckMail")->isChecked());
    EXPECT_TRUE(mail()->isEnabled());
    EXPECT_EQ(mail()->text(), "studio@example.it");
    EXPECT_EQ(preavviso()->Text(), "00.15");

    cliccaSezione(lista("ListaGiornaliera"), 1);
    EXPECT_FALSE(w<QCheckBox>("CheckMail")->isChecked());
    EXPECT_FALSE(mail()->isEnabled());
    EXPECT_EQ(mail()->text(), "");
}
