// The categories window and the new category dialog: the folder listing and its names, the
// messages of creating and deleting in their order, and the names every module sees.
#include "tests/notes/NotesFixture.h"

#include "organiser/core/Contesto.h"
#include "organiser/notes/Appunti.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/Nuovacategoria.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using platform::MessageBoxScript;
using platform::MsgResult;

namespace {

class CategoriesTest : public NotesTest
{
protected:
    // The window's widgets are found by object name.
    QListWidget* listaCategorie() { return categorie().findChild<QListWidget*>("Categorie"); }
    QLineEdit* nomeCategoria() { return nuovaCategoria().findChild<QLineEdit*>("NomeCategoria"); }

    // Types the name in the new category dialog and confirms, with the dialog shown as the
    // add button shows it.
    void crea(const QString& nome)
    {
        // Registered before the add button shows the dialog; it checks that the dialog is the
        // fixture's new-category dialog, types the name and presses Conferma.
        answerNextModal([this, nome](QWidget* dialogo) {
            EXPECT_EQ(dialogo, &nuovaCategoria());
            nomeCategoria()->setText(nome);
            nuovaCategoria().findChild<QPushButton*>("Conferma")->click();
            // A refused name leaves the dialog open: close it to go on.
            if (dialogo->isVisible())
                static_cast<QDialog*>(dialogo)->reject();
        });
        categorie().BtnAggiungiClick();
    }
};

// One case: a file name in Appunti and the category name it should list as.
struct Derivazione
{
    const char* file;
    const char* nome;
};

TEST_F(CategoriesTest, NamesEndAtTheFirstCapitalExtensionElseAtTheFirstSmallOne)
{
    // A capital ".CTG" is searched first: "c.ctg.CTG" gives "c.ctg", "b.CTG.ctg" gives "b" and
    // "d.CTGx.CtG" gives "d". Only then is ".ctg" used: "a.ctgb.ctg" gives "a". "Mare.Ctg" has
    // neither spelling and keeps its full name.
    const Derivazione casi[] = {{"Casa.CTG", "Casa"},     {"Lavoro.ctg", "Lavoro"},
                                {"Mare.Ctg", "Mare.Ctg"}, {"a.ctgb.ctg", "a"},
                                {"b.CTG.ctg", "b"},       {"c.ctg.CTG", "c.ctg"},
                                {"d.CTGx.CtG", "d"},      {"   .ctg", "   "}};
    for (const Derivazione& caso : casi)
        creaFile(QStringLiteral("Appunti/") + caso.file, categoriaVuota());
    avvia();
    for (const Derivazione& caso : casi)
        EXPECT_TRUE(lista().contains(caso.nome)) << caso.file;
    // Listed by file name, letter case ignored.
    EXPECT_EQ(lista(), QStringList({"   ", "a", "b", "c.ctg", "Casa", "d", "Lavoro", "Mare.Ctg"}));
    // The context's names match the window's list, in the same order.
    EXPECT_EQ(contesto().Categorie.Nomi(), lista());
}

TEST_F(CategoriesTest, OnlyFilesWhoseExtensionIsCtgInAnyCaseAreListed)
{
    // Listed only when the extension is ctg in any case. "ctg" has no extension and
    // "elenco.ctg.bak" ends in bak. "Gamma.cTg" keeps its full name under the rule of the previous
    // test.
    for (const char* file :
         {"zeta.ctg", "Alfa.ctg", "beta.CTG", "Gamma.cTg", "note.txt", "ctg", "elenco.ctg.bak"})
        creaFile(QStringLiteral("Appunti/") + file, categoriaVuota());
    // A folder named like a category, holding one: neither the folder nor its content is listed.
    QDir().mkpath(percorso("Appunti/Cartella.ctg"));
    creaFile("Appunti/Cartella.ctg/dentro.ctg", categoriaVuota());
    avvia();

    EXPECT_EQ(lista(), QStringList({"Alfa", "beta", "Gamma.cTg", "zeta"}));
    // Every row shows the category picture.
    for (int i = 0; i < listaCategorie()->count(); ++i)
        EXPECT_FALSE(listaCategorie()->item(i)->icon().isNull()) << i;
}

TEST_F(CategoriesTest, AMissingFolderIsMadeAtStartAndTheListIsEmpty)
{
    // Precondition: the fixture starts without an Appunti folder.
    ASSERT_FALSE(QDir(percorso("Appunti")).exists());
    avvia();
    EXPECT_TRUE(QDir(percorso("Appunti")).exists());
    EXPECT_TRUE(lista().isEmpty());
    // Making the folder raises no message.
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

TEST_F(CategoriesTest, CreatingWritesAnEmptyCategoryAndEveryModuleSeesIt)
{
    creaFile("Appunti/Lavoro.ctg", categoriaVuota());
    avvia();
    // The spy is attached after avvia, so loading the list is not counted.
    QSignalSpy cambiate(&contesto().Categorie, &TCategorieAppunti::cambiate);

    crea("Casa");

    // The new file holds exactly the bytes of an empty category.
    EXPECT_EQ(byteDi("Casa.ctg"), categoriaVuota());
    EXPECT_EQ(lista(), QStringList({"Casa", "Lavoro"}));
    EXPECT_EQ(contesto().Categorie.Nomi(), QStringList({"Casa", "Lavoro"}));
    // One creation sends one change notice.
    EXPECT_EQ(cambiate.size(), 1);
    // A confirmed name closes the dialog.
    EXPECT_FALSE(nuovaCategoria().isVisible());
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

TEST_F(CategoriesTest, ANameOfBlanksIsAName)
{
    avvia();
    // Blanks are not trimmed, so the file is "   .ctg".
    crea("   ");
    EXPECT_TRUE(esiste("   .ctg"));
    EXPECT_EQ(lista(), QStringList({"   "}));
}

struct Rifiuto
{
    const char* nome;
    QString messaggio;
};

TEST_F(CategoriesTest, AnEmptyOrTakenNameIsRefusedAndTheDialogStays)
{
    // Casa holds a note, so the check on prima shows that refusing "Casa" did not overwrite it.
    seminaCategoria("Casa.ctg", {{"01/02/2024", "Tetto"}});
    avvia();
    const QByteArray prima = byteDi("Casa.ctg");
    // The dialog is shown and confirmed directly, with no modal handler, so it stays open between
    // cases.
    for (const Rifiuto& caso :
         {Rifiuto{"", msg::NomeMancante}, Rifiuto{"Casa", msg::GiaPresente}}) {
        nuovaCategoria().show();
        nomeCategoria()->setText(caso.nome);
        nuovaCategoria().ConfermaClick();
        EXPECT_EQ(prendiMessaggi(), QStringList{caso.messaggio}) << caso.nome;
        EXPECT_TRUE(nuovaCategoria().isVisible()) << caso.nome;
        // Hidden after each case, so the next one starts from a freshly shown dialog.
        nuovaCategoria().hide();
    }
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
    EXPECT_EQ(lista(), QStringList({"Casa"}));
}

TEST_F(CategoriesTest, ANameTheFileSystemRefusesReportsTheSaveErrorAndAddsNothing)
{
    avvia();
    nuovaCategoria().show();
    // The slashes make the name a path into folders that do not exist, so creating the file fails.
    nomeCategoria()->setText("cartella/che/non/esiste");
    // A real mouse click on Conferma, not a call to the slot.
    QTest::mouseClick(nuovaCategoria().findChild<QPushButton*>("Conferma"), Qt::LeftButton);

    const QStringList testi = prendiMessaggi();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi[0].startsWith("Tarvo: Cannot create file ")) << testi[0].toStdString();
    EXPECT_TRUE(nuovaCategoria().isVisible());
    EXPECT_TRUE(lista().isEmpty());
    // No file, not even a partial one, is left.
    EXPECT_TRUE(contenutoCartella(percorso("Appunti")).empty());
}

TEST_F(CategoriesTest, TheDialogKeepsTheLastNameTyped)
{
    avvia();
    crea("Casa");
    // Shown again, the field still holds "Casa".
    nuovaCategoria().show();
    EXPECT_EQ(nomeCategoria()->text(), "Casa");
}

TEST_F(CategoriesTest, DeletingRemovesTheFileAndTheNameEverywhere)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    creaFile("Appunti/Lavoro.ctg", categoriaVuota());
    avvia();
    QSignalSpy cambiate(&contesto().Categorie, &TCategorieAppunti::cambiate);
    selezionaCategoria("Casa");

    // No answer is scripted, so the confirmation takes the message box's default, which here lets
    // the deletion go ahead.
    categorie().BtnEliminaClick();

    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_FALSE(esiste("Casa.ctg"));
    EXPECT_EQ(lista(), QStringList({"Lavoro"}));
    EXPECT_EQ(contesto().Categorie.Nomi(), QStringList({"Lavoro"}));
    EXPECT_EQ(cambiate.size(), 1);
}

TEST_F(CategoriesTest, AnsweringNoDeletesNothing)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    avvia();
    selezionaCategoria("Casa");
    MessageBoxScript::setNextAnswer(MsgResult::No);
    categorie().BtnEliminaClick();
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_TRUE(esiste("Casa.ctg"));
}

