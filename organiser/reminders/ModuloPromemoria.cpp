/*
 * Wires the reminders module into the shared context. It builds the mail sender before the alarm
 * manager that sends through it, publishes the manager and the password decipherer in the context,
 * and hooks up the mail settings and log commands. The windows are made later by the factories
 * that finestre hands out, and each factory links its window to the sender or the manager. Until a
 * window is made, the command that shows it does nothing.
 */
#include "organiser/reminders/ModuloPromemoria.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/Impostazionimail.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/reminders/Log.h"
#include "organiser/reminders/PasswordSmtp.h"
#include "organiser/reminders/Promemoria.h"

namespace reminders {

TModuloPromemoria::TModuloPromemoria(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto),
      m_invioMail(std::make_unique<TInvioMail>(contesto.MailSettings, principale.statoMail())),
      m_gestore(std::make_unique<TGestoreAllarmi>(contesto.Preferenze, *m_invioMail))
{
    contesto.Promemoria = m_gestore.get();
    contesto.MailSettings.DecifraPassword = &decifraPasswordMemorizzata;
    principale.suComando(QStringLiteral("PopupImpostaMail"), [this] { PopupImpostaMailClick(); });
    principale.suComando(QStringLiteral("MenuLog"), [this] { MenuLogClick(); });
    contesto.ImpostaMail.imposta([this] { PopupImpostaMailClick(); });
}

TModuloPromemoria::~TModuloPromemoria()
{
    // Cleared so that the rest of the program finds no manager or decipherer once this module is
    // gone.
    m_contesto.Promemoria = nullptr;
    m_contesto.MailSettings.DecifraPassword = nullptr;
}

std::vector<TModulo::TFinestra> TModuloPromemoria::finestre()
{
    return {finestraDi<TFormImpostazioniMail>(QStringLiteral("FormImpostazioniMail"),
                                              &m_formImpostazioniMail, m_contesto.MailSettings),
            {QStringLiteral("FormLog"), [this](QWidget* principale) {
                 auto finestra = std::make_unique<TFormLog>(principale);
                 m_formLog = finestra.get();
                 // From here on the sender's outcomes reach this log.
                 m_invioMail->setLog(finestra.get());
                 return std::unique_ptr<QWidget>(std::move(finestra));
             }},
            {QStringLiteral("FormPromemoria"), [this](QWidget* principale) {
                 auto finestra = std::make_unique<TFormPromemoria>(principale);
                 m_gestore->setFinestra(finestra.get());
                 return std::unique_ptr<QWidget>(std::move(finestra));
             }}};
}

void TModuloPromemoria::PopupImpostaMailClick()
{
    // Modal: the settings are edited before anything else goes on.
    if (m_formImpostazioniMail)
        m_formImpostazioniMail->exec();
}

void TModuloPromemoria::MenuLogClick()
{
    // Shown modeless, so the log can stay open while mails go out.
    if (m_formLog)
        m_formLog->show();
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloPromemoria>(contesto, principale);
}

} // namespace reminders
