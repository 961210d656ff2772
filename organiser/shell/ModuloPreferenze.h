#pragma once

#include "organiser/core/Modulo.h"

class IPrincipale;
class QDialog;
class TContesto;

namespace shell {

// The preferences dialog, which the shell owns: made in its place among the windows and
// opened from the menu "Impostazioni".
class TModuloPreferenze : public TModulo
{
public:
    TModuloPreferenze(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("preferences"); }
    std::vector<TFinestra> finestre() override;

    void PopupPreferenzeClick();

private:
    TContesto& m_contesto;
    QDialog* m_formPreferenze = nullptr;
};

std::unique_ptr<TModulo> creaModuloPreferenze(TContesto& contesto, IPrincipale& principale);

} // namespace shell
