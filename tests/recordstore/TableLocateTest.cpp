// Locate: key conversion, options, the first match in the current order, and its errors.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Throws.h"

#include <gtest/gtest.h>

namespace {

// Packs the two key values for "Giorno;Ora" into one variant array, one element per field, in
// field order.
TVariant dayAndTime(TDateTime d, TDateTime t)
{
    return TVariant::array({TVariant::fromDateTime(d), TVariant::fromDateTime(t)});
}

// Locate returns false on an empty table, for a single-field key and for a two-field key alike.
TEST(TableLocate, EmptyTableFindsNothing)
{
    auto agenda = makeAgendaTable();
    EXPECT_FALSE(agenda->Locate("Commento", TVariant("Natale")));
    EXPECT_FALSE(agenda->Locate("Giorno;Ora", dayAndTime(day(2004, 12, 25), hm(9, 30))));
}

class DayAndTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Four records: the 25th at 9:30 and at midnight, the 26th at 9:30, and the 27th with Ora
        // left null. They are sorted on Giorno;Ora, so the searches run over that order.
        agenda = makeAgendaTable();
        addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "nove e mezza");
        addAppointment(*agenda, day(2004, 12, 25), hm(0, 0), "mezzanotte");
        addAppointment(*agenda, day(2004, 12, 26), hm(9, 30), "santo stefano");
        agenda->Append();
        agenda->FieldByName("Giorno").SetAsDateTime(day(2004, 12, 27));
        agenda->FieldByName("Commento").SetAsString("senza ora");
        agenda->Post();
        agenda->SortOn("Giorno;Ora", {});
    }

    // The comment of the record found, or "-" when none is.
    QString found(const TVariant& key)
    {
        if (!agenda->Locate("Giorno;Ora", key))
            return "-";
        // Locate has moved the cursor to the match, so this reads the comment of the record found.
        return agenda->FieldByName("Commento").AsString();
    }

    std::unique_ptr<TMemTable> agenda;
};

TEST_F(DayAndTime, MatchesExactlyThatDayAndMillisecond)
{
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 25), hm(9, 30))), "nove e mezza");
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 26), hm(9, 30))), "santo stefano");
    // One millisecond after 9:30 matches nothing: times are compared to the millisecond.
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 25), hm(9, 30) + 1.0 / datetime::MSecsPerDay)), "-");
    // An assigned midnight time is a value, so a midnight key finds it.
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 25), hm(0, 0))), "mezzanotte");
}

// Both key values carry day and time. Giorno compares only the day and Ora only the time, so the
// same value works for both fields.
TEST_F(DayAndTime, DateTimeKeysKeepTheirDateOrTimePart)
{
    const TDateTime when = day(2004, 12, 26) + hm(9, 30);
    EXPECT_EQ(found(dayAndTime(when, when)), "santo stefano");
}

TEST_F(DayAndTime, NullTimeMatchesOnlyANullKey)
{
    // The null Ora on the 27th matches neither 9:30 nor midnight. Both TVariant::null() and a
    // default TVariant match the null.
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 27), hm(9, 30))), "-");
    EXPECT_EQ(found(dayAndTime(day(2004, 12, 27), hm(0, 0))), "-");
    EXPECT_EQ(found(TVariant::array({TVariant::fromDateTime(day(2004, 12, 27)), TVariant::null()})),
              "senza ora");
    EXPECT_EQ(found(TVariant::array({TVariant::fromDateTime(day(2004, 12, 27)), TVariant()})),
              "senza ora");
}

TEST_F(DayAndTime, NotFoundLeavesTheCursorWhereItWas)
{
    // First then Next puts the cursor at position 1, which the failed search must not change.
    agenda->First();
    agenda->Next();
    const int position = agenda->CursorPosition();
    EXPECT_EQ(found(dayAndTime(day(2005, 1, 1), hm(9, 30))), "-");
    EXPECT_EQ(agenda->CursorPosition(), position);
}

