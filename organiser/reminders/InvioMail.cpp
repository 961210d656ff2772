/*
 * Sends the notice e-mail of each fired reminder as one SMTP exchange, driven by the client's
 * completion signal. InviaAutoMail either starts a notice through avvia or queues it; avvia sets
 * up the client and opens; SmtpClientRequestDone then moves from Open to Mail to Quit. The notice
 * being sent lives in m_corrente and the waiting ones in m_coda. A Quit reply clears m_corrente,
 * and prossima, called through the event loop, starts the oldest waiting notice.
 */
#include "organiser/reminders/InvioMail.h"

#include "base/RegionalSettings.h"
#include "base/Testo.h"
#include "organiser/core/MailSettings.h"
#include "organiser/core/StatoMail.h"
#include "organiser/reminders/Log.h"

namespace {

const QString SignOn = QStringLiteral("VMA - Velmo! Mail Agent");

} // namespace

TInvioMail::TInvioMail(const TMailSettings& mailSettings, IStatoMail& stato, QObject* parent)
    : QObject(parent), m_mailSettings(mailSettings), m_stato(stato)
{
    // Every step after Open is taken in SmtpClientRequestDone; without this connection no notice
    // would get past the opening.
    connect(&m_smtp, &platform::TSmtpClient::RequestDone, this, &TInvioMail::SmtpClientRequestDone);
}

TInvioMail::~TInvioMail() = default;

QString TInvioMail::timbro(const TAppuntamentoPromemoria& appuntamento)
{
    return regional::dateToStr(appuntamento.Giorno) + QStringLiteral(" - ") +
           regional::timeToStr(appuntamento.Ora);
}

QStringList TInvioMail::BuildRcptList(QString testo)
{
    QStringList destinatari;
    qsizetype separatore;
    // Cuts at each ';' and keeps the rest: "a@x; b@y;" gives "a@x", then "b@y", and the empty rest
    // is added last as an empty recipient.
    while ((separatore = testo.indexOf(u';')) >= 0) {
        destinatari << stringhe::trim(testo.left(separatore));
        testo.remove(0, separatore + 1);
    }
    destinatari << stringhe::trim(testo);
    return destinatari;
}

void TInvioMail::InviaAutoMail(TAppuntamentoPromemoria allarme)
{
    // Counted whether the notice goes out now or waits.
    ++m_richieste;
    // Another notice is on its way (or waiting): this one waits its turn.
    if (occupato()) {
        m_coda.push_back(std::move(allarme));
        return;
    }
    avvia(std::move(allarme));
}

void TInvioMail::avvia(TAppuntamentoPromemoria allarme)
{
    // The flags start clear for each notice, so a failure of the one before does not keep this one
    // from ending green.
    m_corrente = std::move(allarme);
    m_connessioneFallita = false;
    m_invioFallito = false;
    m_stato.LedColor(Qt::yellow);
    m_stato.MostraStato(QStringLiteral("Connessione Server..."));
    // The settings are read afresh for each notice, so a change saved in the settings dialog
    // applies from the next one.
    m_smtp.setHost(m_mailSettings.SmtpHost);
    m_smtp.setPort(m_mailSettings.SmtpPort);
    m_smtp.setUsername(m_mailSettings.SmtpUser);
    m_smtp.setPassword(m_mailSettings.SmtpPass);
    m_smtp.setSignOn(SignOn);
    m_smtp.Open();
}

void TInvioMail::costruisciMail()
{
    const TAppuntamentoPromemoria& a = *m_corrente;
    platform::TSmtpMessaggio messaggio;
    messaggio.mittente = m_mailSettings.MailMittente;
    messaggio.from = m_mailSettings.MailMittente;
    messaggio.to = a.Mail;
    // MailOggetto 0 puts the comment after the time and any other value the description; MailCorpo
    // chooses the body's line the same way.
    messaggio.subject = regional::timeToStr(a.Ora) + u':' +
                        (m_mailSettings.MailOggetto == 0 ? a.Commento : a.Descrizione);
    messaggio.righe << (m_mailSettings.MailCorpo == 0 ? a.Commento : a.Descrizione);
    // The signature, when there is one, below the usual separator line.
    if (!m_mailSettings.MailFirma.isEmpty())
        messaggio.righe << QStringLiteral("-- ") << m_mailSettings.MailFirma;
    // The To header keeps the text as typed, while the recipient list gets its parts split at each
    // ';'.
    messaggio.destinatari = BuildRcptList(a.Mail);
    m_smtp.setMessaggio(messaggio);
}

void TInvioMail::SmtpClientRequestDone(platform::TSmtpRequest request, int error)
{
    // A reply when no notice is in progress has nothing to report on and is dropped.
    if (!m_corrente)
        return;
    const QString stamp = timbro(*m_corrente);
    switch (request) {
    case platform::TSmtpRequest::Open:
        if (error != 0) {
            m_connessioneFallita = true;
            m_stato.LedColor(Qt::red);
            m_stato.MostraStato(QStringLiteral("Impossibile connettersi al server SMTP"));
            log(QStringLiteral("Impossibile inviare mail (") + stamp +
                    QStringLiteral("): impossibile connettersi al server SMTP."),
                false);
            // Quit rather than a plain return: only the Quit reply clears m_corrente and starts
            // the next waiting notice.
            m_smtp.Quit();
            return;
        }
        m_stato.MostraStato(QStringLiteral("Invio Mail..."));
        // The message is built only once connected, from the appointment still held in m_corrente.
        costruisciMail();
        m_smtp.Mail();
        return;
    case platform::TSmtpRequest::Mail:
        if (error != 0) {
            m_invioFallito = true;
            log(QStringLiteral("Errore nell'invio della mail."), false);
            m_stato.LedColor(Qt::red);
            log(QStringLiteral("Impossibile inviare mail (") + stamp +
                    QStringLiteral("): impossibile inviare la mail al server SMTP."),
                false);
            m_stato.MostraStato(QStringLiteral("Impossibile inviare la mail al server SMTP"));
            // Closed all the same: a connection left open would hold up every later notice.
            m_smtp.Quit();
            return;
        }
        log(QStringLiteral("Mail (") + stamp + QStringLiteral(") inviata con successo."), true);
        m_stato.MostraStato(QStringLiteral("Chiusura Server..."));
        m_smtp.Quit();
        return;
    case platform::TSmtpRequest::Quit:
        // After a failure, the red light and its message stay.
        if (!m_connessioneFallita && !m_invioFallito) {
            m_stato.LedColor(Qt::green);
            m_stato.MostraStato(QStringLiteral("Mail inviata..."));
        }
        // Cleared before the next notice is scheduled, so prossima finds the sender free.
        m_corrente.reset();
        // The next notice starts from the event loop, once the client is done with this one.
        if (!m_coda.empty())
            QMetaObject::invokeMethod(this, &TInvioMail::prossima, Qt::QueuedConnection);
        return;
    }
}

void TInvioMail::prossima()
{
    if (m_corrente || m_coda.empty())
        return;
    TAppuntamentoPromemoria allarme = std::move(m_coda.front());
    m_coda.pop_front();
    avvia(std::move(allarme));
}

void TInvioMail::log(const QString& testo, bool successo)
{
    // m_log is a QPointer, so a log window that was destroyed reads as null and its lines are
    // dropped.
    if (m_log)
        m_log->AddLog(testo, successo);
}
