/*
 * Checks what a right click, or the menu key, prepares in the appointment lists: which entry is
 * chosen and loaded into the panel, and whether moving and copying are enabled. SetUp seeds
 * Dentista and Banca on Thursday and starts the program before each test. destro clicks and then
 * closes any popup that opened, so the next click finds no menu in its way.
 */
#include "tests/agenda/AgendaFixture.h"

#include "organiser/shell/Main.h"
#include "platform/SectionListBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

class RightClickTest : public AgendaTest
{
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        seminaAgenda({{Giovedi, QTime(9, 30), "Dentista"}, {Giovedi, QTime(11, 0), "Banca"}});
        avvia();
    }

    QAction* sposta() { return w<QAction>("PopupSpostaAppuntamento"); }
    QAction* copiaIn() { return w<QMenu>("PopupCopiaIn")->menuAction(); }
    void destro(platform::TSectionListBox* l, const QPoint& punto)
    {
        // The click goes to the viewport, where the entries are drawn, at the given point.
        QTest::mouseClick(l->viewport(), Qt::RightButton, {}, punto);
        // The list menu opens; these tests look only at what the click prepared.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }
};

TEST_F(RightClickTest, OnEmptySpaceDisablesMovingAndCopying)
{
    auto* l = lista("ListaGiornaliera");
    // Section 1 is Banca. This first click makes sure moving starts out enabled.
    destro(l, l->SectionRect(1).center());
    ASSERT_TRUE(sposta()->isEnabled());

    // 20 pixels under the last entry, and checked to be still inside the viewport, so the click
    // lands on the list but on no entry.
    const QPoint vuoto(l->viewport()->width() / 2, l->SectionRect(1).bottom() + 20);
    ASSERT_LT(vuoto.y(), l->viewport()->height());
    // Cleared so that the check afterwards shows the empty-space click loaded nothing.
    w<QLineEdit>("EditCommento")->clear();
    destro(l, vuoto);

    EXPECT_FALSE(sposta()->isEnabled());
    EXPECT_FALSE(copiaIn()->isEnabled());
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "");
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(RightClickTest, OnAnEntryLoadsItAndEnablesMovingAndCopying)
{
    auto* l = lista("ListaGiornaliera");
    // A click on empty space first, so the enabled state seen afterwards comes from the entry
    // click alone.
    destro(l, QPoint(l->viewport()->width() / 2, l->SectionRect(0).bottom() + 200));
    destro(l, l->SectionRect(1).center());

    EXPECT_TRUE(sposta()->isEnabled());
    EXPECT_TRUE(copiaIn()->isEnabled());
    // The right click both selects and focuses Banca.
    EXPECT_EQ(l->SelectedSection(), 1);
    EXPECT_EQ(l->FocusedSection(), 1);
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Banca");
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(RightClickTest, WorksInTheSevenDayColumnsToo)
{
    // Btn7G switches to the seven-day columns. Thursday's column holds both seeded appointments.
    QTest::mouseClick(principale().findChild<QToolButton*>("Btn7G"), Qt::LeftButton);
    auto* giovedi = lista("ListaGiovedi");
    ASSERT_EQ(captions(giovedi).size(), 2);
    destro(giovedi, giovedi->SectionRect(0).center());
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Dentista");
    EXPECT_TRUE(sposta()->isEnabled());

    auto* lunedi = lista("ListaLunedi");
    // 10 pixels from the top of Monday's column, which has no entries.
    destro(lunedi, QPoint(lunedi->viewport()->width() / 2, 10));
    EXPECT_FALSE(sposta()->isEnabled());
    EXPECT_FALSE(copiaIn()->isEnabled());
}

TEST_F(RightClickTest, ListMenuHasItsEntries)
{
    auto* menu = w<QMenu>("PopupListaAppuntamenti");
    QStringList nomi;
    for (QAction* a : menu->actions())
        nomi << a->objectName();
    EXPECT_EQ(nomi, QStringList({"PopupSpostaAppuntamento", "N2", "PopupCopiaIn"}));
    EXPECT_EQ(sposta()->text(), "Sposta Appuntamento");
    EXPECT_EQ(copiaIn()->text(), "Copia In");
}

// The menu key (or Shift+F10) opens the same menus as a right click: the list menu on the
// chosen entry, the calendar menu on the calendar.
TEST_F(RightClickTest, TheMenuKeyOpensTheMenusFromTheKeyboard)
{
    auto* l = lista("ListaGiornaliera");
    l->SelectSection(1);
    // A keyboard context event, as the menu key sends, on the list with Banca already selected.
    QContextMenuEvent tastoLista(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(l, &tastoLista);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "PopupListaAppuntamenti");
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Banca");
    EXPECT_TRUE(sposta()->isEnabled());
    menu->close();

    QContextMenuEvent tastoCalendario(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
    // The same kind of event on the calendar grid must open the calendar menu.
    QApplication::sendEvent(w("GrigliaCalendario"), &tastoCalendario);
    menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "PopupCalendario");
    menu->close();
}
