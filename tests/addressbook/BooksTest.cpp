// The books: the book menu built from the folder, creating a book through the new book dialog
// with its refusals, switching between books with every save going to the open one, and books
// that are missing or cannot be read.
#include "tests/addressbook/RubricaFixture.h"

#include "organiser/addressbook/Nuovarubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memtable.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// The second book's name, used both as the menu entry to choose and as the base of its file name
// "Lavoro.rbr".
const QString Lavoro = QStringLiteral("Lavoro");

class BooksTest : public RubricaTest
{
protected:
    // Adds a contact through the window: types the name into EditDenominazione and clicks
    // Aggiungi. The tests then check which book file received it.
    void aggiungi(const QString& nome)
    {
        scrivi("EditDenominazione", nome);
        clicca("Aggiungi");
    }
    // The book files of the folder.
    QStringList fileRubriche() { return QDir(percorso("Rubrica")).entryList(QDir::Files); }
};

TEST_F(BooksTest, TheMenuListsTheBookFilesByNameThenAddingABook)
{
    // The files mix the cases of the suffix, doubled suffixes, a name with "&", and files that
    // must not appear ("note.txt", the bare "rbr", "x.rbr.bak"). For example, "b.RBR.rbr" gives
    // "b" and "c.rbr.RBR" gives "c.rbr", while "Gamma.Rbr" is kept whole.
    for (const char* file : {"zeta.rbr", "Alfa.rbr", "beta.RBR", "Gamma.Rbr", "b.RBR.rbr",
                             "c.rbr.RBR", "Soci & amici.rbr", "note.txt", "rbr", "x.rbr.bak"})
        creaFile(QStringLiteral("Rubrica/") + file, rubricaVuota());
    // A folder whose name ends in ".rbr" is not listed, since only files count.
    QDir().mkpath(percorso("Rubrica/Cartella.rbr"));
    // No "Predefinita.rbr" was seeded, yet it appears in the menu: starting creates the default
    // book.
    avvia();

    // Cut before the first ".RBR", else the first ".rbr"; ordered by file name, case ignored.
    EXPECT_EQ(vociMenu(), QStringList({"Alfa", "b", "beta", "c.rbr", "Gamma.Rbr", "Predefinita",
                                       "Soci && amici", "zeta", "-", "Aggiungi rubrica..."}));
    // The menu text doubles the "&", while the title shows the book's name with a single one.
    scegliVoce("Soci && amici");
    EXPECT_EQ(titolo(), "Rubrica Soci & amici");
    EXPECT_TRUE(prendiMessaggi().isEmpty());

    // The menu is read again at each showing.
    creaFile("Rubrica/Casa.rbr", rubricaVuota());
    // Hiding and showing the window again makes the menu pick up "Casa.rbr", created after start.
    rubrica().hide();
    rubrica().show();
    EXPECT_TRUE(vociMenu().contains("Casa"));
    // Closing and opening the window keeps the open book.
    EXPECT_EQ(titolo(), "Rubrica Soci & amici");
}

// The book created here must get an empty file, take over the list and receive later additions,
// while the previous book's bytes stay as they were.
TEST_F(BooksTest, ANewBookIsNamedWithoutTheBlanksAroundItAndBecomesTheOpenOne)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    // The default book's bytes, kept to prove that nothing later writes to it.
    const QByteArray predefinita = byteDi("Predefinita.rbr");
    avvia();
    // Tab R shows "Rossi" before the new book opens; the empty list afterwards shows the list was
    // refilled from the new book.
    scegliScheda("R");
    creaRubrica("  Lavoro  ");

    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(byteDi("Lavoro.rbr"), rubricaVuota());
    EXPECT_EQ(titolo(), "Rubrica Lavoro");
    EXPECT_TRUE(nomi().isEmpty());
    EXPECT_EQ(vociMenu(), QStringList({"Lavoro", "Predefinita", "-", "Aggiungi rubrica..."}));
    EXPECT_FALSE(nuovaRubrica().isVisible());
    // The dialog keeps the text for the next time.
    EXPECT_EQ(nuovaRubrica().NomeRubrica(), "  Lavoro  ");

    aggiungi("Rossini");
    // Contacts read back from the file as name|surname|first name|mark; "Rossini|||0" has only the
    // name and mark 0.
    EXPECT_EQ(contattiNelFile("Lavoro.rbr"), QStringList({"Rossini|||0"}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), predefinita);
    EXPECT_EQ(nomi(), QStringList({"Rossini"}));
}

