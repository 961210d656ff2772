// The address book window's vCard export and import: the open book written in its order with
// the version of the chosen filter, a file's contacts added to the open book with one summary,
// files that are no vCard refused with nothing changed, and a book carried through a file into
// a fresh program folder.
#include "tests/addressbook/VCardSupport.h"

#include "organiser/addressbook/Rubrica.h"
#include "organiser/addressbook/ScambioVCard.h"
#include "organiser/core/Datamodule.h"
#include "platform/FileDialog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

using platform::FileDialogScript;
using vcard::TContatto;

namespace {

// The default book, opened at start.
const QString Predefinita = QStringLiteral("Predefinita.rbr");

// Sorts by name in QString's code-unit order, keeping equal names in place, so two lists compare
// whatever order a book returns them in.
std::vector<TContatto> perNome(std::vector<TContatto> contatti)
{
    std::stable_sort(contatti.begin(), contatti.end(), [](const auto& a, const auto& b) {
        return a.Denominazione < b.Denominazione;
    });
    return contatti;
}

// Contacts that use every field and what a card escapes, folds and leaves out.
const std::vector<TContatto> Rubrica = {
    {.Denominazione = "Caffè \"Il Moro\"; bar, tabacchi",
     .Cognome = "Moro",
     .Nome = "Anna Maria",
     .CodiceFiscale = "MRONNA80A41D704X",
     .PartitaIVA = "01234567890",
     .Indirizzo = "Via Roma 1, scala B\\2",
     .Citta = "Forlì",
     .Provincia = "FC",
     .CAP = "47121",
     .Nazione = "Italia",
     .Cellulare1 = "+39 333 1234567",
     .Cellulare2 = "+39 347 7654321",
     .TelefonoCasa = "0543 123456",
     .TelefonoUfficio = "0543 654321",
     .Fax = "0543 654322",
     .Mail1 = "anna@moro.example",
     .Mail2 = "bar@moro.example",
     .Note = "Sconto 10% ai soci; chiuso il lunedì, aperto la domenica.\nSeconda riga "
             "con € e “virgolette” che va ben oltre i settantacinque byte di una riga.",
     .Grado = 3},
    {.Denominazione = "Solo secondi", .Cellulare2 = "333 2", .Mail2 = "due@esempio.it", .Grado = 5},
    {.Denominazione = "Zeta", .Cognome = "Zeta", .Nazione = "Svizzera", .Grado = 1},
};

class VCardExportTest : public VCardRubricaTest
{
};

TEST_F(VCardExportTest, TheButtonsStandInTheToolStripBesideTheCsvExport)
{
    avvia();
    // The vCard buttons follow print and CSV export in the tool strip.
    const QStringList attesi = {"BtnStampa", "BtnEsportaCSV", "BtnEsportaVCard", "BtnImportaVCard"};
    QStringList trovati;
    for (auto* b : c<QWidget>("PannelloStrumenti")->findChildren<QToolButton*>())
        trovati << b->objectName();
    EXPECT_EQ(trovati, attesi);
    EXPECT_EQ(c<QToolButton>("BtnEsportaVCard")->accessibleName(), "Esporta vCard...");
    EXPECT_EQ(c<QToolButton>("BtnImportaVCard")->accessibleName(), "Importa vCard...");
    EXPECT_EQ(c<QToolButton>("BtnImportaVCard")->toolTip(), "Importa vCard...");
}

TEST_F(VCardExportTest, WritesTheOpenBookInItsOrderAndSaysHowMany)
{
    // Seeded out of name order; the file must hold them in the book's order, which is the order of
    // Rubrica.
    seminaContatti("Lavoro.rbr", {Rubrica[2], Rubrica[0], Rubrica[1]});
    avvia();
    scegliVoce("Lavoro");
    // With the default filter and no extension, the message names "lavoro.vcf" and vCard 4.0.
    esporta(filePath("lavoro"));

    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Esporta vCard: Esportati 3 nominativi nel file \"lavoro.vcf\" (vCard "
                           "4.0)."}));
    const QByteArray file = readFileBytes(filePath("lavoro.vcf"));
    EXPECT_TRUE(file.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\n"));
    // Parsed back by the program's own reader, the file gives the three contacts with every field
    // intact.
    EXPECT_EQ(vcard::leggi(file), Rubrica);

    // A new book "Uno" with a single contact: the message turns singular, and filter 2 writes 3.0.
    creaRubrica("Uno");
    scrivi("EditDenominazione", "Unico");
    clicca("Aggiungi");
    esporta(filePath("uno.vcf"), 2);
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Esporta vCard: Esportato 1 nominativo nel file \"uno.vcf\" (vCard "
                           "3.0)."}));
}

