#pragma once

#include "organiser/core/Promemoria.h"
#include "organiser/reminders/Allarme.h"
#include "organiser/reminders/Posticipo.h"
#include "organiser/reminders/Promemoria.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class TPreferenze;

// The pending reminders (ListaAllarmi) and what happens when one fires (AllarmeAppuntamento):
// the reminder window filled, the notice e-mail asked for, the window shown when the
// preferences want it. Beside them, the reminders the user put off from the window: kept
// apart, since a rebuild replaces the appointments' reminders but not what the user asked for.
class TGestoreAllarmi : public QObject, public IPromemoria
{
    Q_OBJECT
public:
    TGestoreAllarmi(const TPreferenze& preferenze, IInvioMail& mail, QObject* parent = nullptr);
    ~TGestoreAllarmi() override;

    // The window the reminders fill; until it is made nothing shows. A delay chosen in it puts
    // off what it shows.
    void setFinestra(TFormPromemoria* finestra);

    const std::vector<std::unique_ptr<TAllarme>>& ListaAllarmi() const { return m_lista; }
    // The put-off reminders still to come, in the order they were put off.
    const std::vector<std::unique_ptr<TPosticipo>>& Posticipati() const { return m_posticipati; }

    // IPromemoria
    void EliminaAllarmi() override;
    void CreaAllarme(const TAppuntamentoPromemoria& appuntamento,
                     const QString& alarmTime) override;
    void MostraPromemoria(int livello, const QString& giorno, const QString& ora,
                          const QString& riga) override;

    void AllarmeAppuntamento(TRealAlarm* sender);

    // Shows `contenuto` again in `minuti` minutes of the clock, once, asking for no mail.
    void Posticipa(const TContenutoPromemoria& contenuto, int minuti);
    void PosticipoScaduto(TPosticipo* sender);

private:
    void riempi(const TContenutoPromemoria& contenuto);
    void mostra();
    // Frees what was set aside, once no firing that could still use it is running.
    void liberaMessiDaParte();

    const TPreferenze& m_preferenze;
    IInvioMail& m_mail;
    QPointer<TFormPromemoria> m_finestra;
    std::vector<std::unique_ptr<TAllarme>> m_lista;
    std::vector<std::unique_ptr<TPosticipo>> m_posticipati;
    // The count-downs and put-off reminders whose firing is running, the innermost last.
    std::vector<const QObject*> m_inScatto;
    // Count-downs a rebuild destroyed while their firing was running, and put-off reminders
    // that have fired: freed once no firing is running.
    std::vector<std::unique_ptr<QObject>> m_messiDaParte;
    // The day of the last rebuild: its reminders are that day's.
    QDate m_giorno;
};
