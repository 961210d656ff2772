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
}

std::vector<TModulo::TFinestra> TModuloPromemoria::finestre()
{
    return {{QStringLiteral("FormImpostazioniMail"),
             [this](QWidget* principale) {
                 auto finestra =
                     std::make_unique<TFormImpostazioniMail>(m_contesto.MailSettings, principale);
                 m_formImpostazioniMail = finestra.get();
                 m_contesto.ImpostaMail.imposta([this] { PopupImpostaMailClick(); });
                 return finestra;
             }},
            {QStringLiteral("FormLog"),
             [this](QWidget* principale) {
                 auto finestra = std::make_unique<TFormLog>(principale);
                 m_formLog = finestra.get();
                 return finestra;
             }},
            {QStringLiteral("FormPromemoria"),
             [](QWidget* principale) { return std::make_unique<TFormPromemoria>(principale); }}};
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
