// The mail settings dialog on the real configuration file: what it shows, what "Conferma"
// writes (the password enciphered as the earlier release stored it) and in which order when
// a step fails, what "Annulla" leaves alone, and settings confirmed there carrying a notice to
// a real server.
#include "organiser/core/Contesto.h"
#include "organiser/core/MailSettings.h"
#include "organiser/reminders/Impostazionimail.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/reminders/SecHash.h"
#include "organiser/shell/Main.h"
#include "platform/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/OrganiserTest.h"
#include "tests/support/ServerSmtp.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// "segreto" as stored beside a Support.dat holding "abc".
const QString SegretoMemorizzato = QStringLiteral("ejgnhdgcghjdblogokkbafahgcoe");

// Holds each dialog control as read while it is open; oggetto and corpo start at -2, so a value
// never read differs from -1, which a QComboBox reports when no entry is chosen.
struct Campi
{
    QString host, porta, utente, password, passwordMostrata, mittente, destinatario, firma;
    int oggetto = -2, corpo = -2;
    QStringList vociOggetto, vociCorpo;
    // Is true only when the password field echoes in Password mode.
    bool passwordNascosta = false;
};

class ImpostazioniMailTest : public OrganiserTest
{
protected:
    void SetUp() override
    {
        OrganiserTest::SetUp();
        // Support.dat holding "abc" is needed to encipher and decipher the password; tests below
        // remove it to make saving and reading fail.
        creaFile(QStringLiteral("Support.dat"), "abc");
    }

    void avvia() { avviaEMostra({&reminders::creaModulo}); }

    TFormImpostazioniMail& dialogo()
    {
        // Assumes that the window registered under this name is the mail settings dialog.
        return *static_cast<TFormImpostazioniMail*>(finestra("FormImpostazioniMail"));
    }
    template <class T> T* campo(const char* nome)
    {
        // findChild returns nullptr when no child has that object name.
        return dialogo().findChild<T*>(QString::fromLatin1(nome));
    }

    Campi leggi()
    {
        Campi c;
        c.host = campo<QLineEdit>("EditHost")->text();
        c.porta = campo<QLineEdit>("EditPorta")->text();
        c.utente = campo<QLineEdit>("EditUtente")->text();
        c.password = campo<QLineEdit>("EditPassword")->text();
        // text is the real password, displayText what the masked field shows.
        c.passwordMostrata = campo<QLineEdit>("EditPassword")->displayText();
        c.passwordNascosta = campo<QLineEdit>("EditPassword")->echoMode() == QLineEdit::Password;
        c.mittente = campo<QLineEdit>("EditMittente")->text();
        c.destinatario = campo<QLineEdit>("EditDestinatario")->text();
        c.firma = campo<QLineEdit>("EditFirma")->text();
        c.oggetto = campo<QComboBox>("EditOggetto")->currentIndex();
        c.corpo = campo<QComboBox>("EditCorpo")->currentIndex();
        // Collects every entry, including the empty third one that the first test expects.
        for (int i = 0; i < campo<QComboBox>("EditOggetto")->count(); ++i)
            c.vociOggetto << campo<QComboBox>("EditOggetto")->itemText(i);
        for (int i = 0; i < campo<QComboBox>("EditCorpo")->count(); ++i)
            c.vociCorpo << campo<QComboBox>("EditCorpo")->itemText(i);
        return c;
    }

    // Opens the dialog from "Imposta mail", reads it, lets `mentreAperto` act and closes it
    // with the button of that name.
    Campi apri(const char* pulsante, const std::function<void()>& mentreAperto = {})
    {
        Campi letti;
        // The handler reads the dialog, runs the caller's action, then clicks the button; after
        // trigger returns, the dialog must be hidden.
        answerNextModal([&](QWidget*) {
            letti = leggi();
            if (mentreAperto)
                mentreAperto();
            campo<QPushButton>(pulsante)->click();
        });
        principale().MainMenu().PopupImpostaMail->trigger();
        EXPECT_FALSE(dialogo().isVisible());
        return letti;
    }

    void scrivi(const char* nome, const QString& testo)
    {
        campo<QLineEdit>(nome)->setText(testo);
    }
};

// With nothing stored, ReadSmtpValues returns false, yet the dialog still selects entry 0 in both
// lists and fills the port with "smtp".
TEST_F(ImpostazioniMailTest, WithoutAConfigurationTheListsShowTheirFirstEntryAndThePortSmtp)
{
    avvia();
    EXPECT_FALSE(contesto().MailSettings.ReadSmtpValues());
    const Campi c = apri("PulsanteAnnulla");
    EXPECT_EQ(c.porta, "smtp");
    EXPECT_EQ(c.oggetto, 0);
    EXPECT_EQ(c.corpo, 0);
    EXPECT_EQ(c.vociOggetto, QStringList({"Usa commento appuntamento come oggetto",
                                          "Usa descrizione appuntamento come oggetto", ""}));
    EXPECT_EQ(c.vociCorpo, QStringList({"Usa commento appuntamento come corpo",
                                        "Usa descrizione appuntamento come corpo", ""}));
    EXPECT_EQ(dialogo().windowTitle(), "Impostazioni mail");
}