class MidnightAfterReload : public TempFolderTest
{
};

// After a save and a load, the midnight time no longer matches hm(0, 0) but does match a null key,
// so a midnight time comes back from the file as null.
TEST_F(MidnightAfterReload, NoLongerMatchesMidnight)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(0, 0), "mezzanotte");
    auto format = makeSaveFormat();
    agenda->SaveToFileViaFormat(filePath("Agenda.dat"), format.get());
    agenda->LoadFromFileViaFormat(filePath("Agenda.dat"), format.get());
    EXPECT_FALSE(agenda->Locate("Giorno;Ora", dayAndTime(day(2004, 12, 25), hm(0, 0))));
    EXPECT_TRUE(agenda->Locate(
        "Giorno;Ora",
        TVariant::array({TVariant::fromDateTime(day(2004, 12, 25)), TVariant::null()})));
}

TEST(TableLocate, TextAndIntegerKeys)
{
    // Three records: "Natale"; an empty Commento with Importanza 2 and Preavviso "00.15"; and a
    // record with only Importanza -1, whose Commento stays null.
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "Natale");
    agenda->Append();
    agenda->FieldByName("Commento").SetAsString("");
    agenda->FieldByName("Importanza").SetAsInteger(2);
    agenda->FieldByName("Preavviso").SetAsString("00.15");
    agenda->Post();
    agenda->Append();
    agenda->FieldByName("Importanza").SetAsInteger(-1);
    agenda->Post();

    EXPECT_TRUE(agenda->Locate("Importanza", TVariant(2)));
    EXPECT_EQ(agenda->FieldByName("Preavviso").AsString(), "00.15");
    EXPECT_TRUE(agenda->Locate("Importanza", TVariant(-1)));
    EXPECT_TRUE(agenda->FieldByName("Commento").IsNull());

    // An empty text is a value: it finds the empty comment, not the null one.
    ASSERT_TRUE(agenda->Locate("Commento", TVariant("")));
    EXPECT_EQ(agenda->FieldByName("Importanza").AsInteger(), 2);

    // Text comparison is case-sensitive unless loCaseInsensitive is given. "Nat" matches only with
    // loPartialKey, as a prefix.
    EXPECT_FALSE(agenda->Locate("Commento", TVariant("natale")));
    EXPECT_TRUE(agenda->Locate("Commento", TVariant("natale"), {loCaseInsensitive}));
    EXPECT_TRUE(agenda->Locate("Commento", TVariant("Nat"), {loPartialKey}));
    EXPECT_FALSE(agenda->Locate("Commento", TVariant("Nat")));
}

// A 6-byte key against Preavviso's 5 bytes is not cut down before comparing. It fails as an exact
// key, and as a partial key too, since it cannot be a prefix of a 5-byte value.
TEST(TableLocate, TextLongerThanTheFieldNeverMatches)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Preavviso").SetAsString("00.15");
    agenda->Post();
    EXPECT_FALSE(agenda->Locate("Preavviso", TVariant("00.15x")));
    EXPECT_FALSE(agenda->Locate("Preavviso", TVariant("00.15x"), {loPartialKey}));
    EXPECT_TRUE(agenda->Locate("Preavviso", TVariant("00.15")));
}

