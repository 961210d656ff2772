// The address book's CSV export: the open book's contacts in its order, in the CSV form of the
// record store, through the same save dialog rules as the agenda's export.
#include "tests/addressbook/RubricaFixture.h"

#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/EsportazioneCSV.h"
#include "organiser/core/Schemas.h"
#include "platform/FileDialog.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The header row names the 19 fields in the record store's order, each in double quotes, and like
// every data row it ends with a comma before CRLF.
const QByteArray Intestazione =
    "\"Denominazione\",\"Cognome\",\"Nome\",\"CodiceFiscale\",\"PartitaIVA\",\"Indirizzo\","
    "\"Citta\",\"Provincia\",\"CAP\",\"Nazione\",\"Cellulare1\",\"Cellulare2\",\"TelefonoCasa\","
    "\"TelefonoUfficio\",\"Fax\",\"Mail1\",\"Mail2\",\"Grado\",\"Note\",\r\n";

// Adds to the address book fixture the one step each case here needs: answering the save dialog
// and pressing the CSV export button.
class CsvExportTest : public RubricaTest
{
protected:
    // The dialog's answer is queued before the click because the dialog opens inside it; filter 1
    // is the CSV filter, and an empty name is the cancel that the last case relies on.
    void esporta(const QString& nome, int filtro)
    {
        platform::FileDialogScript::setNextChoice(nome, filtro);
        clicca("BtnEsportaCSV");
    }
};

TEST_F(CsvExportTest, WritesTheOpenBookInItsOrderInTheRecordStoresForm)
{
    // seminaRubrica always sets name, surname, first name and grade, so "Zorro" gets "" for
    // surname and first name while fields missing from the map stay null; "Caffè" carries quotes,
    // a semicolon and a line break that the CSV must keep.
    seminaRubrica("Lavoro.rbr", {{"Zorro"},
                                 {"Caffè \"Il Moro\"",
                                  "Bar; tabacchi",
                                  "",
                                  3,
                                  {{campi::Citta, "Forlì"},
                                   {campi::Provincia, "FC"},
                                   {campi::Mail1, "moro@esempio.it"},
                                   {campi::Note, "sconto 10%\nchiuso lunedì"}}},
                                 {"bianchi", "Bianchi", "Anna", 1}});
    avvia();
    // Opens the seeded book through the book menu so that the export reads it and not the default
    // book.
    scegliVoce("Lavoro");
    // One contact added through the window: every field written, the empty ones as empty
    // texts.
    scrivi("EditDenominazione", "Conti");
    clicca("Aggiungi");
    ASSERT_TRUE(prendiMessaggi().isEmpty());

    // Chosen without an extension under the CSV filter, the file is written as "lavoro.csv".
    esporta(filePath("lavoro"), 1);

    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // Letter case ignored in the order; fields never written are null and leave nothing
    // between their commas.
    const QByteArray atteso =
        Intestazione + "\"bianchi\",\"Bianchi\",\"Anna\",,,,,,,,,,,,,,,\"1\",,\r\n" +
        "\"Caff\xE8 \"\"Il Moro\"\"\",\"Bar; tabacchi\",\"\",,,,\"Forl\xEC\",\"FC\",,,,,,,,"
        "\"moro@esempio.it\",,\"3\",\"sconto 10%%%nchiuso luned\xEC\",\r\n" +
        "\"Conti\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"0\",\"\",\r\n" +
        "\"Zorro\",\"\",\"\",,,,,,,,,,,,,,,\"0\",,\r\n";
    // Inside a quoted text a double quote is doubled, the percent sign is doubled and the line
    // break becomes "%n", so "10%\nchiuso" comes out as "10%%%nchiuso"; the grade is a quoted
    // number, "3" for the café and "0" for Zorro.
    EXPECT_EQ(readFileBytes(filePath("lavoro.csv")), atteso);
    // The book itself is as it was.
    EXPECT_EQ(titolo(), "Rubrica Lavoro");
}

// Nothing is seeded, so the book opened at start has no contacts and the file holds the header row
// alone.
TEST_F(CsvExportTest, AnEmptyBookGivesTheHeaderAlone)
{
    avvia();
    esporta(filePath("vuota.csv"), 1);
    EXPECT_EQ(readFileBytes(filePath("vuota.csv")), Intestazione);
}

TEST_F(CsvExportTest, TheExtensionIsAddedOnlyForTheCsvFilterAndOnlyWhenMissing)
{
    avvia();
    const struct
    {
        const char* scelto;
        int filtro;
        const char* scritto;
    } casi[] = {{"rubrica", 1, "rubrica.csv"},
                {"senza", 2, "senza"},
                {"testo.txt", 1, "testo.txt"},
                {"cartella.v2/rubrica", 1, "cartella.v2/rubrica.csv"}};
    // The folder is made beforehand because an export into a missing folder fails, as the last
    // case shows; the dot in its name must not count as an extension.
    QDir().mkpath(filePath("cartella.v2"));
    for (const auto& c : casi) {
        esporta(filePath(c.scelto), c.filtro);
        EXPECT_EQ(readFileBytes(filePath(c.scritto)), Intestazione) << c.scelto;
        // After the export the save dialog holds the name actually written, extension included.
        EXPECT_EQ(rubrica().esportazione().SaveDialog().fileName(), filePath(c.scritto))
            << c.scelto;
    }
    // Under filter 2 the bare name is written as it is, and no ".csv" file appears beside it.
    EXPECT_FALSE(QFileInfo::exists(filePath("senza.csv")));
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

TEST_F(CsvExportTest, CancellingWritesNothingAndAFileThatCannotBeMadeIsReported)
{
    avvia();
    esporta(QString(), 1);
    // The dialog was shown once, and its empty answer leaves no message and no CSV file.
    EXPECT_EQ(platform::FileDialogScript::shownCount(), 1);
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({"*.csv"}).isEmpty());

    // A path into a folder that does not exist makes the write fail, with exactly one error box.
    esporta(filePath("manca/rubrica.csv"), 1);
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].caption, "Tarvo");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(messaggi()[0].text.startsWith("Cannot create file"))
        << messaggi()[0].text.toStdString();
    // The window stays open after the error.
    EXPECT_TRUE(rubrica().isVisible());
}

} // namespace
