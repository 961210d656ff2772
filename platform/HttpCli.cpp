/*
 * Runs one HTTP GET at a time on libcurl's multi interface, driven by Qt's event loop instead of a
 * blocking call. Get resets the per-request state and prepare builds an easy handle from m_url and
 * the proxy settings. Once the handle is added, libcurl calls onSocket and onTimer to create
 * socket notifiers and arm m_curlTimer, and each time one fires, act lets libcurl progress and
 * checks whether the transfer is done. The header and body callbacks record the status, content
 * type and header lines, enforce m_maxSize, write the body to m_stream and restart the watchdog.
 * finish or Abort ends the transfer and sets an Italian message in m_error, then complete emits
 * DocEnd (only after a DocBegin) and RequestDone.
 */
#include "platform/HttpCli.h"

#include <QIODevice>
#include <QPointer>
#include <QSocketNotifier>
#include <QUrl>
#include <curl/curl.h>
#include <optional>

namespace {

// The user agent and Accept line go out with every request, set in prepare.
const char Agent[] = "Mozilla/3.0 (compatible)";
const char AcceptLine[] = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
// A longer chain of redirections ends with CURLE_TOO_MANY_REDIRECTS, which networkError reports as
// too many redirections.
constexpr long MaxRedirects = 10;
// However steadily a server trickles, a request ends within this.
constexpr long WholeRequestLimitMs = 5 * 60 * 1000;
// Longer names than this (in UTF-8 bytes) are cut: file systems stop at 255.
constexpr qsizetype MaxNameBytes = 200;

// The function-local static runs curl_global_init at most once per process, on the first client
// built.
void initCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// The proxy's port: an empty one is HTTP's own.
std::optional<long> portNumber(const QString& text)
{
    const QString port = text.trimmed();
    if (port.isEmpty())
        return 80;
    // Only a number from 1 to 65535 passes: "8080" gives 8080, while "0", "70000" or "abc" give no
    // value, which prepare reports as an invalid proxy port.
    bool ok = false;
    const uint value = port.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return std::nullopt;
    return long(value);
}

bool isHtml(const QString& contentType)
{
    // Only the media type before any parameters is compared, so "text/html; charset=utf-8" and
    // "TEXT/HTML" both count.
    return contentType.section(u';', 0, 0).trimmed().compare(u"text/html", Qt::CaseInsensitive) ==
           0;
}

// The longest start of the text that takes at most `bytes` bytes in UTF-8.
QString utf8Head(const QString& text, qsizetype bytes)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char16_t c = text[i].unicode();
        // A surrogate pair is 4 UTF-8 bytes, a unit below 0x80 one, below 0x800 two, any other
        // three. For "aé€" with 5 bytes, 1+2 fit and € needs 3 of the 2 left, so the result is
        // "aé". A pair is never split.
        const qsizetype length = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (length > bytes)
            break;
        bytes -= length;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

// A segment of an address as a plain file name of the downloads folder.
QString plainFileName(const QString& segment)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : segment)
        name += (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c)) ? u'_' : c;
    // A name made only of dots, or an empty one, gives an empty result, which documentName
    // replaces with document.htm.
    if (name.count(u'.') == name.size())
        return QString(); // "", "." and ".."
    if (name.startsWith(u'.'))
        name.prepend(u'_'); // never hidden, never a temporary file of ours
    // Keeps an extension of up to 16 characters, dot included, and cuts only the stem by UTF-8
    // bytes, so the whole name fits MaxNameBytes.
    if (name.toUtf8().size() > MaxNameBytes) {
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
        name = utf8Head(name.left(name.size() - extension.size()),
                        MaxNameBytes - extension.toUtf8().size()) +
               extension;
    }
    return name;
}

// What went wrong on the way, in the words of the programs.
QString networkError(CURLcode code, const char* detail)
{
    // Common curl codes get fixed messages. Any other code shows the text from libcurl's error
    // buffer, or curl_easy_strerror when that buffer is empty.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Server non trovato");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Proxy non trovato");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Connessione non riuscita");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo scaduto: il server non risponde");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Troppi rinvii ad altri indirizzi");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Rinvio a un indirizzo non ammesso");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Collegamento sicuro non riuscito");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Connessione interrotta");
    default:
        return QStringLiteral("Errore di rete (%1)")
            .arg(QString::fromUtf8(detail && *detail ? detail : curl_easy_strerror(code)));
    }
}

} // namespace