// A proper prefix settles the comparison: the fields after it are not looked at.
TEST(TableLocate, PartialMatchStopsAtThePrefixField)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Bianchi", "Anna");
    addContact(*contacts, "Rossi", "Mario");
    auto nameAndSurname = [](const char* name, const char* surname) {
        return TVariant::array({TVariant(name), TVariant(surname)});
    };
    // "Ro" is a proper prefix of "Rossi", so "Verdi" is never compared. "Rossi" is the whole name,
    // so the comparison reaches Cognome, where "Verdi" differs from "Mario" and "Ma" is a prefix
    // of it only with loPartialKey.
    EXPECT_TRUE(
        contacts->Locate("Denominazione;Cognome", nameAndSurname("Ro", "Verdi"), {loPartialKey}));
    EXPECT_EQ(contacts->FieldByName("Denominazione").AsString(), "Rossi");
    EXPECT_FALSE(contacts->Locate("Denominazione;Cognome", nameAndSurname("Rossi", "Verdi"),
                                  {loPartialKey}));
    EXPECT_TRUE(
        contacts->Locate("Denominazione;Cognome", nameAndSurname("Rossi", "Ma"), {loPartialKey}));
    EXPECT_FALSE(contacts->Locate("Denominazione;Cognome", nameAndSurname("Rossi", "Ma")));
}

// Whatever options the table's sort uses, Locate compares case-sensitively unless the call passes
// loCaseInsensitive.
TEST(TableLocate, IgnoresTheSortOptionsOfTheTable)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Rossi");
    contacts->SortOn("Denominazione;Cognome;Nome", contacts->SortOptions());
    EXPECT_FALSE(contacts->Locate("Denominazione", TVariant("ROSSI")));
    EXPECT_TRUE(contacts->Locate("Denominazione", TVariant("ROSSI"), {loCaseInsensitive}));
}

// The appended record is still being edited when Locate runs. Locate posts it first, so it is
// found, the state returns to dsBrowse and the count includes it.
TEST(TableLocate, PostsAPendingRecordFirst)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "vecchia");
    notes->Append();
    notes->FieldByName("Commento").SetAsString("nuova");
    EXPECT_TRUE(notes->Locate("Commento", TVariant("nuova")));
    EXPECT_EQ(notes->State(), dsBrowse);
    EXPECT_EQ(notes->RecordCount(), 2);
}

// All three notes share the comment. In row order the first added (3 Dec) is found. After sorting
// on Data the earliest date is found, at position 0.
TEST(TableLocate, FirstOfEqualKeysInTheCurrentOrder)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 3), "doppia");
    addNote(*notes, day(2004, 12, 1), "doppia");
    addNote(*notes, day(2004, 12, 2), "doppia");

    ASSERT_TRUE(notes->Locate("Commento", TVariant("doppia")));
    EXPECT_EQ(notes->FieldByName("Data").AsDateTime(), day(2004, 12, 3));
    notes->SortOn("Data", {});
    ASSERT_TRUE(notes->Locate("Commento", TVariant("doppia")));
    EXPECT_EQ(notes->FieldByName("Data").AsDateTime(), day(2004, 12, 1));
    EXPECT_EQ(notes->CursorPosition(), 0);
}

struct LocateError
{
    const char* label;
    const char* fields;
    TVariant values;
    const char* message;
};

class LocateFails : public ::testing::TestWithParam<LocateError>
{
};

// Each case throws EMemTableError with its text, and the cursor stays at position 1 in dsBrowse.
TEST_P(LocateFails, WithItsTextAndLeavesTheCursor)
{
    const LocateError& c = GetParam();
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "Natale");
    addAppointment(*agenda, day(2004, 12, 26), hm(9, 30), "Santo Stefano");
    agenda->First();
    agenda->Next();
    EXPECT_TRUE(failsWith<EMemTableError>([&] { agenda->Locate(c.fields, c.values); },
                                          QString::fromUtf8(c.message)));
    EXPECT_EQ(agenda->CursorPosition(), 1);
    EXPECT_EQ(agenda->State(), dsBrowse);
}