TEST_F(VCardExportTest, TheFilterChoosesTheVersionAndTheExtension)
{
    avvia();
    // Each case: the name chosen in the dialog, the filter, the name written and the version
    // expected.
    const struct
    {
        const char* scelto;
        int filtro;
        const char* scritto;
        QByteArray versione;
    } casi[] = {{"rubrica", 1, "rubrica.vcf", "4.0"},
                {"vecchia", 2, "vecchia.vcf", "3.0"},
                {"tutti", 3, "tutti", "4.0"},
                {"nome.txt", 2, "nome.txt", "3.0"},
                {"cartella.v2/rubrica", 1, "cartella.v2/rubrica.vcf", "4.0"}};
    // The folder is made beforehand; the dot in its name must not be taken for an extension.
    QDir().mkpath(filePath("cartella.v2"));
    for (const auto& caso : casi) {
        esporta(filePath(caso.scelto), caso.filtro);
        // An empty book gives an existing file of zero bytes, yet the message still names the
        // filter's version.
        EXPECT_TRUE(readFileBytes(filePath(caso.scritto)).isEmpty()) << caso.scelto;
        EXPECT_TRUE(QFileInfo::exists(filePath(caso.scritto))) << caso.scelto;
        // The save dialog keeps the name written, extension included.
        EXPECT_EQ(rubrica().scambioVCard().SaveDialog().fileName(), filePath(caso.scritto));
        EXPECT_EQ(prendiMessaggi(), QStringList({QStringLiteral("Esporta vCard: Esportati 0 "
                                                                "nominativi nel file \"%1\" (vCard "
                                                                "%2).")
                                                     .arg(QFileInfo(caso.scritto).fileName(),
                                                          QString::fromLatin1(caso.versione))}));
    }
    // Filter 3 adds no extension and writes 4.0.
    EXPECT_FALSE(QFileInfo::exists(filePath("tutti.vcf")));

    // With contacts, the version written is the one named.
    scrivi("EditDenominazione", "Uno");
    clicca("Aggiungi");
    // A second pass overwrites each file with one card whose VERSION line matches the filter.
    for (const auto& caso : casi) {
        esporta(filePath(caso.scelto), caso.filtro);
        EXPECT_TRUE(readFileBytes(filePath(caso.scritto)).contains("\r\nVERSION:" + caso.versione))
            << caso.scelto;
    }
}

TEST_F(VCardExportTest, CancellingWritesNothingAndAFileThatCannotBeMadeIsSaid)
{
    avvia();
    // The empty name is the dialog's cancel.
    esporta(QString());
    EXPECT_EQ(FileDialogScript::shownCount(), 1);
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({"*.vcf"}).isEmpty());

    // A path into a missing folder: the error names only the file, and the folder is not created.
    esporta(filePath("manca/rubrica.vcf"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Errore: Impossibile esportare la rubrica nel file \"rubrica.vcf\"."}));
    EXPECT_FALSE(QFileInfo::exists(filePath("manca")));
}

// ---- Import --------------------------------------------------------------------------------

class VCardImportTest : public VCardRubricaTest
{
protected:
    // Before each import case the default book holds "Rossi" and "anna".
    void SetUp() override
    {
        VCardRubricaTest::SetUp();
        seminaContatti(Predefinita, {{.Denominazione = "Rossi"}, {.Denominazione = "anna"}});
    }
};

