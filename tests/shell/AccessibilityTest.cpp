// Every window of the organiser as a screen reader and a keyboard user meet it: every control
// a person acts on has a name and is reached with the keyboard, every stored text field keeps
// out what its file cannot hold, and the day's appointments can be read.
#include "tests/shell/ShellFixture.h"

#include "organiser/shell/Aboutbox.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Moduli.h"
#include "platform/CCalendar.h"
#include "platform/CampoArchiviato.h"
#include "platform/SectionListBox.h"
#include "platform/StringsCalendar.h"
#include "tests/support/FindChild.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

bool azionabile(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<platform::TSectionListBox*>(w) || qobject_cast<platform::TCCalendar*>(w) ||
           qobject_cast<platform::TStringsCalendar*>(w);
}

// A part of another control (a combo box's or a date field's own line, a grid's titles): the
// control speaks for it.
bool parteDiUnAltro(QWidget* w)
{
    // A view's own frame (its column titles, row indicator and corner): the view speaks for it.
    if (auto* vista = qobject_cast<QAbstractItemView*>(w->parentWidget()))
        if (!vista->viewport()->isAncestorOf(w) && w != vista->viewport())
            return true;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// What is wrong with the window's controls, one line each.
QStringList difetti(QWidget* finestra)
{
    QStringList elenco;
    const QString dove = finestra->objectName() + QStringLiteral(": ");
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!azionabile(w) || parteDiUnAltro(w) || !w->isVisibleTo(finestra))
            continue;
        const QString nome = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(w);
        if (!accessibile || accessibile->text(QAccessible::Name).trimmed().isEmpty())
            elenco << dove + nome + QStringLiteral(" has no accessible name");
        if (!(w->focusPolicy() & Qt::TabFocus))
            elenco << dove + nome + QStringLiteral(" cannot be reached with the keyboard");
        auto* riga = qobject_cast<QLineEdit*>(w);
        auto* memo = qobject_cast<QPlainTextEdit*>(w);
        const bool testoLibero = (riga && !riga->isReadOnly() && riga->inputMask().isEmpty()) ||
                                 (memo && !memo->isReadOnly());
        if (testoLibero && !platform::eCampoArchiviato(w))
            elenco << dove + nome + QStringLiteral(" takes characters its file cannot hold");
    }
    for (QMenu* menu : finestra->findChildren<QMenu*>())
        for (QAction* voce : menu->actions())
            if (!voce->isSeparator() && voce->text().remove(u'&').trimmed().isEmpty())
                elenco << dove + voce->objectName() +
                              QStringLiteral(" is a menu entry without text");
    return elenco;
}

class AccessibilityTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        scriviIni("Generale", "Versione", "0.2");
    }
};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndLetsTheKeyboardReachThem)
{
    avviaEMostra();
    // The main window in each of its views.
    for (const char* vista : {"Btn7G", "Btn1M", "Btn1G"}) {
        findChildNamed<QToolButton>(&principale(), vista)->click();
        QApplication::processEvents();
        EXPECT_EQ(difetti(&principale()), QStringList()) << vista;
    }
    // Every other window, as it opens.
    for (const QString& nome : ordineFinestre()) {
        QWidget* finestra = app().finestra(nome);
        ASSERT_NE(finestra, nullptr) << nome.toStdString();
        finestra->show();
        EXPECT_EQ(difetti(finestra), QStringList()) << nome.toStdString();
        finestra->hide();
    }
    TFormAboutBox box(&principale());
    box.show();
    EXPECT_EQ(difetti(&box), QStringList());
}

} // namespace
