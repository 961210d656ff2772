// The cursor, Eof and record ids.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One note per comment, all on the same date, appended in the order given.
std::unique_ptr<TMemTable> notesNamed(const QStringList& comments)
{
    auto notes = makeNotesTable();
    for (const QString& c : comments)
        addNote(*notes, day(2004, 12, 25), c);
    return notes;
}

// Locate moves the cursor to the matching record. -2 marks "not found", a value no id takes here
// since ids count from zero.
int idOf(TMemTable& table, const QString& comment)
{
    if (!table.Locate("Commento", TVariant(comment)))
        return -2;
    return table.CurrentRecordId();
}

// First on an empty table does not throw. It simply sets Eof.
TEST(TableCursor, FirstOnAnEmptyTableSetsEof)
{
    auto notes = makeNotesTable();
    notes->First();
    EXPECT_TRUE(notes->Eof());
    EXPECT_EQ(notes->RecordCount(), 0);
}

// A Next past the end sets Eof but leaves the last record readable as the current one.
TEST(TableCursor, NextPastTheEndSetsEofAndKeepsTheLastRecord)
{
    auto notes = notesNamed({"a", "b", "c"});
    notes->First();
    EXPECT_FALSE(notes->Eof());
    notes->Next();
    notes->Next();
    EXPECT_FALSE(notes->Eof());
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "c");
    notes->Next();
    EXPECT_TRUE(notes->Eof());
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "c");
}

struct DeleteCase
{
    const char* label;
    QStringList initial;
    // Number of Next calls after First, so 0 deletes the first record.
    int deletePosition;
    QString currentAfter; // empty: the table is empty afterwards
    // Comments left in the table, in table order.
    QStringList remaining;
};

class DeleteKeepsPosition : public ::testing::TestWithParam<DeleteCase>
{
};

// After Delete the following record becomes current. Deleting the last record makes the new last
// one current without Eof, as the "Last" case shows; only emptying the table sets Eof.
TEST_P(DeleteKeepsPosition, FollowingRecordBecomesCurrent)
{
    const DeleteCase& c = GetParam();
    auto notes = notesNamed(c.initial);
    notes->First();
    for (int i = 0; i < c.deletePosition; ++i)
        notes->Next();
    notes->Delete();

    if (c.currentAfter.isEmpty()) {
        EXPECT_TRUE(notes->Eof());
        EXPECT_EQ(notes->RecordCount(), 0);
        return;
    }
    EXPECT_FALSE(notes->Eof());
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), c.currentAfter);
    EXPECT_EQ(columnText(*notes, "Commento"), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(TableCursor, DeleteKeepsPosition,
                         ::testing::Values(DeleteCase{"First", {"a", "b", "c"}, 0, "b", {"b", "c"}},
                                           DeleteCase{
                                               "Middle", {"a", "b", "c"}, 1, "c", {"a", "c"}},
                                           DeleteCase{"Last", {"a", "b", "c"}, 2, "b", {"a", "b"}},
                                           DeleteCase{"Only", {"a"}, 0, "", {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// After deleting "c", the cursor rests on "b" at position 1. It takes one more Next to reach Eof.
TEST(TableCursor, AfterDeletingTheLastRecordNextSetsEof)
{
    auto notes = notesNamed({"a", "b", "c"});
    notes->First();
    notes->Next();
    notes->Next();
    notes->Delete();
    EXPECT_FALSE(notes->Eof());
    EXPECT_EQ(notes->CursorPosition(), 1);
    notes->Next();
    EXPECT_TRUE(notes->Eof());
}

// The organiser's clean-up loop: Delete instead of Next for a removed record. Deleting the last
// record puts the cursor on the new last one without Eof, so that one is seen a second time.
TEST(TableCursor, WalkThatDeletesSomeRecords)
{
    // Trace: 0 (priority 1) is deleted and 1 becomes current; 1 and 2 are kept; 3 is deleted; 4 is
    // kept; 5 is deleted; 6 is deleted as the last record, which puts the cursor back on 4. Record
    // 4 is then visited again, and its Next ends the walk.
    auto notes = makeNotesTable();
    const int priorities[] = {1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 7; ++i) {
        notes->Append();
        notes->FieldByName("Commento").SetAsString(QString::number(i));
        notes->FieldByName("Priorita").SetAsInteger(priorities[i]);
        notes->Post();
    }
    QStringList visited;
    notes->First();
    while (!notes->Eof()) {
        visited << notes->FieldByName("Commento").AsString();
        if (notes->FieldByName("Priorita").AsInteger() == 1)
            notes->Delete();
        else
            notes->Next();
        // Stops the test if Delete ever left the cursor on a record it keeps seeing.
        ASSERT_LT(visited.size(), 20) << "the walk does not end";
    }
    EXPECT_EQ(visited, QStringList({"0", "1", "2", "3", "4", "5", "6", "4"}));
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"1", "2", "4"}));
}

// Moving "a" to the end of the date order leaves the cursor at position 0, which now shows "b".
TEST(TableCursor, PostOfAnEditedRecordKeepsThePositionNumber)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "b");
    addNote(*notes, day(2004, 12, 3), "c");
    notes->SortOn("Data", {});
    notes->First();
    notes->Edit();
    notes->FieldByName("Data").SetAsDateTime(day(2004, 12, 31));
    notes->Post();
    EXPECT_EQ(notes->CursorPosition(), 0);
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "b");
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"b", "c", "a"}));
}

