// Damaged files, missing files and failing writes: the error texts and what is left behind.
#include "organiser/recordstore/MemtableInternals.h"
#include "tests/recordstore/TableFileBuilder.h"
#include "tests/recordstore/Tables.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Throws.h"

#include <QBuffer>
#include <QDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The fields of the notes table as they are stored in a file: name, type name and size.
const std::vector<FileField> NoteFields = {
    {"Data", "Date", 0}, {"Commento", "String", 256}, {"Priorita", "Integer", 0}};

// A complete, valid file (version 251, these three fields and one record); damaged cases are built
// from it, and tests that recover from a failure load it.
QByteArray workedExample()
{
    return tableFile(
        251, NoteFields, {},
        {{0, {FileValue::number(38346), FileValue::text("Natale"), FileValue::null()}, {}}});
}

// Loads through a read-only QBuffer and a new save format, the same path a file load takes but
// with no disk involved.
void loadBytes(TMemTable& table, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto format = makeSaveFormat();
    table.LoadFromStreamViaFormat(buffer, format.get());
}

// The record list lock must be free again after a failed load or save: another thread can
// take it.
bool lockIsFree(TMemTable& table)
{
    // The lock is tried from a separate thread, so a lock still held by the calling thread shows
    // up as taken.
    bool taken = false;
    std::thread other([&] {
        taken = TMemTableLoader(table).recordLock().try_lock();
        if (taken)
            TMemTableLoader(table).recordLock().unlock();
    });
    other.join();
    return taken;
}

// A field definition group of the current version with the given type name.
QByteArray fieldDef(const QByteArray& name, const QByteArray& type, int size = 0)
{
    // Only the name and the type vary; the other values are written in the order the reader
    // expects for a field definition.
    TagWriter w;
    w.string(name).string(type).integer(size).string(name).string({}).integer(10);
    w.boolean(false).boolean(false).string("Data").string({});
    return w.bytes();
}

QByteArray fileWithFieldDefs(const QByteArray& defs)
{
    TagWriter w;
    // Signature, version, the given field definitions as a list, then two empty lists.
    w.signature().integer(251).beginList().raw(defs).endList();
    w.beginList().endList().beginList().endList();
    return w.bytes();
}

// A file of the Data, Commento, Priorita table whose record list holds the given bytes.
QByteArray fileWithRecordGroup(const QByteArray& group)
{
    // A valid notes file with no records, whose empty record list is then swapped for one holding
    // the group.
    const QByteArray full = tableFile(251, NoteFields, {}, {});
    // Replace the empty record list (the last two bytes) by one holding the group.
    return full.left(full.size() - 2) + QByteArray(1, '\x01') + group + QByteArray(1, '\x00');
}

struct DamagedFile
{
    const char* label;
    QByteArray bytes;
    const char* message;
};

class DamagedFiles : public ::testing::TestWithParam<DamagedFile>
{
};

TEST_P(DamagedFiles, FailWithTheirText)
{
    // The table already holds a record, so the test checks a failed load on a table with data, not
    // an empty one.
    const DamagedFile& c = GetParam();
    auto notes = makeExampleTable();
    addNote(*notes, day(2004, 1, 1), "presente");
    // Besides the exact message, the load must release the record lock and enable the controls
    // again.
    EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(*notes, c.bytes); }, c.message));
    EXPECT_TRUE(lockIsFree(*notes));
    EXPECT_FALSE(notes->ControlsDisabled());
}

// Swaps the first four bytes of the worked example for another signature and keeps the rest as it
// is.
QByteArray withSignature(const char* signature)
{
    return QByteArray(signature) + workedExample().mid(4);
}

QByteArray tagged(const char* dump)
{
    return bytesFromDump(dump);
}

