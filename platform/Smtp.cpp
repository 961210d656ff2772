/*
 * Runs an SMTP client as a state machine over one QSslSocket. Open, Mail and Quit each start a
 * request, whose outcome is reported through RequestDone. leggi gathers server replies line by
 * line, joins continuation lines and passes each complete reply to risposta. risposta routes it by
 * the current TFase to the opening, authentication or sending handler. Each handler either sends
 * the next command through invia, which sets the next phase and restarts the timer, or ends the
 * request through riuscita or fallisci. While m_richiesta is empty, late replies, socket errors,
 * closes and timeouts change nothing. concludi is where the timer stops, the phase returns to
 * Pronta and RequestDone is emitted.
 */
#include "platform/Smtp.h"

#include <QMessageAuthenticationCode>
#include <QSslConfiguration>
#include <QSslSocket>

namespace platform {

// Each value names the reply being waited for; Pronta is set when a request ends, and Cifratura
// while the TLS handshake after STARTTLS runs, when replies are ignored.
enum class TSmtpClient::TFase
{
    Pronta,
    Connessione,
    Ehlo,
    Helo,
    StartTls,
    Cifratura,
    AuthInizio,
    AuthUtente,
    AuthPassword,
    AuthCram,
    MailFrom,
    RcptTo,
    Data,
    Corpo,
    Quit
};

namespace {

// A reply line longer than this, with no end in sight, is not SMTP.
constexpr qsizetype RispostaMassima = 64 * 1024;

// Accepts a number or a service name, ignoring case and blanks: " SMTPS " gives 465 and an empty
// text gives 25, while "0", "70000" or "x" give no port.
std::optional<quint16> numeroPorta(const QString& porta)
{
    const QString p = porta.trimmed().toLower();
    if (p.isEmpty() || p == QStringLiteral("smtp"))
        return 25;
    if (p == QStringLiteral("submission"))
        return 587;
    if (p == QStringLiteral("smtps") || p == QStringLiteral("ssmtp"))
        return 465;
    bool ok = false;
    const uint numero = p.toUInt(&ok);
    if (!ok || numero == 0 || numero > 65535)
        return std::nullopt;
    return quint16(numero);
}

// A text that goes into a command line: nothing in it may end the line.
QByteArray perComando(const QString& testo)
{
    // Every byte below 32 is removed, CR and LF included, so "a\r\nRCPT" becomes "aRCPT"; UTF-8
    // bytes of other scripts are all 128 or more and stay.
    QByteArray byte = testo.trimmed().toUtf8();
    byte.removeIf([](char c) { return static_cast<unsigned char>(c) < 32; });
    return byte;
}

} // namespace

TSmtpClient::TSmtpClient(QObject* parent) : QObject(parent), m_fase(TFase::Pronta)
{
    setObjectName(QStringLiteral("SmtpClient"));
    // Single shot: each command restarts the timer, and only silence for the whole span reaches
    // tempoScaduto.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TSmtpClient::tempoScaduto);
}

TSmtpClient::~TSmtpClient()
{
    // The socket outlives this body as a member, and signals from its teardown must not reach a
    // client being destroyed.
    if (m_socket)
        m_socket->disconnect(this);
}

bool TSmtpClient::Connected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TSmtpClient::nuovoSocket()
{
    // The old socket is cut off from this object and aborted before a new one replaces it.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        // It may be the sender of the signal being handled.
        m_socket.release()->deleteLater();
    }
    m_socket = std::make_unique<QSslSocket>();
    QSslConfiguration configurazione = QSslConfiguration::defaultConfiguration();
    // Adding authorities stops the system's store from being loaded when first needed: with
    // any of our own, the system's go in with them.
    if (!m_certificatiFidati.isEmpty())
        configurazione.setCaCertificates(configurazione.caCertificates() +
                                         QSslConfiguration::systemCaCertificates() +
                                         m_certificatiFidati);
    // The peer is checked against m_host, both for implicit TLS and after STARTTLS.
    configurazione.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(configurazione);
    m_socket->setPeerVerifyName(m_host);
    // In the plain case the greeting is awaited from the moment of connection; with implicit TLS,
    // canaleCifrato restarts the timer again once the channel is encrypted.
    connect(m_socket.get(), &QSslSocket::connected, this, [this] {
        if (m_fase == TFase::Connessione)
            m_timer.start(m_tempoMassimo);
    });
    connect(m_socket.get(), &QSslSocket::encrypted, this, &TSmtpClient::canaleCifrato);
    connect(m_socket.get(), &QSslSocket::readyRead, this, &TSmtpClient::leggi);
    connect(m_socket.get(), &QSslSocket::disconnected, this, &TSmtpClient::chiusa);
    connect(m_socket.get(), &QSslSocket::errorOccurred, this, &TSmtpClient::erroreCanale);
    // Keeps the first TLS error text so that erroreCanale can report it instead of the socket's
    // generic message.
    connect(m_socket.get(), &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errori) {
        if (!errori.isEmpty())
            m_errore = errori.first().errorString();
    });
}

