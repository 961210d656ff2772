// Notice e-mails of fired reminders against a real SMTP server on loopback: what the server
// receives for each setting of the subject, the body and the recipients; the status bar, the
// lights and the log lines of every outcome; a notice that fires while another is on its way;
// and that no failure leaves a connection open to stop the next notice.
#include "tests/reminders/MailFixture.h"

#include "organiser/core/MailSettings.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/reminders/Log.h"
#include "tests/support/ServerSmtp.h"

#include <QJsonArray>
#include <QListWidget>

namespace {

// The appointment's day and time as the log lines print it.
const QString Timbro = QStringLiteral("16/05/2024 - 10.00.30");
// Each expected log line opens with the clock's time, then the outcome and the message.
const QString ConnessioneFallita = QStringLiteral("9.50.00: Fallito - Impossibile inviare mail (") +
                                   Timbro +
                                   QStringLiteral("): impossibile connettersi al server SMTP.");
const QString InvioFallito = QStringLiteral("9.50.00: Fallito - Impossibile inviare mail (") +
                             Timbro +
                             QStringLiteral("): impossibile inviare la mail al server SMTP.");
// When a failure happens after connecting, this line is logged before InvioFallito.
const QString ErroreInvio = QStringLiteral("9.50.00: Fallito - Errore nell'invio della mail.");
const QString Inviata =
    QStringLiteral("9.50.00: Successo - Mail (") + Timbro + QStringLiteral(") inviata con successo.");

// The received message's header of that name, and its body.
QString intestazione(const QJsonObject& messaggio, const QString& nome)
{
    const QString testo = messaggio.value("testo").toString();
    // Keeps the header block up to and including the CRLF of its last line; for "From: a\r\nTo:
    // b\r\n\r\nbody" the blank line starts at 14, so left(16) is "From: a\r\nTo: b\r\n".
    const QString intestazioni = testo.left(testo.indexOf(QStringLiteral("\r\n\r\n")) + 2);
    // Searching for CRLF plus the name keeps "To" from matching inside "Reply-To".
    const qsizetype inizio = intestazioni.indexOf(QStringLiteral("\r\n") + nome + ": ");
    if (inizio < 0)
        return intestazioni.startsWith(nome + ": ")
                   ? intestazioni.mid(nome.size() + 2).section(QStringLiteral("\r\n"), 0, 0)
                   : QStringLiteral("<none>");
    // Skips the CRLF, the name and ": ", which is name.size() + 4 characters, and keeps the text
    // up to the next CRLF.
    return intestazioni.mid(inizio + nome.size() + 4).section(QStringLiteral("\r\n"), 0, 0);
}

QString corpo(const QJsonObject& messaggio)
{
    const QString testo = messaggio.value("testo").toString();
    // The +4 skips the blank line's CRLFCRLF, so the body starts right after the headers.
    return testo.mid(testo.indexOf(QStringLiteral("\r\n\r\n")) + 4);
}

using InvioMailTest = MailTest;

TEST_F(InvioMailTest, AFiredReminderSendsItsNoticeAndTheLightTurnsGreen)
{
    ServerSmtp server;
    verso(server);
    ASSERT_EQ(stato(), "Nessuna mail inviata");
    scatta(appuntamento());
    // On its way: the connection is being opened.
    EXPECT_EQ(luce(), "giallo");
    EXPECT_EQ(stato(), "Connessione Server...");
    attendiFine();

    ASSERT_TRUE(server.aspettaMessaggi(1));
    const QJsonObject m = server.messaggi()[0];
    EXPECT_EQ(m.value("mittente").toString(), "agenda@example.it");
    EXPECT_EQ(m.value("destinatari").toArray(), QJsonArray({"a@x.it"}));
    EXPECT_EQ(m.value("ehlo").toString(), "VMA - Velmo! Mail Agent");
    EXPECT_EQ(intestazione(m, "From"), "agenda@example.it");
    EXPECT_EQ(intestazione(m, "To"), "a@x.it");
    EXPECT_EQ(luce(), "verde");
    EXPECT_EQ(stato(), "Mail inviata...");
    EXPECT_EQ(righeLog(), QStringList{Inviata});
    // Image index 0 marks a success line; the failure tests expect 1.
    EXPECT_EQ(finestraLog().ListaLogGetImageIndex(0), 0);
    // The connection must be closed once the notice has been sent.
    EXPECT_FALSE(invio().SmtpClient().Connected());
}

// One case: list indexes for MailOggetto and MailCorpo, the signature, and the expected subject
// and body.
struct Forma
{
    const char* nome;
    int oggetto;
    int corpo;
    const char* firma;
    const char* subject;
    const char* body;
};

class FormaTest : public MailTest, public ::testing::WithParamInterface<Forma>
{
};

TEST_P(FormaTest, SubjectAndBodyFollowTheSettings)
{
    const Forma& f = GetParam();
    ServerSmtp server;
    verso(server);
    // Sets the settings directly instead of going through the dialog.
    impostazioni().MailOggetto = f.oggetto;
    impostazioni().MailCorpo = f.corpo;
    impostazioni().MailFirma = QString::fromUtf8(f.firma);
    scatta(appuntamento());
    attendiFine();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    EXPECT_EQ(intestazione(server.messaggi()[0], "Subject"), QString::fromUtf8(f.subject));
    EXPECT_EQ(corpo(server.messaggi()[0]), QString::fromUtf8(f.body));
}

// Index 0 takes the comment and 1 the description; -1 and the empty entry 2 both fall back to the
// description; a signature follows a "-- " line.
INSTANTIATE_TEST_SUITE_P(
    Settings, FormaTest,
    ::testing::Values(
        // The time, a colon and no space.
        Forma{"CommentAndDescription", 0, 1, "", "10.00.30:Riunione", "Con i soci\r\n"},
        Forma{"DescriptionAndComment", 1, 0, "", "10.00.30:Con i soci", "Riunione\r\n"},
        // Never chosen in an older configuration: the description both times.
        Forma{"NoneChosen", -1, -1, "", "10.00.30:Con i soci", "Con i soci\r\n"},
        Forma{"EmptyThirdEntry", 2, 2, "", "10.00.30:Con i soci", "Con i soci\r\n"},
        Forma{"Signature", 0, 0, "Mario Rossi", "10.00.30:Riunione",
              "Riunione\r\n-- \r\nMario Rossi\r\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InvioMailTest, AnAccentedSubjectAndABodyLineBeginningWithADotArriveWhole)
{
    ServerSmtp server;
    verso(server);
    impostazioni().MailOggetto = 0;
    impostazioni().MailCorpo = 0;
    scatta(appuntamento(QStringLiteral("a@x.it"), QStringLiteral(".Caffè")));
    attendiFine();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    const QJsonObject m = server.messaggi()[0];
    // The whole subject arrives as one ISO-8859-1 base64 encoded word, and the body as
    // quoted-printable with "è" as =E8; the leading dot reaches the body as a single dot.
    EXPECT_EQ(intestazione(m, "Subject"),
              "=?iso-8859-1?B?" + QStringLiteral("10.00.30:.Caffè").toLatin1().toBase64() + "?=");
    EXPECT_EQ(corpo(m), ".Caff=E8\r\n");
}

struct Destinatari
{
    const char* nome;
    const char* mail;
    QStringList busta;
};

class DestinatariTest : public MailTest, public ::testing::WithParamInterface<Destinatari>
{
};

TEST_P(DestinatariTest, EveryAddressIsARecipientAndToCarriesTheTextUnchanged)
{
    ServerSmtp server;
    verso(server);
    scatta(appuntamento(QString::fromLatin1(GetParam().mail)));
    attendiFine();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    const QJsonObject m = server.messaggi()[0];
    // The envelope holds each address split out of the text, while the To header keeps the text
    // exactly as typed.
    EXPECT_EQ(m.value("destinatari").toArray(), QJsonArray::fromStringList(GetParam().busta));
    EXPECT_EQ(intestazione(m, "To"), QString::fromLatin1(GetParam().mail));
    EXPECT_EQ(righeLog(), QStringList{Inviata});
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DestinatariTest,
    ::testing::Values(Destinatari{"Two", "a@x.it; b@y.it", {"a@x.it", "b@y.it"}},
                      // The empty last entry names nobody.
                      Destinatari{"EndingInSemicolon", "a@x.it;", {"a@x.it"}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct RigheRcpt
{
    const char* testo;
    QStringList attese;
};

class BuildRcptListTest : public ::testing::TestWithParam<RigheRcpt>
{
};

// Splits at every ';' and trims spaces, tabs and CRLF from each piece, keeping empty pieces: ";;"
// gives three, and an empty text gives one.
TEST_P(BuildRcptListTest, SplitsAtEverySemicolonAndTrims)
{
    EXPECT_EQ(TInvioMail::BuildRcptList(QString::fromLatin1(GetParam().testo)),
              GetParam().attese);
}

INSTANTIATE_TEST_SUITE_P(Texts, BuildRcptListTest,
                         ::testing::Values(RigheRcpt{"a@x.it; b@y.it", {"a@x.it", "b@y.it"}},
                                           RigheRcpt{"a@x.it;", {"a@x.it", ""}},
                                           RigheRcpt{" a@x.it \t;\tb@y.it\r\n", {"a@x.it", "b@y.it"}},
                                           RigheRcpt{";;", {"", "", ""}},
                                           RigheRcpt{"", {""}}));

// One failure: server options, whether to point at a closed port, the password to send, the
// expected log lines and status text.
struct Guasto
{
    const char* nome;
    ServerSmtp::Opzioni server;
    bool portaChiusa;
    QString password;
    QStringList log;
    const char* stato;
};

class GuastoTest : public MailTest, public ::testing::WithParamInterface<Guasto>
{
};

// Each failure is logged and shown as worded, the connection is closed, and the next notice
// goes out.
TEST_P(GuastoTest, IsLoggedShownInRedAndHoldsUpNothing)
{
    const Guasto& g = GetParam();
    {
        ServerSmtp server(g.server);
        verso(server);
        if (g.portaChiusa)
            impostazioni().SmtpPort = QString::number(ServerSmtp::portaChiusa());
        impostazioni().SmtpUser = g.server.utente;
        impostazioni().SmtpPass = g.password;
        // A silent server gets a 300 ms limit so the case ends quickly; the others keep 5000 ms.
        invio().SmtpClient().setTempoMassimo(g.server.modo == QStringLiteral("muto") ? 300 : 5000);
        scatta(appuntamento());
        attendiFine();
        EXPECT_EQ(righeLog(), g.log);
        EXPECT_EQ(stato(), QString::fromUtf8(g.stato));
        EXPECT_EQ(luce(), "rosso");
        for (int i = 0; i < righeLog().size(); ++i)
            EXPECT_EQ(finestraLog().ListaLogGetImageIndex(i), 1);
        EXPECT_FALSE(invio().SmtpClient().Connected());
        // The failing server must have accepted no message.
        EXPECT_TRUE(server.messaggi().isEmpty());
    }

    // A working server with no login must now take the next notice, proving the failure left
    // nothing open.
    ServerSmtp buono;
    verso(buono);
    impostazioni().SmtpUser.clear();
    // Moving the clock to 9.55 sets the new log line apart from the failure lines at 9.50.
    orologio().set(QDateTime(Giovedi, QTime(9, 55)));
    invio().InviaAutoMail(appuntamento());
    attendiFine();
    EXPECT_TRUE(buono.aspettaMessaggi(1));
    // value() returns an empty string past the end, so a missing success line fails the check
    // instead of reading out of range.
    EXPECT_EQ(righeLog().value(g.log.size()),
              QStringLiteral("9.55.00: Successo - Mail (") + Timbro +
                  QStringLiteral(") inviata con successo."));
    EXPECT_EQ(luce(), "verde");
    EXPECT_EQ(stato(), "Mail inviata...");
}

ServerSmtp::Opzioni opzioni(const char* modo, const char* utente = "")
{
    ServerSmtp::Opzioni o;
    o.modo = QString::fromLatin1(modo);
    o.utente = QString::fromLatin1(utente);
    o.password = QStringLiteral("giusta");
    return o;
}

// Failures up to and including login log only ConnessioneFallita; failures after the connection
// opens log ErroreInvio and then InvioFallito.
INSTANTIATE_TEST_SUITE_P(
    Failures, GuastoTest,
    ::testing::Values(
        Guasto{"RefusedConnection", opzioni("normale"), true, {}, {ConnessioneFallita},
               "Impossibile connettersi al server SMTP"},
        Guasto{"RefusedLogin", opzioni("normale", "mario"), false, QStringLiteral("sbagliata"),
               {ConnessioneFallita}, "Impossibile connettersi al server SMTP"},
        Guasto{"SilentServer", opzioni("muto"), false, {}, {ConnessioneFallita},
               "Impossibile connettersi al server SMTP"},
        Guasto{"DroppedDuringData", opzioni("cade-in-data"), false, {},
               {ErroreInvio, InvioFallito}, "Impossibile inviare la mail al server SMTP"},
        Guasto{"RefusedRecipient", opzioni("rifiuta-rcpt"), false, {},
               {ErroreInvio, InvioFallito}, "Impossibile inviare la mail al server SMTP"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InvioMailTest, TwoNoticesFiringTogetherBothGoOutInTheirOrder)
{
    ServerSmtp server;
    verso(server);
    // Both fire without waiting; the second is queued behind the first, so no failure is logged.
    scatta(appuntamento(QStringLiteral("a@x.it"), QStringLiteral("Primo")));
    scatta(appuntamento(QStringLiteral("b@y.it"), QStringLiteral("Secondo")));
    // The second waits for the first; nothing is refused.
    EXPECT_EQ(righeLog(), QStringList());
    attendiFine();

    ASSERT_TRUE(server.aspettaMessaggi(2));
    // The server receives the notices in the order they fired.
    EXPECT_EQ(intestazione(server.messaggi()[0], "Subject"), "10.00.30:Primo");
    EXPECT_EQ(intestazione(server.messaggi()[1], "Subject"), "10.00.30:Secondo");
    EXPECT_EQ(righeLog(), QStringList({Inviata, Inviata}));
    EXPECT_EQ(luce(), "verde");
    EXPECT_EQ(stato(), "Mail inviata...");
}

TEST_F(InvioMailTest, AServerThatNeedsNoLoginTakesTheNoticeWithAnEmptyUserName)
{
    ServerSmtp server; // refuses every login
    verso(server);
    // With an empty user no login is tried, so this server, which refuses every login, records no
    // access.
    impostazioni().SmtpUser.clear();
    scatta(appuntamento());
    attendiFine();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    EXPECT_TRUE(server.accessi().isEmpty());
    EXPECT_EQ(righeLog(), QStringList{Inviata});
}

TEST_F(InvioMailTest, TheNoticeLogsInWithTheStoredPasswordOverStartTls)
{
    ServerSmtp server({QStringLiteral("normale"), QStringLiteral("PLAIN,LOGIN"),
                       QStringLiteral("mario"), QStringLiteral("segreto"),
                       QStringLiteral("starttls")});
    verso(server);
    impostazioni().SmtpUser = QStringLiteral("mario");
    impostazioni().SmtpPass = QStringLiteral("segreto");
    scatta(appuntamento());
    attendiFine();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    // The message arrived over TLS and after a successful login.
    EXPECT_TRUE(server.messaggi()[0].value("tls").toBool());
    EXPECT_TRUE(server.messaggi()[0].value("autenticato").toBool());
    EXPECT_EQ(righeLog(), QStringList{Inviata});
}

} // namespace
