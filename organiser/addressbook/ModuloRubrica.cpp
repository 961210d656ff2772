#include "organiser/addressbook/ModuloRubrica.h"

#include "organiser/addressbook/Nuovarubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/Principale.h"

namespace addressbook {

TModuloRubrica::TModuloRubrica(TContesto&, IPrincipale& principale)
{
    principale.suComando(QStringLiteral("BtnRubrica"), [this] { BtnRubricaClick(); });
    principale.suComando(QStringLiteral("PopupRubrica"), [this] { BtnRubricaClick(); });
}

std::vector<TModulo::TFinestra> TModuloRubrica::finestre()
{
    return {finestraDi<TFormRubrica>(QStringLiteral("FormRubrica"), &m_formRubrica),
            finestraDi<TFormNuovaRubrica>(QStringLiteral("FormNuovaRubrica"))};
}

void TModuloRubrica::BtnRubricaClick()
{
    if (m_formRubrica)
        m_formRubrica->exec();
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloRubrica>(contesto, principale);
}

} // namespace addressbook
