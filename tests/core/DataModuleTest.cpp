/*
 * Tests the data module TDC. Each table's fields, index and sort options are checked against the
 * schema functions in schemi, and its starting state against a per-table expectation. Saved data
 * files are compared byte for byte with golden files in TARVO_GOLDEN_DIR. Other tests cover the
 * unique contacts index and the settings of the two stream formats. riempi fills the tables with
 * sample records, and flagText reduces a whole TStreamFormatSettings to one comparable string. The
 * parameterised suites reach each table through a pointer to a TDC member, and every test builds
 * its own TDC.
 */
#include "organiser/core/Datamodule.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/StoreErrors.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The data module's tables with a few records that touch every field: texts with accents, the
// euro sign and line breaks, empty and null values.
void riempi(TDC& dc)
{
    // The first appointment sets every field; the second sets only a day, a subject and no mail,
    // leaving the rest null.
    TMemTable& agenda = dc.TabellaAgenda;
    agenda.Append();
    agenda.FieldByName(campi::Giorno).SetAsDateTime(datetime::encodeDate(2004, 12, 25));
    agenda.FieldByName(campi::Ora).SetAsDateTime(datetime::encodeTime(9, 30));
    agenda.FieldByName(campi::Commento).SetAsString(QStringLiteral("Natale è qui"));
    agenda.FieldByName(campi::Descrizione)
        .SetAsString(QStringLiteral("Pranzo: 20 €\r\nseconda \"riga\""));
    agenda.FieldByName(campi::Importanza).SetAsInteger(2);
    // The notice is stored as text, not as a time.
    agenda.FieldByName(campi::Preavviso).SetAsString(QStringLiteral("00.15"));
    agenda.FieldByName(campi::InviaMail).SetAsBoolean(true);
    agenda.FieldByName(campi::Mail).SetAsString(QStringLiteral("mario.rossi@example.it"));
    agenda.Post();
    agenda.Append();
    agenda.FieldByName(campi::Giorno).SetAsDateTime(datetime::encodeDate(2004, 12, 24));
    agenda.FieldByName(campi::Commento).SetAsString(QStringLiteral("Senza ora"));
    agenda.FieldByName(campi::InviaMail).SetAsBoolean(false);
    agenda.Post();

    TMemTable& appunti = dc.TabellaAppunti;
    appunti.Append();
    appunti.FieldByName(campi::Data).SetAsDateTime(datetime::encodeDate(2005, 3, 1));
    appunti.FieldByName(campi::Commento).SetAsString(QStringLiteral("Spesa"));
    appunti.FieldByName(campi::Descrizione).SetAsString(QStringLiteral("pane, latte, caffè"));
    appunti.FieldByName(campi::Priorita).SetAsInteger(3);
    appunti.Post();
    appunti.Append();
    // An explicitly empty subject on an otherwise unset note, so the files show how a null-only
    // record is written.
    appunti.FieldByName(campi::Commento).SetAsString(QString());
    appunti.Post();

    TMemTable& rubrica = dc.TabellaRubrica;
    // These 17 texts are written by field position, so they assume the contacts schema starts with
    // 17 text fields in this order; a reordered schema changes which text lands where.
    const QString contatto[] = {
        QStringLiteral("Rossi Mario"),     QStringLiteral("Rossi"),
        QStringLiteral("Mario"),           QStringLiteral("RSSMRA80A01H501U"),
        QStringLiteral("01234567890"),     QStringLiteral("Via Roma 1"),
        QStringLiteral("Forlì"),           QStringLiteral("FC"),
        QStringLiteral("47121"),           QStringLiteral("Italia"),
        QStringLiteral("333 1234567"),     QStringLiteral("+39 333 7654321"),
        QStringLiteral("0543 123456"),     QStringLiteral("0543 654321"),
        QStringLiteral("0543 111111"),     QStringLiteral("mario@example.it"),
        QStringLiteral("rossi@example.it")};
    rubrica.Append();
    for (int i = 0; i < 17; ++i)
        rubrica.Fields(i).SetAsString(contatto[i]);
    rubrica.FieldByName(campi::Grado).SetAsInteger(5);
    rubrica.FieldByName(campi::Note)
        .SetAsString(QStringLiteral("Cliente dal 2004;\r\nsempre puntuale"));
    rubrica.Post();
    // A second contact with only a lower-case name, so the saved file holds a mostly empty record
    // next to the full one.
    rubrica.Append();
    rubrica.FieldByName(campi::Denominazione).SetAsString(QStringLiteral("bianchi"));
    rubrica.Post();
}

