#pragma once

#include "tests/support/OrganiserTest.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <map>
#include <optional>
#include <vector>

class QLineEdit;
class QTreeWidget;
class TFormRicerca;
namespace ricerca {
class TModuloRicerca;
}

// The organiser with the agenda, the notes, the address books and the search in the real main
// window, on a temporary program folder whose agenda, category files and book files the tests
// write through the record store before the start. The message loop never runs: the tests
// type into the search field and drive the results window by its components' names.
class RicercaTest : public OrganiserTest
{
protected:
    struct Appuntamento
    {
        QDate giorno;
        std::optional<QTime> ora; // none: an empty time
        const char* commento;
        const char* descrizione = "";
    };
    struct Nota
    {
        const char* data;
        const char* commento;
        const char* descrizione = "";
    };
    struct Contatto
    {
        const char* denominazione;
        std::map<QString, QString> campi = {};
    };

    void SetUp() override;

    // The agenda, two categories and two books below, then the start and the first showing.
    void avviaConDati();
    void avvia();

    void seminaAgenda(const std::vector<Appuntamento>& appuntamenti);
    void seminaCategoria(const QString& file, const std::vector<Nota>& note);
    void seminaRubrica(const QString& file, const std::vector<Contatto>& contatti);

    ricerca::TModuloRicerca& moduloRicerca();
    QLineEdit* campo();
    TFormRicerca& risultati();
    QTreeWidget* lista();

    // Types the text into the search field and presses Enter.
    void cerca(const QString& testo);
    // The results window's list: each group title, then its results indented as
    // "  <line> | <where found>".
    QStringList righe();
    // Chooses the result whose line is `voce`; fails the test without it.
    void scegli(const QString& voce);
    // Runs what is queued (opening a result waits for the event that asked for it to end).
    static void eventi();
};