TEST_F(ImpostazioniMailTest, AStoredConfigurationFillsTheFieldsWithThePasswordMasked)
{
    scriviIni("Generale", "SmtpHost", "posta.example.it");
    // An empty stored port is shown as "smtp", as checked below.
    scriviIni("Generale", "SmtpPort", "");
    scriviIni("Generale", "SmtpUser", "mario");
    scriviIni("Generale", "SmtpPass", SegretoMemorizzato);
    scriviIni("Generale", "MailMittente", "agenda@example.it");
    scriviIni("Generale", "MailDestinatario", "a@x.it; b@y.it");
    scriviIni("Generale", "MailFirma", "Mario");
    // No "MailOggetto": nothing chosen.
    scriviIni("Generale", "MailCorpo", "1");
    avvia();

    // The stored text is deciphered with Support.dat when the settings are read at start, and the
    // missing MailOggetto key reads as -1, so its list shows no selection.
    EXPECT_EQ(contesto().MailSettings.SmtpPass, "segreto");
    EXPECT_EQ(contesto().MailSettings.MailOggetto, -1);
    const Campi c = apri("PulsanteAnnulla");
    EXPECT_EQ(c.host, "posta.example.it");
    EXPECT_EQ(c.porta, "smtp");
    EXPECT_EQ(c.utente, "mario");
    EXPECT_EQ(c.password, "segreto");
    EXPECT_TRUE(c.passwordNascosta);
    EXPECT_EQ(c.mittente, "agenda@example.it");
    EXPECT_EQ(c.destinatario, "a@x.it; b@y.it");
    EXPECT_EQ(c.firma, "Mario");
    EXPECT_EQ(c.oggetto, -1);
    EXPECT_EQ(c.corpo, 1);
}

TEST_F(ImpostazioniMailTest, ConfermaWritesEveryKeyAndTheSettingsAreWhatTheFileHolds)
{
    avvia();
    apri("PulsanteConferma", [&] {
        scrivi("EditHost", "posta.example.it");
        scrivi("EditPorta", "587");
        scrivi("EditUtente", "mario");
        scrivi("EditPassword", "segreto");
        scrivi("EditMittente", "agenda@example.it");
        scrivi("EditDestinatario", "a@x.it");
        scrivi("EditFirma", "Mario Rossi");
        campo<QComboBox>("EditOggetto")->setCurrentIndex(1);
        campo<QComboBox>("EditCorpo")->setCurrentIndex(2);
    });
    EXPECT_TRUE(messaggi().isEmpty());
    // Each key is expected in section Generale, the password enciphered and the two list choices
    // as index numbers.
    const struct
    {
        const char* chiave;
        QString valore;
    } attesi[] = {{"SmtpHost", "posta.example.it"}, {"SmtpPort", "587"},
                  {"SmtpUser", "mario"},           {"SmtpPass", SegretoMemorizzato},
                  {"MailFirma", "Mario Rossi"},    {"MailMittente", "agenda@example.it"},
                  {"MailDestinatario", "a@x.it"},  {"MailOggetto", "1"},
                  {"MailCorpo", "2"}};
    for (const auto& a : attesi)
        EXPECT_EQ(valoreIni("Generale", QString::fromLatin1(a.chiave)), a.valore) << a.chiave;
    // After Conferma the settings in memory hold the deciphered password and the same values as
    // the file.
    const TMailSettings& s = contesto().MailSettings;
    EXPECT_EQ(s.SmtpPass, "segreto");
    EXPECT_EQ(s.SmtpPort, "587");
    EXPECT_EQ(s.MailOggetto, 1);
    EXPECT_EQ(s.MailCorpo, 2);

    // The same password again stores the same text; an empty one an empty value.
    apri("PulsanteConferma");
    // Reopening refills the field with the deciphered password, and enciphering it again gives the
    // same stored text.
    EXPECT_EQ(valoreIni("Generale", "SmtpPass"), SegretoMemorizzato);
    apri("PulsanteConferma", [&] { scrivi("EditPassword", ""); });
    EXPECT_EQ(valoreIni("Generale", "SmtpPass"), "");
    EXPECT_EQ(contesto().MailSettings.SmtpPass, "");
}

