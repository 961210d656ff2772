// The CSV export of the appointments and of an address book.
#include "base/RegionalSettings.h"
#include "tests/recordstore/Tables.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Throws.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Expected first line of every agenda export: each field label in quotes and followed by a comma,
// the last one too, then CR LF. With an empty table this is the whole file.
const QByteArray AgendaHeader =
    "\"Giorno\",\"Ora\",\"Commento\",\"Descrizione\",\"Importanza\",\"Preavviso\","
    "\"InviaMail\",\"Mail\",\r\n";
// The same rule for the contacts table: every label quoted and comma-terminated, in the order the
// table declares its fields.
const QByteArray ContactsHeader =
    "\"Denominazione\",\"Cognome\",\"Nome\",\"CodiceFiscale\",\"PartitaIVA\",\"Indirizzo\","
    "\"Citta\",\"Provincia\",\"CAP\",\"Nazione\",\"Cellulare1\",\"Cellulare2\",\"TelefonoCasa\","
    "\"TelefonoUfficio\",\"Fax\",\"Mail1\",\"Mail2\",\"Grado\",\"Note\",\r\n";

// Each test gets a temporary folder from the base fixture. The user's regional settings are read
// before the test and written back after it, so a test that changes them cannot affect the tests
// that follow.
class CsvExport : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Captured before any test body runs. TearDown restores this copy even when a failed
        // assertion ends the test early.
        m_userSettings = regional::settings();
    }
    void TearDown() override { regional::setSettings(m_userSettings); }

    // Saves through a new CSV format to the same file name in the temporary folder and returns the
    // raw bytes. Tests can then compare line breaks, quoting and encoding exactly.
    QByteArray exportTable(TMemTable& table)
    {
        const QString path = filePath("Esportazione.csv");
        auto format = makeCsvFormat();
        table.SaveToFileViaFormat(path, format.get());
        return readFileBytes(path);
    }

    // The appointment of the example line: Christmas at 9:30 with a two-line description.
    static void addChristmas(TMemTable& agenda)
    {
        // Fields not set below, such as Preavviso, stay null. A null field exports as nothing
        // between two commas, which is the ",," in ChristmasLine.
        agenda.Append();
        agenda.FieldByName("Giorno").SetAsDateTime(day(2004, 12, 25));
        agenda.FieldByName("Ora").SetAsDateTime(hm(9, 30));
        agenda.FieldByName("Commento").SetAsString("Natale");
        // The CR LF inside the text is expected as "%c%n" in the exported line, so the record
        // stays on one line of the file.
        agenda.FieldByName("Descrizione").SetAsString("prima riga\r\nseconda riga");
        agenda.FieldByName("Importanza").SetAsInteger(2);
        agenda.FieldByName("InviaMail").SetAsBoolean(false);
        // Set to empty rather than left null: it exports as "" where the null Preavviso exports as
        // nothing.
        agenda.FieldByName("Mail").SetAsString("");
        agenda.Post();
    }

    TFormatSettings m_userSettings;
};

// Expected record of addChristmas. The date is day/month/year with slashes, the hour has no
// leading zero ("9:30:00"), the integer is quoted like text, and the boolean is written "False".
const QByteArray ChristmasLine =
    "\"25/12/2004\",\"9:30:00\",\"Natale\",\"prima riga%c%nseconda riga\",\"2\",,\"False\","
    "\"\",\r\n";

// Even a table with no records writes its header line.
TEST_F(CsvExport, EmptyTablesGiveTheHeaderOnly)
{
    auto agenda = makeAgendaTable();
    EXPECT_EQ(exportTable(*agenda), AgendaHeader);
    auto contacts = makeContactsTable();
    EXPECT_EQ(exportTable(*contacts), ContactsHeader);
}

TEST_F(CsvExport, AppointmentLine)
{
    auto agenda = makeAgendaTable();
    addChristmas(*agenda);
    EXPECT_EQ(exportTable(*agenda), AgendaHeader + ChristmasLine);
}

// The date, time and decimal separators are changed to show that the export keeps slashes and
// colons whatever the user has chosen.
TEST_F(CsvExport, FixedFormsWhateverTheUserSettings)
{
    TFormatSettings other = m_userSettings;
    other.DateSeparator = u'-';
    other.TimeSeparator = u'.';
    other.DecimalSeparator = u',';
    regional::setSettings(other);

    auto agenda = makeAgendaTable();
    addChristmas(*agenda);
    EXPECT_EQ(exportTable(*agenda), AgendaHeader + ChristmasLine);

    // The user's settings are back afterwards.
    EXPECT_EQ(regional::settings().DateSeparator, u'-');
    // The export must put back the separators it was given: the test's own settings, not the ones
    // saved by the fixture.
    EXPECT_EQ(regional::settings().TimeSeparator, u'.');
    EXPECT_EQ(regional::settings().DecimalSeparator, u',');
}

