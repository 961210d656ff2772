/*
 * Covers FileDialog: parseFilter splitting a pipe-separated filter into description and pattern
 * pairs, scripted answers standing in for the real dialog, the default extension added on save,
 * nomeConEstensione, and the Italian words of Qt's own widgets. Scripted choices are queued with
 * setNextChoice and used one per execute call, and shownCount counts each call, answered or not.
 * The real-dialog test turns the script off and answers the modal QFileDialog through
 * answerNextModal, whose callback runs once the dialog is up.
 */
#include "platform/FileDialog.h"
#include "tests/support/Modal.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

using namespace platform;

namespace {

// Two description|pattern pairs; filterIndex counts from 1, so index 2 is the second pair, "Tutti
// i file".
const QString CsvFilter = QStringLiteral("File CSV (*.csv)|*.CSV|Tutti i file (*.*)|*.*");

struct FilterCase
{
    const char* filter;
    QList<FileFilter> parsed;
};

class FilterParseTest : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(FilterParseTest, SplitsDescriptionsFromPatterns)
{
    const FilterCase c = GetParam();
    const QList<FileFilter> got = parseFilter(QString::fromUtf8(c.filter));
    ASSERT_EQ(got.size(), c.parsed.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].description, c.parsed[i].description);
        EXPECT_EQ(got[i].pattern, c.parsed[i].pattern);
    }
}

// A trailing description with no pattern, as "Senza modello", is dropped, and an empty filter
// gives no pairs.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterParseTest,
    ::testing::Values(FilterCase{"File CSV (*.csv)|*.CSV|Tutti i file (*.*)|*.*",
                                 {{"File CSV (*.csv)", "*.CSV"}, {"Tutti i file (*.*)", "*.*"}}},
                      FilterCase{"Archivio Tarvo|*.aft", {{"Archivio Tarvo", "*.aft"}}},
                      FilterCase{"Immagini|*.bmp;*.jpg|Senza modello",
                                 {{"Immagini", "*.bmp;*.jpg"}}},
                      FilterCase{"", {}}));

class FileDialogTest : public ProgramFolderTest
{
};

TEST_F(FileDialogTest, ScriptedChoicesAnswerInOrderAndAnEmptyNameCancels)
{
    FileDialog dialog(CsvFilter);
    // The second argument is the filter index that this answer reports.
    FileDialogScript::setNextChoice("/dati/agenda.csv", 2);
    // An empty name answers as Cancel.
    FileDialogScript::setNextChoice(QString());

    ASSERT_TRUE(dialog.executeSave());
    EXPECT_EQ(dialog.fileName(), "/dati/agenda.csv");
    EXPECT_EQ(dialog.filterIndex(), 2);

    // Cancelling, and running out of answers, leave the last choice in place.
    EXPECT_FALSE(dialog.executeSave());
    EXPECT_FALSE(dialog.executeOpen());
    EXPECT_EQ(dialog.fileName(), "/dati/agenda.csv");
    EXPECT_EQ(dialog.filterIndex(), 2);
    // The save, the cancelled save and the open that found the queue empty make three.
    EXPECT_EQ(FileDialogScript::shownCount(), 3);
}

struct DefaultExtCase
{
    bool save;
    const char* chosen;
    const char* result;
};

class FileDialogDefaultExtTest : public FileDialogTest,
                                 public ::testing::WithParamInterface<DefaultExtCase>
{
};

TEST_P(FileDialogDefaultExtTest, SaveAddsTheDefaultExtensionToANameWithout)
{
    const DefaultExtCase c = GetParam();
    FileDialog dialog("Archivio Tarvo|*.aft");
    dialog.setDefaultExt("aft");
    FileDialogScript::setNextChoice(c.chosen);

    ASSERT_TRUE(c.save ? dialog.executeSave() : dialog.executeOpen());
    EXPECT_EQ(dialog.fileName(), c.result);
}

