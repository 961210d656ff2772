// Browse, edit and insert; open and closed.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Throws.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test passes one of these texts to failsWith together with EMemTableError as the error it
// expects, so the wording here has to match what the table raises.
const QString NotInEditMode = QStringLiteral("Dataset is not in edit mode.");
const QString ClosedDataset = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString EmptyDataset = QStringLiteral("Cannot perform this operation on an empty dataset");

// One case of the browse-state test: label becomes the generated test's name, and assign makes one
// write to a field of the table it is given.
struct Assignment
{
    const char* label;
    std::function<void(TMemTable&)> assign;
};

// An empty fixture: TEST_P needs a class that carries the Assignment parameter.
class AssignmentInBrowseState : public ::testing::TestWithParam<Assignment>
{
};

// One record is stored and the table is back in browse state. Each assignment must raise
// NotInEditMode, leave the state at dsBrowse, and leave every stored value as it was.
TEST_P(AssignmentInBrowseState, FailsAndChangesNothing)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Giorno").SetAsDateTime(day(2004, 12, 25));
    agenda->FieldByName("Ora").SetAsDateTime(hm(9, 30));
    agenda->FieldByName("Commento").SetAsString("Natale");
    agenda->FieldByName("Importanza").SetAsInteger(1);
    agenda->FieldByName("InviaMail").SetAsBoolean(false);
    agenda->Post();
    // After Post the state is dsBrowse. First puts the cursor on the only record, so the field
    // reads later in this test come from it.
    agenda->First();
    ASSERT_EQ(agenda->State(), dsBrowse);

    // The assignment runs inside the lambda so that failsWith can catch what it throws.
    EXPECT_TRUE(failsWith<EMemTableError>([&] { GetParam().assign(*agenda); }, NotInEditMode));
    EXPECT_EQ(agenda->State(), dsBrowse);
    // The cursor goes back to the first record before reading, so the values checked are the
    // stored ones.
    agenda->First();
    EXPECT_EQ(agenda->FieldByName("Giorno").AsDateTime(), day(2004, 12, 25));
    EXPECT_EQ(agenda->FieldByName("Commento").AsString(), "Natale");
    EXPECT_EQ(agenda->FieldByName("Importanza").AsInteger(), 1);
    EXPECT_FALSE(agenda->FieldByName("InviaMail").AsBoolean());
}

// There is one case per setter, plus Clear. The last lambda uses label as the test-name suffix, so
// every label must be unique and a valid gtest name (letters, digits, underscore).
INSTANTIATE_TEST_SUITE_P(
    TableState, AssignmentInBrowseState,
    ::testing::Values(
        Assignment{"String", [](TMemTable& t) { t.FieldByName("Commento").SetAsString("x"); }},
        Assignment{"Bytes", [](TMemTable& t) { t.FieldByName("Commento").SetAsBytes("x"); }},
        Assignment{"Integer", [](TMemTable& t) { t.FieldByName("Importanza").SetAsInteger(2); }},
        Assignment{"Boolean", [](TMemTable& t) { t.FieldByName("InviaMail").SetAsBoolean(true); }},
        Assignment{"Date",
                   [](TMemTable& t) { t.FieldByName("Giorno").SetAsDateTime(day(2005, 1, 1)); }},
        Assignment{"Clear", [](TMemTable& t) { t.FieldByName("Commento").Clear(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// A second Append, while a record with a changed value is being inserted, posts that record first.
// The count is already 1 before the second record's own Post.
TEST(TableState, AppendPostsAChangedPendingRecord)
{
    auto notes = makeNotesTable();
    notes->Append();
    notes->FieldByName("Commento").SetAsString("primo");
    notes->Append();
    EXPECT_EQ(notes->State(), dsInsert);
    // Only the first record is counted here; the second is still being inserted and is not stored
    // yet.
    EXPECT_EQ(notes->RecordCount(), 1);
    notes->FieldByName("Commento").SetAsString("secondo");
    notes->Post();
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"primo", "secondo"}));
}

// A second Append on a pending record that has no changes drops it instead of posting it. Cancel
// then discards the second record too, which leaves zero records.
TEST(TableState, AppendDropsAnUnchangedPendingRecord)
{
    auto notes = makeNotesTable();
    notes->Append();
    notes->Append();
    EXPECT_EQ(notes->State(), dsInsert);
    notes->Cancel();
    EXPECT_EQ(notes->RecordCount(), 0);
}

// A record being inserted is not counted until Post: the count goes 1, then 1, then 2.
TEST(TableState, NewRecordHasNoPlaceUntilPosted)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "esistente");
    notes->Append();
    notes->FieldByName("Commento").SetAsString("nuovo");
    EXPECT_EQ(notes->RecordCount(), 1);
    notes->Post();
    EXPECT_EQ(notes->RecordCount(), 2);
}

