// The grid model over a record table: rows in the table's current order, fields as text, a
// refresh when told, and the grid's current row and the table's current record kept one.
#include "organiser/core/ModelloTabella.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/DBGrid.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QTest>

namespace {

// Fixture for the grid model: a three-note table and a model over it with three titled columns.
// Members are built in declaration order, so `tabella` exists before `modello` takes it by
// reference and outlives it at destruction.
class ModelloTabellaTest : public ProgramFolderTest
{
protected:
    // The notes go in out of date order, and the table is moved to its first record. The model
    // reads the table only when `aggiorna` is called, so the refresh comes after the rows are
    // posted.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        schemi::definisciAppunti(tabella);
        tabella.Open();
        aggiungi(datetime::encodeDate(2024, 3, 15), "Tetto", 2);
        aggiungi(datetime::encodeDate(2024, 1, 20), "Affitto", 7);
        // No priority is given here, so the field stays null and the first cell of this row reads
        // empty: "|01/02/2024|Bollette".
        aggiungi(datetime::encodeDate(2024, 2, 1), "Bollette", std::nullopt);
        tabella.First();
        modello.aggiorna();
    }

    void aggiungi(TDateTime data, const QString& commento, std::optional<int> priorita)
    {
        tabella.Append();
        tabella.FieldByName("Data").SetAsDateTime(data);
        tabella.FieldByName("Commento").SetAsString(commento);
        if (priorita)
            tabella.FieldByName("Priorita").SetAsInteger(*priorita);
        tabella.Post();
    }

    // Reads every cell as text, row by row, and joins each row's cells with "|" in column order.
    QStringList righe(const QAbstractItemModel& m)
    {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i) {
            QStringList celle;
            for (int c = 0; c < m.columnCount(); ++c)
                celle << m.index(i, c).data().toString();
            r << celle.join(u'|');
        }
        return r;
    }

    TMemTable tabella{QStringLiteral("TabellaAppunti")};
    // Each pair is a field name and its column title. The columns follow this list rather than the
    // table's field order, so Priorita comes first.
    TModelloTabella modello{tabella,
                            {{"Priorita", "Priorità"}, {"Data", "Data"}, {"Commento", "Commento"}}};
};

TEST_F(ModelloTabellaTest, ShowsTheFieldsAsTextUnderTheirTitlesInTheTablesOrder)
{
    EXPECT_EQ(modello.headerData(0, Qt::Horizontal).toString(), "Priorità");
    EXPECT_EQ(modello.headerData(2, Qt::Horizontal).toString(), "Commento");
    // The table is unsorted, so the rows keep the order they were appended in.
    EXPECT_EQ(righe(modello),
              QStringList({"2|15/03/2024|Tetto", "7|20/01/2024|Affitto", "|01/02/2024|Bollette"}));
    EXPECT_EQ(modello.campo(1), "Data");

    tabella.SortOn("Data", {});
    // After the sort on Data and a refresh, the rows follow the dates: 20/01, 01/02, 15/03.
    modello.aggiorna();
    EXPECT_EQ(righe(modello),
              QStringList({"7|20/01/2024|Affitto", "|01/02/2024|Bollette", "2|15/03/2024|Tetto"}));
}

TEST_F(ModelloTabellaTest, ATableThatShrankUnseenShowsNothingPastItsEnd)
{
    // Emptied without a refresh, the model still reports its 3 old rows, but a cell past the
    // table's end gives an invalid value instead of old text.
    tabella.EmptyTable();
    EXPECT_EQ(modello.rowCount(), 3);
    EXPECT_FALSE(modello.index(2, 2).data().isValid());
    // A load may replace the fields: a column whose field is gone shows nothing.
    tabella.Close();
    // The field definitions are replaced by one field, Altro. The model's three columns name
    // fields that no longer exist, so the single row reads "||".
    tabella.FieldDefs().clear();
    tabella.AddFieldDef("Altro", ftString, 10);
    tabella.Open();
    tabella.Append();
    tabella.FieldByName("Altro").SetAsString("x");
    tabella.Post();
    modello.aggiorna();
    EXPECT_EQ(righe(modello), QStringList{"||"});
}

TEST_F(ModelloTabellaTest, TheGridsRowAndTheTablesCurrentRecordAreOne)
{
    platform::TDBGrid griglia;
    // Links the grid to the model, so the grid's current row and the table's cursor follow each
    // other.
    modello.collega(griglia);
    griglia.resize(400, 200);
    griglia.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&griglia));
    // The table's cursor is on its first record, so the grid starts on row 0.
    EXPECT_EQ(griglia.rigaCorrente(), 0);

    // The user's choice moves the table's cursor.
    QTest::mouseClick(griglia.viewport(), Qt::LeftButton, {},
                      griglia.visualRect(modello.index(2, 1)).center());
    // The click on row 2 (the third note, Bollette) moves the table's cursor there; the Up key
    // then moves it to row 1, Affitto.
    EXPECT_EQ(tabella.FieldByName("Commento").AsString(), "Bollette");
    QTest::keyClick(&griglia, Qt::Key_Up);
    EXPECT_EQ(tabella.FieldByName("Commento").AsString(), "Affitto");

    // The table's cursor, once the model is told, moves the grid.
    tabella.SortOn("Commento", {});
    // After the sort and the refresh, the grid and the model both report row 0.
    modello.aggiorna();
    EXPECT_EQ(griglia.rigaCorrente(), 0);
    EXPECT_EQ(modello.rigaCorrente(), 0);
    // Three deletes empty the table. After the refresh the model has no rows and the grid has no
    // current row, which reads as -1.
    tabella.Delete();
    tabella.Delete();
    tabella.Delete();
    modello.aggiorna();
    EXPECT_EQ(griglia.rigaCorrente(), -1);
    EXPECT_EQ(modello.rowCount(), 0);
}

} // namespace