// Every request begins here: it records the request and its first phase, drops the last error text
// and starts the timer.
void TSmtpClient::inizia(TSmtpRequest richiesta, TFase fase)
{
    m_richiesta = richiesta;
    m_fase = fase;
    m_errore.clear();
    m_timer.start(m_tempoMassimo);
}

void TSmtpClient::Open()
{
    // A refused Open is reported without touching m_richiesta, so a request already running
    // carries on.
    if (Busy() || Connected()) {
        m_errore = QStringLiteral("Connessione già aperta");
        QMetaObject::invokeMethod(
            this, [this] { emit RequestDone(TSmtpRequest::Open, smtp::ErroreProtocollo); },
            Qt::QueuedConnection);
        return;
    }
    // Each connection starts from a new socket, with no leftover bytes, reply lines or extension
    // list from a previous one.
    nuovoSocket();
    m_ricevuti.clear();
    m_inArrivo = {};
    m_starttls = false;
    m_meccanismi.clear();
    inizia(TSmtpRequest::Open, TFase::Connessione);
    connetti();
}

void TSmtpClient::connetti()
{
    const std::optional<quint16> porta = numeroPorta(m_port);
    if (!porta || m_host.isEmpty()) {
        const QString motivo = porta ? QStringLiteral("Server SMTP non indicato")
                                     : QStringLiteral("Porta non valida: %1").arg(m_port);
        // Reported from the event loop, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this, motivo] { fallisci(smtp::ErroreProtocollo, motivo); },
            Qt::QueuedConnection);
        return;
    }
    // Only the implicit TLS port is encrypted from the first byte; any other port starts in clear
    // and may switch with STARTTLS.
    if (*porta == m_portaTlsImplicito) {
        if (!QSslSocket::supportsSsl()) {
            QMetaObject::invokeMethod(
                this,
                [this] { fallisci(smtp::ErroreTls, QStringLiteral("TLS non disponibile")); },
                Qt::QueuedConnection);
            return;
        }
        m_socket->connectToHostEncrypted(m_host, *porta);
    } else {
        m_socket->connectToHost(m_host, *porta);
    }
}

void TSmtpClient::Mail()
{
    if (Busy() || !Connected()) {
        m_errore = QStringLiteral("Nessuna connessione al server");
        QMetaObject::invokeMethod(
            this, [this] { emit RequestDone(TSmtpRequest::Mail, smtp::ErroreRete); },
            Qt::QueuedConnection);
        return;
    }
    // Recipients are sent from the first entry of the list on.
    m_prossimo = 0;
    inizia(TSmtpRequest::Mail, TFase::MailFrom);
    invia("MAIL FROM:<" + perComando(m_messaggio.mittente) + '>', TFase::MailFrom);
}

void TSmtpClient::Quit()
{
    // A Quit during another request fails on its own and leaves that request running.
    if (Busy()) {
        QMetaObject::invokeMethod(
            this, [this] { emit RequestDone(TSmtpRequest::Quit, smtp::ErroreProtocollo); },
            Qt::QueuedConnection);
        return;
    }
    // With no connection there is nothing to say goodbye to: Quit succeeds from the event loop,
    // but only if it is still the request in progress by then.
    if (!Connected()) {
        if (m_socket)
            m_socket->abort();
        inizia(TSmtpRequest::Quit, TFase::Quit);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_richiesta == TSmtpRequest::Quit)
                    concludi(TSmtpRequest::Quit, 0);
            },
            Qt::QueuedConnection);
        return;
    }
    inizia(TSmtpRequest::Quit, TFase::Quit);
    invia("QUIT", TFase::Quit);
}

void TSmtpClient::invia(const QByteArray& comando, TFase fase)
{
    // The phase is set before the write, so the reply is routed for this command.
    m_fase = fase;
    m_timer.start(m_tempoMassimo);
    m_socket->write(comando + "\r\n");
}