// One refused book name and the exact message it must produce.
struct NomeRifiutato
{
    const char* nome;
    QString messaggio;
};

// Lets googletest print a parameter as just the quoted name in test output.
void PrintTo(const NomeRifiutato& n, std::ostream* os)
{
    *os << '"' << n.nome << '"';
}

class RefusedNameTest : public BooksTest, public ::testing::WithParamInterface<NomeRifiutato>
{
};

TEST_P(RefusedNameTest, IsSaidAndChangesNothing)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    seminaRubrica("Lavoro.rbr", {{"Bianchi"}});
    avvia();
    scegliScheda("R");
    // A snapshot of the book folder, so the test can prove that a refused name creates and changes
    // no file.
    const auto prima = contenutoCartella(percorso("Rubrica"));

    // The raw name is passed as typed; the dialog must do the trimming itself.
    creaRubrica(QString::fromUtf8(GetParam().nome));

    EXPECT_EQ(prendiMessaggi(), QStringList({GetParam().messaggio}));
    EXPECT_EQ(contenutoCartella(percorso("Rubrica")), prima);
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
    EXPECT_EQ(nomi(), QStringList({"Rossi"}));
}

// Blank names (empty or only spaces) are invalid. A name equal to an existing book after trimming
// is refused as already there, the default book included.
INSTANTIATE_TEST_SUITE_P(Books, RefusedNameTest,
                         ::testing::Values(NomeRifiutato{"", msg::NomeNonValido},
                                           NomeRifiutato{"   ", msg::NomeNonValido},
                                           NomeRifiutato{"Lavoro", msg::EsisteGia},
                                           NomeRifiutato{" Lavoro ", msg::EsisteGia},
                                           NomeRifiutato{"Predefinita", msg::EsisteGia}));

TEST_F(BooksTest, CancellingTheNewBookDialogDoesNothing)
{
    avvia();
    // With false the dialog is not confirmed: no message, no "Lavoro.rbr" and the open book
    // unchanged.
    creaRubrica(Lavoro, false);
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(fileRubriche(), QStringList({"Predefinita.rbr"}));
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
}

TEST_F(BooksTest, ANameTheFileSystemRefusesIsReportedAndTheOpenBookStaysOpen)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    avvia();
    scegliScheda("R");
    // The "/" asks for a file inside a folder "manca" that does not exist, so creating the file
    // fails.
    creaRubrica("manca/Lavoro");

    ASSERT_EQ(messaggi().size(), 1);
    // This failure is reported with the "Tarvo" caption and a text starting "Cannot create file",
    // not with one of the book messages.
    EXPECT_EQ(messaggi()[0].caption, "Tarvo");
    EXPECT_TRUE(messaggi()[0].text.startsWith("Cannot create file"))
        << messaggi()[0].text.toStdString();
    // Clears the collected messages so the later checks start from none.
    prendiMessaggi();
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
    EXPECT_EQ(nomi(), QStringList({"Rossi"}));
    // After the failure, additions still go to the default book and no other file appears.
    aggiungi("Rossini");
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"Rossi|||0", "Rossini|||0"}));
    EXPECT_EQ(fileRubriche(), QStringList({"Predefinita.rbr"}));
}

TEST_F(BooksTest, EverySaveGoesToTheBookOpenAtThatMoment)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    seminaRubrica("Lavoro.rbr", {{"Ranieri"}});
    avvia();
    scegliScheda("R");

    // Switching books must reload the list from the chosen file, and each following save goes to
    // that file.
    scegliVoce(Lavoro);
    EXPECT_EQ(titolo(), "Rubrica Lavoro");
    EXPECT_EQ(nomi(), QStringList({"Ranieri"}));
    aggiungi("Rocca");

    scegliVoce("Predefinita");
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
    EXPECT_EQ(nomi(), QStringList({"Rossi"}));
    aggiungi("Russo");
    scegliNome("Rossi");
    // Answers the delete confirmation with Yes in advance, so Elimina really removes "Rossi" from
    // the default book.
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::Yes);
    clicca("Elimina");

    EXPECT_EQ(contattiNelFile("Lavoro.rbr"), QStringList({"Ranieri|||0", "Rocca|||0"}));
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"Russo|||0"}));
    // The confirmation question is the only message the whole sequence shows.
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::ConfermaEliminazione}));
}

