// The contacts of the open book: the default book at start, the letter tabs, choosing, adding,
// changing and deleting with their messages in order, the mail buttons, and what each change
// leaves in the book's file.
#include "tests/addressbook/RubricaFixture.h"

#include "organiser/addressbook/ImmaginiRubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/Schemas.h"
#include "platform/Shell.h"
#include "tests/support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using platform::MessageBoxScript;
using platform::MsgResult;

namespace {

// Every text field of a contact with the entry field that edits it and its length.
struct CampoTesto
{
    // Refers to the field's name constant in campi rather than copying it.
    const QString& campo;
    // The object name of the QLineEdit that edits the field.
    const char* edit;
    // The most characters the field holds, which is also the entry field's maxLength.
    int lunghezza;
};

// All single-line text fields, the name included; the multi-line Note field is checked on its own
// through EditNote.
const CampoTesto CampiTesto[] = {
    {campi::Denominazione, "EditDenominazione", 64},
    {campi::Cognome, "EditCognome", 32},
    {campi::Nome, "EditNome", 32},
    {campi::CodiceFiscale, "EditCodiceFiscale", 16},
    {campi::PartitaIVA, "EditPartitaIVA", 16},
    {campi::Indirizzo, "EditIndirizzo", 32},
    {campi::Citta, "EditCitta", 32},
    {campi::Provincia, "EditProvincia", 2},
    {campi::CAP, "EditCAP", 5},
    {campi::Nazione, "EditNazione", 16},
    {campi::Cellulare1, "EditCellulare1", 16},
    {campi::Cellulare2, "EditCellulare2", 16},
    {campi::TelefonoCasa, "EditTelefonoCasa", 16},
    {campi::TelefonoUfficio, "EditTelefonoUfficio", 16},
    {campi::Fax, "EditFax", 16},
    {campi::Mail1, "EditMail1", 32},
    {campi::Mail2, "EditMail2", 32},
};

// Takes a copy and returns it sorted, for checks where the order of the list does not matter.
QStringList ordinati(QStringList l)
{
    l.sort();
    return l;
}

class ContactsTest : public RubricaTest
{
protected:
    // The picker for the colour mark (Grado).
    QComboBox* grado() { return c<QComboBox>("EditGrado"); }
};

TEST_F(ContactsTest, AFirstStartMakesTheEmptyDefaultBookAndShowsItOnTabU)
{
    // The book folder must not exist yet, so this really is a first start.
    ASSERT_FALSE(QDir(percorso("Rubrica")).exists());
    avvia();

    EXPECT_EQ(byteDi("Predefinita.rbr"), rubricaVuota());
    EXPECT_EQ(QDir(percorso("Rubrica")).entryList(QDir::Files), QStringList({"Predefinita.rbr"}));
    EXPECT_EQ(titolo(), "Rubrica Predefinita");
    EXPECT_EQ(rubrica().windowTitle(), "Rubrica");
    // Tab U is the one shown at start; the default book is empty, so its list is too.
    EXPECT_EQ(scheda(), "U");
    EXPECT_EQ(grado()->currentText(), "Verde");
    EXPECT_TRUE(nomi().isEmpty());
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

// After a language file gives the list its entries again it shows no choice: the contact is
// stored with the first mark, never with none.
TEST_F(ContactsTest, AMarkListWithoutAChoiceStoresTheFirstMark)
{
    avvia();
    scrivi("EditDenominazione", "Rossi");
    // Index -1 leaves the picker with no choice, the state a refill of its entries leaves it in.
    grado()->setCurrentIndex(-1);
    clicca("Aggiungi");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // The stored mark is "0", the first one in the picker.
    EXPECT_EQ(campoNelFile("Predefinita.rbr", "Rossi", campi::Grado), "0");
}

TEST_F(ContactsTest, AnExistingDefaultBookIsOpenedAndNotRewritten)
{
    // Two names start with U in either case; "Rossi" must stay off tab U.
    seminaRubrica("Predefinita.rbr", {{"Ufficio tecnico"}, {"Rossi"}, {"ufficio Postale"}});
    const QByteArray prima = byteDi("Predefinita.rbr");
    avvia();

    // In the book's order, letter case ignored.
    EXPECT_EQ(nomi(), QStringList({"ufficio Postale", "Ufficio tecnico"}));
    // Opening an existing book does not write it, not even to save it again.
    EXPECT_EQ(byteDi("Predefinita.rbr"), prima);
}

TEST_F(ContactsTest, ATabListsTheNamesOfItsLetterInEitherCaseAccentedOnesTooAndTheRestUnderHash)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"},
                                      {"Emma"},
                                      {"rossi"},
                                      {"3 Ponti srl"},
                                      {"Élise"},
                                      {"bianchi"},
                                      {"elena"},
                                      {"_Casa"},
                                      {"Ørsted"},
                                      {"Conti"}});
    avvia();

    // Each tab is checked on its own: lower and upper case under one letter, "É" under E, "Ø"
    // under O, and a digit or "_" under "#".
    scegliScheda("R");
    // Equal names but for letter case keep their order in the file.
    EXPECT_EQ(nomi(), QStringList({"Rossi", "rossi"}));
    scegliScheda("E");
    EXPECT_EQ(nomi(), QStringList({"elena", "Élise", "Emma"}));
    scegliScheda("O");
    EXPECT_EQ(nomi(), QStringList({"Ørsted"}));
    scegliScheda("#");
    // Sorted first because the test does not check the order under "#".
    EXPECT_EQ(ordinati(nomi()), QStringList({"3 Ponti srl", "_Casa"}));
    scegliScheda("B");
    EXPECT_EQ(nomi(), QStringList({"bianchi"}));
    // The list has no choice after a refill.
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
}

