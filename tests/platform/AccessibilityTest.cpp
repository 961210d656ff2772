/*
 * Checks that the section list and the month table expose Qt accessibility interfaces a screen
 * reader can use. The section list appears as a list with one item per section; each item gives
 * its name, a plain-text description and its states. Its press and toggle actions emit the same
 * signals as a click and a double-click. The month table has one child per day, each named with
 * the full Italian date, and its days can also be moved through and chosen with the keyboard. Each
 * test builds and shows the widget itself and counts the emitted signals with a QSignalSpy.
 */
#include "platform/SectionListBox.h"
#include "platform/StringsCalendar.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {

class AccessibilityTest : public ProgramFolderTest
{
};

// Gives the item's action interface, or null when there is no item.
QAccessibleActionInterface* azioni(QAccessibleInterface* voce)
{
    return voce ? voce->actionInterface() : nullptr;
}

// A screen reader reads the entries of a section list and chooses and opens them as a click
// and a double-click would.
TEST_F(AccessibilityTest, SectionListEntriesAreReadChosenAndOpened)
{
    platform::TSectionListBox lista;
    lista.resize(300, 200);
    // This section has detail lines, so its item is expandable. Its description joins the lines
    // with "; " and drops the <B> tags. The second section has no lines and is not expandable.
    lista.AddSection("9.30: Dentista", 1, QColor(255, 255, 196),
                     {"<B>Descrizione:</B> controllo", "<B>Importanza:</B> Importante"});
    lista.AddSection("11.00: Riunione", 0, QColor(202, 255, 202), {});
    lista.show();
    QSignalSpy scelte(&lista, &platform::TSectionListBox::sectionClick);
    QSignalSpy aperte(&lista, &platform::TSectionListBox::sectionDblClick);

    QAccessibleInterface* elenco = QAccessible::queryAccessibleInterface(&lista);
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->role(), QAccessible::List);
    ASSERT_EQ(elenco->childCount(), 2);
    QAccessibleInterface* prima = elenco->child(0);
    ASSERT_NE(prima, nullptr);
    EXPECT_EQ(prima->role(), QAccessible::ListItem);
    EXPECT_EQ(prima->text(QAccessible::Name), "9.30: Dentista");
    EXPECT_EQ(prima->text(QAccessible::Description),
              "Descrizione: controllo; Importanza: Importante");
    EXPECT_EQ(prima->parent(), elenco);
    EXPECT_EQ(elenco->indexOfChild(prima), 0);
    EXPECT_FALSE(prima->state().selected);
    EXPECT_TRUE(prima->state().expandable);
    EXPECT_FALSE(elenco->child(1)->state().expandable);

    // Press selects section 1 and emits `sectionClick` once, with index 1, as a click does.
    azioni(elenco->child(1))->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(lista.SelectedSection(), 1);
    EXPECT_TRUE(elenco->child(1)->state().selected);
    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(scelte[0][0].toInt(), 1);

    // Toggle acts as a double-click: `sectionDblClick` is emitted once, with index 0.
    azioni(prima)->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(aperte.size(), 1);
    EXPECT_EQ(aperte[0][0].toInt(), 0);

    // Refilled, the list reads its new entries.
    lista.Clear();
    lista.AddSection("8.00: Palestra", 0, QColor(202, 255, 202), {});
    // The same list interface reports the refilled content: one entry instead of two.
    ASSERT_EQ(elenco->childCount(), 1);
    EXPECT_EQ(elenco->child(0)->text(QAccessible::Name), "8.00: Palestra");
}

TEST_F(AccessibilityTest, MonthTableDaysAreReadAndChosen)
{
    platform::TStringsCalendar mese;
    mese.resize(700, 500);
    mese.SetYearMonth(2024, 5);
    mese.AppendLine(16, "3 appuntamenti.");
    mese.AppendLine(16, "1 normali.");
    mese.show();
    QSignalSpy scelte(&mese, &platform::TStringsCalendar::dblClick);

    QAccessibleInterface* tabella = QAccessible::queryAccessibleInterface(&mese);
    ASSERT_NE(tabella, nullptr);
    // May 2024 has 31 days, so there are 31 children. Children are zero-based, so child 15 is 16
    // May.
    ASSERT_EQ(tabella->childCount(), 31);
    QAccessibleInterface* giorno = tabella->child(15);
    EXPECT_EQ(giorno->text(QAccessible::Name), "giovedì 16 maggio 2024");
    // The day's lines are joined with a space.
    EXPECT_EQ(giorno->text(QAccessible::Description), "3 appuntamenti. 1 normali.");
    EXPECT_FALSE(giorno->rect().isEmpty());

    azioni(giorno)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(scelte.size(), 1);
    EXPECT_EQ(mese.ClickedDate(), QDate(2024, 5, 16));
}

} // namespace

namespace {

TEST_F(AccessibilityTest, MonthTableIsWorkedWithTheKeyboard)
{
    platform::TStringsCalendar mese;
    mese.resize(700, 500);
    mese.SetYearMonth(2024, 5);
    mese.show();
    QSignalSpy scelte(&mese, &platform::TStringsCalendar::dblClick);
    // Tab focus lets the table be reached with the keyboard.
    EXPECT_TRUE(mese.focusPolicy() & Qt::TabFocus);
    // Clicking day 10, then Right goes to 11 and Down goes a week later, to 18. Return then emits
    // `dblClick` for 18 May.
    QTest::mouseClick(&mese, Qt::LeftButton, {}, mese.DayRect(10).center());
    QTest::keyClick(&mese, Qt::Key_Right);
    QTest::keyClick(&mese, Qt::Key_Down);
    QTest::keyClick(&mese, Qt::Key_Return);
    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(mese.ClickedDate(), QDate(2024, 5, 18));
}

} // namespace
