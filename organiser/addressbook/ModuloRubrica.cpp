/*
 * Plugs the address book into the organiser. The constructor hooks the main window's two commands
 * and the context's MostraContatto callback. finestre passes to finestraDi the addresses of the
 * two member pointers, which are null until something fills them through those addresses; this is
 * why every entry point checks them first. The book window reaches the new-book dialog only
 * through m_chiediNome, which runs chiediNome.
 */
#include "organiser/addressbook/ModuloRubrica.h"

#include "organiser/addressbook/Nuovarubrica.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"

namespace addressbook {

TModuloRubrica::TModuloRubrica(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto), m_chiediNome([this] { return chiediNome(); })
{
    // The button and the menu entry run the same handler.
    principale.suComando(QStringLiteral("BtnRubrica"), [this] { BtnRubricaClick(); });
    principale.suComando(QStringLiteral("PopupRubrica"), [this] { BtnRubricaClick(); });
    // The callback captures this, so the destructor has to clear it.
    contesto.MostraContatto = [this](const QString& rubrica, const QString& denominazione) {
        MostraContatto(rubrica, denominazione);
    };
}

TModuloRubrica::~TModuloRubrica()
{
    // Cleared so that the context cannot call into a module that has been destroyed.
    m_contesto.MostraContatto = {};
}

std::vector<TModulo::TFinestra> TModuloRubrica::finestre()
{
    TDC& dc = m_contesto.DC;
    // Besides the pointer's address, each entry gets the arguments the window is built with: the
    // contacts table, the two save formats, the print action and the naming callback.
    return {finestraDi<TFormRubrica>(QStringLiteral("FormRubrica"), &m_formRubrica,
                                     dc.TabellaRubrica, dc.SaveFormat, dc.SaveFormatCSV,
                                     m_contesto.StampaRubrica, m_chiediNome),
            finestraDi<TFormNuovaRubrica>(QStringLiteral("FormNuovaRubrica"), &m_formNuovaRubrica)};
}

void TModuloRubrica::BtnRubricaClick()
{
    if (m_formRubrica)
        m_formRubrica->exec();
}

void TModuloRubrica::MostraContatto(const QString& rubrica, const QString& denominazione)
{
    // Nothing is shown when the window does not exist yet or when it cannot show that contact.
    if (!m_formRubrica || !m_formRubrica->MostraContatto(rubrica, denominazione))
        return;
    // Already open (its own modal loop is running), it now shows the contact.
    if (!m_formRubrica->isVisible())
        m_formRubrica->exec();
}

std::optional<QString> TModuloRubrica::chiediNome()
{
    // A missing dialog or a cancel gives nullopt, so the caller makes no book.
    if (!m_formNuovaRubrica || m_formNuovaRubrica->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_formNuovaRubrica->NomeRubrica();
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloRubrica>(contesto, principale);
}

} // namespace addressbook
