#pragma once

#include "organiser/reminders/Allarme.h"

#include <vector>

// Stands in for the mail sender: the notice e-mails asked for by fired reminders, kept in the
// order they came.
class TRichiesteMail : public IInvioMail
{
public:
    void InviaAutoMail(TAppuntamentoPromemoria allarme) override
    {
        m_richieste.push_back(std::move(allarme));
    }
    const std::vector<TAppuntamentoPromemoria>& richieste() const { return m_richieste; }

private:
    std::vector<TAppuntamentoPromemoria> m_richieste;
};