namespace platform {

// Holds the two notifiers for one socket libcurl watches, both parented to the client. Each one
// forwards its readiness to act with the matching CURL_CSELECT flag.
struct THttpCli::Socket
{
    Socket(THttpCli* client, int socket)
        : read(new QSocketNotifier(socket, QSocketNotifier::Read, client)),
          write(new QSocketNotifier(socket, QSocketNotifier::Write, client))
    {
        QObject::connect(read, &QSocketNotifier::activated, client,
                         [client, socket] { client->act(socket, CURL_CSELECT_IN); });
        QObject::connect(write, &QSocketNotifier::activated, client,
                         [client, socket] { client->act(socket, CURL_CSELECT_OUT); });
    }
    ~Socket()
    {
        // libcurl may drop a socket from inside the notifier's own signal.
        for (QSocketNotifier* n : {read, write}) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    QSocketNotifier* read;
    QSocketNotifier* write;
};

// Owns the multi handle for the client's lifetime, plus at most one easy handle and its header
// list for the current request. The static callbacks reach the THttpCli through their user
// pointer.
struct THttpCli::Curl
{
    CURLM* multi = curl_multi_init();
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Curl()
    {
        dropEasy();
        curl_multi_cleanup(multi);
    }

    // The handle is taken off the multi handle before it is cleaned. A second call does nothing,
    // because every pointer it frees is set to null.
    void dropEasy()
    {
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        curl_slist_free_all(headers);
        headers = nullptr;
    }

    // On CURL_POLL_REMOVE the entry and its notifiers go. Otherwise an entry is made the first
    // time a socket is seen, and each notifier is enabled only for the directions libcurl asks
    // for; CURL_POLL_INOUT enables both.
    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
    {
        auto* client = static_cast<THttpCli*>(self);
        if (what == CURL_POLL_REMOVE) {
            client->m_sockets.erase(socket);
            return 0;
        }
        auto& entry = client->m_sockets[socket];
        if (!entry)
            entry = std::make_unique<Socket>(client, socket);
        entry->read->setEnabled(what & CURL_POLL_IN);
        entry->write->setEnabled(what & CURL_POLL_OUT);
        return 0;
    }

    // A negative timeout means libcurl wants no timer. Otherwise m_curlTimer fires once after the
    // timeout, clamped to int, and calls act with CURL_SOCKET_TIMEOUT.
    static int onTimer(CURLM*, long timeoutMs, void* self)
    {
        auto* client = static_cast<THttpCli*>(self);
        if (timeoutMs < 0)
            client->m_curlTimer.stop();
        else
            client->m_curlTimer.start(int(qMin(timeoutMs, long(INT_MAX))));
        return 0;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* client = static_cast<THttpCli*>(self);
        const std::size_t length = size * count;
        // Returning anything but length makes libcurl fail the transfer, which is how m_abort and
        // an oversized Content-Length stop it.
        if (client->m_abort)
            return 0;
        client->m_watchdog.start(client->m_timeoutMs);
        QByteArray line(data, qsizetype(length));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("HTTP/")) { // a new response: a redirection's, or the last
            client->m_header.clear();
            client->m_contentType.clear();
            // For "HTTP/1.1 404 Not Found" the status is 404 and the reason "Not Found". "HTTP/1.0
            // 200" gives 200 and an empty reason, and a status line with no space gives status 0.
            const qsizetype code = line.indexOf(' ') + 1;
            const qsizetype reason = code > 0 ? line.indexOf(' ', code) : -1;
            client->m_status =
                code > 0 ? line.mid(code, reason < 0 ? -1 : reason - code).toInt() : 0;
            client->m_reason = reason < 0 ? QString() : QString::fromLatin1(line.mid(reason + 1));
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-type")
                client->m_contentType = QString::fromLatin1(value);
            // The body of a redirection is not kept, so only a non-redirection response has its
            // Content-Length checked against m_maxSize.
            const bool redirection = client->m_status >= 300 && client->m_status < 400;
            if (name == "content-length" && !redirection &&
                value.toLongLong() > client->m_maxSize) {
                client->m_error = tooLarge(client->m_maxSize);
                return 0;
            }
        }
        // The blank line that ends a header block is dropped. Each status line clears m_header, so
        // it keeps only the last response's lines.
        if (!line.isEmpty())
            client->m_header << QString::fromLatin1(line);
        return length;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* client = static_cast<THttpCli*>(self);
        const qint64 length = qint64(size * count);
        // DocBegin goes out with the first chunk even while aborting, so the DocEnd sent in
        // complete always has a DocBegin before it.
        if (!client->m_begun) {
            client->m_begun = true;
            emit client->DocBegin();
        }
        if (client->m_abort)
            return 0;
        client->m_watchdog.start(client->m_timeoutMs);
        // The total is checked before writing, so no more than m_maxSize bytes reach m_stream.
        // With a limit of 1000 and 900 received, a 200-byte chunk fails the request. Without a
        // stream the body is only counted.
        if (client->m_received + length > client->m_maxSize) {
            client->m_error = tooLarge(client->m_maxSize);
            return 0;
        }
        if (client->m_stream && client->m_stream->write(data, length) != length) {
            client->m_error = QStringLiteral("Impossibile scrivere il documento ricevuto");
            return 0;
        }
        client->m_received += length;
        return std::size_t(length);
    }