TEST_F(ImpostazioniMailTest, AnnullaWritesNothingAndTheNextShowingRefills)
{
    avvia();
    apri("PulsanteAnnulla", [&] {
        scrivi("EditHost", "altro.example.it");
        scrivi("EditPassword", "nuova");
        campo<QComboBox>("EditOggetto")->setCurrentIndex(1);
    });
    EXPECT_EQ(valoreIni("Generale", "SmtpHost"), "<none>");
    EXPECT_EQ(valoreIni("Generale", "SmtpPass"), "<none>");
    EXPECT_EQ(contesto().MailSettings.SmtpHost, "");
    const Campi c = apri("PulsanteAnnulla");
    EXPECT_EQ(c.host, "");
    EXPECT_EQ(c.password, "");
    // The next showing refills from the settings and drops the cancelled edits: the host and
    // password are empty again and the subject list is back at entry 0.
    EXPECT_EQ(c.oggetto, 0);
}

TEST_F(ImpostazioniMailTest, WithoutSupportDatSavingStopsAfterTheServerAndSaysSo)
{
    avvia();
    // Removed after start, so the settings were read with the file present and only saving runs
    // without it.
    QFile::remove(percorso("Support.dat"));
    apri("PulsanteConferma", [&] {
        scrivi("EditHost", "posta.example.it");
        scrivi("EditUtente", "mario");
        scrivi("EditPassword", "segreto");
        scrivi("EditFirma", "Mario");
    });
    EXPECT_EQ(testiMessaggi(), QStringList{"Errore scrittura file: Si è verificato un errore "
                                           "nella scrittura del file. Impossibile salvare."});
    EXPECT_EQ(messaggi().value(0).icon, platform::MsgIcon::Error);
    // Host, port and user are written before the failing step, with the port still "smtp" from its
    // untouched field; the signature and the password never are.
    EXPECT_EQ(valoreIni("Generale", "SmtpHost"), "posta.example.it");
    EXPECT_EQ(valoreIni("Generale", "SmtpPort"), "smtp");
    EXPECT_EQ(valoreIni("Generale", "SmtpUser"), "mario");
    EXPECT_EQ(valoreIni("Generale", "MailFirma"), "<none>");
    EXPECT_EQ(valoreIni("Generale", "SmtpPass"), "<none>");
    // The settings stay as they were.
    EXPECT_EQ(contesto().MailSettings.SmtpHost, "");
}

TEST_F(ImpostazioniMailTest, ReadingWithoutSupportDatLeavesThePasswordAsStored)
{
    scriviIni("Generale", "SmtpHost", "posta.example.it");
    scriviIni("Generale", "SmtpPort", "25");
    scriviIni("Generale", "SmtpUser", "mario");
    scriviIni("Generale", "SmtpPass", SegretoMemorizzato);
    avvia();
    QFile::remove(percorso("Support.dat"));
    TMailSettings& s = contesto().MailSettings;
    // Starts from empty settings that keep only the deciphering function, so anything
    // ReadSmtpValues sets before it throws is visible afterwards.
    TMailSettings vuote;
    vuote.DecifraPassword = s.DecifraPassword;
    s = vuote;
    try {
        s.ReadSmtpValues();
        ADD_FAILURE() << "no error";
    } catch (const ESecHashException& e) {
        EXPECT_EQ(e.Message(), "File not found !");
    }
    // Keys read before the password step keep their values, and the password keeps its enciphered
    // text.
    EXPECT_EQ(s.SmtpHost, "posta.example.it");
    EXPECT_EQ(s.SmtpUser, "mario");
    EXPECT_EQ(s.SmtpPass, SegretoMemorizzato);
}

TEST_F(ImpostazioniMailTest, SettingsConfirmedInTheDialogCarryTheNotice)
{
    // The server requires login as this user with a password whose "€" lies outside Latin-1.
    ServerSmtp server({QStringLiteral("normale"), QStringLiteral("PLAIN,LOGIN,CRAM-MD5"),
                       QStringLiteral("mario"), QStringLiteral("s€greto")});
    avvia();
    contesto().Preferenze.Promemoria = false;
    apri("PulsanteConferma", [&] {
        scrivi("EditHost", "127.0.0.1");
        scrivi("EditPorta", QString::number(server.porta()));
        scrivi("EditUtente", "mario");
        scrivi("EditPassword", QStringLiteral("s€greto"));
        scrivi("EditMittente", "agenda@example.it");
    });
    // The notice goes through the reminders module's own sender, so a successful login shows that
    // the settings confirmed in the dialog, password included, reached it.
    TInvioMail& invio = modulo<reminders::TModuloPromemoria>("reminders").invioMail();
    TAppuntamentoPromemoria a;
    a.Commento = QStringLiteral("Riunione");
    a.InviaMail = true;
    a.Mail = QStringLiteral("a@x.it");
    invio.InviaAutoMail(a);
    // Waits up to 30 seconds for the sender to finish before asking the server for the message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !invio.occupato(); }, 30000));
    ASSERT_TRUE(server.aspettaMessaggi(1));
    EXPECT_TRUE(server.messaggi()[0].value("autenticato").toBool());
}

} // namespace
