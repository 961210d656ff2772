#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QString>

// How the test server behaves.
struct OpzioniServerSmtp
{
    // "normale", "muto" (takes the connection and says nothing), "cade-in-data" (drops the
    // connection when the message has come), "rifiuta-rcpt" (550 to every RCPT).
    QString modo = QStringLiteral("normale");
    // The AUTH mechanisms announced, comma-separated; empty for none.
    QString meccanismi = QStringLiteral("PLAIN,LOGIN,CRAM-MD5");
    // The one account it accepts; without one every login is refused.
    QString utente;
    QString password;
    // "nessuno", "starttls" or "implicito", with the test certificate.
    QString tls = QStringLiteral("nessuno");
};

// A real SMTP server (aiosmtpd, tests/support/server_smtp.py) on a free loopback port, started
// by the test and killed when the object goes. What it receives is read back as JSON objects:
// the messages it accepted and the login attempts it saw. Every wait has a bound.
class ServerSmtp
{
public:
    using Opzioni = OpzioniServerSmtp;

    explicit ServerSmtp(const Opzioni& opzioni = Opzioni());
    // The default server, behaving as `modo` says.
    static Opzioni conModo(const QString& modo)
    {
        Opzioni o;
        o.modo = modo;
        return o;
    }
    ~ServerSmtp();
    ServerSmtp(const ServerSmtp&) = delete;
    ServerSmtp& operator=(const ServerSmtp&) = delete;

    // The port it listens on; 0 when it did not start (the test has failed then).
    quint16 porta() const { return m_porta; }

    // Runs the event loop until `n` messages have come, or `millisecondi` have passed.
    bool aspettaMessaggi(int n, int millisecondi = 20000);
    const QList<QJsonObject>& messaggi();
    const QList<QJsonObject>& accessi();

    // The self-signed certificate the server shows (for localhost and 127.0.0.1), made once
    // per test program with openssl; only the tests trust it.
    static QSslCertificate certificato();
    // A loopback port with nothing listening on it.
    static quint16 portaChiusa();

private:
    void leggi();

    QProcess m_processo;
    quint16 m_porta = 0;
    QByteArray m_ricevuti;
    QList<QJsonObject> m_messaggi;
    QList<QJsonObject> m_accessi;
};
