#pragma once

#include "organiser/core/Promemoria.h"
#include "organiser/reminders/Ralarm.h"

#include <memory>

// One pending reminder: a copy of its appointment and the count-down that times it (whose Tag
// is the reminder's place in ListaAllarmi).
struct TAllarme : TAppuntamentoPromemoria
{
    std::unique_ptr<TRealAlarm> alarm;
};

// Where a fired reminder's notice e-mail is asked for. The sender gets its own copy of the
// appointment: a rebuild of the reminders while the mail goes out cannot take it away.
class IInvioMail
{
public:
    virtual ~IInvioMail() = default;
    virtual void InviaAutoMail(TAppuntamentoPromemoria allarme) = 0;
};
