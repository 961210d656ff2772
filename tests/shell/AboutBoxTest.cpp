/*
 * Opens the about box through the main window's PopupItemAutore action and checks it while it runs
 * modally. answerNextModal registers the callback before the trigger, because the trigger does not
 * return while the box is open. The callback checks the title, the texts, the credits panel and
 * both links, and clicks the mail link. It then presses OK, which ends the box. Once the trigger
 * returns, no TFormAboutBox may remain among the main window's children.
 */
#include "tests/shell/ShellFixture.h"

#include "organiser/shell/Aboutbox.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Maker.h"
#include "platform/SecretPanel.h"
#include "platform/Shell.h"
#include "platform/URLLabel.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

TEST_F(ShellTest, AboutBoxShowsTheMakerAndTheCreditsAndFreesItselfWhenClosed)
{
    avviaEMostra();
    // This flag is set only inside the callback, so a box that never opened fails the check after
    // the trigger instead of passing silently.
    bool vista = false;
    answerNextModal([&](QWidget* modal) {
        vista = true;
        EXPECT_EQ(modal->objectName(), "FormAboutBox");
        EXPECT_EQ(modal->windowTitle(), "Autore");
        EXPECT_EQ(findChildNamed<QLabel>(modal, "Label1")->text(),
                  "Per eventuali segnalazioni scrivere a:");
        EXPECT_EQ(findChildNamed<QLabel>(modal, "Label2")->text(),
                  "Se si desidera fare una donazione, fare riferimento\n"
                  "all'indirizzo web sotto riportato, cliccando sull'icona \n"
                  "'Donate', in basso a sinistra nella pagina visualizzata.");
        EXPECT_TRUE(findChildNamed<QLabel>(modal, "TestoAiuto")
                        ->text()
                        .endsWith("Si può contribuire segnalando errori, o suggerendo migliorie "
                                  "e nuove funzioni, o si può incentivare il progetto "
                                  "effettuando una donazione."));

        auto* crediti = findChildNamed<platform::TSecretPanel>(modal, "SecretPanel");
        EXPECT_EQ(crediti->lines(), QStringList({"Tarvo", "Versione 0.3.0", "", "Ultima Modifica",
                                                 "21/01/2006", "", "Corvane web site", SitoWeb}));
        EXPECT_TRUE(crediti->active());

        auto* mail = findChildNamed<platform::TURLLabel>(modal, "LinkMail");
        auto* web = findChildNamed<platform::TURLLabel>(modal, "LinkWeb");
        EXPECT_EQ(mail->address(), "mailto:" + IndirizzoSupporto);
        EXPECT_EQ(web->address(), SitoWeb);
        // The click is checked through ShellScript::opened, which lists what was handed over: the
        // mail link with its mailto prefix.
        QTest::mouseClick(mail, Qt::LeftButton);
        EXPECT_EQ(platform::ShellScript::opened(), QStringList({"mailto:" + IndirizzoSupporto}));

        // OK comes last because it closes the box, and nothing may use modal after that.
        findChildNamed<QPushButton>(modal, "OKButton")->click();
    });
    findChildNamed<QAction>(&principale(), "PopupItemAutore")->trigger();

    EXPECT_TRUE(vista);
    // findChild searches recursively, so a null result shows the box left nothing behind once it
    // closed.
    EXPECT_EQ(principale().findChild<TFormAboutBox*>(), nullptr);
}