TEST_F(ContactsTest, EveryNameShowsItsColourMark)
{
    seminaRubrica("Predefinita.rbr", {{"Verdi", "", "", 0},
                                      {"Valli", "", "", 1},
                                      {"Vanni", "", "", 2},
                                      {"Vasco", "", "", 3},
                                      {"Vero", "", "", 4},
                                      {"Vespa", "", "", 5},
                                      {"Vico", "", "", 9}});
    avvia();
    scegliScheda("V");
    // Alphabetical order gives the marks 1, 2, 3, 0, 4, 5 for the first six rows, which is the
    // order of gradi.
    ASSERT_EQ(nomi(), QStringList({"Valli", "Vanni", "Vasco", "Verdi", "Vero", "Vespa", "Vico"}));
    const int gradi[] = {1, 2, 3, 0, 4, 5};
    for (int riga = 0; riga < 6; ++riga) {
        // Each row's icon is compared, as a 16-pixel image, with the picture iconaGrado gives for
        // that mark.
        const QImage atteso = addressbook::iconaGrado(gradi[riga]).pixmap(16).toImage();
        EXPECT_EQ(lista()->item(riga)->icon().pixmap(16).toImage(), atteso) << riga;
    }
    // Mark 9 lies outside the six marks, so its row shows no icon.
    EXPECT_TRUE(lista()->item(6)->icon().isNull());
    // The picker offers the six marks in their order, each with its picture.
    QStringList voci;
    for (int i = 0; i < grado()->count(); ++i) {
        voci << grado()->itemText(i);
        EXPECT_FALSE(grado()->itemIcon(i).isNull()) << i;
    }
    EXPECT_EQ(voci, QStringList({"Verde", "Giallo", "Rosso", "Blu", "Rosa", "Arancio"}));
}

