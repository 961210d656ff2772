// The notes editor on one category: what it shows at opening, sorting by a title, filling the
// entry fields from the grid, adding, changing, deleting and emptying, each written to the
// category's file at once.
#include "tests/notes/NotesFixture.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/notes/Appunticategoria.h"
#include "platform/DBGrid.h"
#include "platform/DateEdit.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using platform::MessageBoxScript;
using platform::MsgResult;

namespace {

// Each test starts with Casa seeded by the fixture out of date order, the program started and Casa
// open in the editor.
class EditorTest : public NotesTest
{
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        // Out of date order in the file.
        seminaCasa();
        avvia();
        apri("Casa");
    }
};

TEST_F(EditorTest, OpeningShowsTheCategorySortedByDateWithTheFirstNoteInTheFields)
{
    EXPECT_EQ(editor().windowTitle(), "Appunti:Casa");
    // Each grid row reads "priority|date|comment|description", sorted by date whatever the file's
    // order.
    EXPECT_EQ(righe(), QStringList({"7|20/01/2024|Affitto|", "5|01/02/2024|Bollette|Luce e gas",
                                    "2|15/03/2024|Tetto|Chiamare il muratore"}));
    // The note read first stays current through the sort; its fields are shown as a click
    // shows them, the priority left out.
    EXPECT_EQ(rigaCorrente(), 2);
    // campi reads "date|comment|description|priority"; the priority is 0 although Tetto's is 2,
    // because this kind of fill leaves the priority field alone.
    EXPECT_EQ(campi(), "15/03/2024|Tetto|Chiamare il muratore|0");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

TEST_F(EditorTest, TheGridHasTheFourColumnsInOrder)
{
    QStringList titoli;
    // Header titles, in column order.
    for (int c = 0; c < griglia()->model()->columnCount(); ++c)
        titoli << griglia()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli, QStringList({"Priorità", "Data", "Commento", "Descrizione"}));
}

TEST_F(EditorTest, ACategoryWhoseFileIsMissingShowsEmpty)
{
    // A category with no file opens empty, with current row -1 and no message, and no file is
    // created.
    apri("Sparita");
    EXPECT_EQ(editor().windowTitle(), "Appunti:Sparita");
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(rigaCorrente(), -1);
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_FALSE(esiste("Sparita.ctg"));
}

TEST_F(EditorTest, ATitleSortsAscendingWithLetterCaseRespectedAndAgainTheSame)
{
    // Four comments that differ only in case. The expected order puts "alfa" before "Alfa" and
    // "beta" before "Beta".
    seminaCategoria("Nomi.ctg", {{"01/01/2024", "beta"},
                                 {"02/01/2024", "Alfa"},
                                 {"03/01/2024", "alfa"},
                                 {"04/01/2024", "Beta"}});
    apri("Nomi");
    const QStringList perCommento = {"|03/01/2024|alfa|", "|02/01/2024|Alfa|", "|01/01/2024|beta|",
                                     "|04/01/2024|Beta|"};
    cliccaTitolo(2);
    EXPECT_EQ(righe(), perCommento);
    // A second click on the same title keeps the ascending order; it does not switch to
    // descending.
    cliccaTitolo(2);
    EXPECT_EQ(righe(), perCommento);
    // Opening again sorts by date.
    apri("Nomi");
    EXPECT_EQ(righe().value(0), "|01/01/2024|beta|");
}

TEST_F(EditorTest, TheSortHoldsForNotesAddedAfterIt)
{
    // Column 0 is the priority: 2, 5, 7 ascending puts Tetto first.
    cliccaTitolo(0);
    EXPECT_EQ(righe().value(0), "2|15/03/2024|Tetto|Chiamare il muratore");
    scrivi("10/10/2024", "Giardino", "", 3);
    clicca("Aggiungi");
    // The new priority 3 falls between 2 and 5, so the note lands at row 1. File lines read
    // "date|comment|description|priority".
    EXPECT_EQ(righe().value(1), "3|10/10/2024|Giardino|");
    // The file keeps the grid's order.
    EXPECT_EQ(noteNelFile("Casa.ctg").value(1), "10/10/2024|Giardino||3");
}