    static QString tooLarge(qint64 limit)
    {
        return QStringLiteral("Documento troppo grande (più di %1 byte)").arg(limit);
    }
};

// The socket and timer callbacks of libcurl are tied to this object. m_curlTimer passes libcurl's
// timeouts to act, and m_watchdog aborts when no header or body data arrives for m_timeoutMs.
THttpCli::THttpCli(QObject* parent) : QObject(parent)
{
    initCurlOnce();
    m_curl = std::make_unique<Curl>();
    curl_multi_setopt(m_curl->multi, CURLMOPT_SOCKETFUNCTION, &Curl::onSocket);
    curl_multi_setopt(m_curl->multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_curl->multi, CURLMOPT_TIMERFUNCTION, &Curl::onTimer);
    curl_multi_setopt(m_curl->multi, CURLMOPT_TIMERDATA, this);
    m_curlTimer.setSingleShot(true);
    connect(&m_curlTimer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_error = QStringLiteral("Tempo scaduto: il server non risponde");
        Abort();
    });
}

THttpCli::~THttpCli()
{
    // libcurl drops its sockets through the callbacks, which need the members alive.
    m_curl.reset();
    m_sockets.clear();
}

void THttpCli::Get()
{
    // A second Get while a request is busy throws instead of waiting in a queue.
    if (m_busy)
        throw EHttpException(QStringLiteral("Il client HTTP sta già eseguendo una richiesta."));
    m_busy = true;
    m_abort = false;
    m_begun = false;
    m_received = 0;
    // DocName works from this copy, so it still describes this request if m_url changes later.
    m_requested = m_url;
    m_header.clear();
    m_status = 0;
    m_reason.clear();
    m_contentType.clear();
    m_error.clear();
    if (!prepare()) {
        // The answer comes as for any request: after Get has returned.
        QTimer::singleShot(0, this, [this] { complete(false); });
        return;
    }
    // m_inCurl marks that libcurl is on the stack. An Abort from a callback it triggers then only
    // sets m_abort and leaves the handle in place.
    m_inCurl = true;
    curl_multi_add_handle(m_curl->multi, m_curl->easy);
    m_inCurl = false;
    m_watchdog.start(m_timeoutMs);
}

