// The SMTP client against a real server (aiosmtpd) on loopback: the mechanisms it logs in with,
// STARTTLS and implicit TLS with a certificate only the test trusts, the message as the server
// receives it, and every way a server can fail it, each ending in one RequestDone and never in
// a hang.
#include "platform/Smtp.h"
#include "tests/support/ServerSmtp.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::TSmtpClient;
using platform::TSmtpRequest;
namespace smtp = platform::smtp;

namespace {

// Milliseconds allowed for any RequestDone, well above the 5000-millisecond limit the client is
// given in SetUp.
constexpr int Attesa = 20000;

class SmtpClientTest : public ::testing::Test
{
protected:
    TSmtpClient client;

    void SetUp() override
    {
        client.setHost(QStringLiteral("127.0.0.1"));
        client.setSignOn(QStringLiteral("VMA - Velmo! Mail Agent"));
        client.setCertificatiFidati({ServerSmtp::certificato()});
        client.setTempoMassimo(5000);
        platform::TSmtpMessaggio m;
        m.mittente = QStringLiteral("agenda@example.it");
        // The From header carries the same address as the envelope sender.
        m.from = m.mittente;
        // to is the header text, while destinatari are the envelope recipients the server
        // receives.
        m.to = QStringLiteral("a@x.it; b@y.it");
        m.destinatari = {QStringLiteral("a@x.it"), QStringLiteral("b@y.it")};
        m.subject = QStringLiteral("10.00.00:Riunione");
        m.righe = {QStringLiteral("Con i soci")};
        client.setMessaggio(m);
    }

    void verso(const ServerSmtp& server)
    {
        // The port is given as text. A name that is not a number is tried in
        // AnUnknownServiceNameFailsTheOpening.
        client.setPort(QString::number(server.porta()));
    }

    // Runs the request and waits for its one RequestDone; -1 when none came in time.
    int esegui(TSmtpRequest richiesta)
    {
        // The spy exists before the request starts, so a RequestDone emitted during the call is
        // still caught.
        QSignalSpy fatto(&client, &TSmtpClient::RequestDone);
        switch (richiesta) {
        case TSmtpRequest::Open:
            client.Open();
            break;
        case TSmtpRequest::Mail:
            client.Mail();
            break;
        case TSmtpRequest::Quit:
            client.Quit();
            break;
        }
        // qWaitFor keeps the event loop running until a RequestDone arrives or Attesa passes.
        if (!QTest::qWaitFor([&] { return !fatto.isEmpty(); }, Attesa))
            return -1;
        // Nothing more follows.
        QTest::qWait(20);
        // A second RequestDone emitted during the short pause above would fail this check.
        EXPECT_EQ(fatto.size(), 1);
        EXPECT_EQ(fatto.first().at(0).value<TSmtpRequest>(), richiesta);
        // The second argument is the result: 0 on success, the server's reply code such as 535 or
        // 550, or one of the smtp::Errore codes.
        return fatto.first().at(1).toInt();
    }