TEST_F(CategoriesTest, DeletingWithNothingSelectedAsksFirstThenWarns)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    avvia();
    // The confirmation comes before the selection is checked, so the warning follows it.
    categorie().BtnEliminaClick();
    EXPECT_EQ(prendiMessaggi(),
              QStringList({msg::ConfermaEliminazione, msg::SelezionareCategoria}));
    EXPECT_TRUE(esiste("Casa.ctg"));
}

TEST_F(CategoriesTest, ANameThatDoesNotLeadBackToItsFileCannotBeDeleted)
{
    creaFile("Appunti/Casa.Ctg", categoriaVuota());
    creaFile("Appunti/Mare.ctg", categoriaVuota());
    avvia();
    // "Casa.Ctg" is listed under its full name, and that name does not lead back to the file, so
    // the deletion fails after the confirmation.
    selezionaCategoria("Casa.Ctg");
    categorie().BtnEliminaClick();

    EXPECT_EQ(prendiMessaggi(),
              QStringList({msg::ConfermaEliminazione, msg::ImpossibileEliminare}));
    EXPECT_TRUE(esiste("Casa.Ctg"));
    EXPECT_EQ(lista(), QStringList({"Casa.Ctg", "Mare"}));
}

TEST_F(CategoriesTest, AFileGoneSinceTheListingCannotBeDeletedAndTheListStays)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    avvia();
    // The file is removed after the listing, behind the window's back.
    QFile::remove(percorso("Appunti/Casa.ctg"));
    selezionaCategoria("Casa");
    categorie().BtnEliminaClick();
    EXPECT_EQ(prendiMessaggi(),
              QStringList({msg::ConfermaEliminazione, msg::ImpossibileEliminare}));
    // The list is not refreshed after the failure.
    EXPECT_EQ(lista(), QStringList({"Casa"}));
}

