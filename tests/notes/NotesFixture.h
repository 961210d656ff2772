#pragma once

#include "tests/support/OrganiserTest.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <stdexcept>
#include <vector>

class TFormAppunti;
class TFormAppuntiCategoria;
class TFormNuovaCategoria;
namespace notes {
class TModuloAppunti;
}
namespace platform {
class TDBGrid;
}

// One note written straight into a category file.
struct Nota
{
    Nota(const char* data, const char* commento, const char* descrizione = "",
         std::optional<int> priorita = std::nullopt)
        : data(data), commento(commento), descrizione(descrizione), priorita(priorita)
    {
    }

    const char* data; // "25/12/2004"; nullptr leaves it null
    const char* commento;
    const char* descrizione;
    std::optional<int> priorita;
};

// The messages of the notes as the tests read them: "caption: text".
namespace msg {
inline const QString ConfermaEliminazione =
    QStringLiteral("Conferma: Sicuri di voler eliminare la selezione corrente?");
inline const QString ConfermaModifica =
    QStringLiteral("Conferma: Sicuri di voler modificare la selezione corrente?");
inline const QString ConfermaSvuota =
    QStringLiteral("Conferma: Sicuri di voler eliminare tutte le voci?");
inline const QString SelezionareCategoria =
    QStringLiteral("Attenzione!: E' necessario selezionare una categoria");
inline const QString ImpossibileEliminare =
    QStringLiteral("Attenzione!: Impossibile eliminare la categoria selezionata");
inline const QString NomeMancante =
    QStringLiteral("Attenzione!: E' necessario inserire un nome di categoria.");
inline const QString GiaPresente =
    QStringLiteral("Attenzione!: Una categoria con il nome indicato è già presente.");
inline const QString ImpossibileEsportare =
    QStringLiteral("Attenzione!: Impossibile esportare nella categoria specificata.");
} // namespace msg

// The notes module alone in the main window, on a temporary program folder whose category
// files the tests write and read through the record store. The message loop never runs: tests
// drive the windows by their components' names; the editor is shown without its modal loop.
class NotesTest : public OrganiserTest
{
protected:
    void SetUp() override;

    // Makes the windows, as the program does at start (the categories window scans the
    // folder then).
    void avvia();

    // "Appunti/<file>" holding these notes, in this order.
    void seminaCategoria(const QString& file, const std::vector<Nota>& note);
    // "Casa.ctg" with three notes out of date order: Tetto 15/03/2024 (priority 2), Bollette
    // 01/02/2024 (5) and Affitto 20/01/2024 (7).
    void seminaCasa();
    // A category file's notes as the record store reads them, in file order:
    // "25/12/2004|Natale|Cenone|3" (empty texts for null values).
    QStringList noteNelFile(const QString& file);
    QByteArray byteDi(const QString& file);
    bool esiste(const QString& file);
    // The bytes of a category with no notes.
    static QByteArray categoriaVuota();

    notes::TModuloAppunti& moduloAppunti();
    TFormAppunti& categorie();
    TFormAppuntiCategoria& editor();
    TFormNuovaCategoria& nuovaCategoria();

    // Opens the category in the editor as a double-click does, without the modal loop.
    void apri(const QString& nome);
    QWidget* finestraEditor();
    // A component of the editor, by name.
    template <class T = QWidget> T* e(const char* nome);
    platform::TDBGrid* griglia();
    // What the grid shows, one row each: "3|25/12/2004|Natale|Cenone".
    QStringList righe();
    int rigaCorrente();
    void cliccaRiga(int riga);
    void tasto(int key);
    void cliccaTitolo(int colonna);
    void clicca(const char* pulsante);
    // The entry fields, as typed.
    void scrivi(const QString& data, const QString& commento, const QString& descrizione,
                int priorita);
    // The entry fields as shown: "25/12/2004|Natale|Cenone|3".
    QString campi();
    // The entries of a sub-menu of the grid's menu, and choosing one.
    QStringList voci(const char* sottomenu);
    void scegli(const char* sottomenu, const QString& categoria);
    // The category list of the categories window.
    QStringList lista();
    void selezionaCategoria(const QString& nome);
};

template <class T> T* NotesTest::e(const char* nome)
{
    T* w = finestraEditor()->findChild<T*>(QString::fromLatin1(nome));
    if (!w) {
        ADD_FAILURE() << "no component named " << nome;
        throw std::runtime_error(std::string("missing ") + nome);
    }
    return w;
}
