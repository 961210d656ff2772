#include "organiser/reminders/GestoreAllarmi.h"

#include "base/RegionalSettings.h"
#include "organiser/core/PreferenzeUtente.h"
#include "organiser/reminders/Promemoria.h"

#include <QScopeGuard>
#include <algorithm>

TGestoreAllarmi::TGestoreAllarmi(const TPreferenze& preferenze, IInvioMail& mail, QObject* parent)
    : QObject(parent), m_preferenze(preferenze), m_mail(mail)
{
}

TGestoreAllarmi::~TGestoreAllarmi()
{
    EliminaAllarmi();
}

void TGestoreAllarmi::setFinestra(TFormPromemoria* finestra)
{
    if (m_finestra)
        m_finestra->disconnect(this);
    m_finestra = finestra;
    if (!finestra)
        return;
    // What the window shows when the delay is chosen: a reminder that fired while it was
    // open has replaced the one that opened it.
    connect(finestra, &TFormPromemoria::PosticipoScelto, this, &TGestoreAllarmi::Posticipa);
}

void TGestoreAllarmi::liberaMessiDaParte()
{
    if (m_inScatto.empty())
        m_messiDaParte.clear();
}

void TGestoreAllarmi::EliminaAllarmi()
{
    // Count-downs set aside by an earlier rebuild go once no firing is running.
    liberaMessiDaParte();
    // From the last to the first; each count-down stops as it goes. One whose firing is still
    // running further down the stack (its window is open) is stopped and cut off now, and
    // destroyed by a later rebuild, once that firing has returned. The put-off reminders stay:
    // the user asked for them, whatever the appointments now say.
    while (!m_lista.empty()) {
        std::unique_ptr<TAllarme> allarme = std::move(m_lista.back());
        m_lista.pop_back();
        if (std::find(m_inScatto.begin(), m_inScatto.end(), allarme->alarm.get()) !=
            m_inScatto.end()) {
            allarme->alarm->SetActive(false);
            allarme->alarm->disconnect(this);
            m_messiDaParte.push_back(std::move(allarme->alarm));
        }
    }
    m_giorno = datetime::clockNow().date();
}

void TGestoreAllarmi::CreaAllarme(const TAppuntamentoPromemoria& appuntamento,
                                  const QString& alarmTime)
{
    auto alarm = std::make_unique<TRealAlarm>();
    alarm->SetTag(int(m_lista.size()));
    connect(alarm.get(), &TRealAlarm::OnAlarm, this, &TGestoreAllarmi::AllarmeAppuntamento);
    alarm->SetAlarmTime(alarmTime);
    auto allarme = std::make_unique<TAllarme>();
    static_cast<TAppuntamentoPromemoria&>(*allarme) = appuntamento;
    allarme->alarm = std::move(alarm);
    allarme->alarm->SetActive(true);
    m_lista.push_back(std::move(allarme));
}

void TGestoreAllarmi::AllarmeAppuntamento(TRealAlarm* sender)
{
    const int indice = sender ? sender->Tag() : -1;
    if (indice < 0 || indice >= int(m_lista.size()) ||
        m_lista[std::size_t(indice)]->alarm.get() != sender)
        return;
    // Every reminder of a rebuild falls on the rebuild's day; on another day the midnight
    // rebuild is about to replace it.
    if (datetime::clockNow().date() != m_giorno)
        return;
    // A copy: while the window is open a rebuild may destroy the reminder.
    const TAppuntamentoPromemoria allarme = *m_lista[std::size_t(indice)];
    m_inScatto.push_back(sender);
    const auto fine = qScopeGuard([this] { m_inScatto.pop_back(); });
    riempi({allarme.Importanza, regional::dateToStr(allarme.Giorno),
            regional::timeToStr(allarme.Ora),
            allarme.Commento + QStringLiteral(" - ") + allarme.Descrizione});
    if (allarme.InviaMail)
        m_mail.InviaAutoMail(allarme);
    if (m_preferenze.Promemoria)
        mostra();
}

void TGestoreAllarmi::MostraPromemoria(int livello, const QString& giorno, const QString& ora,
                                       const QString& riga)
{
    riempi({livello, giorno, ora, riga});
    mostra();
}

void TGestoreAllarmi::Posticipa(const TContenutoPromemoria& contenuto, int minuti)
{
    liberaMessiDaParte();
    auto posticipo =
        std::make_unique<TPosticipo>(contenuto, datetime::clockNow().addSecs(qint64(minuti) * 60));
    connect(posticipo.get(), &TPosticipo::OnAlarm, this, &TGestoreAllarmi::PosticipoScaduto);
    m_posticipati.push_back(std::move(posticipo));
}

void TGestoreAllarmi::PosticipoScaduto(TPosticipo* sender)
{
    const auto trovato =
        std::find_if(m_posticipati.begin(), m_posticipati.end(),
                     [sender](const std::unique_ptr<TPosticipo>& p) { return p.get() == sender; });
    if (trovato == m_posticipati.end())
        return;
    // It has fired, once: out of the pending ones, kept until its firing has returned.
    m_messiDaParte.push_back(std::move(*trovato));
    m_posticipati.erase(trovato);
    const TContenutoPromemoria contenuto = sender->Contenuto();
    m_inScatto.push_back(sender);
    const auto fine = qScopeGuard([this] { m_inScatto.pop_back(); });
    // Its mail, if any, went when the reminder first fired. The user asked to see it again, so
    // it shows whatever the preferences say, and on whatever day its moment falls.
    riempi(contenuto);
    mostra();
}

void TGestoreAllarmi::riempi(const TContenutoPromemoria& contenuto)
{
    if (m_finestra)
        m_finestra->Riempi(contenuto);
}

void TGestoreAllarmi::mostra()
{
    // Already on screen: its content has just been replaced.
    if (m_finestra && !m_finestra->isVisible())
        m_finestra->exec();
}