TEST_F(VCardImportTest, AddsTheNewContactsSavesTheBookAndSumsUpInOneMessage)
{
    creaFile("amici.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rossi\r\nTEL;TYPE=CELL:1\r\nEND:VCARD\r\n"
             // Letter case tells names apart, as the book's key does.
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nN:Verdi;Anna;;;\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bianchi\r\nTEL;TYPE=HOME:2\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bianchi\r\nTEL;TYPE=HOME:3\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nEMAIL:x@y.it\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lunghi\r\n"
             "ADR:;;Via dei Lunghissimi Nomi di Strada 123;Roma;RM;1234567;Italia\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pizzeria \xF0\x9F\x8D\x95 \xC5\x81\xC3\xB3"
             "d\xC5\xBA\r\n"
             "END:VCARD\r\n"
             // Accents written as a letter and a combining mark are one letter in the book.
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caffe\xCC\x81\r\nX-TARVO-GRADO:9\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:  Rossi  \r\nEND:VCARD\r\n");
    avvia();
    // Tab "A" stays chosen through the import, so the list shows the new "Anna" beside "anna".
    scegliScheda("A");
    importa(filePath("amici.vcf"));

    // Five are added: Anna, the first Bianchi, Lunghi, the pizzeria and Caffé. Four are not: Rossi
    // and the trimmed "  Rossi  " are already in the book, the second Bianchi repeats the file,
    // and the card with only empty N parts has no name.
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa vCard: Importazione dal file \"amici.vcf\" terminata.\n\n"
                           "Nominativi aggiunti: 5\n"
                           "Nominativi non aggiunti: 4\n"
                           "   - Denominazione già presente nella rubrica: 2\n"
                           "   - Denominazione ripetuta nel file: 1\n"
                           "   - senza alcun nome: 1\n"
                           "Testi accorciati alla lunghezza del campo: 2 (Indirizzo, CAP)\n"
                           "Caratteri che la rubrica non può contenere, scritti come \"?\": 3\n"
                           "Gradi non validi, diventati Verde: 1"}));
    // Lunghi's street is cut to 32 characters and "1234567" to "12345"; three characters the book
    // cannot hold become "?" while "ó" stays; grade 9 becomes 0, the Verde of the message; the
    // second Bianchi's phone "3" is not kept.
    EXPECT_EQ(perNome(contattiDelLibro(Predefinita)),
              perNome({{.Denominazione = "Rossi"},
                       {.Denominazione = "anna"},
                       {.Denominazione = "Anna", .Cognome = "Verdi", .Nome = "Anna"},
                       {.Denominazione = "Bianchi", .TelefonoCasa = "2"},
                       {.Denominazione = "Lunghi",
                        .Indirizzo = "Via dei Lunghissimi Nomi di Stra",
                        .Citta = "Roma",
                        .Provincia = "RM",
                        .CAP = "12345",
                        .Nazione = "Italia"},
                       {.Denominazione = "Pizzeria ? ?ód?"},
                       {.Denominazione = "Caffé"}}));
    // The list shows the tab's names again, the new ones among them.
    EXPECT_EQ(nomi(), QStringList({"anna", "Anna"}));
    // The open book is still the default one.
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
}

TEST_F(VCardImportTest, AFileThatAddsNothingLeavesTheBookAsItWas)
{
    // One name already in the book and one empty FN, so nothing is added.
    creaFile("doppi.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Rossi\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\r\nEND:VCARD\r\n");
    avvia();
    const QByteArray prima = byteDi(Predefinita);
    importa(filePath("doppi.vcf"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa vCard: Importazione dal file \"doppi.vcf\" terminata.\n\n"
                           "Nominativi aggiunti: 0\n"
                           "Nominativi non aggiunti: 2\n"
                           "   - Denominazione già presente nella rubrica: 1\n"
                           "   - senza alcun nome: 1"}));
    // With nothing added, the book file keeps every byte.
    EXPECT_EQ(byteDi(Predefinita), prima);
}

// A refused file: its name, its bytes ("-" for no file at all) and the reason the error must give.
struct FileRifiutato
{
    const char* nome;
    QByteArray byte;
    const char* motivo;
};

void PrintTo(const FileRifiutato& f, std::ostream* os)
{
    *os << f.nome;
}

class VCardFileRifiutatoTest : public VCardImportTest,
                               public ::testing::WithParamInterface<FileRifiutato>
{
};

// Nothing of a file that is cut short or damaged gets in, not even its good cards before the
// damage: the book's file keeps its bytes and the window its contacts.
TEST_P(VCardFileRifiutatoTest, ChangesNothingAndSaysWhy)
{
    const FileRifiutato& f = GetParam();
    // "-" leaves the file unmade, for the case of a file that cannot be opened.
    if (f.byte != "-")
        creaFile(QString::fromLatin1(f.nome), f.byte);
    avvia();
    // Tab "R" lists "Rossi", so the list shows whether the window's contacts changed.
    scegliScheda("R");
    const QByteArray prima = byteDi(Predefinita);
    importa(filePath(QString::fromLatin1(f.nome)));

    EXPECT_EQ(prendiMessaggi(),
              QStringList({QStringLiteral("Errore: Impossibile importare il file \"%1\": %2.")
                               .arg(QString::fromLatin1(f.nome), QString::fromUtf8(f.motivo))}));
    EXPECT_EQ(byteDi(Predefinita), prima);
    // The data module's book table still has only its two seeded rows.
    EXPECT_EQ(DC().TabellaRubrica.RecordCount(), 2);
    EXPECT_EQ(nomi(), QStringList({"Rossi"}));
}