TEST_F(ContactsTest, ChoosingANameFillsEveryField)
{
    // Each field full to its length with its own letter; the name is kept apart.
    Contatto pieno{"Rossi Mario", "", "", 2, {}};
    // Each field after the name gets the next letter: Cognome is 32 "a", Nome 32 "b",
    // CodiceFiscale 16 "c", and so on, so a value shown in the wrong field is caught.
    char lettera = 'a';
    for (const CampoTesto& c : CampiTesto) {
        if (c.campo != campi::Denominazione)
            pieno.altri[c.campo] = QString(c.lunghezza, QChar(lettera++));
    }
    pieno.altri[campi::Note] = QStringLiteral("prima riga\nseconda riga");
    // "Rossana" is seeded too, so tab R lists two names and the chosen one must be found among
    // them.
    seminaRubrica("Predefinita.rbr", {{"Rossana"}, pieno});
    avvia();
    scegliScheda("R");
    scegliNome("Rossi Mario");

    EXPECT_EQ(testo("EditDenominazione"), "Rossi Mario");
    for (const CampoTesto& c : CampiTesto) {
        if (c.campo != campi::Denominazione) {
            EXPECT_EQ(testo(c.edit), pieno.altri[c.campo]) << c.edit;
        }
        // A text longer than its field shows from its start, not its end.
        EXPECT_EQ(this->c<QLineEdit>(c.edit)->cursorPosition(), 0) << c.edit;
    }
    EXPECT_EQ(testo("EditNote"), "prima riga\nseconda riga");
    // Mark 2 is the third entry of the picker, "Rosso".
    EXPECT_EQ(grado()->currentText(), "Rosso");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

TEST_F(ContactsTest, EveryFieldTakesAsManyCharactersAsItsFileHolds)
{
    avvia();
    for (const CampoTesto& c : CampiTesto)
        EXPECT_EQ(this->c<QLineEdit>(c.edit)->maxLength(), c.lunghezza) << c.edit;
    // The note field cuts 2100 typed characters down to 2048.
    scrivi("EditNote", QString(2100, u'n'));
    EXPECT_EQ(testo("EditNote").size(), 2048);
}

TEST_F(ContactsTest, AddingStoresEveryFieldWithoutTheBlanksAroundItAndStaysOnTheTab)
{
    avvia();
    for (const CampoTesto& c : CampiTesto)
        scrivi(c.edit,
               QStringLiteral("  ") + QString(c.lunghezza - 4, u'v') + QStringLiteral("  "));
    // The name field is typed again with its own value, replacing the filler the loop wrote into
    // it.
    scrivi("EditDenominazione", "  Mario Rossi  ");
    // Trimming applies to the note's two ends only: the leading newline and blanks and the
    // trailing blanks and newline go, the inner newline stays.
    scrivi("EditNote", "\n  una nota\ndi due righe  \n");
    // Index 4 must be stored as "4".
    grado()->setCurrentIndex(4);
    clicca("Aggiungi");

    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(contattiNelFile("Predefinita.rbr").size(), 1);
    for (const CampoTesto& c : CampiTesto) {
        if (c.campo != campi::Denominazione) {
            EXPECT_EQ(campoNelFile("Predefinita.rbr", "Mario Rossi", c.campo),
                      QString(c.lunghezza - 4, u'v'))
                << c.edit;
        }
    }
    EXPECT_EQ(campoNelFile("Predefinita.rbr", "Mario Rossi", campi::Note),
              "una nota\ndi due righe");
    EXPECT_EQ(campoNelFile("Predefinita.rbr", "Mario Rossi", campi::Grado), "4");
    // The tab is not switched to the new name's letter; the fields keep what was typed.
    EXPECT_EQ(scheda(), "U");
    EXPECT_TRUE(nomi().isEmpty());
    // The field still shows the blanks; only the stored value is trimmed.
    EXPECT_EQ(testo("EditDenominazione"), "  Mario Rossi  ");
    scegliScheda("M");
    EXPECT_EQ(nomi(), QStringList({"Mario Rossi"}));
}

TEST_F(ContactsTest, AnAccentedOrDigitInitialIsListedAndCanBeChosenAgain)
{
    avvia();
    // Adding names with an accented initial and a digit initial, so they must be findable again
    // under E and "#".
    for (const char* nome : {"Élise Dubois", "Emma", "3 Ponti srl"}) {
        scrivi("EditDenominazione", QString::fromUtf8(nome));
        clicca("Aggiungi");
    }
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    scegliScheda("E");
    EXPECT_EQ(nomi(), QStringList({"Élise Dubois", "Emma"}));
    // Choosing the accented name from its tab must make it the contact Modifica changes.
    scegliNome("Élise Dubois");
    scrivi("EditCitta", "Lione");
    clicca("Modifica");
    EXPECT_EQ(campoNelFile("Predefinita.rbr", "Élise Dubois", campi::Citta), "Lione");
    scegliScheda("#");
    EXPECT_EQ(nomi(), QStringList({"3 Ponti srl"}));
}

TEST_F(ContactsTest, ANameDifferingOnlyInLetterCaseIsAnotherContact)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    avvia();
    scrivi("EditDenominazione", "rossi");
    clicca("Aggiungi");
    // The name differing only in case is added without a message, as a second contact.
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // Equal under the book's case-insensitive order: the one added later goes first.
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"rossi|||0", "Rossi|||0"}));
}

