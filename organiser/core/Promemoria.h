#pragma once

#include "base/DateTime.h"

#include <QString>

// What the agenda hands the reminders: a copy of an appointment whose reminder falls today,
// taken when the reminder is made, so that later changes of the table do not reach it.
struct TAppuntamentoPromemoria
{
    TDateTime Giorno = 0;
    // The time, with its seconds.
    TDateTime Ora = 0;
    int Importanza = 0;
    QString Commento;
    QString Descrizione;
    bool InviaMail = false;
    QString Mail;
};

// The reminders, as the agenda's list of today's appointments drives them: destroyed and made
// anew by every rebuild, and their window opened by hand from an entry of the list.
class IPromemoria
{
public:
    virtual ~IPromemoria() = default;

    // Destroys every pending reminder, fired or not.
    virtual void EliminaAllarmi() = 0;
    // A reminder for the appointment, counting down to the time of day `alarmTime`
    // ("hh.mm.ss").
    virtual void CreaAllarme(const TAppuntamentoPromemoria& appuntamento,
                             const QString& alarmTime) = 0;
    // The reminder window for an entry chosen by hand: the picture of the importance level,
    // the day and time texts and the one line of text; shown when not already on screen.
    virtual void MostraPromemoria(int livello, const QString& giorno, const QString& ora,
                                  const QString& riga) = 0;
};
