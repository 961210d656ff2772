/*
 * Checks that tarvo-table writes files matching those the organiser's own format produces. Resave
 * must reproduce the saved table byte for byte across several schemas, sort orders and an empty
 * table, and also when input and output are one file. The csv command must produce the exact
 * export text. Each test saves a fixture table with saveTable, runs the tool in a child process
 * and compares whole files. hexDump turns bytes into text, so a mismatch shows where the files
 * differ.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ToolFixtures.h"

#include <gtest/gtest.h>

namespace {

struct ResaveCase
{
    const char* name;
    // Builds a fresh table on each run, so the sort below never changes another case's table.
    std::unique_ptr<TMemTable> (*make)();
    const char* sortBeforeSaving; // the order the file is written in; null for row order
};

void PrintTo(const ResaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// Removes the records but keeps fields and indexes, so the written file still has its header and
// holds no records.
std::unique_ptr<TMemTable> emptyAgenda()
{
    auto t = agendaTable();
    t->EmptyTable();
    return t;
}

class ResaveTest : public TempFolderTest, public ::testing::WithParamInterface<ResaveCase>
{
};

TEST_P(ResaveTest, WritesTheSameBytes)
{
    const ResaveCase& c = GetParam();
    const auto table = c.make();
    // Sorting with the table's current options before the save writes the records in that order,
    // and resave must keep that order rather than fall back to row order.
    if (c.sortBeforeSaving)
        table->SortOn(QString::fromUtf8(c.sortBeforeSaving), table->SortOptions());
    const QString in = filePath(QStringLiteral("in.dat"));
    const QString out = filePath(QStringLiteral("out.dat"));
    saveTable(*table, in);

    const ToolResult r = runTarvoTable({QStringLiteral("resave"), in, out});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Concatenating the two streams checks that both are empty in one comparison; a successful run
    // prints nothing.
    EXPECT_EQ(r.out + r.err, QByteArray());
    const QByteArray original = readFileBytes(in);
    // Guards against a vacuous pass in which both files are empty.
    ASSERT_FALSE(original.isEmpty());
    EXPECT_EQ(hexDump(readFileBytes(out)), hexDump(original));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ResaveTest,
    ::testing::Values(ResaveCase{"Agenda", agendaTable, nullptr},
                      ResaveCase{"AgendaSortedOnDayAndTime", agendaTable, "Giorno;Ora"},
                      ResaveCase{"ContactsWithIndex", contactsTable, "Denominazione;Cognome;Nome"},
                      ResaveCase{"OtherTypes", otherTypesTable, nullptr},
                      ResaveCase{"EmptyAgenda", emptyAgenda, nullptr}),
    [](const ::testing::TestParamInfo<ResaveCase>& info) { return info.param.name; });

class ResaveOntoItselfTest : public TempFolderTest
{
};

TEST_F(ResaveOntoItselfTest, KeepsTheFile)
{
    const auto table = contactsTable();
    const QString path = filePath(QStringLiteral("Predefinita.rbr"));
    saveTable(*table, path);
    const QByteArray before = readFileBytes(path);

    // With the same path for input and output, the tool must finish loading before it overwrites,
    // and the rewritten file must equal the original.
    const ToolResult r = runTarvoTable({QStringLiteral("resave"), path, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(hexDump(readFileBytes(path)), hexDump(before));
}

class CsvTest : public TempFolderTest
{
};

TEST_F(CsvTest, IsTheOrganisersExport)
{
    const auto table = agendaTable();
    const QString in = filePath(QStringLiteral("Agenda.dat"));
    const QString out = filePath(QStringLiteral("Agenda.csv"));
    saveTable(*table, in);

    const ToolResult r = runTarvoTable({QStringLiteral("csv"), in, out});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out + r.err, QByteArray());
    // Windows-1252 bytes, file order, every value quoted, nulls empty, "%" codes for line breaks.
    const QByteArray expected =
        "\"Giorno\",\"Ora\",\"Commento\",\"Descrizione\",\"Importanza\",\"Preavviso\","
        "\"InviaMail\",\"Mail\",\r\n"
        "\"26/12/2004\",\"17:45:30\",\"Saldi in centro\","
        "\"Sconto del 50%% sul \"\"cappotto\"\"%c%nseconda riga\tfine \\ ok\",\"0\",,\"False\",,"
        "\r\n"
        "\"25/12/2004\",\"9:30:00\",\"Natale\",\"Pranzo dalla nonna: \xe8 tradizione, costa 20 "
        "\x80\",\"2\",\"00.15\",\"True\",\"mario.rossi@example.it\",\r\n"
        "\"25/12/2004\",\"8:05:00\",\"\",\"a\x01z\",\"1\",\"\",\"False\",\"\",\r\n"
        ",,\"Senza data\",,,,,,\r\n";
    // Day 26 comes before day 25 because rows keep file order. A percent sign is doubled, inner
    // quotes are doubled, è and € are single bytes, and tab and backslash pass through unchanged.
    // An empty text is quoted as "" while a null has nothing between commas, and every line,
    // header included, ends with a comma before CR LF.
    EXPECT_EQ(readFileBytes(out), expected);
}

TEST_F(CsvTest, OfAnEmptyTableIsTheHeaderAlone)
{
    const auto table = contactsTable();
    // The table is emptied rather than built empty, so its schema and index are still written; the
    // export is then the header line alone.
    table->EmptyTable();
    const QString in = filePath(QStringLiteral("Vuota.rbr"));
    const QString out = filePath(QStringLiteral("Vuota.csv"));
    saveTable(*table, in);

    const ToolResult r = runTarvoTable({QStringLiteral("csv"), in, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readFileBytes(out),
              QByteArray("\"Denominazione\",\"Cognome\",\"Nome\",\"CodiceFiscale\",\"PartitaIVA\","
                         "\"Indirizzo\",\"Citta\",\"Provincia\",\"CAP\",\"Nazione\",\"Cellulare1\","
                         "\"Cellulare2\",\"TelefonoCasa\",\"TelefonoUfficio\",\"Fax\",\"Mail1\","
                         "\"Mail2\",\"Grado\",\"Note\",\r\n"));
}

} // namespace
