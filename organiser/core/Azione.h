#pragma once

#include <functional>
#include <utility>

// An action that one module offers and others call (the agenda asks to show the mail
// settings, which belong to the reminders). The offering module sets it when it makes its
// windows; until then calling it does nothing.
class TAzione
{
public:
    void imposta(std::function<void()> azione) { m_azione = std::move(azione); }
    bool impostata() const { return bool(m_azione); }
    void operator()() const
    {
        if (m_azione)
            m_azione();
    }

private:
    std::function<void()> m_azione;
};