TEST(TableCursor, RecordIdsCountFromZero)
{
    auto notes = notesNamed({"a", "b", "c"});
    EXPECT_EQ(recordIds(*notes), std::vector<int>({0, 1, 2}));
}

// a to e take ids 0 to 4. Freeing b (id 1) and then d (id 3) makes f take 3, the last freed. g
// then takes 1, and h gets the next unused id, 5.
TEST(TableCursor, FreedIdsAreReusedLastFreedFirst)
{
    auto notes = notesNamed({"a", "b", "c", "d", "e"});
    ASSERT_TRUE(notes->Locate("Commento", TVariant("b")));
    notes->Delete();
    ASSERT_TRUE(notes->Locate("Commento", TVariant("d")));
    notes->Delete();

    addNote(*notes, day(2004, 12, 25), "f");
    addNote(*notes, day(2004, 12, 25), "g");
    addNote(*notes, day(2004, 12, 25), "h");
    EXPECT_EQ(idOf(*notes, "f"), 3);
    EXPECT_EQ(idOf(*notes, "g"), 1);
    EXPECT_EQ(idOf(*notes, "h"), 5);
}

// Id 0 was freed before EmptyTable, yet x and y start again at 0 and 1. Emptying resets both the
// freed ids and the counter.
TEST(TableCursor, EmptyTableStartsIdsAgainFromZero)
{
    auto notes = notesNamed({"a", "b", "c"});
    notes->First();
    notes->Delete();
    notes->EmptyTable();
    EXPECT_EQ(notes->RecordCount(), 0);
    addNote(*notes, day(2004, 12, 25), "x");
    addNote(*notes, day(2004, 12, 25), "y");
    EXPECT_EQ(idOf(*notes, "x"), 0);
    EXPECT_EQ(idOf(*notes, "y"), 1);
}

// Positions count in the sort order: "c", appended first, is at position 2 once sorted by date.
TEST(TableCursor, SetCursorPositionWalksTheCurrentOrder)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 3), "c");
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "b");
    notes->SortOn("Data", {});

    notes->SetCursorPosition(2);
    EXPECT_EQ(notes->CursorPosition(), 2);
    EXPECT_FALSE(notes->Eof());
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "c");
    notes->SetCursorPosition(0);
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "a");
}

// Moving the cursor posts the pending edit and returns the table to browse state.
TEST(TableCursor, SetCursorPositionPostsAPendingEditFirst)
{
    auto notes = notesNamed({"a", "b"});
    notes->First();
    notes->Edit();
    notes->FieldByName("Commento").SetAsString("changed");
    notes->SetCursorPosition(1);
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"changed", "b"}));
}

// With two records, only positions 0 and 1 are valid. A refused position throws and leaves the
// cursor where it was, and on an empty table even 0 is refused.
TEST(TableCursor, SetCursorPositionRefusesAPlaceWithoutARecord)
{
    auto notes = notesNamed({"a", "b"});
    notes->SetCursorPosition(1);
    for (int position : {-1, 2}) {
        EXPECT_THROW(notes->SetCursorPosition(position), EMemTableError) << position;
        EXPECT_EQ(notes->CursorPosition(), 1) << position;
    }
    notes->EmptyTable();
    EXPECT_THROW(notes->SetCursorPosition(0), EMemTableError);
}

// The first argument picks the record and the second the field index. A null value gives "", and a
// date reads as it would through AsString. The cursor and the current record stay as they were.
TEST(TableCursor, ValueTextReadsAnyRecordAsAsStringWithoutMovingTheCursor)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "Natale");
    notes->Append();
    notes->FieldByName("Priorita").SetAsInteger(3);
    notes->Post();
    notes->First();

    const int data = notes->FieldByName("Data").Index();
    const int commento = notes->FieldByName("Commento").Index();
    const int priorita = notes->FieldByName("Priorita").Index();
    EXPECT_EQ(notes->valueText(0, data), "25/12/2004");
    EXPECT_EQ(notes->valueText(0, commento), "Natale");
    EXPECT_EQ(notes->valueText(0, priorita), "");
    EXPECT_EQ(notes->valueText(1, data), "");
    EXPECT_EQ(notes->valueText(1, priorita), "3");
    EXPECT_EQ(notes->CursorPosition(), 0);
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "Natale");
}

} // namespace
