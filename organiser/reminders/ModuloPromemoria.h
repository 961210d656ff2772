#pragma once

#include "organiser/core/Modulo.h"

class IPrincipale;
class QDialog;
class TContesto;

namespace reminders {

// Reminders and mail as a module of the organiser: the mail settings dialog (offered to the
// others as the context's ImpostaMail), the mail log and the reminder window.
class TModuloPromemoria : public TModulo
{
public:
    TModuloPromemoria(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("reminders"); }
    std::vector<TFinestra> finestre() override;

    void PopupImpostaMailClick();
    void MenuLogClick();

private:
    TContesto& m_contesto;
    QDialog* m_formImpostazioniMail = nullptr;
    QDialog* m_formLog = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace reminders