// Pairs each flag with its printed name; the order here is the order flagText prints them in.
std::vector<std::pair<QString, TSaveLoadFlag>> flags(const TStreamFormatSettings& s)
{
    return {{"UsingIndex", s.sfUsingIndex},
            {"Data", s.sfData},
            {"Calculated", s.sfCalculated},
            {"Lookup", s.sfLookup},
            {"NonVisible", s.sfNonVisible},
            {"Blobs", s.sfBlobs},
            {"Def", s.sfDef},
            {"IndexDef", s.sfIndexDef},
            {"Filtered", s.sfFiltered},
            {"IgnoreRange", s.sfIgnoreRange},
            {"IgnoreMasterDetail", s.sfIgnoreMasterDetail},
            {"Deltas", s.sfDeltas},
            {"DontFilterDeltas", s.sfDontFilterDeltas},
            {"Append", s.sfAppend},
            {"FieldKind", s.sfFieldKind},
            {"FromStart", s.sfFromStart},
            {"LocalFormat", s.sfLocalFormat},
            {"QuoteOnlyStrings", s.sfQuoteOnlyStrings},
            {"NoHeader", s.sfNoHeader},
            {"PlaceHolders", s.sfPlaceHolders}};
}

// "Data:SL IgnoreRange:S ..." for the flags that are set.
QString flagText(const TStreamFormatSettings& s)
{
    QStringList parts;
    for (const auto& [name, flag] : flags(s)) {
        // A flag set for save only prints as "Name:S", for both as "Name:SL", and a flag set for
        // neither is left out.
        if (flag.Save || flag.Load)
            parts << name + ':' + (flag.Save ? "S" : "") + (flag.Load ? "L" : "");
    }
    return parts.join(' ');
}

} // namespace

// What each table of the data module is made of: its schema, and whether it starts open.
struct Tabella
{
    const char* name;
    // A pointer to the TDC member, so each case can reach its table in the TDC that the test
    // builds.
    TMemTable TDC::*member;
    // Defines fields, indexes and sort options on a blank table, and is applied to a reference
    // table to compare against.
    void (*schema)(TMemTable&);
    // Whether TDC has the table open once constructed.
    bool active;
};

void PrintTo(const Tabella& t, std::ostream* os)
{
    *os << t.name;
}

// Two tables share each of the agenda and notes schemas, and TabellaAppuntiAusiliaria is the one
// expected to start closed.
const std::vector<Tabella> Tabelle = {
    {"TabellaAgenda", &TDC::TabellaAgenda, &schemi::definisciAgenda, true},
    {"TabellaSpostaAppuntamenti", &TDC::TabellaSpostaAppuntamenti, &schemi::definisciAgenda, true},
    {"TabellaAgendaAusiliaria", &TDC::TabellaAgendaAusiliaria, &schemi::definisciAgendaAusiliaria,
     true},
    {"TabellaAppunti", &TDC::TabellaAppunti, &schemi::definisciAppunti, true},
    {"TabellaAppuntiAusiliaria", &TDC::TabellaAppuntiAusiliaria, &schemi::definisciAppunti, false},
    {"TabellaRubrica", &TDC::TabellaRubrica, &schemi::definisciRubrica, true},
};

class TableSchemaTest : public ::testing::TestWithParam<Tabella>
{
};