// Edit with no current record switches to dsInsert instead of dsEdit.
TEST(TableState, EditOnAnEmptyTableStartsANewRecord)
{
    auto notes = makeNotesTable();
    notes->Edit();
    EXPECT_EQ(notes->State(), dsInsert);
    notes->FieldByName("Commento").SetAsString("nuovo");
    notes->Post();
    EXPECT_EQ(notes->RecordCount(), 1);
}

// Edit changes the record under the cursor, here the second one, in place. The count stays 2 and
// the order of the records is kept.
TEST(TableState, EditAndPostChangesTheCurrentRecord)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "prima");
    addNote(*notes, day(2004, 12, 26), "seconda");
    notes->First();
    notes->Next();
    notes->Edit();
    EXPECT_EQ(notes->State(), dsEdit);
    notes->FieldByName("Commento").SetAsString("cambiata");
    notes->Post();
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(notes->RecordCount(), 2);
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"prima", "cambiata"}));
}

// Cancel undoes both modes. After an edit the old value comes back; after an append the new record
// is gone.
TEST(TableState, CancelDropsPendingValues)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "prima");

    notes->First();
    notes->Edit();
    notes->FieldByName("Commento").SetAsString("cambiata");
    notes->Cancel();
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "prima");

    notes->Append();
    notes->FieldByName("Commento").SetAsString("nuova");
    notes->Cancel();
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"prima"}));
}

// Post outside edit or insert is accepted without an error and changes neither the state nor the
// count.
TEST(TableState, PostInBrowseStateDoesNothing)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "prima");
    notes->First();
    notes->Post();
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(notes->RecordCount(), 1);
}

// Delete with no records raises EmptyDataset; the table stays open and empty.
TEST(TableState, DeleteOnAnEmptyTableFails)
{
    auto notes = makeNotesTable();
    EXPECT_TRUE(failsWith<EMemTableError>([&] { notes->Delete(); }, EmptyDataset));
    EXPECT_EQ(notes->RecordCount(), 0);
    EXPECT_TRUE(notes->Active());
}

// The scratch notes table starts closed until its first load.
std::unique_ptr<TMemTable> closedNotesTable()
{
    // Only field definitions are added and Open is never called, so Active() is false.
    auto table = std::make_unique<TMemTable>("TabellaAppuntiAusiliaria");
    table->AddFieldDef("Data", ftDate);
    table->AddFieldDef("Commento", ftString, 256);
    table->AddFieldDef("Descrizione", ftString, 1024);
    table->AddFieldDef("Priorita", ftInteger);
    return table;
}

// Counting, appending and locating each raise ClosedDataset, and none of them opens the table as a
// side effect.
TEST(TableState, OperationsOnAClosedTableFail)
{
    auto closed = closedNotesTable();
    ASSERT_FALSE(closed->Active());
    EXPECT_TRUE(failsWith<EMemTableError>([&] { closed->RecordCount(); }, ClosedDataset));
    EXPECT_TRUE(failsWith<EMemTableError>([&] { closed->Append(); }, ClosedDataset));
    EXPECT_TRUE(failsWith<EMemTableError>([&] { closed->Locate("Commento", TVariant("x")); },
                                          ClosedDataset));
    EXPECT_FALSE(closed->Active());
}

// Unlike the operations above, SortOn on a closed table does not throw and does not open the
// table.
TEST(TableState, SortOnAClosedTableDoesNothing)
{
    auto closed = closedNotesTable();
    EXPECT_NO_THROW(closed->SortOn("Data", {}));
    EXPECT_FALSE(closed->Active());
}