TEST_F(BooksTest, ABookWhoseFileIsMissingIsRefusedAndThePreviousBookStaysOpen)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    seminaRubrica("Lavoro.rbr", {{"Ranieri"}});
    // Listed by its whole name, this entry is refused as missing even though "Casa.Rbr" exists on
    // disk.
    creaFile("Rubrica/Casa.Rbr", rubricaVuota());
    avvia();
    scegliScheda("R");
    // The file is removed after start, so the menu still offers the book.
    ASSERT_TRUE(QFile::remove(percorso("Rubrica/Lavoro.rbr")));

    // Also a file listed by its whole name, since its extension is neither ".rbr" nor ".RBR".
    for (const QString& voce : {Lavoro, QStringLiteral("Casa.Rbr")}) {
        scegliVoce(voce);
        ASSERT_EQ(messaggi().size(), 1) << voce.toStdString();
        EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(prendiMessaggi(), QStringList({msg::NonEsiste}));
        EXPECT_EQ(titolo(), "Rubrica Predefinita");
        EXPECT_EQ(nomi(), QStringList({"Rossi"}));
    }
    aggiungi("Rossini");
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"Rossi|||0", "Rossini|||0"}));
    // Neither refusal touches the disk: "Casa.Rbr" is still there.
    EXPECT_EQ(fileRubriche(), QStringList({"Casa.Rbr", "Predefinita.rbr"}));
}

TEST_F(BooksTest, AFileThatIsNoAddressBookIsRefusedAndLeftAsItIs)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    // Bytes that are no table file at all.
    creaFile("Rubrica/Rotta.rbr", QByteArray("non è una rubrica"));
    // A table of another kind: a notes category renamed.
    {
        TMemTable appunti(QStringLiteral("Appunti"));
        schemi::definisciAppunti(appunti);
        appunti.Open();
        TBinaryStreamFormat formato(schemi::impostazioniSaveFormat());
        appunti.SaveToFileViaFormat(percorso("Rubrica/Appunti.rbr"), &formato);
    }
    avvia();
    scegliScheda("R");

    for (const char* voce : {"Rotta", "Appunti"}) {
        const QByteArray prima = byteDi(QString::fromLatin1(voce) + ".rbr");
        scegliVoce(QString::fromLatin1(voce));
        ASSERT_EQ(messaggi().size(), 1) << voce;
        EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
        // The message names the file with its ".rbr" suffix.
        EXPECT_EQ(messaggi()[0].text,
                  QStringLiteral("Impossibile leggere il file \"%1.rbr\": è danneggiato o non "
                                 "contiene una rubrica.")
                      .arg(QString::fromLatin1(voce)));
        prendiMessaggi();
        // A refused file is never rewritten, not even with its own content.
        EXPECT_EQ(byteDi(QString::fromLatin1(voce) + ".rbr"), prima);
        EXPECT_EQ(titolo(), "Rubrica Predefinita");
        EXPECT_EQ(nomi(), QStringList({"Rossi"}));
    }
    aggiungi("Rossini");
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"Rossi|||0", "Rossini|||0"}));
}

TEST_F(BooksTest, ADefaultBookThatCannotBeReadIsNeverWrittenOver)
{
    // An unreadable default book at start leaves no book open.
    creaFile("Rubrica/Predefinita.rbr", QByteArray("rovinata"));
    avvia();

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].text.startsWith("Impossibile leggere il file \"Predefinita.rbr\""));
    prendiMessaggi();
    EXPECT_EQ(titolo(), "Rubrica (nessuna aperta)");
    // With no book open, an addition only warns the user and writes nothing.
    aggiungi("Rossi");
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Attenzione!: Nessuna rubrica aperta: sceglierne una dal menu delle "
                           "rubriche o crearne una nuova."}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), QByteArray("rovinata"));

    // Creating a book opens it, and additions work again; the unreadable default book stays byte
    // for byte as it was.
    creaRubrica(Lavoro);
    aggiungi("Rossi");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(contattiNelFile("Lavoro.rbr"), QStringList({"Rossi|||0"}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), QByteArray("rovinata"));
}

} // namespace
