// SortOn, keeping sort indexes up to date, and the order of equal keys.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Midnight sorts before 9:30 on the same day. A sort with fields creates and selects the index
// "__MT__DEFSORT".
TEST(TableSort, WalksInTheOrderOfTheFields)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 26), hm(8, 0), "d");
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "b");
    addAppointment(*agenda, day(2004, 12, 25), hm(16, 0), "c");
    addAppointment(*agenda, day(2004, 12, 25), hm(0, 0), "a");
    agenda->SortOn("Giorno;Ora", agenda->SortOptions());
    EXPECT_EQ(columnText(*agenda, "Commento"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(agenda->CurrentIndexName(), "__MT__DEFSORT");
}

// Blanks around field names and around the semicolons are trimmed before the names are looked up.
TEST(TableSort, BlanksAroundFieldNamesAreIgnored)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(16, 0), "b");
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "a");
    agenda->SortOn(" Giorno ; Ora ", {});
    EXPECT_EQ(columnText(*agenda, "Commento"), QStringList({"a", "b"}));
}

TEST(TableSort, NullsComeFirstThenValuesByType)
{
    auto agenda = makeAgendaTable();
    const struct
    {
        const char* comment;
        // A sentinel meaning "leave Importanza unassigned", so that record stays null.
        int importance; // -1000: null
        bool mail;
    } rows[] = {{"duecento", 200, true},
                {"nullo", -1000, false},
                {"meno", -5, true},
                {"tre", 3, false},
                {"zero", 0, true}};
    for (const auto& r : rows) {
        agenda->Append();
        agenda->FieldByName("Commento").SetAsString(r.comment);
        if (r.importance != -1000)
            agenda->FieldByName("Importanza").SetAsInteger(r.importance);
        agenda->FieldByName("InviaMail").SetAsBoolean(r.mail);
        agenda->Post();
    }
    // Null comes first, then integers ascending, with negatives before zero.
    agenda->SortOn("Importanza", {});
    EXPECT_EQ(columnText(*agenda, "Commento"),
              QStringList({"nullo", "meno", "zero", "tre", "duecento"}));
    // false sorts before true. Within false, null comes before 3; within true, -5, 0, 200.
    agenda->SortOn("InviaMail;Importanza", {});
    EXPECT_EQ(columnText(*agenda, "Commento"),
              QStringList({"nullo", "tre", "meno", "zero", "duecento"}));
}

// A null time and an assigned midnight are distinct keys, and the null sorts first.
TEST(TableSort, NullTimeComesBeforeMidnight)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(0, 0), "mezzanotte");
    agenda->Append();
    agenda->FieldByName("Giorno").SetAsDateTime(day(2004, 12, 25));
    agenda->FieldByName("Commento").SetAsString("senza ora");
    agenda->Post();
    agenda->SortOn("Giorno;Ora", {});
    EXPECT_EQ(columnText(*agenda, "Commento"), QStringList({"senza ora", "mezzanotte"}));
}

// Contacts sorted as the address book does, and with a case-sensitive comparison. Texts are
// compared by collation, not by bytes: lower case does not follow all capitals and accented
// letters stand beside their plain ones.
struct CollationCase
{
    const char* label;
    // Options given to SortOn on Denominazione;Cognome;Nome.
    TMemTableCompareOptions options;
    QStringList expected; // Denominazione/Cognome
};

class ContactsSort : public ::testing::TestWithParam<CollationCase>
{
};