TEST_F(EditorTest, TheMouseFillsDateCommentAndDescriptionTheKeyboardThePriorityToo)
{
    // A click fills three fields and leaves the priority at 0. Key_Up also fills priority 5. The
    // next click keeps that 5, though Affitto's priority is 7.
    cliccaRiga(2);
    EXPECT_EQ(rigaCorrente(), 2);
    EXPECT_EQ(campi(), "15/03/2024|Tetto|Chiamare il muratore|0");
    tasto(Qt::Key_Up);
    EXPECT_EQ(rigaCorrente(), 1);
    EXPECT_EQ(campi(), "01/02/2024|Bollette|Luce e gas|5");
    cliccaRiga(0);
    EXPECT_EQ(campi(), "20/01/2024|Affitto||5");
}

TEST_F(EditorTest, AChangeAfterAMouseChoiceWritesThePriorityStillShown)
{
    tasto(Qt::Key_Up); // on Bollette: priority 5 in the field
    cliccaRiga(2);     // Tetto: its priority 2 is not taken
    // The confirmation takes the default answer, so Tetto is saved with the 5 still shown.
    clicca("Modifica");

    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaModifica});
    EXPECT_EQ(righe().value(2), "5|15/03/2024|Tetto|Chiamare il muratore");
    EXPECT_EQ(noteNelFile("Casa.ctg"),
              QStringList({"20/01/2024|Affitto||7", "01/02/2024|Bollette|Luce e gas|5",
                           "15/03/2024|Tetto|Chiamare il muratore|5"}));
}

TEST_F(EditorTest, AChangeAnsweredNoChangesNothing)
{
    const QByteArray prima = byteDi("Casa.ctg");
    // Values are typed but the answer is No, so row 0 and the file are untouched.
    scrivi("01/01/2025", "Altro", "", 9);
    MessageBoxScript::setNextAnswer(MsgResult::No);
    clicca("Modifica");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaModifica});
    EXPECT_EQ(righe().value(0), "7|20/01/2024|Affitto|");
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
}

TEST_F(EditorTest, AChangeOnAnEmptyCategoryAddsTheNote)
{
    // An empty category has no current note, so Modifica adds one.
    seminaCategoria("Vuota.ctg", {});
    apri("Vuota");
    scrivi("05/05/2024", "Primo", "Descritto", 4);
    clicca("Modifica");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaModifica});
    EXPECT_EQ(righe(), QStringList{"4|05/05/2024|Primo|Descritto"});
    EXPECT_EQ(noteNelFile("Vuota.ctg"), QStringList{"05/05/2024|Primo|Descritto|4"});
}

TEST_F(EditorTest, AddingWritesTheFileAtOnceAndKeepsTheFields)
{
    // A description with a line break keeps it in both the grid and the file.
    scrivi("01/03/2024", "Caldaia", "Revisione\nannuale", 1);
    clicca("Aggiungi");

    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // Dated 01/03, the note sorts between 01/02 and 15/03, so it is at row 2.
    EXPECT_EQ(righe().value(2), "1|01/03/2024|Caldaia|Revisione\nannuale");
    EXPECT_EQ(noteNelFile("Casa.ctg"),
              QStringList({"20/01/2024|Affitto||7", "01/02/2024|Bollette|Luce e gas|5",
                           "01/03/2024|Caldaia|Revisione\nannuale|1",
                           "15/03/2024|Tetto|Chiamare il muratore|2"}));
    EXPECT_EQ(campi(), "01/03/2024|Caldaia|Revisione\nannuale|1");
    // The fields keep what was typed and the table is back in browse state.
    EXPECT_EQ(DC().TabellaAppunti.State(), dsBrowse);
}

