/*
 * Starts and stops the tests' loopback peers as child processes: a Python web server, whose first
 * line on standard output is its port and which logs one line per request to a file, and
 * tinyproxy, with a configuration written here. avvia must run before indirizzo, richieste or
 * quante, because it sets the port and the log path they use. Logs are read back from disk on
 * every query, so counts cover only what has been logged so far. Both classes stop their process
 * through termina, from ferma on a failed start and again from the destructor.
 */
#include "tests/newsviewer/Servers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// How long, in milliseconds, each peer may take to come up before the test fails.
constexpr int AvvioMs = 10000;

// A missing or unreadable file gives an empty string, so richieste gives an empty list before
// anything is logged.
QString leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Does nothing to a process that never started or has already ended, so ferma can run after a
// failed start and again in the destructor.
void termina(QProcess& processo)
{
    if (processo.state() == QProcess::NotRunning)
        return;
    processo.kill();
    processo.waitForFinished(5000);
}

} // namespace

// Binds port 0 so the system picks a free loopback port, then returns it; the QTcpServer is
// destroyed on return, leaving that port closed. TProxy uses it to choose tinyproxy's port.
int portaChiusa()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool TServerWeb::avvia(const QString& radice, const QString& registro)
{
    m_registro = registro;
    // The script gets the folder to serve and the log path as its two arguments.
    m_processo.start(QStringLiteral(PYTHON3), {QStringLiteral(SERVER_SCRIPT), radice, registro});
    const QDeadlineTimer limite(AvvioMs);
    // Waits until a whole line can be read, the process exits, or the deadline passes; each wait
    // gets only the time left, so the total stays within AvvioMs.
    while (m_processo.state() != QProcess::NotRunning && !m_processo.canReadLine() &&
           !limite.hasExpired())
        m_processo.waitForReadyRead(int(limite.remainingTime()));
    bool ok = false;
    // The first line is the port: "8123\n" trims to 8123 with ok true; no line, or text that is
    // not a number, leaves ok false.
    m_porta = m_processo.readLine().trimmed().toInt(&ok);
    if (!ok) {
        ADD_FAILURE() << "the web server did not start: "
                      << m_processo.readAllStandardError().toStdString();
        // A half-started server is killed so it does not outlive the failed test.
        ferma();
    }
    return ok;
}

void TServerWeb::ferma()
{
    termina(m_processo);
}

QString TServerWeb::indirizzo(const QString& percorso) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_porta).arg(percorso);
}

QStringList TServerWeb::richieste() const
{
    return leggi(m_registro).split(u'\n', Qt::SkipEmptyParts);
}

qsizetype TServerWeb::quante(const QString& percorso) const
{
    // The trailing space makes "/a.htm" match "GET /a.htm HTTP/1.0" but not "/a.html" or
    // "/a.htm?x".
    const QString inizio = QStringLiteral("GET ") + percorso + u' ';
    qsizetype n = 0;
    for (const QString& riga : richieste())
        n += riga.startsWith(inizio);
    return n;
}

bool TProxy::avvia(const QString& cartella)
{
    m_porta = portaChiusa();
    m_registro = cartella + QStringLiteral("/tinyproxy.log");
    const QString configurazione = cartella + QStringLiteral("/tinyproxy.conf");
    QFile file(configurazione);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << configurazione.toStdString();
        return false;
    }
    // Listen and Allow keep the proxy on loopback. The log path is quoted in the LogFile line, so
    // a folder with spaces still works.
    file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\n"
                              "MaxClients 20\nLogLevel Info\nLogFile \"%2\"\n")
                   .arg(m_porta)
                   .arg(m_registro)
                   .toUtf8());
    file.close();
    // -d keeps tinyproxy in the foreground, so this QProcess is the process that termina kills.
    m_processo.start(QStringLiteral(TINYPROXY),
                     {QStringLiteral("-d"), QStringLiteral("-c"), configurazione});
    // Ready when it takes connections.
    const QDeadlineTimer limite(AvvioMs);
    // tinyproxy prints no port, so readiness is tested by connecting: each try waits up to 200 ms
    // and then pauses 20 ms, and the loop stops early if the process exits.
    while (m_processo.state() != QProcess::NotRunning && !limite.hasExpired()) {
        QTcpSocket prova;
        prova.connectToHost(QHostAddress::LocalHost, quint16(m_porta));
        if (prova.waitForConnected(200))
            return true;
        QThread::msleep(20);
    }
    // The failure message carries the proxy's log file as well as its standard error.
    ADD_FAILURE() << "tinyproxy did not start: " << m_processo.readAllStandardError().toStdString()
                  << leggi(m_registro).toStdString();
    ferma();
    return false;
}

void TProxy::ferma()
{
    termina(m_processo);
}

QString TProxy::registro() const
{
    return leggi(m_registro);
}