// One value for two fields is reported as more fields than values. The array built with the extra
// argument 2 is rejected for its dimension count before any comparison.
INSTANTIATE_TEST_SUITE_P(
    TableLocate, LocateFails,
    ::testing::Values(LocateError{"UnknownField", "Pippo", TVariant("x"),
                                  "TabellaAgenda: Field 'Pippo' not found"},
                      LocateError{"UnknownSecondField", "Commento;Pippo",
                                  TVariant::array({TVariant("Natale"), TVariant("x")}),
                                  "TabellaAgenda: Field 'Pippo' not found"},
                      LocateError{"MoreFieldsThanValues", "Giorno;Ora",
                                  TVariant::fromDateTime(38346.0), "More fields than values"},
                      LocateError{"ArrayOfTwoDimensions", "Giorno;Ora",
                                  TVariant::array({TVariant::fromDateTime(38346.0),
                                                   TVariant::fromDateTime(0.5)},
                                                  2),
                                  "Values variant array has invalid dimension count"}),
    [](const auto& info) { return std::string(info.param.label); });

// A SortOn naming an unknown field throws and loses no record, even with an earlier sort in place.
TEST(TableLocate, SortOnAnUnknownFieldFails)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "Natale");
    agenda->SortOn("Giorno", {});
    EXPECT_TRUE(failsWith<EMemTableError>([&] { agenda->SortOn("Giorno;Pippo", {}); },
                                          "TabellaAgenda: Field 'Pippo' not found"));
    EXPECT_EQ(agenda->RecordCount(), 1);
}

TEST(TableLocate, BlobFieldsCannotBeSearchedOrSorted)
{
    // Built directly: field definitions must be added before Open, and the ftMemo field is left
    // null.
    TMemTable table("TabellaTesti");
    table.AddFieldDef("Titolo", ftString, 32);
    table.AddFieldDef("Testo", ftMemo);
    table.Open();
    table.Append();
    table.FieldByName("Titolo").SetAsString("uno");
    table.Post();
    // A memo field cannot be a key: both Locate on it and a SortOn that includes it throw the same
    // error.
    EXPECT_TRUE(failsWith<EMemTableError>([&] { table.Locate("Testo", TVariant("x")); },
                                          "Can't index on field Testo"));
    EXPECT_TRUE(failsWith<EMemTableError>([&] { table.SortOn("Titolo;Testo", {}); },
                                          "Can't index on field Testo"));
}

// Position of the first record, in the current order, that passes the test; -1 when none.
template <typename Pred> int firstPositionWhere(TMemTable& table, Pred pred)
{
    // Walks with the table's own cursor, leaving it on the match or at Eof. Callers therefore
    // reposition the cursor before calling Locate.
    int position = 0;
    for (table.First(); !table.Eof(); table.Next(), ++position)
        if (pred(table))
            return position;
    return -1;
}

// Over more than 20 records sorted on exactly the searched fields the search may bisect the
// order; otherwise it scans. Either way it must stop on the first match of the current order.
class FirstMatchOfManyRecords : public ::testing::TestWithParam<const char*>
{
};

// The generator wraps modulo 2^32 because it is unsigned. (seed >> 16) % 10 gives 0..9, so notes
// fall on even offsets 0..18 from 1 Dec, with comments i % 7. The sought offsets -1..20 include
// days before, between and after the stored ones.
TEST_P(FirstMatchOfManyRecords, SameAsAWalk)
{
    auto notes = makeNotesTable();
    unsigned seed = 4242;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        addNote(*notes, day(2004, 12, 1) + 2 * ((seed >> 16) % 10), QString::number(i % 7));
    }
    notes->SortOn(GetParam(), {});

    auto checkEveryDay = [&] {
        for (int offset = -1; offset <= 20; ++offset) {
            const TDateTime sought = day(2004, 12, 1) + offset;
            SCOPED_TRACE(offset);
            const int expected = firstPositionWhere(
                *notes, [&](TMemTable& t) { return t.FieldByName("Data").AsDateTime() == sought; });
            // Starting each search at position 1 shows that a miss leaves the cursor there rather
            // than at 0.
            notes->First();
            notes->Next();
            const bool found = notes->Locate("Data", TVariant::fromDateTime(sought));
            EXPECT_EQ(found, expected >= 0);
            EXPECT_EQ(notes->CursorPosition(), found ? expected : 1);
        }
    };
    checkEveryDay();
    // Posted records join the order without a full sort.
    for (int i = 0; i < 10; ++i)
        addNote(*notes, day(2004, 12, 1) + 2 * i, "nuova");
    checkEveryDay();
}