// Close drops the records but keeps the field definitions. After reopening, the current index is
// back to the row-order index even though the table was sorted on Data before closing. First on
// the empty table lands straight on Eof.
TEST(TableState, ClosingDiscardsRecordsAndKeepsFields)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "prima");
    notes->SortOn("Data", {});
    notes->Close();
    EXPECT_FALSE(notes->Active());
    notes->Open();
    EXPECT_EQ(notes->RecordCount(), 0);
    EXPECT_EQ(notes->FieldCount(), 4);
    EXPECT_EQ(notes->CurrentIndexName(), "__MT__ROWORDER");
    notes->First();
    EXPECT_TRUE(notes->Eof());
}

// Opening builds the index named in the contacts schema next to the built-in row-order index, and
// the row-order index stays current.
TEST(TableState, OpeningBuildsAnIndexPerDefinition)
{
    auto contacts = makeContactsTable();
    EXPECT_TRUE(contacts->HasIndex("TabellaRubricaIndexDenominazione"));
    EXPECT_TRUE(contacts->HasIndex("__MT__ROWORDER"));
    EXPECT_EQ(contacts->CurrentIndexName(), "__MT__ROWORDER");
}

// What keeps something built from the records (the search's folded texts) rebuilds it when
// the count has moved: every change of the records moves it, reading and moving about do not.
struct Change
{
    const char* label;
    std::function<void(TMemTable&)> change;
    // Whether ChangeCount must differ after change has run. Only inequality is checked, so the
    // size of the step does not matter.
    bool moves;
};

class ChangeCountOf : public ::testing::TestWithParam<Change>
{
};

// Two records are stored and the cursor is on the first, so Edit and Delete act on "prima".
TEST_P(ChangeCountOf, MovesExactlyWithTheRecords)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "prima");
    addNote(*notes, day(2005, 1, 6), "seconda");
    notes->First();
    const std::uint64_t before = notes->ChangeCount();
    GetParam().change(*notes);
    EXPECT_EQ(notes->ChangeCount() != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    TableState, ChangeCountOf,
    ::testing::Values(
        Change{"Append", [](TMemTable& t) { addNote(t, day(2006, 1, 1), "terza"); }, true},
        Change{"Edit",
               [](TMemTable& t) {
                   t.Edit();
                   t.FieldByName("Commento").SetAsString("cambiata");
                   t.Post();
               },
               true},
        Change{"Delete", [](TMemTable& t) { t.Delete(); }, true},
        Change{"Empty", [](TMemTable& t) { t.EmptyTable(); }, true},
        Change{"CloseAndOpen",
               [](TMemTable& t) {
                   t.Close();
                   t.Open();
               },
               true},
        Change{"Load",
               [](TMemTable& t) {
                   // The records are saved to a memory buffer and loaded back. The content is
                   // identical, yet the count must still move.
                   QBuffer file;
                   file.open(QIODevice::ReadWrite);
                   auto format = makeSaveFormat();
                   t.SaveToStreamViaFormat(file, format.get());
                   // Rewinding makes the load read what was just written, starting from its first
                   // byte.
                   file.seek(0);
                   t.LoadFromStreamViaFormat(file, format.get());
               },
               true},
        Change{"LoadRefusedAtTheSignature",
               [](TMemTable& t) {
                   // These bytes do not start with the format's signature. The load must throw,
                   // and the count must stay where it was.
                   QBuffer file;
                   file.setData("not a table file");
                   file.open(QIODevice::ReadOnly);
                   auto format = makeSaveFormat();
                   EXPECT_ANY_THROW(t.LoadFromStreamViaFormat(file, format.get()));
               },
               false},
        Change{"EditCancelled",
               [](TMemTable& t) {
                   // An edit that is cancelled never reaches the records, so the count must not
                   // move.
                   t.Edit();
                   t.FieldByName("Commento").SetAsString("mai scritta");
                   t.Cancel();
               },
               false},
        Change{"Browse",
               [](TMemTable& t) {
                   // Reading fields, Locate and SetCursorPosition only move the cursor.
                   for (t.First(); !t.Eof(); t.Next())
                       (void)t.FieldByName("Commento").AsString();
                   t.Locate("Commento", QStringLiteral("seconda"));
                   t.SetCursorPosition(0);
               },
               false},
        Change{"Save",
               [](TMemTable& t) {
                   // Saving only reads the records.
                   QBuffer file;
                   file.open(QIODevice::WriteOnly);
                   t.SaveToStreamViaFormat(file, makeSaveFormat().get());
               },
               false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
