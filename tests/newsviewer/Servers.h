#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The real peers of the news viewer's tests, started on loopback by the test and stopped with
// it: the web server of server.py over a folder of files, and tinyproxy.

class TServerWeb
{
public:
    // Serves the files under `radice` on a free port; its requests go to `registro`. Fails the
    // test (and returns false) when it does not start within a few seconds.
    bool avvia(const QString& radice, const QString& registro);
    ~TServerWeb() { ferma(); }
    void ferma();

    int porta() const { return m_porta; }
    // "http://127.0.0.1:PORT/" followed by the path.
    QString indirizzo(const QString& percorso = QString()) const;
    // One line a request: "GET /path HTTP/1.0 | agent | accept | via | pragma".
    QStringList richieste() const;
    // How many GET requests asked for the path (as sent, "/pagine/a.htm").
    qsizetype quante(const QString& percorso) const;

private:
    QProcess m_processo;
    QString m_registro;
    int m_porta = 0;
};

class TProxy
{
public:
    // tinyproxy on a free port of 127.0.0.1, its configuration and log in `cartella`.
    bool avvia(const QString& cartella);
    ~TProxy() { ferma(); }
    void ferma();

    int porta() const { return m_porta; }
    QString registro() const;

private:
    QProcess m_processo;
    QString m_registro;
    int m_porta = 0;
};

// A port nothing listens on, for refused connections.
int portaChiusa();
