#pragma once

#include "organiser/core/Promemoria.h"
#include "organiser/reminders/Allarme.h"
#include "organiser/reminders/Promemoria.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class TPreferenze;

// The pending reminders (ListaAllarmi) and what happens when one fires (AllarmeAppuntamento):
// the reminder window filled, the notice e-mail asked for, the window shown when the
// preferences want it.
class TGestoreAllarmi : public QObject, public IPromemoria
{
    Q_OBJECT
public:
    TGestoreAllarmi(const TPreferenze& preferenze, IInvioMail& mail, QObject* parent = nullptr);
    ~TGestoreAllarmi() override;

    // The window the reminders fill; until it is made nothing shows.
    void setFinestra(TFormPromemoria* finestra) { m_finestra = finestra; }

    const std::vector<std::unique_ptr<TAllarme>>& ListaAllarmi() const { return m_lista; }

    // IPromemoria
    void EliminaAllarmi() override;
    void CreaAllarme(const TAppuntamentoPromemoria& appuntamento,
                     const QString& alarmTime) override;
    void MostraPromemoria(int livello, const QString& giorno, const QString& ora,
                          const QString& riga) override;

    void AllarmeAppuntamento(TRealAlarm* sender);

private:
    void riempi(int livello, const QString& giorno, const QString& ora, const QString& riga);
    void mostra();

    const TPreferenze& m_preferenze;
    IInvioMail& m_mail;
    QPointer<TFormPromemoria> m_finestra;
    std::vector<std::unique_ptr<TAllarme>> m_lista;
    // The count-downs whose firing is running, the innermost last.
    std::vector<TRealAlarm*> m_inScatto;
    // Count-downs a rebuild destroyed while their firing was running.
    std::vector<std::unique_ptr<TRealAlarm>> m_messiDaParte;
    // The day of the last rebuild: its reminders are that day's.
    QDate m_giorno;
};