// Only save appends .aft, and only to a name with no extension; copia.zip keeps its own, and open
// returns the name unchanged.
INSTANTIATE_TEST_SUITE_P(Names, FileDialogDefaultExtTest,
                         ::testing::Values(DefaultExtCase{true, "/b/copia", "/b/copia.aft"},
                                           DefaultExtCase{true, "/b/copia.zip", "/b/copia.zip"},
                                           DefaultExtCase{false, "/b/copia", "/b/copia"}));

TEST_F(FileDialogTest, RealDialogOffersTheLastNameAndFilter)
{
    // With the script off, executeSave shows a real QFileDialog.
    FileDialogScript::enable(false);
    FileDialog dialog(CsvFilter);
    dialog.setFilterIndex(2);
    const QString chosen = filePath("rubrica.txt");

    answerNextModal([&](QWidget* window) {
        auto* box = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
        // Filter index 2, set before the call, must already be the selected name filter.
        EXPECT_TRUE(box->selectedNameFilter().startsWith("Tutti i file (*.*)"));
        box->selectFile(chosen);
        QMetaObject::invokeMethod(box, "accept");
    });
    ASSERT_TRUE(dialog.executeSave());
    EXPECT_EQ(dialog.fileName(), chosen);
    EXPECT_EQ(dialog.filterIndex(), 2);

    // The second run must preselect the file chosen before; rejecting it returns false and keeps
    // that name.
    answerNextModal([&](QWidget* window) {
        auto* box = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->selectedFiles().value(0), chosen);
        EXPECT_TRUE(box->selectedNameFilter().startsWith("Tutti i file (*.*)"));
        box->reject();
    });
    EXPECT_FALSE(dialog.executeSave());
    EXPECT_EQ(dialog.fileName(), chosen);
}

struct EstensioneCase
{
    const char* scelto;
    const char* estensione;
    const char* atteso;
};

class NomeConEstensioneTest : public ::testing::TestWithParam<EstensioneCase>
{
};

// A name typed without an extension gets the filter's; the dialog keeps the name it gave.
TEST_P(NomeConEstensioneTest, AddsTheExtensionOnlyToAFilePartWithout)
{
    FileDialog dialog;
    dialog.setFileName(QString::fromUtf8(GetParam().scelto));
    const QString atteso = QString::fromUtf8(GetParam().atteso);
    // nomeConEstensione returns the name and also stores it: /dati/agenda with csv becomes
    // /dati/agenda.csv in both.
    EXPECT_EQ(dialog.nomeConEstensione(QString::fromUtf8(GetParam().estensione)), atteso);
    EXPECT_EQ(dialog.fileName(), atteso);
}

// Only the last path part counts: a dot in a folder name, after either separator, is no extension;
// a trailing dot is; and an empty extension leaves the name alone.
INSTANTIATE_TEST_SUITE_P(
    Nomi, NomeConEstensioneTest,
    ::testing::Values(EstensioneCase{"/dati/agenda", "csv", "/dati/agenda.csv"},
                      EstensioneCase{"/dati/agenda.txt", "csv", "/dati/agenda.txt"},
                      EstensioneCase{"/dati/agenda.", "ics", "/dati/agenda."},
                      EstensioneCase{"/dati.vecchi/agenda", "vcf", "/dati.vecchi/agenda.vcf"},
                      EstensioneCase{"C:\\dati.x\\agenda", "csv", "C:\\dati.x\\agenda.csv"},
                      EstensioneCase{"/dati/agenda", "", "/dati/agenda"}));

// The file dialog speaks Italian down to its "Tipo" column, whose words Qt's Italian file lacks.
TEST_F(FileDialogTest, QtsOwnWordsAreItalian)
{
    QAbstractFileIconProvider provider;
    // folder() is a directory, so its type must read "Cartella".
    EXPECT_EQ(provider.type(QFileInfo(folder())), "Cartella");

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Mnemonic ampersands are removed, so the check does not depend on where the translation puts
    // the shortcut.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(u'&'), "Salva");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), "Annulla");
}

} // namespace
