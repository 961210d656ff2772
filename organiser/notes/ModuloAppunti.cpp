#include "organiser/notes/ModuloAppunti.h"

#include "organiser/core/Principale.h"
#include "organiser/notes/Appunti.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/Nuovacategoria.h"

namespace notes {

TModuloAppunti::TModuloAppunti(TContesto&, IPrincipale& principale)
{
    principale.suComando(QStringLiteral("BtnCategorie"), [this] { BtnCategorieClick(); });
    principale.suComando(QStringLiteral("PopupAppunti"), [this] { BtnCategorieClick(); });
}

std::vector<TModulo::TFinestra> TModuloAppunti::finestre()
{
    return {finestraDi<TFormAppunti>(QStringLiteral("FormAppunti"), &m_formAppunti),
            finestraDi<TFormAppuntiCategoria>(QStringLiteral("FormAppuntiCategoria")),
            finestraDi<TFormNuovaCategoria>(QStringLiteral("FormNuovaCategoria"))};
}

void TModuloAppunti::BtnCategorieClick()
{
    if (m_formAppunti)
        m_formAppunti->exec();
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloAppunti>(contesto, principale);
}

} // namespace notes
