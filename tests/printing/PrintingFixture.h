#pragma once

#include "tests/support/OrganiserTest.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

class TFormAnteprimaStampa;
namespace printing {
class TModuloStampa;
}

// One appointment written into Agenda/Agenda.dat before the start.
struct Appuntamento
{
    QDate giorno;
    std::optional<QTime> ora;
    const char* commento = "";
    const char* descrizione = "";
};

// A PDF printed from the preview, as pdftotext reads it back.
struct Stampato
{
    QString testo;
    int pagine = 0;
    // The text of one page, from 1.
    QString pagina(int numero) const;
};

// The agenda and printing in the real main window, on a temporary program folder that holds
// the shipped templates under "Reports". The preview opens modally as in the program; tests
// act in it with answerNextModal.
class PrintingTest : public OrganiserTest
{
protected:
    void SetUp() override;

    // The agenda and printing, after the main window's first showing.
    void avvia();
    printing::TModuloStampa& moduloStampa();
    TFormAnteprimaStampa& anteprima();

    void seminaAgenda(const std::vector<Appuntamento>& appuntamenti);
    // A note of the open category (TabellaAppunti) and a contact of the open book.
    void aggiungiNota(const QDate& data, const QString& commento, const QString& descrizione,
                      int priorita);
    void aggiungiContatto(const QStringList& campiEValori);
    // The main window's calendar on that day.
    void scegliGiorno(const QDate& giorno);
    void cliccaStampa();

    // Runs the print command; in the preview, prints to a PDF file and leaves. Fails the test
    // when the preview does not open.
    Stampato stampaInPdf(const std::function<void()>& comando);
    // Runs the command: whether the preview opened (it is closed again at once).
    bool apreAnteprima(const std::function<void()>& comando);
    // The preview, open, with the command's pages: the action runs in it, then it closes.
    void nellAnteprima(const std::function<void()>& comando,
                       const std::function<void(TFormAnteprimaStampa&)>& azione);
};

// The text of a PDF file by pdftotext (in the layout of the page), and its page count.
Stampato leggiPdf(const QString& file);
// The shipped templates' folder in the sources.
QString modelliSorgente();
