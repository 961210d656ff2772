/*
 * Builds a dialog with dialogoConferma from two help texts, a group box and a width of 400, then
 * checks the layout it makes: wrapping labels named Label1 and Label2, the group below them, and
 * Annulla then Conferma below the group, with Conferma as the default button. Button positions are
 * compared in dialog coordinates through mapTo, so the check holds whatever widget the buttons are
 * placed in.
 */
#include "platform/DialogoConferma.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class DialogoConfermaTest : public ProgramFolderTest
{
};

TEST_F(DialogoConfermaTest, HelpTextsAboveTheGroupAndTheTwoButtonsBelowConfirmingByDefault)
{
    QDialog dialogo;
    auto* gruppo = new QGroupBox("Gruppo", &dialogo);
    const platform::TPulsantiConferma pulsanti =
        platform::dialogoConferma(&dialogo, {"Primo aiuto.", "Secondo aiuto."}, gruppo, 400);
    dialogo.show();

    ASSERT_NE(dialogo.findChild<QLabel*>("Label1"), nullptr);
    EXPECT_EQ(dialogo.findChild<QLabel*>("Label1")->text(), "Primo aiuto.");
    EXPECT_EQ(dialogo.findChild<QLabel*>("Label2")->text(), "Secondo aiuto.");
    EXPECT_TRUE(dialogo.findChild<QLabel*>("Label2")->wordWrap());
    EXPECT_EQ(pulsanti.Annulla->objectName(), "Annulla");
    EXPECT_EQ(pulsanti.Annulla->text(), "&Annulla");
    EXPECT_EQ(pulsanti.Conferma->objectName(), "Conferma");
    EXPECT_EQ(pulsanti.Conferma->text(), "&Conferma");
    EXPECT_TRUE(pulsanti.Conferma->isDefault());
    EXPECT_LT(dialogo.findChild<QLabel*>("Label2")->geometry().bottom(), gruppo->geometry().top());
    EXPECT_LT(gruppo->geometry().bottom(), pulsanti.Conferma->mapTo(&dialogo, QPoint()).y());
    EXPECT_LT(pulsanti.Annulla->mapTo(&dialogo, QPoint()).x(),
              pulsanti.Conferma->mapTo(&dialogo, QPoint()).x());
    EXPECT_EQ(dialogo.width(), 400);
}

} // namespace