// Files cut short give "Stream read error"; a wrong signature, capital letters included, gives
// "Invalid stream format"; a value of the wrong kind gives "Invalid property value". Type names
// must match exactly: "date" is refused, as are "Unknown" and "Cursor".
INSTANTIATE_TEST_SUITE_P(
    BinaryFormatError, DamagedFiles,
    ::testing::Values(
        DamagedFile{"Empty", {}, "Stream read error"},
        DamagedFile{"ThreeBytes", "TPF", "Stream read error"},
        DamagedFile{"SignatureOnly", "TPF0", "Stream read error"},
        DamagedFile{"HalfAVersion", QByteArray("TPF0\x03\xfb", 6), "Stream read error"},
        DamagedFile{"OtherSignature", withSignature("TPF1"), "Invalid stream format"},
        DamagedFile{"LowerCaseSignature", withSignature("tpf0"), "Invalid stream format"},
        DamagedFile{"CsvText", "\"Data\",\"Commento\",\r\n", "Invalid stream format"},
        DamagedFile{"VersionAsString",
                    QByteArray("TPF0\x06\x03"
                               "251\x01\x00",
                               11),
                    "Invalid property value"},
        DamagedFile{"FieldListNotAList", QByteArray("TPF0\x03\xfb\x00\x02\x00", 9),
                    "Invalid property value"},
        DamagedFile{"FieldNameAsInteger", fileWithFieldDefs(tagged("02 07")),
                    "Invalid property value"},
        DamagedFile{"SizeAsString",
                    fileWithFieldDefs(tagged("06 01 41 06 06") + "String" + tagged("06 01 41")),
                    "Invalid property value"},
        DamagedFile{"UnknownType", fileWithFieldDefs(fieldDef("Data", "Xyz")),
                    "Unknown field type (Xyz)"},
        DamagedFile{"TypeUnknown", fileWithFieldDefs(fieldDef("Data", "Unknown")),
                    "Unknown field type (Unknown)"},
        DamagedFile{"TypeCursor", fileWithFieldDefs(fieldDef("Data", "Cursor")),
                    "Unknown field type (Cursor)"},
        DamagedFile{"TypeNameInOtherCase", fileWithFieldDefs(fieldDef("Data", "date")),
                    "Unknown field type (date)"},
        DamagedFile{"StatusAsBoolean", fileWithRecordGroup(tagged("01 08 09 09 09 00")),
                    "Invalid property value"},
        DamagedFile{"DateAsString", fileWithRecordGroup(tagged("01 02 00 08 06 01 41 09 09 00")),
                    "Invalid property value"},
        // A date outside the calendar, or not a number at all, cannot come from a saved table.
        DamagedFile{"DateBeyondTheCalendar",
                    fileWithRecordGroup(tagged("01 02 00 08 05 00 00 00 00 00 f9 02 95 20 40 "
                                               "09 09 00")),
                    "Invalid property value"},
        DamagedFile{"DateNotANumber",
                    fileWithRecordGroup(tagged("01 02 00 08 05 00 00 00 00 00 00 00 c0 ff 7f "
                                               "09 09 00")),
                    "Invalid property value"},
        DamagedFile{"IntegerAsNumber",
                    fileWithRecordGroup(tagged("01 02 00 09 09 08 05 00 00 00 00 00 00 00 80 ff "
                                               "3f 00")),
                    "Invalid property value"},
        DamagedFile{"TextAsInteger", fileWithRecordGroup(tagged("01 02 00 09 08 02 05 09 00")),
                    "Invalid property value"},
        DamagedFile{"RecordEndMissing", fileWithRecordGroup(tagged("01 02 00 09 09 09")),
                    "Stream read error"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every prefix shorter than the full file, from zero bytes up, must fail with the same read error:
// a truncated file is never accepted and never gives another message.
TEST(BinaryFormatError, EveryCutOfTheWorkedExampleIsAReadError)
{
    const QByteArray full = workedExample();
    for (qsizetype length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        // A new table for each length, so one failed load cannot affect the next.
        TMemTable table("TabellaAppunti");
        EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(table, full.left(length)); },
                                           "Stream read error"));
    }
}

TEST(BinaryFormatError, NoFieldsToLoadInto)
{
    // A table with no fields, given a file that defines none either.
    TMemTable bare("TabellaVuota");
    EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(bare, fileWithFieldDefs({})); },
                                       "Couldnt determine field count for load."));
    EXPECT_TRUE(lockIsFree(bare));
}

// Nothing read: the table keeps its fields and records and goes on working.
TEST(BinaryFormatError, BadSignatureLeavesTheTableAsItWas)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "Natale");
    addAppointment(*agenda, day(2004, 12, 24), hm(20, 0), "Vigilia");
    EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(*agenda, withSignature("XXXX")); },
                                       "Invalid stream format"));
    // "TP" is shorter than a signature, so this is a read error, not a format error.
    EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(*agenda, "TP"); }, "Stream read error"));
    ASSERT_TRUE(agenda->Active());
    EXPECT_EQ(agenda->FieldCount(), 8);
    EXPECT_EQ(agenda->State(), dsBrowse);
    EXPECT_TRUE(lockIsFree(*agenda));
    EXPECT_FALSE(agenda->ControlsDisabled());

    // The table must still take a new record and sort all three after the two failed loads.
    addAppointment(*agenda, day(2004, 12, 31), hm(23, 0), "San Silvestro");
    agenda->SortOn("Giorno;Ora", {});
    EXPECT_EQ(columnText(*agenda, "Commento"), QStringList({"Vigilia", "Natale", "San Silvestro"}));
}