INSTANTIATE_TEST_SUITE_P(
    FileNonValidi, VCardFileRifiutatoTest,
    ::testing::Values(
        FileRifiutato{"troncato.vcf",
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nuovo\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Altro\r\nTEL;TY",
                      "la scheda che inizia alla riga 5 non termina con END:VCARD (il file è "
                      "incompleto)"},
        FileRifiutato{"rovinato.vcf",
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nuovo\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\n\x01\x02\x03\r\nEND:VCARD\r\n",
                      "la riga 7 non è una proprietà vCard"},
        FileRifiutato{"calendario.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n",
                      "non è un file vCard (la riga 1 non è BEGIN:VCARD)"},
        FileRifiutato{"vuoto.vcf", "", "non contiene nessuna scheda vCard"},
        FileRifiutato{"manca.vcf", "-", "il file non si può aprire"}),
    [](const auto& info) {
        // Cases are named by the file's base name, such as "troncato".
        return QFileInfo(QString::fromLatin1(info.param.nome)).baseName().toStdString();
    });

TEST_F(VCardImportTest, WithNoBookOpenItIsRefusedAsAddingIs)
{
    // A damaged default book leaves no book open after start.
    creaFile("Rubrica/Predefinita.rbr", QByteArray("rovinata"));
    creaFile("uno.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Uno\r\nEND:VCARD\r\n");
    avvia();
    // Drains the messages of the start so that only the import's are compared.
    prendiMessaggi();
    importa(filePath("uno.vcf"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Attenzione!: Nessuna rubrica aperta: sceglierne una dal menu delle "
                           "rubriche o crearne una nuova."}));
    // The dialog never opens, and the damaged file keeps its bytes.
    EXPECT_EQ(FileDialogScript::shownCount(), 0);
    EXPECT_EQ(byteDi(Predefinita), QByteArray("rovinata"));
}

TEST_F(VCardImportTest, CancellingTheDialogDoesNothing)
{
    avvia();
    const QByteArray prima = byteDi(Predefinita);
    importa(QString());
    EXPECT_EQ(FileDialogScript::shownCount(), 1);
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(byteDi(Predefinita), prima);
}

// ---- Both ways -----------------------------------------------------------------------------

class VCardViaggioTest : public VCardRubricaTest, public ::testing::WithParamInterface<int>
{
};

// A book exported, then imported into a fresh program folder, is the same book field by field.
TEST_P(VCardViaggioTest, ABookExportedAndImportedIntoAFreshFolderIsTheSame)
{
    // The full Rubrica is seeded into the default book.
    seminaContatti(Predefinita, Rubrica);
    avvia();
    const QString viaggio = filePath(QStringLiteral("viaggio.vcf"));
    esporta(viaggio, GetParam());
    ASSERT_EQ(prendiMessaggi().size(), 1);

    // Closes the program and deletes the Rubrica folder, so the restarted program has none of the
    // old book files.
    chiudi();
    ASSERT_TRUE(QDir(percorso("Rubrica")).removeRecursively());
    avvia();
    importa(viaggio);

    const QStringList messaggi = prendiMessaggi();
    ASSERT_EQ(messaggi.size(), 1);
    // The message ends with three added and no lines for contacts refused, cut or altered.
    EXPECT_TRUE(messaggi[0].endsWith("\n\nNominativi aggiunti: 3")) << messaggi[0].toStdString();
    // Sorted by name on both sides, every field of each contact must match.
    EXPECT_EQ(perNome(contattiDelLibro(Predefinita)), perNome(Rubrica));
}

INSTANTIATE_TEST_SUITE_P(Versioni, VCardViaggioTest, ::testing::Values(1, 2), [](const auto& info) {
    return std::string(info.param == 1 ? "V4_0" : "V3_0");
});

} // namespace
