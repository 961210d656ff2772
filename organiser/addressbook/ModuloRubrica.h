#pragma once

#include "organiser/core/Modulo.h"

class IPrincipale;
class QDialog;
class TContesto;

namespace addressbook {

// The address books as a module of the organiser: the address book window and the dialog
// that names a new book.
class TModuloRubrica : public TModulo
{
public:
    TModuloRubrica(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("addressbook"); }
    std::vector<TFinestra> finestre() override;

    void BtnRubricaClick();

private:
    QDialog* m_formRubrica = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace addressbook
