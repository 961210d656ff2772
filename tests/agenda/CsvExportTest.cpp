/*
 * Tests the CSV export that the toolbar button starts. Each test scripts the answer of the save
 * dialog, clicks the button and then checks the bytes written, the file name chosen and the
 * messages shown. The fixture is started with avvia() before any export. Seeded appointments go in
 * through seminaAgenda() before that start.
 */
#include "tests/agenda/AgendaFixture.h"

#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/shell/Main.h"
#include "platform/FileDialog.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

namespace {

// Header row expected at the top of every export: each column name is quoted, and the row ends
// with a trailing comma before the CRLF. Data rows follow the same pattern.
const QByteArray Intestazione =
    "\"Giorno\",\"Ora\",\"Commento\",\"Descrizione\",\"Importanza\",\"Preavviso\",\"InviaMail\","
    "\"Mail\",\r\n";

} // namespace

class CsvExportTest : public AgendaTest
{
protected:
    // Queues the name and filter index that the next save dialog returns, then clicks the export
    // button. The dialog is answered without any user input, so each call of esporta yields
    // exactly one export attempt.
    void esporta(const QString& nome, int filtro)
    {
        platform::FileDialogScript::setNextChoice(nome, filtro);
        QTest::mouseClick(principale().findChild<QToolButton*>("BtnEsportaCSV"), Qt::LeftButton);
    }
};

TEST_F(CsvExportTest, WritesEveryAppointmentInTheDocumentedForm)
{
    // A null notice, a two-line description and an empty address.
    seminaAgenda({{QDate(2004, 12, 25), QTime(9, 30), "Natale", 2, "prima riga\r\nseconda riga",
                   nullptr, false, ""}});
    avvia();
    // The name has no extension and filter 1 is chosen, so the file is expected under the name
    // with ".csv" appended.
    esporta(filePath("natale"), 1);

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // The null notice comes out as an empty unquoted field (",,"). The empty address stays a
    // quoted empty string, and the CRLF inside the description is expected as the characters
    // shown, not as a raw line break.
    EXPECT_EQ(readFileBytes(filePath("natale.csv")),
              Intestazione + "\"25/12/2004\",\"9:30:00\",\"Natale\","
                             "\"prima riga%c%nseconda riga\",\"2\",,\"False\",\"\",\r\n");
}

TEST_F(CsvExportTest, EmptyAgendaGivesTheHeaderAlone)
{
    avvia();
    esporta(filePath("vuota.csv"), 1);
    EXPECT_EQ(readFileBytes(filePath("vuota.csv")), Intestazione);
}

TEST_F(CsvExportTest, ExtensionIsAddedOnlyForTheCsvFilterAndOnlyWhenMissing)
{
    avvia();
    const struct
    {
        const char* scelto;
        int filtro;
        const char* scritto;
    } casi[] = {{"agenda", 1, "agenda.csv"},
                {"senza", 2, "senza"},
                {"testo.txt", 1, "testo.txt"},
                {"cartella.v2/agenda", 1, "cartella.v2/agenda.csv"}};
    // The folder name contains a dot, so this case shows that only the last path part decides
    // whether an extension is present.
    QDir().mkpath(filePath("cartella.v2"));
    for (const auto& c : casi) {
        esporta(filePath(c.scelto), c.filtro);
        EXPECT_TRUE(QFileInfo::exists(filePath(c.scritto))) << c.scelto;
        // SaveDialog() is expected to keep the final name, including any appended extension.
        EXPECT_EQ(moduloAgenda().archivio().SaveDialog().fileName(), filePath(c.scritto))
            << c.scelto;
    }
    // Filter 2 never appends ".csv", so no such file may appear next to "senza".
    EXPECT_FALSE(QFileInfo::exists(filePath("senza.csv")));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
}

TEST_F(CsvExportTest, CancellingWritesNothing)
{
    avvia();
    // An empty name is the cancelled dialog: it is still shown once, but nothing is written and no
    // message appears.
    esporta(QString(), 1);
    EXPECT_EQ(platform::FileDialogScript::shownCount(), 1);
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({"*.csv"}).isEmpty());
}

TEST_F(CsvExportTest, FileThatCannotBeCreatedIsReported)
{
    avvia();
    // The folder "manca" is never created, so opening the file fails and exactly one error box is
    // expected, while the main window stays open.
    esporta(filePath("manca/agenda.csv"), 1);

    ASSERT_EQ(registrati().size(), 1);
    EXPECT_EQ(registrati()[0].caption, "Tarvo");
    EXPECT_EQ(registrati()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(registrati()[0].text.startsWith("Cannot create file"))
        << registrati()[0].text.toStdString();
    EXPECT_TRUE(principale().isVisible());
}