bool THttpCli::prepare()
{
    const QUrl url(m_url.trimmed());
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        m_error = QStringLiteral("Indirizzo non valido: \"%1\"").arg(m_url);
        return false;
    }
    QByteArray proxy;
    long proxyPort = 80;
    if (const QString host = m_proxy.trimmed(); !host.isEmpty()) {
        const auto port = portNumber(m_proxyPort);
        if (!port) {
            m_error = QStringLiteral("Porta del proxy non valida: \"%1\"").arg(m_proxyPort);
            return false;
        }
        proxyPort = *port;
        const bool ipv6 = host.contains(u':') && !host.startsWith(u'[');
        proxy = "http://" + (ipv6 ? '[' + host.toUtf8() + ']' : host.toUtf8());
    }

    CURL* easy = curl_easy_init();
    m_curl->easy = easy;
    m_curl->error[0] = '\0';
    m_curl->headers = curl_slist_append(nullptr, AcceptLine);
    // No cache control of any kind goes out.
    m_curl->headers = curl_slist_append(m_curl->headers, "Pragma:");
    curl_easy_setopt(easy, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, Agent);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_curl->headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    // Direct means direct: no proxy from the environment, and none skipped because of it.
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(easy, CURLOPT_PROXYPORT, proxyPort);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Connecting is limited by m_timeoutMs and the whole transfer by WholeRequestLimitMs. The
    // watchdog catches silence in between.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, WholeRequestLimitMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Stopping a request never waits for a name lookup under way.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curl->error);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Curl::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Curl::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    return true;
}

void THttpCli::act(int socket, int events)
{
    // A notifier or timer that fires after finish has dropped the handle does nothing.
    if (!m_curl->easy)
        return;
    int running = 0;
    m_inCurl = true;
    curl_multi_socket_action(m_curl->multi, socket, events, &running);
    m_inCurl = false;
    int left = 0;
    // finish drops the easy handle, so the loop returns at once after calling it.
    while (CURLMsg* message = curl_multi_info_read(m_curl->multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl->easy) {
            finish(message->data.result);
            return;
        }
    }
}

void THttpCli::Abort(const QString& reason)
{
    if (!m_busy)
        return;
    m_abort = true;
    // A reason set earlier, such as the watchdog's or a size error, is kept over the one given
    // here.
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? QStringLiteral("Richiesta interrotta") : reason;
    // From inside libcurl's callbacks the transfer stops at their next answer.
    if (m_curl->easy && !m_inCurl)
        finish(CURLE_ABORTED_BY_CALLBACK);
}

void THttpCli::finish(int curlCode)
{
    m_watchdog.stop();
    m_curlTimer.stop();
    m_curl->dropEasy();
    // Success needs both a clean curl result and a 2xx status. A 404 received in full still fails,
    // with its reason phrase, or with "404" when the server sent none.
    const bool succeeded = curlCode == CURLE_OK && m_status >= 200 && m_status < 300;
    if (!succeeded && m_error.isEmpty()) {
        if (curlCode != CURLE_OK)
            m_error = networkError(CURLcode(curlCode), m_curl->error);
        else if (m_status == 0)
            m_error = QStringLiteral("Risposta del server non valida");
        else
            m_error = m_reason.isEmpty() ? QString::number(m_status) : m_reason;
    }
    if (succeeded && !m_begun) { // an empty document is a document too
        m_begun = true;
        emit DocBegin();
    }
    complete(succeeded);
}

void THttpCli::complete(bool succeeded)
{
    // Receivers of DocEnd may delete this client. The QPointer detects that, and then neither
    // m_busy nor RequestDone is touched.
    const QPointer<THttpCli> alive(this);
    if (m_begun)
        emit DocEnd();
    if (!alive)
        return;
    // m_busy is cleared before RequestDone, so its receivers may start the next Get.
    m_busy = false;
    emit RequestDone(succeeded);
}

QString THttpCli::DocName() const
{
    return documentName(QUrl(m_requested.trimmed()), m_contentType);
}

QString THttpCli::documentName(const QUrl& url, const QString& contentType)
{
    // The path is taken in encoded form, so a %2F inside the last segment does not split it;
    // plainFileName turns the decoded '/' into '_'.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    QString name = plainFileName(QUrl::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1)));
    if (name.isEmpty())
        return QStringLiteral("document.htm");
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    if ((extension.isEmpty() || extension.compare(u".exe", Qt::CaseInsensitive) == 0) &&
        isHtml(contentType))
        name = name.left(dot > 0 ? dot : name.size()) + QStringLiteral(".htm");
    return name;
}

} // namespace platform
