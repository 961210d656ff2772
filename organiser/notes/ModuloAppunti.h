#pragma once

#include "organiser/core/Modulo.h"

class IPrincipale;
class QDialog;
class TContesto;

namespace notes {

// The notes as a module of the organiser: the categories window with its editor and the
// dialog that names a new category.
class TModuloAppunti : public TModulo
{
public:
    TModuloAppunti(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("notes"); }
    std::vector<TFinestra> finestre() override;

    void BtnCategorieClick();

private:
    QDialog* m_formAppunti = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace notes
