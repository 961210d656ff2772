// The organiser on the smallest screen it is made for (the tests' screen is 1024 by 768): the
// main window shrinks with everything in sight, comes back at its stored size, and every
// window opens wholly on the screen.
#include "tests/shell/ShellFixture.h"

#include "organiser/shell/Aboutbox.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Moduli.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace {

QRect schermo()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The controls a person acts on that show in the window, with where they stand in it.
QStringList fuoriVista(QWidget* window)
{
    QStringList fuori;
    const QRect area = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool controllo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w);
        if (!controllo || !w->isVisibleTo(window))
            continue;
        const QRect dove(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!area.contains(dove) || w->width() < w->minimumSizeHint().width() / 2 ||
            w->height() < 12)
            fuori << QStringLiteral("%1 at %2,%3 %4x%5")
                         .arg(w->objectName())
                         .arg(dove.x())
                         .arg(dove.y())
                         .arg(dove.width())
                         .arg(dove.height());
    }
    return fuori;
}

class ScreenFitTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        scriviIni("Generale", "Versione", "0.2");
    }
};

TEST_F(ScreenFitTest, TheMainWindowShrinksToAThousandBySevenHundredWithEverythingInSight)
{
    avviaEMostra();
    principale().showNormal();
    principale().resize(1, 1);
    QApplication::processEvents();

    const QSize piccola = principale().size();
    EXPECT_LE(piccola.width(), 900);
    EXPECT_LE(piccola.height(), 700);
    for (const char* vista : {"Btn1G", "Btn7G", "Btn1M"}) {
        principale().findChild<QToolButton*>(vista)->click();
        QApplication::processEvents();
        EXPECT_EQ(fuoriVista(&principale()), QStringList()) << vista;
    }
}

TEST_F(ScreenFitTest, TheMainWindowComesBackAtTheSizeItWasLeftAt)
{
    scriviIni("FormMainTarvo", "Left", "40");
    scriviIni("FormMainTarvo", "Top", "30");
    scriviIni("FormMainTarvo", "Width", "900");
    scriviIni("FormMainTarvo", "Height", "650");
    scriviIni("FormMainTarvo", "Maximized", "0");
    avviaEMostra();
    QApplication::processEvents();
    EXPECT_EQ(principale().geometry(), QRect(40, 30, 900, 650));
    EXPECT_EQ(fuoriVista(&principale()), QStringList());
}

TEST_F(ScreenFitTest, AtTheScreensWidthTheWindowFillsItWithoutGoingPast)
{
    avviaEMostra();
    principale().showNormal();
    principale().setGeometry(0, 0, 1100, 720);
    QApplication::processEvents();
    principale().hide();
    principale().show();
    QApplication::processEvents();
    EXPECT_TRUE(schermo().contains(principale().frameGeometry()));
    EXPECT_EQ(fuoriVista(&principale()), QStringList());
}

// Each window opens over the main window; with that at the screen's right edge, the window
// still opens wholly on the screen.
TEST_F(ScreenFitTest, EveryWindowOpensWhollyOnTheScreen)
{
    avviaEMostra();
    principale().showNormal();
    principale().setGeometry(schermo().right() - 700, schermo().bottom() - 500, 700, 500);
    QStringList nomi = ordineFinestre();
    for (const QString& nome : nomi) {
        QWidget* finestra = app().finestra(nome);
        ASSERT_NE(finestra, nullptr) << nome.toStdString();
        finestra->move(schermo().right() - 50, schermo().bottom() - 50);
        finestra->show();
        EXPECT_TRUE(schermo().contains(finestra->frameGeometry())) << nome.toStdString();
        finestra->hide();
    }
    TFormAboutBox box(&principale());
    box.show();
    EXPECT_TRUE(schermo().contains(box.frameGeometry()));
}

} // namespace
