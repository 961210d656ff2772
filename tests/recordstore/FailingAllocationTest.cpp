// Operations that fail half-way for want of memory: the record store gives back what it took
// and stays usable. The sanitized build's leak checker (run at the end of the process) tells
// whether anything was left behind.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// While armed, every allocation through operator new of at least this many bytes fails.
bool g_armed = false;
std::size_t g_limit = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (g_armed && size >= g_limit)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

class FailingAllocation : public ::testing::Test
{
protected:
    void TearDown() override { g_armed = false; }
    static void armAbove(std::size_t bytes)
    {
        g_limit = bytes;
        g_armed = true;
    }
};

// Comparing long texts widens the collation's buffers: that allocation fails here, after the
// search key has been packed.
TEST_F(FailingAllocation, LocateGivesBackItsKeyWhenAComparisonFails)
{
    auto agenda = makeAgendaTable();
    const QString lunga(1000, u'a');
    for (const char* commento : {"primo", "secondo"}) {
        agenda->Append();
        agenda->FieldByName("Commento").SetAsString(commento);
        agenda->FieldByName("Descrizione").SetAsString(lunga);
        agenda->Post();
    }

    armAbove(1500);
    EXPECT_THROW(agenda->Locate("Descrizione", TVariant(QString(1000, u'b'))), std::bad_alloc);
    g_armed = false;

    EXPECT_TRUE(agenda->Locate("Commento", TVariant("secondo")));
    EXPECT_EQ(agenda->FieldByName("Commento").AsString(), "secondo");
    EXPECT_EQ(agenda->RecordCount(), 2);
}

// A record refused by the unique index on posting is given back too.
TEST_F(FailingAllocation, PostGivesBackARefusedRecord)
{
    auto contacts = makeContactsTable();
    addContact(*contacts, "Rossi");
    contacts->Append();
    contacts->FieldByName("Denominazione").SetAsString("Rossi");
    EXPECT_ANY_THROW(contacts->Post());
    contacts->Cancel();
    EXPECT_EQ(contacts->RecordCount(), 1);
}

} // namespace
