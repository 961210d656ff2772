#include "organiser/reminders/ModuloPromemoria.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "organiser/reminders/Impostazionimail.h"
#include "organiser/reminders/Log.h"
#include "organiser/reminders/Promemoria.h"

namespace reminders {

TModuloPromemoria::TModuloPromemoria(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto)
{
    principale.suComando(QStringLiteral("PopupImpostaMail"), [this] { PopupImpostaMailClick(); });
    principale.suComando(QStringLiteral("MenuLog"), [this] { MenuLogClick(); });
    contesto.ImpostaMail.imposta([this] { PopupImpostaMailClick(); });
}

std::vector<TModulo::TFinestra> TModuloPromemoria::finestre()
{
    return {finestraDi<TFormImpostazioniMail>(QStringLiteral("FormImpostazioniMail"),
                                              &m_formImpostazioniMail, m_contesto.MailSettings),
            finestraDi<TFormLog>(QStringLiteral("FormLog"), &m_formLog),
            finestraDi<TFormPromemoria>(QStringLiteral("FormPromemoria"))};
}

void TModuloPromemoria::PopupImpostaMailClick()
{
    if (m_formImpostazioniMail)
        m_formImpostazioniMail->exec();
}

void TModuloPromemoria::MenuLogClick()
{
    if (m_formLog)
        m_formLog->show();
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloPromemoria>(contesto, principale);
}

} // namespace reminders