TEST_P(TableSchemaTest, IsMadeFromItsSchemaAndStartsInItsState)
{
    TDC dc;
    const Tabella& t = GetParam();
    const TMemTable& table = dc.*t.member;
    // A reference table of the same name, given its layout only by the schema function.
    TMemTable schema(QString::fromLatin1(t.name));
    t.schema(schema);

    EXPECT_EQ(table.Name(), t.name);
    EXPECT_EQ(table.Active(), t.active);
    // Asserted so that the loop below never indexes past the table's own definitions.
    ASSERT_EQ(table.FieldDefs().size(), schema.FieldDefs().size());
    for (std::size_t i = 0; i < schema.FieldDefs().size(); ++i) {
        const TFieldDef& def = table.FieldDefs()[i];
        EXPECT_EQ(def.Name, schema.FieldDefs()[i].Name) << i;
        EXPECT_EQ(def.DataType, schema.FieldDefs()[i].DataType) << def.Name.toStdString();
        EXPECT_EQ(def.Size, schema.FieldDefs()[i].Size) << def.Name.toStdString();
        EXPECT_FALSE(def.Required) << def.Name.toStdString();
    }
    EXPECT_EQ(table.IndexDefs().size(), schema.IndexDefs().size());
    EXPECT_TRUE(table.SortOptions() == schema.SortOptions());
    // Field and record counts are checked only for tables that start open.
    if (t.active) {
        EXPECT_EQ(table.FieldCount(), int(schema.FieldDefs().size()));
        EXPECT_EQ(table.RecordCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(DataModule, TableSchemaTest, ::testing::ValuesIn(Tabelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The schemas' real contract: the bytes of the files. These files were written by the data
// module before its schemas moved into one place, and every data file of the earlier release
// has this layout; a field renamed, resized or reordered shows here.
struct FileDati
{
    const char* name;
    TMemTable TDC::*member;
    bool csv;
};

void PrintTo(const FileDati& f, std::ostream* os)
{
    *os << f.name;
}

// TempFolderTest supplies filePath into a scratch folder, and WithParamInterface adds the FileDati
// parameter.
class DataFileTest : public TempFolderTest, public ::testing::WithParamInterface<FileDati>
{
};

TEST_P(DataFileTest, IsWrittenByteForByteAsBefore)
{
    const FileDati& f = GetParam();
    TDC dc;
    riempi(dc);
    const QString path = filePath(QString::fromLatin1(f.name));
    TMemTable& table = dc.*f.member;
    // The cast is needed because the two formats have different types and the conditional operator
    // needs one common type, their base TCustomStreamFormat.
    table.SaveToFileViaFormat(path, f.csv ? static_cast<TCustomStreamFormat*>(&dc.SaveFormatCSV)
                                          : static_cast<TCustomStreamFormat*>(&dc.SaveFormat));
    const QByteArray atteso =
        readFileBytes(QDir(TARVO_GOLDEN_DIR).filePath(QString::fromLatin1(f.name)));
    // A missing or empty golden file stops the test here instead of producing a meaningless
    // comparison.
    ASSERT_FALSE(atteso.isEmpty());
    // Comparing hex dumps makes a mismatch readable at the differing byte.
    EXPECT_EQ(hexDump(readFileBytes(path)), hexDump(atteso));

    // CSV files are exports, so they are only compared and never loaded back.
    if (f.csv)
        return;
    // And such a file loads back into the table whole.
    TDC letto;
    TMemTable& again = letto.*f.member;
    // Loaded into a fresh TDC through its native format; only the record count is compared.
    again.LoadFromFileViaFormat(path, &letto.SaveFormat);
    EXPECT_EQ(again.RecordCount(), table.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(DataModule, DataFileTest,
                         ::testing::Values(FileDati{"Agenda.dat", &TDC::TabellaAgenda, false},
                                           FileDati{"Spesa.ctg", &TDC::TabellaAppunti, false},
                                           FileDati{"Predefinita.rbr", &TDC::TabellaRubrica, false},
                                           FileDati{"Agenda.csv", &TDC::TabellaAgenda, true},
                                           FileDati{"Rubrica.csv", &TDC::TabellaRubrica, true}),
                         [](const auto& info) {
                             // gtest names may not contain '.', so "Agenda.dat" becomes
                             // "Agenda_dat".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(u'.', u'_').toStdString();
                         });

TEST(DataModuleTest, OnlyTheContactsTableHasAnIndexAndSortOptions)
{
    TDC dc;
    for (const Tabella& t : Tabelle) {
        const TMemTable& table = dc.*t.member;
        // The contacts table is checked on its own below.
        if (t.member == &TDC::TabellaRubrica)
            continue;
        EXPECT_TRUE(table.IndexDefs().empty()) << t.name;
        EXPECT_TRUE(table.SortOptions().empty()) << t.name;
    }
    const TMemTable& rubrica = dc.TabellaRubrica;
    ASSERT_EQ(rubrica.IndexDefs().size(), 1u);
    EXPECT_EQ(rubrica.IndexDefs()[0].Name, "TabellaRubricaIndexDenominazione");
    EXPECT_EQ(rubrica.IndexDefs()[0].Fields, "Denominazione");
    // The index is primary and unique on Denominazione, which the next test relies on to refuse a
    // duplicate name.
    EXPECT_TRUE(rubrica.IndexDefs()[0].Options == (TIndexOptions{ixPrimary, ixUnique}));
    EXPECT_TRUE(rubrica.SortOptions() == TMemTableCompareOptions{mtcoCaseInsensitive});
}

TEST(DataModuleTest, ContactsTableRefusesASecondContactOfTheSameName)
{
    TDC dc;
    TMemTable& rubrica = dc.TabellaRubrica;
    rubrica.Append();
    rubrica.FieldByName("Denominazione").SetAsString("Rossi Mario");
    rubrica.Post();
    rubrica.Append();
    rubrica.FieldByName("Denominazione").SetAsString("Rossi Mario");
    // The second Post breaks the unique index. Cancel then drops the pending record, so only the
    // first contact remains.
    EXPECT_THROW(rubrica.Post(), EMemTableError);
    rubrica.Cancel();
    EXPECT_EQ(rubrica.RecordCount(), 1);
}

TEST(DataModuleTest, SaveFormatHasTheDataFilesSettings)
{
    TDC dc;
    // Loading uses only the data, definitions, index definitions and the start of the file; the
    // other flags apply to saving.
    EXPECT_EQ(flagText(dc.SaveFormat.Settings),
              "UsingIndex:S Data:SL NonVisible:SL Blobs:SL Def:SL IndexDef:SL Filtered:S "
              "IgnoreRange:S IgnoreMasterDetail:S FieldKind:S FromStart:L");
    EXPECT_EQ(dc.SaveFormat.BufferSize(), 16384);
}

TEST(DataModuleTest, CsvFormatHasTheExportSettings)
{
    TDC dc;
    EXPECT_EQ(flagText(dc.SaveFormatCSV.Settings),
              "Data:SL NonVisible:SL IgnoreRange:S IgnoreMasterDetail:S FromStart:L");
    EXPECT_EQ(dc.SaveFormatCSV.CSVQuote, u'"');
    EXPECT_EQ(dc.SaveFormatCSV.CSVFieldDelimiter, u',');
    // The record delimiter is also the comma, as this format holds it.
    EXPECT_EQ(dc.SaveFormatCSV.CSVRecordDelimiter, u',');
    EXPECT_EQ(dc.SaveFormatCSV.CSVTrueString, "True");
    EXPECT_EQ(dc.SaveFormatCSV.CSVFalseString, "False");
}

TEST(DataModuleTest, DataSourcesBindTheirTables)
{
    TDC dc;
    EXPECT_EQ(dc.SourceAgendaAusiliaria.DataSet, &dc.TabellaAgendaAusiliaria);
    EXPECT_EQ(dc.SourceAppunti.DataSet, &dc.TabellaAppunti);
    EXPECT_EQ(dc.SourceRubrica.DataSet, &dc.TabellaRubrica);
    // The data source's name is checked as well, since it is looked up by name.
    EXPECT_EQ(dc.SourceRubrica.Name, "SourceRubrica");
}