TEST_F(ContactsTest, AddingAnExistingNameMakesItTheContactThatModificaThenUpdates)
{
    // "Bianchi" has a surname, a first name and mark 1; "Rossi" has the surname "Vecchio".
    seminaRubrica("Predefinita.rbr", {{"Bianchi", "Bianchi", "Anna", 1}, {"Rossi", "Vecchio"}});
    avvia();
    scegliScheda("B");
    // Choosing "Bianchi" fills the fields with its first name "Anna" and mark 1, which Modifica
    // later carries over to "Rossi".
    scegliNome("Bianchi");
    const QByteArray prima = byteDi("Predefinita.rbr");

    scrivi("EditDenominazione", "  Rossi ");
    scrivi("EditCognome", "Nuovo");
    // The typed name, trimmed, matches "Rossi": the add is refused, the file is unchanged, and the
    // fields keep what was typed.
    clicca("Aggiungi");

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::GiaPresente}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), prima);
    EXPECT_EQ(testo("EditDenominazione"), "  Rossi ");
    EXPECT_EQ(testo("EditCognome"), "Nuovo");

    // Modifica updates "Rossi", the contact the refused add matched, with every field as it
    // stands: surname "Nuovo", first name "Anna", mark 1. "Bianchi" is untouched.
    clicca("Modifica");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"),
              QStringList({"Bianchi|Bianchi|Anna|1", "Rossi|Nuovo|Anna|1"}));
}

TEST_F(ContactsTest, TheErrorOfARefusedAddHasTheErrorIcon)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    avvia();
    scrivi("EditDenominazione", "Rossi");
    clicca("Aggiungi");
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(ContactsTest, AnEmptyNameIsStoredOnceListedUnderHashAndRefusedTheSecondTime)
{
    avvia();
    // Only a surname is typed, so the contact's name is empty.
    scrivi("EditCognome", "Senza nome");
    clicca("Aggiungi");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"|Senza nome||0"}));
    // A second contact with the same empty name is a duplicate like any other.
    clicca("Aggiungi");
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::GiaPresente}));
    scegliScheda("#");
    // The empty name is listed under "#" as an empty row.
    EXPECT_EQ(nomi(), QStringList({""}));
}