// Unlike the separators, the leading-zero choice is followed: "09:30:00" instead of "9:30:00".
TEST_F(CsvExport, HoursWithALeadingZeroWhenTheUserWritesThem)
{
    TFormatSettings other = m_userSettings;
    other.LongTimeLeadingZero = true;
    regional::setSettings(other);
    auto agenda = makeAgendaTable();
    addChristmas(*agenda);
    // A containment check, because only the time differs from ChristmasLine.
    EXPECT_TRUE(exportTable(*agenda).contains("\"25/12/2004\",\"09:30:00\",\"Natale\""));
}

// The device fails every write, as the expected "Stream write error" shows. Even on that failure
// path the user's date separator comes back, and the table keeps its record.
TEST_F(CsvExport, SettingsComeBackAfterAFailedExport)
{
    TFormatSettings other = m_userSettings;
    other.DateSeparator = u'-';
    regional::setSettings(other);
    auto agenda = makeAgendaTable();
    addChristmas(*agenda);
    FailingDevice device(0);
    auto format = makeCsvFormat();
    EXPECT_TRUE(failsWith<EStoreError>([&] { agenda->SaveToStreamViaFormat(device, format.get()); },
                                       "Stream write error"));
    EXPECT_EQ(regional::settings().DateSeparator, u'-');
    EXPECT_EQ(agenda->RecordCount(), 1);
}

// The save does not create the missing "Manca" subfolder. The error message carries the full path.
TEST_F(CsvExport, MissingFolderCannotBeCreated)
{
    auto agenda = makeAgendaTable();
    auto format = makeCsvFormat();
    const QString path = filePath("Manca/Agenda.csv");
    EXPECT_TRUE(failsWith<EStoreError>([&] { agenda->SaveToFileViaFormat(path, format.get()); },
                                       "Cannot create file " + path));
}

// The text of one value as it stands in the line of a one-field table.
struct CsvValue
{
    // Used as the test name by the generator below, so each label must be unique and a valid
    // identifier.
    const char* label;
    TFieldType type;
    std::function<void(TField&)> assign; // nothing: null
    // Exact bytes expected between the header line and the trailing ",\r\n"; empty means the field
    // writes nothing.
    QByteArray text;
};

class CsvValueText : public TempFolderTest, public ::testing::WithParamInterface<CsvValue>
{
};

TEST_P(CsvValueText, WrittenAs)
{
    const CsvValue& c = GetParam();
    TMemTable table("TabellaProva");
    // String fields get a size of 256; the other types take 0.
    table.AddFieldDef("Campo", c.type, c.type == ftString ? 256 : 0);
    table.Open();
    table.Append();
    // A case without an assigner clears the field, so the null form of each type is exported.
    if (c.assign)
        c.assign(table.FieldByName("Campo"));
    else
        table.FieldByName("Campo").Clear();
    table.Post();

    auto format = makeCsvFormat();
    const QString path = filePath("Prova.csv");
    table.SaveToFileViaFormat(path, format.get());
    // A one-field file is the header "Campo", then the value, each followed by a comma and CR LF.
    // For example, the Integer case gives "\"Campo\",\r\n\"1234567\",\r\n".
    EXPECT_EQ(readFileBytes(path), "\"Campo\",\r\n" + c.text + ",\r\n");
}