void TSmtpClient::leggi()
{
    // The buffer may end in a partial line; only lines ended by LF are taken, and a CR before the
    // LF is dropped.
    m_ricevuti += m_socket->readAll();
    qsizetype fine;
    while ((fine = m_ricevuti.indexOf('\n')) >= 0) {
        QByteArray riga = m_ricevuti.left(fine);
        m_ricevuti.remove(0, fine + 1);
        if (riga.endsWith('\r'))
            riga.chop(1);
        bool numero = false;
        const int codice = riga.left(3).toInt(&numero);
        // Without a request every line is dropped, even one that is not SMTP.
        if (!m_richiesta)
            continue; // a server speaking out of turn (421 before it closes): nothing to do
        // A line must begin with three digits followed by nothing, a space or a "-":
        // "250-STARTTLS" continues a reply, "250 OK" ends it.
        if (!numero || riga.size() < 3 || (riga.size() > 3 && riga[3] != ' ' && riga[3] != '-')) {
            fallisci(smtp::ErroreProtocollo,
                     QStringLiteral("Risposta non valida: %1").arg(QString::fromLatin1(riga)),
                     true);
            return;
        }
        m_inArrivo.righe << QString::fromUtf8(riga.mid(4));
        if (riga.size() > 3 && riga[3] == '-')
            continue;
        // The code of the whole reply is taken from its last line; m_inArrivo is emptied for the
        // next reply.
        m_inArrivo.codice = codice;
        const TRisposta completa = std::exchange(m_inArrivo, {});
        // The reply's handler restarts the timer with the next command, if it sends one.
        m_timer.stop();
        risposta(completa);
        // The reply may have ended the request or replaced the channel (STARTTLS).
        if (!m_socket || !m_richiesta)
            return;
    }
    // After the loop, only an unfinished line is left, so this limits a single line rather than
    // the whole reply.
    if (m_ricevuti.size() > RispostaMassima)
        fallisci(smtp::ErroreProtocollo, QStringLiteral("Risposta troppo lunga"), true);
}

void TSmtpClient::risposta(const TRisposta& r)
{
    switch (m_fase) {
    case TFase::Connessione:
    case TFase::Ehlo:
    case TFase::Helo:
    case TFase::StartTls:
        rispostaApertura(r);
        break;
    case TFase::AuthInizio:
    case TFase::AuthUtente:
    case TFase::AuthPassword:
    case TFase::AuthCram:
        rispostaAutenticazione(r);
        break;
    case TFase::MailFrom:
    case TFase::RcptTo:
    case TFase::Data:
    case TFase::Corpo:
        rispostaInvio(r);
        break;
    case TFase::Quit:
        // Closing may report at once; the request is over before it does.
        m_richiesta.reset();
        m_socket->disconnectFromHost();
        concludi(TSmtpRequest::Quit, 0);
        break;
    case TFase::Pronta:
    case TFase::Cifratura:
        break;
    }
}

void TSmtpClient::rispostaApertura(const TRisposta& r)
{
    // A refusal passes the server's own reply code and text on as the result.
    const auto rifiuto = [this, &r] { fallisci(r.codice, r.righe.join(u' ')); };
    switch (m_fase) {
    case TFase::Connessione:
        if (r.codice != 220)
            return rifiuto();
        return invia("EHLO " + perComando(m_signOn), TFase::Ehlo);
    case TFase::Ehlo:
        // Any 5xx to EHLO falls back to HELO; other codes but 250 end the request.
        if (r.codice >= 500 && r.codice < 600)
            // A server that does not know EHLO (or refuses its name) may still take HELO.
            return invia("HELO " + perComando(m_signOn), TFase::Helo);
        if (r.codice != 250)
            return rifiuto();
        estensioni(r);
        // STARTTLS is sent only when the server offered it and the channel is still in clear. The
        // EHLO repeated after encryption comes back here encrypted and goes straight on to
        // authentication.
        if (m_starttls && !m_socket->isEncrypted()) {
            if (!QSslSocket::supportsSsl())
                return fallisci(smtp::ErroreTls, QStringLiteral("TLS non disponibile"));
            return invia("STARTTLS", TFase::StartTls);
        }
        return autentica();
    case TFase::Helo:
        if (r.codice != 250)
            return rifiuto();
        // A HELO reply lists no extensions, so neither STARTTLS nor any login mechanism is
        // assumed.
        m_starttls = false;
        m_meccanismi.clear();
        return autentica();
    case TFase::StartTls:
        if (r.codice != 220)
            return rifiuto();
        // Whatever came after the go-ahead was sent in clear: it must not count as an answer
        // on the encrypted channel.
        m_ricevuti.clear();
        // Until the handshake ends, replies are ignored and canaleCifrato takes over.
        m_fase = TFase::Cifratura;
        m_timer.start(m_tempoMassimo);
        m_socket->startClientEncryption();
        return;
    default:
        return;
    }
}

