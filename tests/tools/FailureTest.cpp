/*
 * Checks that tarvo-table fails cleanly. For each damaged input file, the dump, resave and csv
 * commands must exit with 1, print exactly the reader's message on standard error and nothing on
 * standard output, and leave no new or changed output file. A second group runs refused commands
 * against a good file, such as an unknown sort field or an output in a missing folder. A third
 * group runs malformed argument lists, which must end with exit code 2 and the usage text. Each
 * parameter row carries a name that gtest uses both in test names and, through PrintTo, in failure
 * messages.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ToolFixtures.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Content planted in the CSV target before a failing csv run; the run must leave these exact bytes
// in place, so a tool that truncates or rewrites the output before loading would be caught.
const QByteArray OldExport = "\"Giorno\",\r\n\"01/01/2004\",\r\n";

// A correct agenda file in the store's binary format, the base that most damage cases alter by one
// byte or a cut; tableFileBytes always returns an array, so the lambdas below may dereference the
// optional.
std::optional<QByteArray> agendaBytes()
{
    return tableFileBytes(*agendaTable());
}

// Damaged table files, each refused by the reader with its own message. "%1" is the path.
struct DamageCase
{
    const char* name;
    std::optional<QByteArray> (*bytes)(); // nothing: the file does not exist
    const char* message;
};

// gtest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each bytes function runs in SetUp, once per test, so every test gets its own freshly built
// damaged file.
const DamageCase DamageCases[] = {
    {"MissingFile", [] { return std::optional<QByteArray>(); }, "Cannot open file %1"},
    {"EmptyFile", [] { return std::optional<QByteArray>(QByteArray()); }, "Stream read error"},
    {"SignatureWithoutVersion", [] { return std::optional<QByteArray>("TPF0"); },
     "Stream read error"},
    {"WrongSignature",
     [] {
         // The file starts with the four signature bytes seen in the SignatureWithoutVersion row,
         // so index 3 is the signature's last byte.
         auto b = agendaBytes();
         (*b)[3] = '1';
         return b;
     },
     "Invalid stream format"},
    {"VersionWithWrongTag",
     [] {
         // Index 4 is the first byte after the signature; the value written there is one the
         // reader refuses as a property value.
         auto b = agendaBytes();
         (*b)[4] = '\x07';
         return b;
     },
     "Invalid property value"},
    {"UnknownFieldType",
     [] {
         auto b = agendaBytes();
         // Both type texts are six characters long, so the file layout is unchanged and only the
         // type lookup fails, with the message naming the unknown text.
         b->replace("\x06\x06String", "\x06\x06Strong");
         return b;
     },
     "Unknown field type (Strong)"},
    {"CutInTheRecords",
     [] {
         auto b = agendaBytes();
         // Dropping the last 20 bytes makes the reader run out of data partway through the
         // records.
         b->chop(20);
         return b;
     },
     "Stream read error"},
    {"NoFields",
     [] {
         // The explicit length 13 keeps the embedded zero bytes, which the plain C-string
         // constructor would stop at.
         return std::optional<QByteArray>(
             QByteArray("TPF0\x03\xfb\x00\x01\x00\x01\x00\x01\x00", 13));
     },
     "Couldnt determine field count for load."},
    {"DuplicateKeyInUniqueIndex",
     [] {
         // Two contacts of one name, written before the unique index is declared.
         auto t = contactsTable();
         // The index definitions are kept aside, removed while two rows with the same
         // Denominazione go in so that nothing refuses them, and put back before writing, giving a
         // file whose rows break its own unique index.
         const std::vector<TIndexDef> unique = t->IndexDefs();
         t->Close();
         t->IndexDefs().clear();
         t->Open();
         for (int i = 0; i < 2; ++i) {
             t->Append();
             t->FieldByName("Denominazione").SetAsString(QStringLiteral("Rossi"));
             t->Post();
         }
         t->IndexDefs() = unique;
         return std::optional<QByteArray>(tableFileBytes(*t));
     },
     "Duplicate index value. Operation aborted."},
};

class DamagedFileTest : public TempFolderTest, public ::testing::WithParamInterface<DamageCase>
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_in = filePath(QStringLiteral("Agenda.dat"));
        // A case whose bytes function returns nothing writes no file, which is how MissingFile
        // gets a path that does not exist.
        if (const auto bytes = GetParam().bytes()) {
            ASSERT_TRUE(writeFileBytes(m_in, *bytes));
        }
        // Expected standard error is the message with %1 replaced by the input path plus one
        // newline, e.g. MissingFile expects "Cannot open file <folder>/Agenda.dat" followed by a
        // newline.
        m_message = QString::fromUtf8(GetParam().message).replace("%1", m_in).toUtf8() + '\n';
    }

    QString m_in;
    QByteArray m_message;
};

TEST_P(DamagedFileTest, DumpPrintsTheErrorAndNothingElse)
{
    // Standard output must be empty, not just short, so a failed load must not print even the
    // opening of the JSON object.
    const ToolResult r = runTarvoTable({QStringLiteral("dump"), m_in});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, m_message);
    EXPECT_EQ(r.out, QByteArray());
}

TEST_P(DamagedFileTest, ResaveCreatesNoFile)
{
    const QString out = filePath(QStringLiteral("Copia.dat"));
    // The output path is fresh, so after the failed load it must still not exist.
    const ToolResult r = runTarvoTable({QStringLiteral("resave"), m_in, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, m_message);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_FALSE(QFile::exists(out));
}

TEST_P(DamagedFileTest, CsvLeavesTheOldExport)
{
    const QString out = filePath(QStringLiteral("Agenda.csv"));
    ASSERT_TRUE(writeFileBytes(out, OldExport));
    const ToolResult r = runTarvoTable({QStringLiteral("csv"), m_in, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, m_message);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(readFileBytes(out), OldExport);
}

// Parameter names become part of gtest test names, which allow only letters, digits and
// underscores, so every case name is written without spaces.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(DamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return info.param.name;
                         });

// Arguments name the input "IN" (a good appointments file "Agenda.dat") and the output "OUT".
struct ArgsCase
{
    const char* name;
    QStringList args;
    const char* out;     // the output's name inside the test folder
    const char* message; // %1 is the output's path; null for wrong usage
};

void PrintTo(const ArgsCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineTest : public TempFolderTest, public ::testing::WithParamInterface<ArgsCase>
{
protected:
    // Writes a good agenda file on every run, then replaces arguments that are exactly "IN" or
    // "OUT" with real paths; any other argument, such as a sort field list, passes through
    // unchanged.
    ToolResult run()
    {
        const QString in = filePath(QStringLiteral("Agenda.dat"));
        saveTable(*agendaTable(), in);
        // m_out is set even when no argument is "OUT", so each test can check that nothing
        // appeared at that name.
        m_out = filePath(QString::fromUtf8(GetParam().out));
        QStringList args = GetParam().args;
        for (QString& arg : args) {
            if (arg == QLatin1String("IN"))
                arg = in;
            else if (arg == QLatin1String("OUT"))
                arg = m_out;
        }
        return runTarvoTable(args);
    }

    QString m_out;
};

using RefusedTest = CommandLineTest;

TEST_P(RefusedTest, PrintsTheStoreErrorAndWritesNothing)
{
    const ToolResult r = run();
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    // For SortOnUnknownField the message begins with "Agenda", the input's base name, because
    // loadTable in Commands.cpp names the table after its file.
    EXPECT_EQ(r.err, QString::fromUtf8(GetParam().message).replace("%1", m_out).toUtf8() + '\n');
    EXPECT_EQ(r.out, QByteArray());
    // In the missing-folder cases the output lies under a folder that is never created, so the
    // save must fail without leaving a file.
    EXPECT_FALSE(QFile::exists(m_out));
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedTest,
                         ::testing::Values(ArgsCase{"SortOnUnknownField",
                                                    {"dump", "IN", "--sort", "Giorno;Orario"},
                                                    "none",
                                                    "Agenda: Field 'Orario' not found"},
                                           ArgsCase{"ResaveIntoMissingFolder",
                                                    {"resave", "IN", "OUT"},
                                                    "mancante/Copia.dat",
                                                    "Cannot create file %1"},
                                           ArgsCase{"CsvIntoMissingFolder",
                                                    {"csv", "IN", "OUT"},
                                                    "mancante/Agenda.csv",
                                                    "Cannot create file %1"}),
                         [](const ::testing::TestParamInfo<ArgsCase>& info) {
                             return info.param.name;
                         });

using UsageTest = CommandLineTest;

TEST_P(UsageTest, ShowsUsageAndDoesNothing)
{
    const ToolResult r = run();
    EXPECT_TRUE(r.finished);
    // Exit code 2 tells wrong usage apart from a refused operation, which exits with 1; only the
    // start of the usage text is pinned.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("usage: tarvo-table dump FILE")) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_FALSE(QFile::exists(m_out));
}

// The message field is null in every row because usage failures are matched by prefix only; the
// output name "out" is never created.
INSTANTIATE_TEST_SUITE_P(
    WrongArguments, UsageTest,
    ::testing::Values(
        ArgsCase{"NoCommand", {}, "out", nullptr},
        ArgsCase{"UnknownCommand", {"convert", "IN", "OUT"}, "out", nullptr},
        ArgsCase{"DumpWithoutFile", {"dump"}, "out", nullptr},
        ArgsCase{"DumpOfTwoFiles", {"dump", "IN", "OUT"}, "out", nullptr},
        ArgsCase{"SortWithoutFields", {"dump", "IN", "--sort"}, "out", nullptr},
        ArgsCase{"SortTwice", {"dump", "IN", "--sort", "Giorno", "--sort", "Ora"}, "out", nullptr},
        ArgsCase{"UnknownOption", {"dump", "IN", "--reverse"}, "out", nullptr},
        ArgsCase{"IgnoringCaseWithoutSort", {"dump", "IN", "--case-insensitive"}, "out", nullptr},
        ArgsCase{"ResaveWithoutOutput", {"resave", "IN"}, "out", nullptr},
        ArgsCase{"ResaveWithExtraArgument", {"resave", "IN", "OUT", "more"}, "out", nullptr},
        ArgsCase{"CsvWithoutFiles", {"csv"}, "out", nullptr},
        ArgsCase{"CsvWithExtraArgument", {"csv", "IN", "OUT", "more"}, "out", nullptr}),
    [](const ::testing::TestParamInfo<ArgsCase>& info) { return info.param.name; });

} // namespace