// Failing part way: the table is open with what was read and can be used and loaded again.
struct PartialLoad
{
    const char* label;
    QByteArray bytes;
    const char* message;
    // How many fields the table has after the load stops.
    int fieldsRead;
};

class FailedLoad : public ::testing::TestWithParam<PartialLoad>
{
};

TEST_P(FailedLoad, LeavesAUsableTable)
{
    const PartialLoad& c = GetParam();
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "Natale");
    // Sorted before the load, so the test shows a failed load leaves the table in browse state and
    // usable.
    agenda->SortOn("Giorno;Ora", {});

    EXPECT_TRUE(failsWith<EStoreError>([&] { loadBytes(*agenda, c.bytes); }, c.message));
    ASSERT_TRUE(agenda->Active());
    EXPECT_EQ(agenda->FieldCount(), c.fieldsRead);
    EXPECT_TRUE(lockIsFree(*agenda));
    EXPECT_FALSE(agenda->ControlsDisabled());
    EXPECT_EQ(agenda->State(), dsBrowse);

    // Appending and posting must work on whatever fields were read.
    agenda->Append();
    agenda->FieldByName("Data").SetAsDateTime(day(2005, 1, 1));
    agenda->Post();
    EXPECT_GE(agenda->RecordCount(), 1);

    // A good load after the failed one must succeed and replace the table with the worked
    // example's single record.
    loadBytes(*agenda, workedExample());
    EXPECT_EQ(columnText(*agenda, "Commento"), QStringList({"Natale"}));
}

INSTANTIATE_TEST_SUITE_P(BinaryFormatError, FailedLoad,
                         ::testing::Values(PartialLoad{"InTheRecords", workedExample().left(150),
                                                       "Stream read error", 3},
                                           PartialLoad{"AtTheSecondField",
                                                       fileWithFieldDefs(fieldDef("Data", "Date") +
                                                                         fieldDef("Testo", "Xyz")),
                                                       "Unknown field type (Xyz)", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

class FileErrors : public TempFolderTest
{
};

TEST_F(FileErrors, MissingFileCannotBeOpened)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "Natale");
    auto format = makeSaveFormat();
    const QString path = filePath("Manca.ctg");
    // The message names the path; the table keeps its four fields and its record.
    EXPECT_TRUE(failsWith<EStoreError>([&] { notes->LoadFromFileViaFormat(path, format.get()); },
                                       "Cannot open file " + path));
    EXPECT_EQ(notes->FieldCount(), 4);
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"Natale"}));
    EXPECT_TRUE(lockIsFree(*notes));
}

TEST_F(FileErrors, FileInAMissingFolderCannotBeCreated)
{
    auto notes = makeNotesTable();
    addNote(*notes, day(2004, 12, 25), "Natale");
    auto format = makeSaveFormat();
    const QString path = filePath("Manca/Natale.ctg");
    // A file cannot be created in a folder that does not exist; the table is left as it was.
    EXPECT_TRUE(failsWith<EStoreError>([&] { notes->SaveToFileViaFormat(path, format.get()); },
                                       "Cannot create file " + path));
    EXPECT_EQ(columnText(*notes, "Commento"), QStringList({"Natale"}));
    EXPECT_TRUE(lockIsFree(*notes));
    EXPECT_FALSE(notes->ControlsDisabled());
}

TEST_F(FileErrors, ZeroByteFile)
{
    const QString path = filePath("Agenda.dat");
    // A zero-byte file fails like an empty buffer, and the table keeps its eight fields.
    ASSERT_TRUE(writeFileBytes(path, {}));
    auto agenda = makeAgendaTable();
    auto format = makeSaveFormat();
    EXPECT_TRUE(failsWith<EStoreError>([&] { agenda->LoadFromFileViaFormat(path, format.get()); },
                                       "Stream read error"));
    EXPECT_EQ(agenda->FieldCount(), 8);
}

// A table of about 400 KB.
std::unique_ptr<TMemTable> bigAgenda()
{
    auto agenda = makeAgendaTable();
    const QString description(1000, u'd');
    for (int i = 0; i < 400; ++i) {
        agenda->Append();
        // One record per day from 2004-01-01 onwards: 400 records, each with a 1000-character
        // description.
        agenda->FieldByName("Giorno").SetAsDateTime(day(2004, 1, 1) + i);
        agenda->FieldByName("Ora").SetAsDateTime(hm(9, 30));
        agenda->FieldByName("Commento").SetAsString(QString::number(i));
        agenda->FieldByName("Descrizione").SetAsString(description);
        agenda->Post();
    }
    return agenda;
}