TEST_P(ContactsSort, FollowsTheCollation)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Conti", "A");
    addContact(*contacts, "zebra", "A");
    addContact(*contacts, "Rossi", "A");
    addContact(*contacts, QString::fromUtf8("èlite"), "A");
    addContact(*contacts, "bianchi", "A");
    addContact(*contacts, "rossi", "B");
    addContact(*contacts, "elica", "A");
    // Only "rossi" has Cognome "B". With case ignored, "Rossi" and "rossi" tie and Cognome puts A
    // first. With case kept, lower-case "rossi" comes first.
    contacts->SortOn("Denominazione;Cognome;Nome", GetParam().options);

    QStringList got;
    for (contacts->First(); !contacts->Eof(); contacts->Next())
        got << contacts->FieldByName("Denominazione").AsString() + "/" +
                   contacts->FieldByName("Cognome").AsString();
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TableSort, ContactsSort,
                         ::testing::Values(CollationCase{"CaseInsensitive",
                                                         {mtcoCaseInsensitive},
                                                         {"bianchi/A", "Conti/A", "elica/A",
                                                          QString::fromUtf8("èlite/A"), "Rossi/A",
                                                          "rossi/B", "zebra/A"}},
                                           CollationCase{"CaseSensitive",
                                                         {},
                                                         {"bianchi/A", "Conti/A", "elica/A",
                                                          QString::fromUtf8("èlite/A"), "rossi/B",
                                                          "Rossi/A", "zebra/A"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// "a" is current at row position 1. After the sort the cursor is still on "a", now at position 0.
// The same holds for "c" under a descending sort.
TEST(TableSort, CurrentRecordStaysCurrent)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 3), "c");
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "b");
    notes->First();
    notes->Next();
    ASSERT_EQ(notes->FieldByName("Commento").AsString(), "a");
    notes->SortOn("Data", {});
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "a");
    EXPECT_EQ(notes->CursorPosition(), 0);

    notes->Next();
    notes->Next();
    ASSERT_EQ(notes->FieldByName("Commento").AsString(), "c");
    notes->SortOn("Commento", {mtcoDescending});
    EXPECT_EQ(notes->FieldByName("Commento").AsString(), "c");
    EXPECT_EQ(notes->CursorPosition(), 0);
}

// A field list of only blanks drops "__MT__DEFSORT" and returns to "__MT__ROWORDER", showing the
// insertion order c, a.
TEST(TableSort, EmptyFieldListGoesBackToRowOrder)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 3), "c");
    addNote(*notes, day(2004, 12, 1), "a");
    notes->SortOn("Data", {});
    notes->SortOn("  ", {});
    EXPECT_EQ(notes->CurrentIndexName(), "__MT__ROWORDER");
    EXPECT_FALSE(notes->HasIndex("__MT__DEFSORT"));
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"c", "a"}));
}

// Posted after the sort, "nuovo" goes before the notes with an equal key, and "ultimo" goes to the
// end by its date. A new SortOn places "nuovo" after b1 and b2.
TEST(TableSort, NewRecordGoesBeforeEqualKeysUntilTheNextSort)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "b1");
    addNote(*notes, day(2004, 12, 2), "b2");
    addNote(*notes, day(2004, 12, 3), "c");
    notes->SortOn("Data", {});
    addNote(*notes, day(2004, 12, 2), "nuovo");
    addNote(*notes, day(2004, 12, 9), "ultimo");
    EXPECT_EQ(columnText(*notes, "Commento"),
              QStringList({"a", "nuovo", "b1", "b2", "c", "ultimo"}));
    notes->SortOn("Data", {});
    EXPECT_EQ(columnText(*notes, "Commento"),
              QStringList({"a", "b1", "b2", "nuovo", "c", "ultimo"}));
}

// Changing only Descrizione leaves "c" where it was. Moving "e" to 2 Dec places it before "c" and
// "d", which have the same key.
TEST(TableSort, EditedRecordMovesOnlyWhenItsKeyChanged)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "c");
    addNote(*notes, day(2004, 12, 2), "d");
    addNote(*notes, day(2004, 12, 3), "e");
    notes->SortOn("Data", {});

    ASSERT_TRUE(notes->Locate("Commento", TVariant("c")));
    notes->Edit();
    notes->FieldByName("Descrizione").SetAsString("solo la descrizione");
    notes->Post();
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"a", "c", "d", "e"}));

    ASSERT_TRUE(notes->Locate("Commento", TVariant("e")));
    notes->Edit();
    notes->FieldByName("Data").SetAsDateTime(day(2004, 12, 2));
    notes->Post();
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"a", "e", "c", "d"}));
}

// EmptyTable leaves the table open with its sort index, so later inserts come out in Data order
// without another SortOn.
TEST(TableSort, EmptiedSortedTableKeepsItsOrder)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 5), "vecchia");
    notes->SortOn("Data", {});
    notes->EmptyTable();
    EXPECT_TRUE(notes->Active());
    EXPECT_EQ(notes->RecordCount(), 0);
    addNote(*notes, day(2004, 12, 3), "c");
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 2), "b");
    EXPECT_EQ(notes->CurrentIndexName(), "__MT__DEFSORT");
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"a", "b", "c"}));
}