    // Open, mail and quit, each expected to succeed.
    void inviaTutto()
    {
        // ASSERT stops the test at a failed step, and the client's error text is printed with it.
        ASSERT_EQ(esegui(TSmtpRequest::Open), 0) << client.ErrorMessage().toStdString();
        ASSERT_EQ(esegui(TSmtpRequest::Mail), 0) << client.ErrorMessage().toStdString();
        EXPECT_EQ(esegui(TSmtpRequest::Quit), 0);
        EXPECT_FALSE(client.Connected());
    }
};

struct Accesso
{
    const char* nome;
    // The mechanisms the server announces. tls is one of nessuno, starttls or implicito, and usato
    // is the mechanism the client is expected to pick.
    const char* annunciati;
    const char* tls;
    const char* usato;
};

class AccessoTest : public SmtpClientTest, public ::testing::WithParamInterface<Accesso>
{
};

TEST_P(AccessoTest, LogsInWithTheMechanismChosenAndDelivers)
{
    const Accesso& a = GetParam();
    ServerSmtp server({QStringLiteral("normale"), QString::fromLatin1(a.annunciati),
                       QStringLiteral("mario"), QStringLiteral("s3gr€to"),
                       QString::fromLatin1(a.tls)});
    verso(server);
    // For implicit TLS the client is told that this port speaks TLS from the first byte.
    if (QString::fromLatin1(a.tls) == QStringLiteral("implicito"))
        client.setPortaTlsImplicito(server.porta());
    client.setUsername(QStringLiteral("mario"));
    client.setPassword(QStringLiteral("s3gr€to"));
    inviaTutto();

    ASSERT_EQ(server.accessi().size(), 1);
    EXPECT_EQ(server.accessi()[0].value("auth").toString(), QString::fromLatin1(a.usato));
    EXPECT_TRUE(server.accessi()[0].value("ok").toBool());
    ASSERT_TRUE(server.aspettaMessaggi(1));
    const QJsonObject m = server.messaggi()[0];
    EXPECT_TRUE(m.value("autenticato").toBool());
    // The session counts as TLS for both STARTTLS and implicit TLS.
    EXPECT_EQ(m.value("tls").toBool(), QString::fromLatin1(a.tls) != QStringLiteral("nessuno"));
    EXPECT_EQ(m.value("ehlo").toString(), "VMA - Velmo! Mail Agent");
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, AccessoTest,
    ::testing::Values(Accesso{"Plain", "PLAIN", "nessuno", "PLAIN"},
                      Accesso{"Login", "LOGIN", "nessuno", "LOGIN"},
                      Accesso{"CramMd5", "CRAM-MD5", "nessuno", "CRAM-MD5"},
                      // In clear the password is not sent as it is when there is a choice.
                      Accesso{"AllInClear", "PLAIN,LOGIN,CRAM-MD5", "nessuno", "CRAM-MD5"},
                      Accesso{"AllOverStartTls", "PLAIN,LOGIN,CRAM-MD5", "starttls", "PLAIN"},
                      Accesso{"LoginOverStartTls", "LOGIN", "starttls", "LOGIN"},
                      Accesso{"ImplicitTls", "PLAIN,LOGIN,CRAM-MD5", "implicito", "PLAIN"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SmtpClientTest, AServerThatNeedsNoLoginIsNotAskedForOneWithAnEmptyUserName)
{
    ServerSmtp server; // every login it is asked for fails
    verso(server);
    // No user name is set, so the client never starts a login.
    inviaTutto();
    EXPECT_TRUE(server.accessi().isEmpty());
    ASSERT_TRUE(server.aspettaMessaggi(1));
    EXPECT_FALSE(server.messaggi()[0].value("autenticato").toBool());
}

TEST_F(SmtpClientTest, ARefusedLoginFailsTheOpeningWithTheServersCode)
{
    ServerSmtp server({QStringLiteral("normale"), QStringLiteral("PLAIN"), QStringLiteral("mario"),
                       QStringLiteral("giusta")});
    verso(server);
    client.setUsername(QStringLiteral("mario"));
    client.setPassword(QStringLiteral("sbagliata"));
    // The server's refusal code is passed straight through as the result of Open.
    EXPECT_EQ(esegui(TSmtpRequest::Open), 535);
    ASSERT_EQ(server.accessi().size(), 1);
    EXPECT_FALSE(server.accessi()[0].value("ok").toBool());
    // The connection stays as the server leaves it; quitting closes it.
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(esegui(TSmtpRequest::Quit), 0);
    EXPECT_FALSE(client.Connected());
}

TEST_F(SmtpClientTest, WithoutAnnouncedMechanismsCramMd5IsTriedAndRefused)
{
    // With an empty mechanism list the client tries CRAM-MD5, which the server refuses with a 5xx
    // code.
    ServerSmtp server({QStringLiteral("normale"), QString(), QStringLiteral("mario"),
                       QStringLiteral("segreto")});
    verso(server);
    client.setUsername(QStringLiteral("mario"));
    client.setPassword(QStringLiteral("segreto"));
    const int errore = esegui(TSmtpRequest::Open);
    EXPECT_GE(errore, 500);
    EXPECT_LT(errore, 600);
}

TEST_F(SmtpClientTest, ACertificateNobodyTrustsFailsTheOpening)
{
    ServerSmtp server({QStringLiteral("normale"), QStringLiteral("PLAIN"), QString(), QString(),
                       QStringLiteral("starttls")});
    verso(server);
    // An empty trust list fails the TLS handshake, so the client drops the connection and no
    // message reaches the server.
    client.setCertificatiFidati({});
    EXPECT_EQ(esegui(TSmtpRequest::Open), smtp::ErroreTls);
    EXPECT_FALSE(client.Connected());
    EXPECT_TRUE(server.messaggi().isEmpty());
}

TEST_F(SmtpClientTest, ARefusedConnectionFailsTheOpening)
{
    client.setPort(QString::number(ServerSmtp::portaChiusa()));
    EXPECT_EQ(esegui(TSmtpRequest::Open), smtp::ErroreRete);
    EXPECT_FALSE(client.Connected());
    // Quit on a client that never connected still succeeds.
    EXPECT_EQ(esegui(TSmtpRequest::Quit), 0);
}

TEST_F(SmtpClientTest, AServerThatSaysNothingTimesOutAndIsDropped)
{
    ServerSmtp server(ServerSmtp::conModo(QStringLiteral("muto")));
    verso(server);
    // The 300-millisecond limit is well below Attesa, so the RequestDone here has to come from the
    // client's own timeout.
    client.setTempoMassimo(300);
    EXPECT_EQ(esegui(TSmtpRequest::Open), smtp::ErroreTempo);
    EXPECT_FALSE(client.Connected());
}

TEST_F(SmtpClientTest, AConnectionDroppedDuringDataFailsTheMail)
{
    ServerSmtp server(ServerSmtp::conModo(QStringLiteral("cade-in-data")));
    verso(server);
    ASSERT_EQ(esegui(TSmtpRequest::Open), 0);
    // A connection lost during DATA fails the mail with a network error and leaves the client
    // disconnected.
    EXPECT_EQ(esegui(TSmtpRequest::Mail), smtp::ErroreRete);
    EXPECT_FALSE(client.Connected());
}

TEST_F(SmtpClientTest, ARefusedRecipientFailsTheMailAndLeavesTheConnectionOpen)
{
    ServerSmtp server(ServerSmtp::conModo(QStringLiteral("rifiuta-rcpt")));
    verso(server);
    ASSERT_EQ(esegui(TSmtpRequest::Open), 0);
    // The recipient's 550 is the result of the mail, and the session stays open for the Quit.
    EXPECT_EQ(esegui(TSmtpRequest::Mail), 550);
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(esegui(TSmtpRequest::Quit), 0);
    EXPECT_TRUE(server.messaggi().isEmpty());
}

TEST_F(SmtpClientTest, AnUnknownServiceNameFailsTheOpening)
{
    client.setPort(QStringLiteral("posta"));
    // A port text that is not a number fails the opening with a protocol error before anything is
    // connected.
    EXPECT_EQ(esegui(TSmtpRequest::Open), smtp::ErroreProtocollo);
    EXPECT_FALSE(client.Connected());
}

TEST_F(SmtpClientTest, TheServerReceivesEveryRecipientAndTheWholeBody)
{
    ServerSmtp server;
    verso(server);
    platform::TSmtpMessaggio m = client.messaggio();
    // An empty entry (a list ending in ";") names nobody and is left out.
    m.destinatari = {QStringLiteral("a@x.it"), QStringLiteral("b@y.it"), QString()};
    // A line made of a single dot would end SMTP DATA, so it has to be escaped on the way out. The
    // server then unescapes it, and the body arrives as given. The line with an embedded newline
    // arrives as two CRLF lines.
    m.righe = {QStringLiteral("."), QStringLiteral(".inizia con un punto"),
               QStringLiteral("riga\ndoppia"), QStringLiteral("fine")};
    client.setMessaggio(m);
    inviaTutto();

    ASSERT_TRUE(server.aspettaMessaggi(1));
    const QJsonObject r = server.messaggi()[0];
    EXPECT_EQ(r.value("mittente").toString(), "agenda@example.it");
    EXPECT_EQ(r.value("destinatari").toArray(), QJsonArray({"a@x.it", "b@y.it"}));
    const QString testo = r.value("testo").toString();
    // The headers end at the first blank line, and the body starts four characters later.
    const qsizetype corpo = testo.indexOf(QStringLiteral("\r\n\r\n"));
    ASSERT_GE(corpo, 0);
    EXPECT_EQ(testo.mid(corpo + 4), ".\r\n.inizia con un punto\r\nriga\r\ndoppia\r\nfine\r\n");
    // The cut keeps the last header's CRLF, so every header can be matched together with its line
    // end.
    const QString intestazioni = testo.left(corpo + 2);
    for (const char* riga :
         {"From: agenda@example.it\r\n", "To: a@x.it; b@y.it\r\n", "Subject: 10.00.00:Riunione\r\n",
          "MIME-Version: 1.0\r\n", "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n",
          "Content-Transfer-Encoding: 7bit\r\n"})
        EXPECT_TRUE(intestazioni.contains(QString::fromLatin1(riga))) << riga;
    // Date may be the very first header, so two forms are accepted.
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("\r\nDate: ")) ||
                intestazioni.startsWith(QStringLiteral("Date: ")));
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("Message-ID: <")));
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("@example.it>\r\n")));
}

TEST_F(SmtpClientTest, AMailWithNobodyToSendToFails)
{
    ServerSmtp server;
    verso(server);
    platform::TSmtpMessaggio m = client.messaggio();
    // An empty entry and a blank entry name nobody. The mail fails with a protocol error and
    // nothing is delivered, though Quit still succeeds.
    m.destinatari = {QString(), QStringLiteral("  ")};
    client.setMessaggio(m);
    ASSERT_EQ(esegui(TSmtpRequest::Open), 0);
    EXPECT_EQ(esegui(TSmtpRequest::Mail), smtp::ErroreProtocollo);
    EXPECT_EQ(esegui(TSmtpRequest::Quit), 0);
    EXPECT_TRUE(server.messaggi().isEmpty());
}

} // namespace