class WriteFailsAfter : public ::testing::TestWithParam<int>
{
};

TEST_P(WriteFailsAfter, StreamWriteErrorAndTheTableUnchanged)
{
    auto agenda = bigAgenda();
    // Sorting on Commento and stepping to position 1 gives a state the failed save must keep:
    // index, cursor and current record.
    agenda->SortOn("Commento", {});
    agenda->First();
    agenda->Next();
    const QString current = agenda->FieldByName("Commento").AsString();

    // The parameter sets how far the device gets before it refuses writes, from failing at once to
    // failing well inside the stream.
    FailingDevice device(GetParam());
    auto format = makeSaveFormat();
    EXPECT_TRUE(failsWith<EStoreError>([&] { agenda->SaveToStreamViaFormat(device, format.get()); },
                                       "Stream write error"));
    // Makes sure the error came from a refused write, not from some other failure.
    EXPECT_GT(device.refusedWrites(), 0);
    EXPECT_EQ(agenda->RecordCount(), 400);
    EXPECT_EQ(agenda->CursorPosition(), 1);
    EXPECT_EQ(agenda->FieldByName("Commento").AsString(), current);
    // The index created by SortOn stays the current one.
    EXPECT_EQ(agenda->CurrentIndexName(), "__MT__DEFSORT");
    EXPECT_EQ(agenda->State(), dsBrowse);
    EXPECT_TRUE(lockIsFree(*agenda));
    EXPECT_FALSE(agenda->ControlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(BinaryFormatError, WriteFailsAfter,
                         ::testing::Values(0, 100, 16384, 100000),
                         ::testing::PrintToStringParamName());

// The disk fills up half way through a save over an existing file: the child process gets a
// file size limit and reports the error text through a pipe.
// A data file and an export, each through its own format object.
struct Salvataggio
{
    const char* file;
    // A new format object for each save.
    std::function<std::unique_ptr<TCustomStreamFormat>()> format;
};

// Lets gtest print the file name, not the bytes of the struct with its std::function.
void PrintTo(const Salvataggio& s, std::ostream* os)
{
    *os << s.file;
}

class FailedSave : public TempFolderTest, public ::testing::WithParamInterface<Salvataggio>
{
};

TEST_P(FailedSave, KeepsThePreviousFileByteForByte)
{
    const QString path = filePath(GetParam().file);
    auto format = GetParam().format();
    auto small = makeAgendaTable();
    addAppointment(*small, day(2004, 12, 25), hm(9, 30), "Natale");
    // A small save first, so the big save in the child writes over an existing file.
    small->SaveToFileViaFormat(path, format.get());
    const QByteArray before = readFileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    auto big = bigAgenda();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Output is flushed before fork, so buffered text is not written twice, once by each process.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // With SIGXFSZ ignored, going over the size limit makes the write fail with an error
        // instead of killing the child.
        signal(SIGXFSZ, SIG_IGN);
        // 65536 bytes: more than the small file needs, far less than the big table.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray outcome = "saved without error";
        try {
            big->SaveToFileViaFormat(path, format.get());
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        // The in-memory table must also survive the failed save.
        if (big->RecordCount() != 400)
            outcome += " (table changed)";
        [[maybe_unused]] auto n = write(fds[1], outcome.constData(), size_t(outcome.size()));
        // _exit ends the child without running exit handlers or the test framework's cleanup a
        // second time.
        _exit(0);
    }
    // The parent closes its write end, so the read loop ends when the child exits.
    close(fds[1]);
    QByteArray outcome;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        outcome.append(chunk, n);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal would mean the size limit ended it before the save could report
    // its error.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);

    EXPECT_EQ(outcome, "Stream write error");
    // The hex dumps are compared so a mismatch shows which bytes differ.
    EXPECT_EQ(hexDump(readFileBytes(path)), hexDump(before));
    // Hidden files are listed too, so a leftover temporary file from the save would be caught.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({GetParam().file}))
        << "a failed save leaves no other file behind";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FailedSave,
    ::testing::Values(
        Salvataggio{"Agenda.dat",
                    [] { return std::unique_ptr<TCustomStreamFormat>(makeSaveFormat()); }},
        Salvataggio{"Agenda.csv",
                    [] { return std::unique_ptr<TCustomStreamFormat>(makeCsvFormat()); }}),
    [](const auto& info) { return QString(info.param.file).replace('.', '_').toStdString(); });

} // namespace
