#pragma once

#include "tests/support/OrganiserTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <stdexcept>
#include <vector>

class QListWidget;
class TFormNuovaRubrica;
class TFormRubrica;
namespace addressbook {
class TModuloRubrica;
}

// One contact written straight into a book file: its name, surname, first name, colour mark
// and any other fields by name.
struct Contatto
{
    const char* denominazione;
    const char* cognome = "";
    const char* nome = "";
    int grado = 0;
    std::map<QString, QString> altri = {};
};

// The messages of the address book as the tests read them: "caption: text".
namespace msg {
inline const QString GiaPresente =
    QStringLiteral("Errore: Denominazione già presente. Utilizzare 'Modifica' se si desidera "
                   "aggiornare la voce.");
inline const QString NessunoSelezionato =
    QStringLiteral("Attenzione!: Nessun nominativo selezionato.");
inline const QString ConfermaEliminazione =
    QStringLiteral("Conferma cancellazione: Sicuri di voler eliminare il nominativo selezionato?");
inline const QString NonEsiste = QStringLiteral("Errore: La rubrica indicata non esiste.");
inline const QString NomeNonValido = QStringLiteral("Errore: Il nome specificato non è valido");
inline const QString EsisteGia =
    QStringLiteral("Errore: Una rubrica con il nome indicato esiste già");
inline const QString Duplicato = QStringLiteral("Tarvo: Duplicate index value. Operation aborted.");
} // namespace msg

// The address book module alone in the main window, on a temporary program folder whose book
// files the tests write and read through the record store. The message loop never runs: the
// address book window is shown without its modal loop and driven by its components' names.
class RubricaTest : public OrganiserTest
{
protected:
    // Makes the windows, as the program does at start (the default book is opened then), and
    // shows the address book window.
    void avvia();

    // "Rubrica/<file>" holding these contacts.
    void seminaRubrica(const QString& file, const std::vector<Contatto>& contatti);
    // A book file's contacts as the record store reads them, in file order:
    // "Denominazione|Cognome|Nome|Grado".
    QStringList contattiNelFile(const QString& file);
    // One field of the named contact in the file; "<none>" without such a contact.
    QString campoNelFile(const QString& file, const QString& denominazione, const QString& campo);
    QByteArray byteDi(const QString& file);
    bool esiste(const QString& file);
    // The bytes of a book with no contacts.
    static QByteArray rubricaVuota();

    addressbook::TModuloRubrica& moduloRubrica();
    TFormRubrica& rubrica();
    QWidget* finestraRubrica();
    TFormNuovaRubrica& nuovaRubrica();
    // A component of the address book window, by name.
    template <class T = QWidget> T* c(const char* nome);

    QListWidget* lista();
    // The names listed, in order.
    QStringList nomi();
    // The tab chosen, by caption.
    QString scheda();
    void scegliScheda(const QString& lettera);
    // Clicks the name in the list; the test fails when it is not listed.
    void scegliNome(const QString& nome);
    QString titolo();
    // Types into the entry field of that component name.
    void scrivi(const char* campo, const QString& testo);
    QString testo(const char* campo);
    void clicca(const char* pulsante);
    // The book menu's entries as shown, the separator as "-".
    QStringList vociMenu();
    // Chooses the book menu's entry of that text.
    void scegliVoce(const QString& voce);
    // "Aggiungi rubrica..." with that name typed in the new book dialog; `fatto` false
    // closes the dialog with "&Annulla".
    void creaRubrica(const QString& nome, bool fatto = true);
};

template <class T> T* RubricaTest::c(const char* nome)
{
    T* w = finestraRubrica()->findChild<T*>(QString::fromLatin1(nome));
    if (!w) {
        ADD_FAILURE() << "no component named " << nome;
        throw std::runtime_error(std::string("missing ") + nome);
    }
    return w;
}
