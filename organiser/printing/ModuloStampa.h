#pragma once

#include "organiser/core/Modulo.h"

class IPrincipale;
class TContesto;

namespace printing {

// Printing and the archives as a module of the organiser: the print preview window.
class TModuloStampa : public TModulo
{
public:
    TModuloStampa(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("printing"); }
    std::vector<TFinestra> finestre() override;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace printing
