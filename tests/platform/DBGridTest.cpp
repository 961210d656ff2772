/*
 * Drives a TDBGrid over a three-row, two-column QStandardItemModel with real mouse and key events
 * and checks what it reports. The fixture fills the model, attaches it, shows the grid with the
 * focus and waits for it to be exposed, so clicks land on laid-out cells. The tests check the
 * fixed settings (whole rows, one at a time, no editing), the order of rigaScelta and CellClick,
 * KeyUp on every release, TitleClick from the header, and that rows set through
 * impostaRigaCorrente emit nothing. Return and Tab are checked inside a dialog and against the
 * focus policy.
 */
#include "platform/DBGrid.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using platform::TDBGrid;

namespace {

// A grid of three rows and two columns, shown, with the focus.
class DBGridTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modello.setHorizontalHeaderLabels({"Data", "Commento"});
        for (const char* testo : {"uno", "due", "tre"})
            modello.appendRow({new QStandardItem("01/01/2024"), new QStandardItem(testo)});
        griglia.setModel(&modello);
        griglia.resize(400, 300);
        griglia.show();
        griglia.setFocus();
        // Exposure must come before any mouse event, so that visualRect returns the cell positions
        // the clicks aim at.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&griglia));
    }

    // Returns the middle of a cell in viewport coordinates, as QTest mouse events sent to
    // griglia.viewport() expect; e.g. centroCella(2, 1) is the centre of the "tre" cell.
    QPoint centroCella(int riga, int colonna)
    {
        return griglia.visualRect(modello.index(riga, colonna)).center();
    }

    QStandardItemModel modello;
    TDBGrid griglia;
};

TEST_F(DBGridTest, ChoosesWholeRowsOneAtATimeAndEditsNothing)
{
    EXPECT_EQ(griglia.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(griglia.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(griglia.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(griglia.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(griglia.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    // A double click and F2 are the usual ways to open an editor; with NoEditTriggers neither may
    // create a QLineEdit or change "due".
    QTest::mouseDClick(griglia.viewport(), Qt::LeftButton, {}, centroCella(1, 1));
    QTest::keyClick(&griglia, Qt::Key_F2);
    EXPECT_EQ(griglia.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(modello.item(1, 1)->text(), "due");
}

TEST_F(DBGridTest, AClickChoosesTheRowThenReportsTheCell)
{
    QStringList eventi;
    QObject::connect(&griglia, &TDBGrid::rigaScelta, &griglia,
                     [&](int riga) { eventi << QStringLiteral("riga %1").arg(riga); });
    QObject::connect(&griglia, &TDBGrid::CellClick, &griglia, [&](const QModelIndex& i) {
        eventi << QStringLiteral("cella %1,%2").arg(i.row()).arg(i.column());
    });
    // The order is part of the check: the row choice, "riga 2", must come before the cell report,
    // "cella 2,1".
    QTest::mouseClick(griglia.viewport(), Qt::LeftButton, {}, centroCella(2, 1));

    EXPECT_EQ(eventi, QStringList({"riga 2", "cella 2,1"}));
    EXPECT_EQ(griglia.rigaCorrente(), 2);
    EXPECT_EQ(griglia.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(griglia.selectionModel()->selectedRows().value(0).row(), 2);
}

TEST_F(DBGridTest, KeysMoveBetweenRowsAndEveryReleaseIsReported)
{
    griglia.impostaRigaCorrente(0);
    QSignalSpy scelte(&griglia, &TDBGrid::rigaScelta);
    QSignalSpy rilasci(&griglia, &TDBGrid::KeyUp);
    QTest::keyClick(&griglia, Qt::Key_Down);
    // Shift alone moves no row, yet its release still arrives as KeyUp, so two releases but only
    // one choice are expected.
    QTest::keyClick(&griglia, Qt::Key_Shift);

    EXPECT_EQ(griglia.rigaCorrente(), 1);
    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(scelte.at(0).at(0).toInt(), 1);
    ASSERT_EQ(rilasci.size(), 2);
    EXPECT_EQ(rilasci.at(0).at(0).toInt(), int(Qt::Key_Down));
    EXPECT_EQ(rilasci.at(1).at(0).toInt(), int(Qt::Key_Shift));
}

TEST_F(DBGridTest, ATitleClickIsReportedAndLeavesTheCurrentRow)
{
    griglia.impostaRigaCorrente(1);
    QSignalSpy titoli(&griglia, &TDBGrid::TitleClick);
    QSignalSpy scelte(&griglia, &TDBGrid::rigaScelta);
    QHeaderView* intestazione = griglia.horizontalHeader();
    // Aims 10 pixels into the second column's title, halfway down the header, so the click falls
    // on section 1 whatever the column widths.
    const QPoint titolo(intestazione->sectionViewportPosition(1) + 10, intestazione->height() / 2);
    QTest::mouseClick(intestazione->viewport(), Qt::LeftButton, {}, titolo);

    ASSERT_EQ(titoli.size(), 1);
    EXPECT_EQ(titoli.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(scelte.isEmpty());
    EXPECT_EQ(griglia.rigaCorrente(), 1);
    EXPECT_EQ(griglia.selectionModel()->selectedRows().value(0).row(), 1);
}

TEST_F(DBGridTest, TheOwnerSetsTheCurrentRowWithoutItCountingAsAChoice)
{
    QSignalSpy scelte(&griglia, &TDBGrid::rigaScelta);
    // -1 clears the selection; neither call emits rigaScelta, because only user choices count.
    griglia.impostaRigaCorrente(2);
    EXPECT_EQ(griglia.rigaCorrente(), 2);
    EXPECT_EQ(griglia.selectionModel()->selectedRows().value(0).row(), 2);
    griglia.impostaRigaCorrente(-1);
    EXPECT_TRUE(griglia.selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(scelte.isEmpty());
}

TEST_F(DBGridTest, EnterStaysWithTheGridAndPressesNoDefaultButton)
{
    QDialog finestra;
    auto* predefinito = new QPushButton("Aggiungi", &finestra);
    predefinito->setDefault(true);
    // This grid sits in a dialog with a default button, unlike the fixture's top-level grid, so
    // Return can be seen to activate the current row without reaching the dialog.
    auto* interna = new TDBGrid(&finestra);
    interna->setModel(&modello);
    finestra.show();
    interna->setFocus();
    QSignalSpy premuto(predefinito, &QPushButton::clicked);
    QSignalSpy attivata(interna, &QAbstractItemView::activated);
    interna->impostaRigaCorrente(1);
    QTest::keyClick(interna, Qt::Key_Return);
    EXPECT_TRUE(premuto.isEmpty());
    EXPECT_EQ(attivata.size(), 1);
}

TEST_F(DBGridTest, TabLeavesTheGridForTheNextControl)
{
    // With tab navigation off, Tab moves the focus out of the grid; TabFocus keeps the grid
    // reachable from other controls.
    EXPECT_FALSE(griglia.tabKeyNavigation());
    EXPECT_TRUE(griglia.focusPolicy() & Qt::TabFocus);
}

} // namespace