// gtest names allow only letters, digits and underscores, so the semicolons are removed and the
// empty field list is named RowOrder.
INSTANTIATE_TEST_SUITE_P(TableLocate, FirstMatchOfManyRecords,
                         ::testing::Values("Data", "Data;Commento", "Commento;Data", ""),
                         [](const auto& info) {
                             QString name = QString::fromUtf8(info.param).remove(';');
                             return name.isEmpty() ? std::string("RowOrder") : name.toStdString();
                         });

// The address book's letter tabs: a case-insensitive prefix search on the name.
struct LetterTab
{
    const char* label;
    const char* sortFields;
    // Options of the sort applied before the searches. The search options are always
    // case-insensitive plus partial key.
    TMemTableCompareOptions sortOptions;
};

class ContactsLetterTab : public ::testing::TestWithParam<LetterTab>
{
};

TEST_P(ContactsLetterTab, FindsTheFirstNameWithThatPrefix)
{
    // 28 names mixing capitals and lower case, more than 20, which the assertion below checks. The
    // expected position comes from a case-insensitive prefix walk over the current order.
    auto contacts = makeContactsTable();
    const char* names[] = {"Zanetti",  "marco",    "Bianchi",  "Mario",    "Ferri",  "mirtillo",
                           "Conti",    "MORETTI",  "Alberti",  "Mela",     "Neri",   "Martini",
                           "Galli",    "Lombardi", "monti",    "Esposito", "Ricci",  "Gallo",
                           "Romano",   "Colombo",  "Bruno",    "Greco",    "Marino", "Costa",
                           "Giordano", "Rizzo",    "Lombardo", "Moretto"};
    for (const char* n : names)
        addContact(*contacts, n, "Cognome", "Nome");
    contacts->SortOn(GetParam().sortFields, GetParam().sortOptions);
    ASSERT_GT(contacts->RecordCount(), 20);

    // "q" has no match, so the cursor must stay at 0, where First left it.
    for (const char* prefix : {"m", "M", "ma", "mo", "g", "z", "Lomb", "q"}) {
        SCOPED_TRACE(prefix);
        const int expected = firstPositionWhere(*contacts, [&](TMemTable& t) {
            return t.FieldByName("Denominazione")
                .AsString()
                .startsWith(QString::fromUtf8(prefix), Qt::CaseInsensitive);
        });
        contacts->First();
        const bool found =
            contacts->Locate("Denominazione", TVariant(prefix), {loCaseInsensitive, loPartialKey});
        EXPECT_EQ(found, expected >= 0);
        EXPECT_EQ(contacts->CursorPosition(), found ? expected : 0);
    }

    contacts->First();
    contacts->Next();
    // An empty prefix matches every record, so the search returns position 0 even when started
    // from position 1.
    EXPECT_TRUE(contacts->Locate("Denominazione", TVariant(""), {loCaseInsensitive, loPartialKey}));
    EXPECT_EQ(contacts->CursorPosition(), 0);
}

// The case-sensitive order does not group the names the way a case-insensitive search key does,
// and row order is not sorted at all.
INSTANTIATE_TEST_SUITE_P(
    TableLocate, ContactsLetterTab,
    ::testing::Values(
        LetterTab{"AddressBookOrder", "Denominazione;Cognome;Nome", {mtcoCaseInsensitive}},
        LetterTab{"NameOnly", "Denominazione", {mtcoCaseInsensitive}},
        LetterTab{"NameOnlyCaseSensitive", "Denominazione", {}}, LetterTab{"RowOrder", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
