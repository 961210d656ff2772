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
    return {
        {QStringLiteral("FormAppunti"),
         [this](QWidget* principale) {
             auto finestra = std::make_unique<TFormAppunti>(principale);
             m_formAppunti = finestra.get();
             return finestra;
         }},
        {QStringLiteral("FormAppuntiCategoria"),
         [](QWidget* principale) { return std::make_unique<TFormAppuntiCategoria>(principale); }},
        {QStringLiteral("FormNuovaCategoria"),
         [](QWidget* principale) { return std::make_unique<TFormNuovaCategoria>(principale); }}};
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
