#pragma once

#include "platform/SmtpMessaggio.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

class QSslSocket;

namespace platform {

// The requests of the SMTP client; each ends with one RequestDone.
enum class TSmtpRequest
{
    Open,
    Mail,
    Quit
};

// Error codes of RequestDone besides 0 (success) and the reply code of a server that refused a
// step (421, 535, 550, ...).
namespace smtp {
constexpr int ErroreRete = 1;       // no connection, or the server closed it
constexpr int ErroreTempo = 2;      // the server did not answer in time
constexpr int ErroreTls = 3;        // the encrypted channel could not be set up or trusted
constexpr int ErroreProtocollo = 4; // an answer or a setting the client cannot work with
} // namespace smtp

// The asynchronous SMTP client of the notice mails (TSyncSmtpCli): it works on the event loop
// of the thread it lives in, never blocks, and reports each request by RequestDone.
//
// Open connects, reads the greeting, sends EHLO with the sign-on text, moves to TLS with
// STARTTLS whenever the server offers it (the connection is encrypted from the start on the
// implicit-TLS port, 465), and authenticates when a user name is set, with the best mechanism
// the server announces among CRAM-MD5, PLAIN and LOGIN (CRAM-MD5 when it announces none).
// Mail sends MAIL FROM, one RCPT TO for each non-empty recipient, and the message. Quit says
// QUIT and closes. Every step has a time limit: a server that stops answering ends the request
// with ErroreTempo and the connection is dropped. A failed step leaves the connection as it
// is; only a time-out or a broken channel closes it.
class TSmtpClient : public QObject
{
    Q_OBJECT
public:
    explicit TSmtpClient(QObject* parent = nullptr);
    ~TSmtpClient() override;

    // Host name or address, blanks around it dropped; port as a number or a service name ("smtp",
    // "submission", "smtps"); an empty port is "smtp".
    void setHost(const QString& host) { m_host = host.trimmed(); }
    void setPort(const QString& port) { m_port = port; }
    void setUsername(const QString& username) { m_username = username; }
    void setPassword(const QString& password) { m_password = password; }
    // The name sent with EHLO.
    void setSignOn(const QString& signOn) { m_signOn = signOn; }
    void setMessaggio(const TSmtpMessaggio& messaggio) { m_messaggio = messaggio; }
    const TSmtpMessaggio& messaggio() const { return m_messaggio; }

    // The longest wait for each step, in milliseconds.
    void setTempoMassimo(int millisecondi) { m_tempoMassimo = millisecondi; }
    // The port on which the connection is encrypted from the start.
    void setPortaTlsImplicito(quint16 porta) { m_portaTlsImplicito = porta; }
    // Authorities trusted beside the system's certificate store.
    void setCertificatiFidati(const QList<QSslCertificate>& certificati)
    {
        m_certificatiFidati = certificati;
    }

    void Open();
    void Mail();
    void Quit();
    // Whether a connection to the server is established at this moment.
    bool Connected() const;
    // Whether a request is running.
    bool Busy() const { return m_richiesta.has_value(); }
    // Why the last request failed: the server's answer or the channel's error.
    QString ErrorMessage() const { return m_errore; }

signals:
    void RequestDone(platform::TSmtpRequest request, int error);

private:
    enum class TFase;
    struct TRisposta
    {
        int codice = 0;
        QStringList righe;
    };

    void inizia(TSmtpRequest richiesta, TFase fase);
    void connetti();
    void invia(const QByteArray& comando, TFase fase);
    void leggi();
    void risposta(const TRisposta& r);
    void rispostaApertura(const TRisposta& r);
    void rispostaAutenticazione(const TRisposta& r);
    void rispostaInvio(const TRisposta& r);
    void estensioni(const TRisposta& r);
    void autentica();
    void prossimoDestinatario();
    void canaleCifrato();
    void chiusa();
    void erroreCanale();
    void tempoScaduto();
    void riuscita();
    void fallisci(int codice, const QString& messaggio, bool chiudi = false);
    void concludi(TSmtpRequest richiesta, int codice);
    void nuovoSocket();

    QString m_host, m_port, m_username, m_password, m_signOn;
    TSmtpMessaggio m_messaggio;
    int m_tempoMassimo = 30000;
    quint16 m_portaTlsImplicito = 465;
    QList<QSslCertificate> m_certificatiFidati;

    std::unique_ptr<QSslSocket> m_socket;
    QTimer m_timer;
    std::optional<TSmtpRequest> m_richiesta;
    TFase m_fase;
    QByteArray m_ricevuti;
    TRisposta m_inArrivo;
    QString m_errore;
    // What the last EHLO announced.
    bool m_starttls = false;
    QStringList m_meccanismi;
    QString m_meccanismo;
    qsizetype m_prossimo = 0;
    bool m_stabilita = false;
};

} // namespace platform