void TSmtpClient::estensioni(const TRisposta& r)
{
    m_starttls = false;
    m_meccanismi.clear();
    // The first line is the server's greeting; the others its extensions.
    for (qsizetype i = 1; i < r.righe.size(); ++i) {
        const QString riga = r.righe[i].trimmed().toUpper();
        if (riga == QStringLiteral("STARTTLS"))
            m_starttls = true;
        else if (riga.startsWith(QStringLiteral("AUTH ")) || riga.startsWith(QStringLiteral("AUTH=")))
            m_meccanismi << riga.mid(5).split(u' ', Qt::SkipEmptyParts);
    }
}

void TSmtpClient::canaleCifrato()
{
    // After STARTTLS, the server's extensions are asked for again over the encrypted channel.
    if (m_fase == TFase::Cifratura)
        invia("EHLO " + perComando(m_signOn), TFase::Ehlo);
    else if (m_fase == TFase::Connessione)
        m_timer.start(m_tempoMassimo); // implicit TLS: the greeting comes now
}

void TSmtpClient::autentica()
{
    // A server that needs no login is not asked for one.
    if (m_username.isEmpty())
        return riuscita();
    // Over an encrypted channel the plain mechanisms are as safe and the most widely taken;
    // in clear the password is better not sent as it is.
    const QStringList preferiti =
        m_socket->isEncrypted()
            ? QStringList{QStringLiteral("PLAIN"), QStringLiteral("LOGIN"),
                          QStringLiteral("CRAM-MD5")}
            : QStringList{QStringLiteral("CRAM-MD5"), QStringLiteral("PLAIN"),
                          QStringLiteral("LOGIN")};
    // CRAM-MD5 is tried when the server names none of the listed mechanisms, or none at all.
    m_meccanismo = QStringLiteral("CRAM-MD5");
    for (const QString& m : preferiti)
        if (m_meccanismi.contains(m)) {
            m_meccanismo = m;
            break;
        }
    // PLAIN sends user and password in the command itself, as base64 of a NUL byte, the user,
    // another NUL and the password; the other mechanisms wait for a 334 challenge.
    if (m_meccanismo == QStringLiteral("PLAIN"))
        invia("AUTH PLAIN " + ('\0' + m_username.toUtf8() + '\0' + m_password.toUtf8()).toBase64(),
              TFase::AuthInizio);
    else
        invia("AUTH " + m_meccanismo.toLatin1(), TFase::AuthInizio);
}

void TSmtpClient::rispostaAutenticazione(const TRisposta& r)
{
    // A 235 ends the request with success at any step; any code but 334 fails it with the server's
    // text.
    if (r.codice == 235)
        return riuscita();
    if (r.codice != 334)
        return fallisci(r.codice, r.righe.join(u' '));
    if (m_meccanismo == QStringLiteral("LOGIN")) {
        // LOGIN answers two challenges in turn: first the base64 user name, then the base64
        // password.
        if (m_fase == TFase::AuthInizio)
            return invia(m_username.toUtf8().toBase64(), TFase::AuthUtente);
        if (m_fase == TFase::AuthUtente)
            return invia(m_password.toUtf8().toBase64(), TFase::AuthPassword);
    } else if (m_meccanismo == QStringLiteral("CRAM-MD5") && m_fase == TFase::AuthInizio) {
        // The CRAM-MD5 challenge is decoded from base64 and signed with HMAC-MD5 keyed by the
        // password; the answer is the base64 of the user, a space and the digest in hex.
        const QByteArray sfida = QByteArray::fromBase64(r.righe.value(0).trimmed().toLatin1());
        const QByteArray firma =
            QMessageAuthenticationCode::hash(sfida, m_password.toUtf8(), QCryptographicHash::Md5)
                .toHex();
        return invia((m_username.toUtf8() + ' ' + firma).toBase64(), TFase::AuthCram);
    }
    // A challenge the mechanism does not have: give up the exchange.
    invia("*", TFase::AuthCram);
}