TEST_F(EditorTest, ADateThatIsNoDateStopsAddingAndChangingWithAClearMessage)
{
    const QByteArray prima = byteDi("Casa.ctg");
    // Backspace on the day section leaves text that is not a date; the assert checks that the edit
    // took effect.
    auto* data = e<platform::TDateEdit>("Data");
    data->setFocus();
    data->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(data, Qt::Key_Backspace);
    ASSERT_FALSE(data->text().startsWith("20")) << data->text().toStdString();
    const QString testo = data->text();

    // Aggiungi shows only the date error. Modifica first asks for confirmation, takes the default
    // answer, then shows the same error quoting the field's text.
    for (const char* pulsante : {"Aggiungi", "Modifica"}) {
        clicca(pulsante);
        QStringList attesi;
        if (QByteArray(pulsante) == "Modifica")
            attesi << msg::ConfermaModifica;
        attesi << QStringLiteral("Tarvo: \"%1\" non è una data valida: scrivere la data come "
                                 "giorno/mese/anno, per esempio 25/12/2004.")
                      .arg(testo);
        EXPECT_EQ(prendiMessaggi(), attesi) << pulsante;
        EXPECT_EQ(righe().size(), 3) << pulsante;
        EXPECT_EQ(righe().value(0), "7|20/01/2024|Affitto|") << pulsante;
        // Nothing is half-added: the table is back in browse state.
        EXPECT_EQ(DC().TabellaAppunti.State(), dsBrowse) << pulsante;
    }
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
}

TEST_F(EditorTest, DeletingRemovesTheCurrentNoteFromGridAndFile)
{
    // Row 1 is Bollette; after it is deleted, Tetto moves to row 1 and becomes current.
    cliccaRiga(1);
    clicca("Elimina");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_EQ(righe(),
              QStringList({"7|20/01/2024|Affitto|", "2|15/03/2024|Tetto|Chiamare il muratore"}));
    // The note that followed is current now.
    EXPECT_EQ(rigaCorrente(), 1);
    EXPECT_EQ(noteNelFile("Casa.ctg"),
              QStringList({"20/01/2024|Affitto||7", "15/03/2024|Tetto|Chiamare il muratore|2"}));
}

TEST_F(EditorTest, DeletingFromAnEmptyCategoryAsksThenSaysThereIsNothing)
{
    // A category with no file: the confirmation, then the empty message, and still no file is
    // created.
    apri("Sparita");
    clicca("Elimina");
    EXPECT_EQ(prendiMessaggi(),
              QStringList({msg::ConfermaEliminazione,
                           "Tarvo: Non ci sono appunti da eliminare in questa categoria."}));
    EXPECT_FALSE(esiste("Sparita.ctg"));
}

TEST_F(EditorTest, EmptyingLeavesTheCategoryWithAFileOfNoNotes)
{
    // The first answer No keeps all three notes; the second click takes the default answer and
    // empties the category.
    MessageBoxScript::setNextAnswer(MsgResult::No);
    clicca("BtnSvuota");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaSvuota});
    EXPECT_EQ(righe().size(), 3);

    clicca("BtnSvuota");
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::ConfermaSvuota});
    EXPECT_TRUE(righe().isEmpty());
    // The file is rewritten as an empty category, and the category stays listed.
    EXPECT_EQ(byteDi("Casa.ctg"), categoriaVuota());
    EXPECT_EQ(lista(), QStringList{"Casa"});
}

TEST_F(EditorTest, AFailedSaveIsReportedAndTheGridShowsWhatMemoryHolds)
{
    // The category's file is replaced by a folder: nothing can be written there.
    QFile::remove(percorso("Appunti/Casa.ctg"));
    // With a folder in the file's place, the save cannot create the file.
    QDir().mkpath(percorso("Appunti/Casa.ctg"));
    scrivi("01/03/2024", "Caldaia", "", 1);
    clicca("Aggiungi");

    const QStringList testi = prendiMessaggi();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi[0].startsWith("Tarvo: Cannot create file ")) << testi[0].toStdString();
    // The grid and the table still hold four notes after the failed save; the new one is at row 2
    // by date.
    EXPECT_EQ(righe().size(), 4);
    EXPECT_EQ(righe().value(2), "1|01/03/2024|Caldaia|");
    EXPECT_EQ(DC().TabellaAppunti.RecordCount(), 4);
}

TEST_F(EditorTest, PrintingIsOfferedByTheContextAndReadsTheOpenCategory)
{
    // With no print action set in the context, the button does nothing and shows no message.
    clicca("BtnStampa"); // nothing offers it yet
    QString stampata;
    // The action installed here reads the context's current category, which opening Casa set.
    contesto().StampaAppunti.imposta(
        [this, &stampata] { stampata = contesto().Categorie.CategoriaCorrente(); });
    clicca("BtnStampa");
    EXPECT_EQ(stampata, "Casa");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

} // namespace
