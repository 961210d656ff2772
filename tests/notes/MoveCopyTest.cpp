// Moving and copying the current note into a category from the grid's menu: both files
// checked through the record store, the open category as a target, targets that went missing
// or cannot be read, and the sub-menus themselves.
#include "tests/notes/NotesFixture.h"

#include "organiser/core/Contesto.h"
#include "organiser/notes/Appunti.h"
#include "organiser/notes/Appunticategoria.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

class MoveCopyTest : public NotesTest
{
protected:
    // Out of date order in the file, as the category Casa.
    void seminaLavoro()
    {
        seminaCategoria("Lavoro.ctg",
                        {{"30/01/2024", "Relazione", ""}, {"10/01/2024", "Riunione", "Sala B", 1}});
    }

    void SetUp() override
    {
        NotesTest::SetUp();
        seminaCasa();
        seminaLavoro();
        avvia();
        // File order as written: Lavoro is read back sorted by date only by the editor.
        ASSERT_EQ(noteNelFile("Lavoro.ctg"),
                  QStringList({"30/01/2024|Relazione||", "10/01/2024|Riunione|Sala B|1"}));
        apri("Casa");
        cliccaRiga(1); // Bollette
    }
};

struct Esportazione
{
    const char* sottomenu;
    // Nothing for a copy: the open category's file is left as it was.
    std::optional<QStringList> casaDopo;
};

TEST_F(MoveCopyTest, TheNoteGoesIntoTheTargetWhoseOtherNotesStayAndAMoveTakesItAway)
{
    const Esportazione casi[] = {
        {"PopupCopiaAppunto", std::nullopt},
        {"PopupSpostaAppunto",
         QStringList{"20/01/2024|Affitto||7", "15/03/2024|Tetto|Chiamare il muratore|2"}}};
    for (const Esportazione& caso : casi) {
        SCOPED_TRACE(caso.sottomenu);
        seminaLavoro();
        apri("Casa");
        cliccaRiga(1);
        const QByteArray casaPrima = byteDi("Casa.ctg");
        scegli(caso.sottomenu, "Lavoro");

        EXPECT_TRUE(prendiMessaggi().isEmpty());
        // The target's notes stay, sorted by date as the target was read, with the new one.
        EXPECT_EQ(noteNelFile("Lavoro.ctg"),
                  QStringList({"10/01/2024|Riunione|Sala B|1", "30/01/2024|Relazione||",
                               "01/02/2024|Bollette|Luce e gas|5"}));
        if (caso.casaDopo) {
            EXPECT_EQ(noteNelFile("Casa.ctg"), *caso.casaDopo);
            EXPECT_EQ(righe().size(), 2);
        } else {
            EXPECT_EQ(byteDi("Casa.ctg"), casaPrima);
            EXPECT_EQ(righe().size(), 3);
        }
        // The editor still holds the open category.
        EXPECT_EQ(editor().windowTitle(), "Appunti:Casa");
    }
}

TEST_F(MoveCopyTest, CopyingIntoTheOpenCategoryAddsTheCopyToGridAndFile)
{
    scegli("PopupCopiaAppunto", "Casa");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    const QStringList attese = {"20/01/2024|Affitto||7", "01/02/2024|Bollette|Luce e gas|5",
                                "01/02/2024|Bollette|Luce e gas|5",
                                "15/03/2024|Tetto|Chiamare il muratore|2"};
    EXPECT_EQ(noteNelFile("Casa.ctg"), attese);
    EXPECT_EQ(righe(), QStringList({"7|20/01/2024|Affitto|", "5|01/02/2024|Bollette|Luce e gas",
                                    "5|01/02/2024|Bollette|Luce e gas",
                                    "2|15/03/2024|Tetto|Chiamare il muratore"}));
    // Opening again shows what the file holds.
    apri("Casa");
    EXPECT_EQ(righe().size(), 4);
    EXPECT_EQ(noteNelFile("Lavoro.ctg"),
              QStringList({"30/01/2024|Relazione||", "10/01/2024|Riunione|Sala B|1"}));
}

TEST_F(MoveCopyTest, MovingIntoTheOpenCategoryLeavesTheNoteWhereItIs)
{
    const QByteArray prima = byteDi("Casa.ctg");
    scegli("PopupSpostaAppunto", "Casa");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
    EXPECT_EQ(righe().size(), 3);
    EXPECT_EQ(rigaCorrente(), 1);
}

TEST_F(MoveCopyTest, ATargetWhoseFileVanishedIsReportedAndNothingChanges)
{
    const QByteArray prima = byteDi("Casa.ctg");
    QFile::remove(percorso("Appunti/Lavoro.ctg"));
    for (const char* sottomenu : {"PopupCopiaAppunto", "PopupSpostaAppunto"}) {
        scegli(sottomenu, "Lavoro");
        EXPECT_EQ(prendiMessaggi(), QStringList{msg::ImpossibileEsportare}) << sottomenu;
    }
    EXPECT_FALSE(esiste("Lavoro.ctg"));
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
    EXPECT_EQ(righe().size(), 3);
}

TEST_F(MoveCopyTest, ADamagedTargetIsReportedInItalianAndTheNoteStays)
{
    creaFile("Appunti/Lavoro.ctg", "non una tabella");
    const QByteArray prima = byteDi("Casa.ctg");
    scegli("PopupSpostaAppunto", "Lavoro");
    EXPECT_EQ(prendiMessaggi(),
              QStringList{"Tarvo: Impossibile leggere il file \"Lavoro.ctg\": è danneggiato o "
                          "non contiene appunti."});
    EXPECT_EQ(byteDi("Lavoro.ctg"), QByteArray("non una tabella"));
    EXPECT_EQ(byteDi("Casa.ctg"), prima);
    EXPECT_EQ(righe().size(), 3);
}

TEST_F(MoveCopyTest, WithNoNoteThereIsNothingToMoveOrCopy)
{
    seminaCategoria("Vuota.ctg", {});
    apri("Vuota");
    const QByteArray lavoro = byteDi("Lavoro.ctg");
    for (const char* sottomenu : {"PopupCopiaAppunto", "PopupSpostaAppunto"})
        scegli(sottomenu, "Lavoro");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(byteDi("Lavoro.ctg"), lavoro);
    EXPECT_EQ(byteDi("Vuota.ctg"), categoriaVuota());
}

TEST_F(MoveCopyTest, BothSubMenusListEveryCategoryInTheWindowsOrderRebuiltAtEachOpening)
{
    const QStringList tutte = {"Casa", "Lavoro"};
    EXPECT_EQ(voci("PopupSpostaAppunto"), tutte);
    EXPECT_EQ(voci("PopupCopiaAppunto"), tutte);

    answerNextModal([this](QWidget* dialogo) {
        dialogo->findChild<QLineEdit*>("NomeCategoria")->setText("A & B");
        dialogo->findChild<QPushButton*>("Conferma")->click();
    });
    categorie().BtnAggiungiClick();
    EXPECT_EQ(voci("PopupCopiaAppunto"), tutte);
    apri("Casa");
    // A "&" in a name shows as itself, not as a mnemonic.
    EXPECT_EQ(voci("PopupSpostaAppunto"), QStringList({"A && B", "Casa", "Lavoro"}));
    EXPECT_EQ(voci("PopupCopiaAppunto"), QStringList({"A && B", "Casa", "Lavoro"}));
    cliccaRiga(0);
    scegli("PopupCopiaAppunto", "A & B");
    EXPECT_EQ(noteNelFile("A & B.ctg"), QStringList{"20/01/2024|Affitto||7"});
}

} // namespace
