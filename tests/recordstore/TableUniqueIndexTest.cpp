// The unique index of the contacts table.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Throws.h"

#include <gtest/gtest.h>

namespace {

// The text of the EMemTableError raised when a Post would break a unique index.
const QString Duplicate = QStringLiteral("Duplicate index value. Operation aborted.");

// A refused Post keeps the insert open with the typed values. The key can then be changed and
// posted again, as happens below.
TEST(TableUniqueIndex, SecondContactWithTheSameNameIsRefused)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Rossi", "Mario");

    contacts->Append();
    contacts->FieldByName("Denominazione").SetAsString("Rossi");
    contacts->FieldByName("Cognome").SetAsString("Luigi");
    EXPECT_TRUE(failsWith<EMemTableError>([&] { contacts->Post(); }, Duplicate));

    // Still inserting, with the values entered; nothing stored.
    EXPECT_EQ(contacts->State(), dsInsert);
    EXPECT_EQ(contacts->FieldByName("Cognome").AsString(), "Luigi");
    EXPECT_EQ(contacts->RecordCount(), 1);

    contacts->FieldByName("Denominazione").SetAsString("Rossi Luigi");
    contacts->Post();
    EXPECT_EQ(contacts->RecordCount(), 2);
}

// The contacts table's unique index compares case-sensitively, so all three spellings are stored.
TEST(TableUniqueIndex, NamesDifferingOnlyInCaseAreDistinct)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Rossi");
    EXPECT_NO_THROW(addContact(*contacts, "rossi"));
    EXPECT_NO_THROW(addContact(*contacts, "ROSSI"));
    EXPECT_EQ(contacts->RecordCount(), 3);
}

// Accented and plain letters count as different too.
TEST(TableUniqueIndex, NamesDifferingOnlyInAccentsAreDistinct)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, QString::fromUtf8("Società"));
    EXPECT_NO_THROW(addContact(*contacts, "Societa"));
    EXPECT_EQ(contacts->RecordCount(), 2);
}

// When an edit is posted, the record's own key is not counted as a duplicate. After the refused
// rename, Cancel restores "Conti" and keeps the Citta value posted before it.
TEST(TableUniqueIndex, EditingKeepsOrTakesAName)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Bianchi");
    addContact(*contacts, "Conti");

    // A record keeping its own name is no duplicate of itself.
    ASSERT_TRUE(contacts->Locate("Denominazione", TVariant("Conti")));
    contacts->Edit();
    contacts->FieldByName("Citta").SetAsString("Milano");
    EXPECT_NO_THROW(contacts->Post());

    ASSERT_TRUE(contacts->Locate("Denominazione", TVariant("Conti")));
    contacts->Edit();
    contacts->FieldByName("Denominazione").SetAsString("Bianchi");
    EXPECT_TRUE(failsWith<EMemTableError>([&] { contacts->Post(); }, Duplicate));
    EXPECT_EQ(contacts->State(), dsEdit);
    EXPECT_EQ(contacts->FieldByName("Denominazione").AsString(), "Bianchi");
    contacts->Cancel();
    EXPECT_TRUE(contacts->Locate("Denominazione", TVariant("Conti")));
    EXPECT_EQ(contacts->FieldByName("Citta").AsString(), "Milano");
}

// Both Delete and EmptyTable free the key for reuse.
TEST(TableUniqueIndex, FreedNameCanBeUsedAgain)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Rossi");
    contacts->First();
    contacts->Delete();
    EXPECT_NO_THROW(addContact(*contacts, "Rossi"));
    contacts->EmptyTable();
    EXPECT_NO_THROW(addContact(*contacts, "Rossi"));
}

// The check still holds after SortOn. The failed addContact leaves its insert pending, hence the
// Cancel. The expected order puts "bianchi" before "Conti".
TEST(TableUniqueIndex, HoldsInASortedTable)
{
    auto contacts = makeContactsTable();
    for (const char* n : {"Conti", "bianchi", "Rossi"})
        addContact(*contacts, n);
    contacts->SortOn("Denominazione;Cognome;Nome", contacts->SortOptions());
    EXPECT_TRUE(failsWith<EMemTableError>([&] { addContact(*contacts, "Conti"); }, Duplicate));
    contacts->Cancel();
    EXPECT_EQ(columnText(*contacts, "Denominazione"), QStringList({"bianchi", "Conti", "Rossi"}));
}

// The index definition is added before Open, because opening is what builds the indexes. With
// ixCaseInsensitive, "Lavoro" and "LAVORO" collide.
TEST(TableUniqueIndex, CaseInsensitiveDefinitionRefusesCaseVariants)
{
    TMemTable table("TabellaCategorie");
    table.AddFieldDef("Nome", ftString, 32);
    table.IndexDefs().push_back(
        {"TabellaCategorieIndexNome", "Nome", TIndexOptions{ixUnique, ixCaseInsensitive}});
    table.Open();
    table.Append();
    table.FieldByName("Nome").SetAsString("Lavoro");
    table.Post();
    table.Append();
    table.FieldByName("Nome").SetAsString("LAVORO");
    EXPECT_TRUE(failsWith<EMemTableError>([&] { table.Post(); }, Duplicate));
}

} // namespace