TEST_F(CategoriesTest, ADoubleClickOpensTheSelectedCategoryInTheEditor)
{
    seminaCategoria("Casa.ctg", {{"01/02/2024", "Tetto"}});
    avvia();
    selezionaCategoria("Casa");
    QString titolo;
    // The editor opens modally; the handler records its title and rejects it so the test can go
    // on.
    answerNextModal([&](QWidget* finestra) {
        titolo = finestra->windowTitle();
        static_cast<QDialog*>(finestra)->reject();
    });
    // Row 0 is Casa, the only category.
    const QRect riga = listaCategorie()->visualItemRect(listaCategorie()->item(0));
    QTest::mouseDClick(listaCategorie()->viewport(), Qt::LeftButton, {}, riga.center());

    // The title is "Appunti:" plus the name, and both the editor and the context record Casa as
    // current.
    EXPECT_EQ(titolo, "Appunti:Casa");
    EXPECT_EQ(editor().CategoriaCorrente(), "Casa");
    EXPECT_EQ(contesto().Categorie.CategoriaCorrente(), "Casa");
}

TEST_F(CategoriesTest, EnterOpensTheSelectedCategoryToo)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    avvia();
    selezionaCategoria("Casa");
    bool aperto = false;
    answerNextModal([&](QWidget* finestra) {
        aperto = finestra == &editor();
        static_cast<QDialog*>(finestra)->reject();
    });
    // Return on the list does what a double-click does.
    QTest::keyClick(listaCategorie(), Qt::Key_Return);
    EXPECT_TRUE(aperto);
}

TEST_F(CategoriesTest, WithNothingSelectedADoubleClickOpensNothing)
{
    creaFile("Appunti/Casa.ctg", categoriaVuota());
    avvia();
    listaCategorie()->clearSelection();
    // Double-click near the bottom of the viewport, below the only row, with nothing selected.
    QTest::mouseDClick(listaCategorie()->viewport(), Qt::LeftButton, {},
                       QPoint(10, listaCategorie()->viewport()->height() - 5));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().CategoriaCorrente(), "");
}

TEST_F(CategoriesTest, ADamagedCategoryIsReportedInItalianAndNotOpened)
{
    // Content that cannot be read as a category.
    creaFile("Appunti/Rotta.ctg", "TPF0 non è una tabella");
    avvia();
    const QByteArray prima = byteDi("Rotta.ctg");
    selezionaCategoria("Rotta");
    QTest::keyClick(listaCategorie(), Qt::Key_Return);

    EXPECT_EQ(prendiMessaggi(),
              QStringList{"Tarvo: Impossibile leggere il file \"Rotta.ctg\": è danneggiato o non "
                          "contiene appunti."});
    EXPECT_FALSE(editor().isVisible());
    // The failed read does not rewrite the file.
    EXPECT_EQ(byteDi("Rotta.ctg"), prima);
}

} // namespace