// Quotes are doubled. A percent sign is doubled because %n and %c stand for LF and CR: the text
// "%n" becomes "%%n", telling it apart from a line feed. Commas and trailing blanks stay inside
// the quotes. Non-ASCII text comes out as single Windows-1252 bytes. Dates keep two-digit day and
// month ("07/01/2005"), while hours drop the leading zero ("0:00:07").
INSTANTIATE_TEST_SUITE_P(
    CsvExport, CsvValueText,
    ::testing::Values(
        CsvValue{"NullText", ftString, nullptr, ""},
        CsvValue{"EmptyText", ftString, [](TField& f) { f.SetAsString(""); }, "\"\""},
        CsvValue{"QuotesDoubled", ftString, [](TField& f) { f.SetAsString("detto \"il Rosso\""); },
                 "\"detto \"\"il Rosso\"\"\""},
        CsvValue{"PercentDoubled", ftString, [](TField& f) { f.SetAsString("sconto 10%"); },
                 "\"sconto 10%%\""},
        CsvValue{"PercentBeforeLetter", ftString, [](TField& f) { f.SetAsString("%n"); },
                 "\"%%n\""},
        CsvValue{"LineFeed", ftString, [](TField& f) { f.SetAsString("a\nb"); }, "\"a%nb\""},
        CsvValue{"CarriageReturn", ftString, [](TField& f) { f.SetAsString("a\rb"); }, "\"a%cb\""},
        CsvValue{"DelimiterInside", ftString, [](TField& f) { f.SetAsString("uno, due"); },
                 "\"uno, due\""},
        CsvValue{"TrailingBlanks", ftString, [](TField& f) { f.SetAsString("a  "); }, "\"a  \""},
        CsvValue{"Windows1252", ftString,
                 [](TField& f) { f.SetAsString(QString::fromUtf8("è già 5€")); },
                 "\"\xe8 gi\xe0 5\x80\""},
        CsvValue{"True", ftBoolean, [](TField& f) { f.SetAsBoolean(true); }, "\"True\""},
        CsvValue{"False", ftBoolean, [](TField& f) { f.SetAsBoolean(false); }, "\"False\""},
        CsvValue{"NullBoolean", ftBoolean, nullptr, ""},
        CsvValue{"Integer", ftInteger, [](TField& f) { f.SetAsInteger(1234567); }, "\"1234567\""},
        CsvValue{"NegativeInteger", ftInteger, [](TField& f) { f.SetAsInteger(-5); }, "\"-5\""},
        CsvValue{"Date", ftDate, [](TField& f) { f.SetAsDateTime(day(2005, 1, 7)); },
                 "\"07/01/2005\""},
        CsvValue{"Afternoon", ftTime, [](TField& f) { f.SetAsDateTime(hm(16, 5)); },
                 "\"16:05:00\""},
        CsvValue{"Seconds", ftTime,
                 [](TField& f) { f.SetAsDateTime(datetime::encodeTime(0, 0, 7)); }, "\"0:00:07\""},
        CsvValue{"NullTime", ftTime, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Records are appended out of date order and then sorted. The export follows the sort, not the
// order of insertion. The five unset fields after Commento, InviaMail included, give six commas.
TEST_F(CsvExport, RecordsInTheCurrentOrder)
{
    auto agenda = makeAgendaTable();
    addAppointment(*agenda, day(2004, 12, 26), hm(8, 0), "c");
    addAppointment(*agenda, day(2004, 12, 25), hm(16, 0), "b");
    addAppointment(*agenda, day(2004, 12, 25), hm(9, 30), "a");
    agenda->SortOn("Giorno;Ora", {});
    const QByteArray expected = AgendaHeader + "\"25/12/2004\",\"9:30:00\",\"a\",,,,,,\r\n" +
                                "\"25/12/2004\",\"16:00:00\",\"b\",,,,,,\r\n" +
                                "\"26/12/2004\",\"8:00:00\",\"c\",,,,,,\r\n";
    EXPECT_EQ(exportTable(*agenda), expected);
    // Exporting leaves the index that SortOn made current.
    EXPECT_EQ(agenda->CurrentIndexName(), "__MT__DEFSORT");
}

// Sorting with the table's own options puts "bianchi" before "Conti S.r.l.". A plain byte
// comparison would not, since 'C' precedes 'b'.
TEST_F(CsvExport, ContactsOfAnAddressBook)
{
    auto contacts = makeContactsTable();
    contacts->Append();
    contacts->FieldByName("Denominazione").SetAsString("Conti S.r.l.");
    contacts->FieldByName("Provincia").SetAsString("MI");
    contacts->FieldByName("Grado").SetAsInteger(3);
    // One value needing both rules at once: the percent sign is doubled and the quotes are
    // doubled.
    contacts->FieldByName("Note").SetAsString(QString::fromUtf8("Sconto 5% sul listino \"base\""));
    contacts->Post();
    addContact(*contacts, "bianchi", "Bianchi", "Anna");
    contacts->SortOn("Denominazione;Cognome;Nome", contacts->SortOptions());

    const QByteArray expected =
        ContactsHeader + "\"bianchi\",\"Bianchi\",\"Anna\",,,,,,,,,,,,,,,,,\r\n" +
        "\"Conti S.r.l.\",,,,,,,\"MI\",,,,,,,,,,\"3\",\"Sconto 5%% sul listino \"\"base\"\"\",\r\n";
    EXPECT_EQ(exportTable(*contacts), expected);
}

// The header takes display labels, not field names, and quotes them with the same doubling as
// values.
TEST_F(CsvExport, HeaderUsesDisplayLabels)
{
    auto notes = makeNotesTable();
    notes->FieldByName("Data").SetDisplayLabel("Data \"nota\"");
    EXPECT_EQ(exportTable(*notes),
              "\"Data \"\"nota\"\"\",\"Commento\",\"Descrizione\",\"Priorita\",\r\n");
}

TEST_F(CsvExport, EveryLineEndsWithACommaBeforeTheLineBreak)
{
    auto agenda = makeAgendaTable();
    for (int i = 0; i < 20; ++i)
        addChristmas(*agenda);
    const QByteArray bytes = exportTable(*agenda);
    ASSERT_TRUE(bytes.endsWith(",\r\n"));
    // Dropping the final CR LF and splitting on LF gives 21 pieces: the header plus 20 records.
    // Each piece ends ",\r" except the last, which ends ",".
    const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
    EXPECT_EQ(lines.size(), 21);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.endsWith(",\r") || line.endsWith(",")) << line.toStdString();
    // Exactly 21 CR LF pairs shows that the CR LF inside each description was escaped and did not
    // break a record.
    EXPECT_EQ(bytes.count("\r\n"), 21);
}

} // namespace