void TSmtpClient::rispostaInvio(const TRisposta& r)
{
    switch (m_fase) {
    case TFase::MailFrom:
        if (r.codice != 250)
            return fallisci(r.codice, r.righe.join(u' '));
        return prossimoDestinatario();
    case TFase::RcptTo:
        if (r.codice != 250 && r.codice != 251)
            return fallisci(r.codice, r.righe.join(u' '));
        ++m_prossimo;
        return prossimoDestinatario();
    // After 354 the text from testoSmtp is written as it is, with no CRLF added, and only the 250
    // that follows it ends the request.
    case TFase::Data:
        if (r.codice != 354)
            return fallisci(r.codice, r.righe.join(u' '));
        m_fase = TFase::Corpo;
        m_timer.start(m_tempoMassimo);
        m_socket->write(testoSmtp(m_messaggio, QDateTime::currentDateTime()));
        return;
    case TFase::Corpo:
        if (r.codice != 250)
            return fallisci(r.codice, r.righe.join(u' '));
        return riuscita();
    default:
        return;
    }
}

void TSmtpClient::prossimoDestinatario()
{
    // An empty entry of the list (a text ending in ";") names nobody: it is left out.
    while (m_prossimo < m_messaggio.destinatari.size() &&
           perComando(m_messaggio.destinatari[m_prossimo]).isEmpty())
        ++m_prossimo;
    if (m_prossimo < m_messaggio.destinatari.size())
        return invia("RCPT TO:<" + perComando(m_messaggio.destinatari[m_prossimo]) + '>',
                     TFase::RcptTo);
    bool qualcuno = false;
    for (const QString& d : m_messaggio.destinatari)
        qualcuno = qualcuno || !perComando(d).isEmpty();
    // When every entry is blank, the request fails after MAIL FROM has already been accepted and
    // no DATA is sent.
    if (!qualcuno)
        return fallisci(smtp::ErroreProtocollo, QStringLiteral("Nessun destinatario"));
    invia("DATA", TFase::Data);
}

void TSmtpClient::chiusa()
{
    if (!m_richiesta)
        return;
    // During Quit a close by the server is the expected end, not an error.
    if (*m_richiesta == TSmtpRequest::Quit)
        return concludi(TSmtpRequest::Quit, 0);
    fallisci(smtp::ErroreRete, QStringLiteral("Il server ha chiuso la connessione"), true);
}

void TSmtpClient::erroreCanale()
{
    if (!m_richiesta || !m_socket)
        return;
    const QAbstractSocket::SocketError errore = m_socket->error();
    // During Quit any socket error also ends the request with success.
    if (*m_richiesta == TSmtpRequest::Quit)
        return concludi(TSmtpRequest::Quit, 0);
    if (errore == QAbstractSocket::RemoteHostClosedError)
        return chiusa();
    // Handshake, internal and user-data TLS errors are reported as TLS failures; every other error
    // counts as a network failure.
    const bool tls = errore == QAbstractSocket::SslHandshakeFailedError ||
                     errore == QAbstractSocket::SslInternalError ||
                     errore == QAbstractSocket::SslInvalidUserDataError;
    const QString motivo = m_errore.isEmpty() ? m_socket->errorString() : m_errore;
    fallisci(tls ? smtp::ErroreTls : smtp::ErroreRete, motivo, true);
}

void TSmtpClient::tempoScaduto()
{
    // A timeout after the request ended does nothing.
    if (m_richiesta)
        fallisci(smtp::ErroreTempo, QStringLiteral("Il server non ha risposto in tempo"), true);
}

void TSmtpClient::riuscita()
{
    // Only called while a request is in progress, since it reads m_richiesta.
    concludi(*m_richiesta, 0);
}

void TSmtpClient::fallisci(int codice, const QString& messaggio, bool chiudi)
{
    if (!m_richiesta)
        return;
    const TSmtpRequest richiesta = *m_richiesta;
    // Over before the channel closes: closing may report at once.
    m_richiesta.reset();
    m_errore = messaggio;
    // A channel that broke or stopped answering cannot carry another command.
    if (chiudi && m_socket)
        m_socket->abort();
    concludi(richiesta, codice);
}

void TSmtpClient::concludi(TSmtpRequest richiesta, int codice)
{
    // The client is already idle when RequestDone goes out.
    m_timer.stop();
    m_richiesta.reset();
    m_fase = TFase::Pronta;
    emit RequestDone(richiesta, codice);
}

} // namespace platform