TEST_F(ContactsTest, ChangingOntoAnotherContactsNameIsRefusedAndBothStayAsTheyWere)
{
    seminaRubrica("Predefinita.rbr", {{"Bianchi", "B"}, {"Rossi", "R"}});
    avvia();
    scegliScheda("R");
    scegliNome("Rossi");
    const QByteArray prima = byteDi("Predefinita.rbr");

    // Renaming "Rossi" to the existing "Bianchi" must be refused with Duplicato, and the file must
    // keep both as they were.
    scrivi("EditDenominazione", "Bianchi");
    scrivi("EditCognome", "Cambiato");
    clicca("Modifica");

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::Duplicato}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), prima);
    EXPECT_EQ(testo("EditDenominazione"), "Bianchi");
    EXPECT_EQ(nomi(), QStringList({"Rossi"}));

    // The refused change left nothing pending: the same contact takes a good name.
    scrivi("EditDenominazione", "Rossini");
    clicca("Modifica");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"),
              QStringList({"Bianchi|B||0", "Rossini|Cambiato||0"}));
    EXPECT_EQ(nomi(), QStringList({"Rossini"}));
}

TEST_F(ContactsTest, ModificaWithNoContactChosenSaysSo)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}});
    avvia();
    const QByteArray prima = byteDi("Predefinita.rbr");
    // Typing an existing name is not a choice: Modifica needs a name chosen in the list.
    scrivi("EditDenominazione", "Rossi");
    clicca("Modifica");
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::NessunoSelezionato}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), prima);

    // After a change the list is refilled with no choice: a second change needs a new one.
    scegliScheda("R");
    scegliNome("Rossi");
    scrivi("EditCognome", "Primo");
    clicca("Modifica");
    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // The first change refilled the list with no choice, so this one is refused and the file keeps
    // "Primo".
    scrivi("EditCognome", "Secondo");
    clicca("Modifica");
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::NessunoSelezionato}));
    EXPECT_EQ(campoNelFile("Predefinita.rbr", "Rossi", campi::Cognome), "Primo");
}

TEST_F(ContactsTest, DeletingNeedsAChoiceThenAsksFirst)
{
    seminaRubrica("Predefinita.rbr", {{"Rossi"}, {"Rosa"}});
    avvia();
    scegliScheda("R");
    const QByteArray prima = byteDi("Predefinita.rbr");

    // With nothing chosen, Elimina only warns and does not ask.
    clicca("Elimina");
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::NessunoSelezionato}));

    scegliNome("Rossi");
    // Answering No to the question leaves the file byte for byte as it was.
    MessageBoxScript::setNextAnswer(MsgResult::No);
    clicca("Elimina");
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::ConfermaEliminazione}));
    EXPECT_EQ(byteDi("Predefinita.rbr"), prima);

    MessageBoxScript::setNextAnswer(MsgResult::Yes);
    clicca("Elimina");
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::ConfermaEliminazione}));
    EXPECT_EQ(contattiNelFile("Predefinita.rbr"), QStringList({"Rosa|||0"}));
    EXPECT_EQ(nomi(), QStringList({"Rosa"}));
    // After a deletion the refilled list has no choice, so a further Elimina warns again.
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
    clicca("Elimina");
    EXPECT_EQ(prendiMessaggi(), QStringList({msg::NessunoSelezionato}));
}

TEST_F(ContactsTest, TheMailButtonsHandTheAddressAsTypedToTheDesktop)
{
    // The stored first address, shown in EditMail1 once "Rossi" is chosen.
    seminaRubrica("Predefinita.rbr", {{"Rossi", "", "", 0, {{campi::Mail1, "r@esempio.it"}}}});
    avvia();
    scegliScheda("R");
    scegliNome("Rossi");
    clicca("BtnSendMail1");
    // The leading blank is kept: the address is handed over exactly as typed, untrimmed.
    scrivi("EditMail1", " mario.rossi@esempio.it");
    clicca("BtnSendMail1");
    // The empty second address still opens a bare "mailto:".
    clicca("BtnSendMail2");
    EXPECT_EQ(platform::ShellScript::opened(),
              QStringList({"mailto:r@esempio.it", "mailto: mario.rossi@esempio.it", "mailto:"}));
    EXPECT_TRUE(prendiMessaggi().isEmpty());
}

} // namespace
