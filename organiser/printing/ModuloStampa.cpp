#include "organiser/printing/ModuloStampa.h"

#include "organiser/printing/Anteprimastampa.h"

namespace printing {

TModuloStampa::TModuloStampa(TContesto&, IPrincipale&) {}

std::vector<TModulo::TFinestra> TModuloStampa::finestre()
{
    return {finestraDi<TFormAnteprimaStampa>(QStringLiteral("FormAnteprimaStampa"))};
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloStampa>(contesto, principale);
}

} // namespace printing
