/*
 * A module that binds the "PopupPreferenze" menu entry and offers the preferences dialog as one of
 * its windows. The dialog pointer stays null until the window list's factory fills it.
 */
#include "organiser/shell/ModuloPreferenze.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "organiser/shell/Preferenze.h"

namespace shell {

TModuloPreferenze::TModuloPreferenze(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto)
{
    // Binding in the constructor requires the main window's commands to be registered already,
    // otherwise suComando throws.
    principale.suComando(QStringLiteral("PopupPreferenze"), [this] { PopupPreferenzeClick(); });
}

std::vector<TModulo::TFinestra> TModuloPreferenze::finestre()
{
    return {finestraDi<TFormPreferenze>(QStringLiteral("FormPreferenze"), &m_formPreferenze,
                                        m_contesto.Preferenze)};
}

void TModuloPreferenze::PopupPreferenzeClick()
{
    // A click that comes before the dialog exists does nothing.
    if (m_formPreferenze)
        m_formPreferenze->exec();
}

std::unique_ptr<TModulo> creaModuloPreferenze(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloPreferenze>(contesto, principale);
}

} // namespace shell
