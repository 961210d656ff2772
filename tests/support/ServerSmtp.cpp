/*
 * Runs a Python SMTP server as a child process, turning the options into command-line arguments.
 * For TLS modes it uses a self-signed certificate that openssl makes once per program. The
 * constructor reads the first JSON line for the port and only then connects the output signal to
 * leggi. leggi splits further output into lines and sorts them into received messages and login
 * records; the accessors call it first, because the signal runs only when an event loop turns. The
 * destructor closes the server's input and kills it if it does not end.
 */
#include "tests/support/ServerSmtp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The certificate's files live in the temporary folder, so they exist as long as this object does.
struct TCertificato
{
    QTemporaryDir cartella;
    QString certificato;
    QString chiave;
    QSslCertificate letto;
};

const TCertificato& certificatoDiProva()
{
    // Made on first use and never deleted, so the folder and files last until the test program
    // ends; a static initialiser runs only once.
    static const TCertificato* c = [] {
        auto* nuovo = new TCertificato;
        nuovo->certificato = nuovo->cartella.filePath(QStringLiteral("cert.pem"));
        nuovo->chiave = nuovo->cartella.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
                       QStringLiteral("-keyout"), nuovo->chiave, QStringLiteral("-out"),
                       nuovo->certificato});
        // Waits at most 30 seconds, then kills and waits up to 5 more; if no file was written,
        // letto stays a null certificate.
        if (!openssl.waitForFinished(30000)) {
            openssl.kill();
            openssl.waitForFinished(5000);
        }
        QFile file(nuovo->certificato);
        if (file.open(QIODevice::ReadOnly))
            nuovo->letto = QSslCertificate(file.readAll(), QSsl::Pem);
        return nuovo;
    }();
    return *c;
}

} // namespace

ServerSmtp::ServerSmtp(const Opzioni& opzioni)
{
    QStringList argomenti = {QStringLiteral(SERVER_SMTP_PY),
                             QStringLiteral("--modo"), opzioni.modo,
                             QStringLiteral("--meccanismi"), opzioni.meccanismi,
                             QStringLiteral("--tls"), opzioni.tls};
    // The account is passed only when a user is set; without one, the server refuses every login.
    if (!opzioni.utente.isEmpty())
        argomenti << QStringLiteral("--utente") << opzioni.utente << QStringLiteral("--password")
                  << opzioni.password;
    // The certificate is made only for TLS modes, so tests without TLS do not run openssl.
    if (opzioni.tls != QStringLiteral("nessuno")) {
        const TCertificato& c = certificatoDiProva();
        argomenti << QStringLiteral("--certificato") << c.certificato << QStringLiteral("--chiave")
                  << c.chiave;
    }
    // Its complaints go to the test's own error output.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(PYTHON_SISTEMA), argomenti);
    // On failure the port stays 0 and no signal is connected.
    if (!m_processo.waitForStarted(10000)) {
        ADD_FAILURE() << "the SMTP server did not start: "
                      << m_processo.errorString().toStdString();
        return;
    }
    // The first line names the port.
    const QDeadlineTimer limite(20000);
    // Waits for a whole line, at most 20 seconds and only while the process runs; each wait is at
    // least 1 ms.
    while (!m_processo.canReadLine() && !limite.hasExpired() &&
           m_processo.state() == QProcess::Running)
        m_processo.waitForReadyRead(int(std::max<qint64>(1, limite.remainingTime())));
    // With no line, readLine gives nothing, the object is empty and the port reads 0, which fails
    // the test below.
    const QJsonObject prima = QJsonDocument::fromJson(m_processo.readLine()).object();
    m_porta = quint16(prima.value(QStringLiteral("porta")).toInt());
    if (m_porta == 0)
        ADD_FAILURE() << "the SMTP server gave no port";
    // Connected only after the port line has been consumed, so leggi never sees that line.
    QObject::connect(&m_processo, &QProcess::readyReadStandardOutput, &m_processo,
                     [this] { leggi(); });
}

ServerSmtp::~ServerSmtp()
{
    // Disconnecting first keeps leggi from running on a half-destroyed object.
    m_processo.disconnect();
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // Its standard input closing ends it; if it does not, it is killed.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(3000)) {
        m_processo.kill();
        m_processo.waitForFinished(3000);
    }
}

void ServerSmtp::leggi()
{
    // A partial last line stays in m_ricevuti until its newline arrives.
    m_ricevuti += m_processo.readAllStandardOutput();
    qsizetype fine;
    while ((fine = m_ricevuti.indexOf('\n')) >= 0) {
        const QJsonObject riga = QJsonDocument::fromJson(m_ricevuti.left(fine)).object();
        m_ricevuti.remove(0, fine + 1);
        // For a message, only the inner "messaggio" object is kept; an auth line is kept whole;
        // lines with neither key are dropped.
        if (riga.contains(QStringLiteral("messaggio")))
            m_messaggi << riga.value(QStringLiteral("messaggio")).toObject();
        else if (riga.contains(QStringLiteral("auth")))
            m_accessi << riga;
    }
}

bool ServerSmtp::aspettaMessaggi(int n, int millisecondi)
{
    // qWaitFor turns the event loop, so the readyRead signal runs leggi and fills m_messaggi while
    // it waits.
    return QTest::qWaitFor([&] { return m_messaggi.size() >= n; }, millisecondi);
}

const QList<QJsonObject>& ServerSmtp::messaggi()
{
    leggi();
    return m_messaggi;
}

const QList<QJsonObject>& ServerSmtp::accessi()
{
    leggi();
    return m_accessi;
}

QSslCertificate ServerSmtp::certificato()
{
    return certificatoDiProva().letto;
}

quint16 ServerSmtp::portaChiusa()
{
    // Port 0 lets the system choose a free port; the server closes on return, leaving nothing
    // listening there.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}
