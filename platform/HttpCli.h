#pragma once

#include "base/Errors.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>

class QIODevice;
class QUrl;

namespace platform {

// A request the client cannot take: another one is still running.
class EHttpException : public EError
{
public:
    using EError::EError;
};

// The HTTP client of the news viewer, on libcurl driven by the Qt event loop: one GET at a
// time, asynchronous, so the window stays live while it waits. Every request goes out as
// HTTP/1.0 with the fixed agent and accept lines, follows redirections (to http and https
// only), and ends with RequestDone. A request fails on a network error, on a status other
// than 2xx, when no data comes for the time-out, and when the document passes the size limit.
//
// The body goes to the stream the owner hands over at DocBegin (none: it is dropped).
class THttpCli : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 DefaultMaxDocumentSize = 8 * 1024 * 1024;

    explicit THttpCli(QObject* parent = nullptr);
    ~THttpCli() override;

    // The next request: its address, and the proxy (an empty host goes direct; an empty port
    // is 80).
    void setURL(const QString& url) { m_url = url; }
    const QString& URL() const { return m_url; }
    void setProxy(const QString& host) { m_proxy = host; }
    const QString& Proxy() const { return m_proxy; }
    void setProxyPort(const QString& port) { m_proxyPort = port; }
    const QString& ProxyPort() const { return m_proxyPort; }
    // The longest wait for the connection or for the next data, and the largest document.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    void setMaxDocumentSize(qint64 bytes) { m_maxSize = bytes; }

    // Where the document goes; set during DocBegin.
    void setRcvdStream(QIODevice* stream) { m_stream = stream; }

    // Starts the request; RequestDone follows, never before Get returns. Raises
    // EHttpException while another request runs, which goes on untouched.
    void Get();
    bool busy() const { return m_busy; }
    // Stops the running request, which then ends as failed, for the reason given if any.
    void Abort(const QString& reason = QString());

    // After the request (the status line and the headers of the last response).
    QString DocName() const;
    const QStringList& RcvdHeader() const { return m_header; }
    int StatusCode() const { return m_status; }
    const QString& ReasonPhrase() const { return m_reason; }
    const QString& ContentType() const { return m_contentType; }
    // Why the request failed: the reason phrase of a refusing server, or what went wrong.
    const QString& ErrorText() const { return m_error; }

    // The local name of a document: the last segment of the address's path, without query;
    // "document.htm" when there is none; "htm" as extension of a page served as text/html
    // whose name has no extension or ".exe". Whatever the address holds, the name is a plain
    // file name: no separators, not "." or "..", no control characters.
    static QString documentName(const QUrl& url, const QString& contentType);

signals:
    void DocBegin();
    void DocEnd();
    void RequestDone(bool succeeded);

private:
    struct Curl; // libcurl's handles and callbacks
    struct Socket;

    bool prepare();
    void act(int socket, int events);
    void finish(int curlCode);
    void complete(bool succeeded);

    std::unique_ptr<Curl> m_curl;
    std::map<int, std::unique_ptr<Socket>> m_sockets;
    QTimer m_curlTimer;
    QTimer m_watchdog;

    QString m_url;
    QString m_proxy;
    QString m_proxyPort = QStringLiteral("80");
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_maxSize = DefaultMaxDocumentSize;
    QIODevice* m_stream = nullptr;

    bool m_busy = false;
    bool m_inCurl = false; // inside libcurl, which must not be called again from there
    bool m_abort = false;
    bool m_begun = false;
    qint64 m_received = 0;
    QString m_requested; // the address as sent, for the document name
    QStringList m_header;
    int m_status = 0;
    QString m_reason;
    QString m_contentType;
    QString m_error;
};

} // namespace platform