TEST(TableSort, LargeTableComesOutOrdered)
{
    auto notes = makeNotesTable();
    unsigned seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        // 500 notes over 40 days. Comments are the index padded to four digits, so text order
        // equals numeric order and every comment is distinct.
        addNote(*notes, day(2004, 1, 1) + (seed >> 16) % 40,
                QString::number(i).rightJustified(4, '0'));
    }
    notes->SortOn("Data;Commento", {});
    ASSERT_EQ(notes->RecordCount(), 500);
    QSet<QString> seen;
    TDateTime lastDay = -1;
    QString lastComment;
    for (notes->First(); !notes->Eof(); notes->Next()) {
        const TDateTime d = notes->FieldByName("Data").AsDateTime();
        const QString c = notes->FieldByName("Commento").AsString();
        // Strict ordering on Data then Commento, plus 500 distinct comments seen, checks that no
        // record is lost or repeated.
        ASSERT_TRUE(d > lastDay || (d == lastDay && c > lastComment)) << c.toStdString();
        lastDay = d;
        lastComment = c;
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 500);
}

class TableSortAfterLoad : public TempFolderTest
{
protected:
    // Saves the table in its current order and loads the file into a fresh notes table.
    std::unique_ptr<TMemTable> reload(TMemTable& table)
    {
        // The same path is written and then read, so the loaded table holds only what the file
        // kept.
        auto format = makeSaveFormat();
        const QString path = filePath("Categoria.ctg");
        table.SaveToFileViaFormat(path, format.get());
        auto loaded = makeNotesTable();
        loaded->LoadFromFileViaFormat(path, format.get());
        return loaded;
    }
};

// After loading, record ids are 0..4 in file order, and the three notes on 1 Dec keep that order
// (c, a, b) under the sort.
TEST_F(TableSortAfterLoad, EqualKeysKeepFileOrderThenChangedRecordsFollow)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 2), "x");
    addNote(*notes, day(2004, 12, 1), "c");
    addNote(*notes, day(2004, 12, 1), "a");
    addNote(*notes, day(2004, 12, 1), "b");
    addNote(*notes, day(2004, 12, 3), "y");

    auto loaded = reload(*notes);
    EXPECT_EQ(recordIds(*loaded), std::vector<int>({0, 1, 2, 3, 4}));
    loaded->SortOn("Data", {});
    EXPECT_EQ(columnText(*loaded, "Commento"), QStringList({"c", "a", "b", "x", "y"}));

    ASSERT_TRUE(loaded->Locate("Commento", TVariant("c")));
    loaded->Edit();
    loaded->FieldByName("Descrizione").SetAsString("cambiata");
    loaded->Post();
    // After the edit of "c" and the new "n", a and b keep the front. c and n share the next two
    // places in either order, which the set comparison allows.
    addNote(*loaded, day(2004, 12, 1), "n");
    loaded->SortOn("Data", {});

    const QStringList order = columnText(*loaded, "Commento");
    ASSERT_EQ(order.size(), 6);
    EXPECT_EQ(order.mid(0, 2), QStringList({"a", "b"}));
    EXPECT_EQ(QSet<QString>(order.begin() + 2, order.begin() + 4), QSet<QString>({"c", "n"}));
    EXPECT_EQ(order.mid(4), QStringList({"x", "y"}));
}

// 300 notes over 5 days, reloaded and sorted on Data. Within each day ids must rise, so equal keys
// keep file order.
TEST_F(TableSortAfterLoad, ManyEqualKeysStayInFileOrder)
{
    auto notes = makeNotesTable();
    unsigned seed = 777;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        addNote(*notes, day(2004, 12, 1) + (seed >> 16) % 5, QString::number(i));
    }
    auto loaded = reload(*notes);
    loaded->SortOn("Data", {});

    TDateTime lastDay = -1;
    int lastId = -1;
    int count = 0;
    for (loaded->First(); !loaded->Eof(); loaded->Next(), ++count) {
        const TDateTime d = loaded->FieldByName("Data").AsDateTime();
        const int id = loaded->CurrentRecordId();
        // Ids follow the file order, and so do the comments of this table.
        EXPECT_EQ(loaded->FieldByName("Commento").AsString(), QString::number(id));
        if (d == lastDay) {
            ASSERT_GT(id, lastId) << "at position " << count;
        } else {
            ASSERT_GT(d, lastDay);
        }
        lastDay = d;
        lastId = id;
    }
    EXPECT_EQ(count, 300);
}

} // namespace
