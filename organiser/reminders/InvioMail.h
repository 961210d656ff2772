#pragma once

#include "organiser/reminders/Allarme.h"
#include "organiser/reminders/Log.h"
#include "platform/Smtp.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <optional>

class IStatoMail;
class TMailSettings;

// The notice e-mails of fired reminders. Each goes out on its own connection through the SMTP
// client (open, mail, quit), its progress shown in the status bar and its outcome added to
// the mail log. One connection at a time: a notice asked for while another is on its way waits
// for it, and the notices go out in the order they fired. Every outcome closes the connection,
// so nothing is left open to stop the next one.
class TInvioMail : public QObject, public IInvioMail
{
    Q_OBJECT
public:
    TInvioMail(const TMailSettings& mailSettings, IStatoMail& stato, QObject* parent = nullptr);
    ~TInvioMail() override;

    // The log the outcomes go to; until it is made they go nowhere.
    void setLog(TFormLog* log) { m_log = log; }
    platform::TSmtpClient& SmtpClient() { return m_smtp; }

    // IInvioMail: the notice of a fired reminder, on its own copy of the appointment.
    void InviaAutoMail(TAppuntamentoPromemoria allarme) override;
    void SmtpClientRequestDone(platform::TSmtpRequest request, int error);

    // The recipients of a ";"-separated text, each trimmed of blanks and control characters
    // at both ends; empty parts stay (a text ending in ";" ends with an empty one).
    static QStringList BuildRcptList(QString testo);
    // "25/12/2004 - 9.30.00": the appointment's day and time as the messages write them.
    static QString timbro(const TAppuntamentoPromemoria& appuntamento);

    // Notices asked for in this run.
    int quanteRichieste() const { return m_richieste; }
    // Whether a notice is on its way or waiting.
    bool occupato() const { return m_corrente.has_value() || !m_coda.empty(); }

private:
    void avvia(TAppuntamentoPromemoria allarme);
    void prossima();
    void costruisciMail();
    void log(const QString& testo, bool successo);

    const TMailSettings& m_mailSettings;
    IStatoMail& m_stato;
    QPointer<TFormLog> m_log;
    platform::TSmtpClient m_smtp;
    std::optional<TAppuntamentoPromemoria> m_corrente;
    std::deque<TAppuntamentoPromemoria> m_coda;
    // The opening failed; the quit that follows leaves the red light.
    bool m_connessioneFallita = false;
    // The sending failed; likewise.
    bool m_invioFallito = false;
    int m_richieste = 0;
};
