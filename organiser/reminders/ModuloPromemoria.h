#pragma once

#include "organiser/core/Modulo.h"

#include <memory>

class IPrincipale;
class QDialog;
class TContesto;
class TGestoreAllarmi;
class TInvioMail;

namespace reminders {

// Reminders and mail as a module of the organiser: the pending reminders (offered to the
// others as the context's Promemoria) with their window, the notice e-mails they ask for, sent
// with the status bar's lights and recorded in the mail log, and the mail settings dialog (the
// context's ImpostaMail) with the password's protection.
class TModuloPromemoria : public TModulo
{
public:
    TModuloPromemoria(TContesto& contesto, IPrincipale& principale);
    ~TModuloPromemoria() override;

    QString nome() const override { return QStringLiteral("reminders"); }
    std::vector<TFinestra> finestre() override;

    void PopupImpostaMailClick();
    void MenuLogClick();

    TGestoreAllarmi& gestore() const { return *m_gestore; }
    TInvioMail& invioMail() const { return *m_invioMail; }

private:
    TContesto& m_contesto;
    std::unique_ptr<TInvioMail> m_invioMail;
    std::unique_ptr<TGestoreAllarmi> m_gestore;
    QDialog* m_formImpostazioniMail = nullptr;
    QDialog* m_formLog = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace reminders
