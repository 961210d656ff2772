#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace ricerca {

enum class TTipo
{
    Appuntamento,
    Appunto,
    Contatto
};

// One thing found, as the results list shows it and with what it takes to show it where it
// lives.
struct TRisultato
{
    TTipo tipo = TTipo::Appuntamento;
    // One readable line: "16/05/2024 9.30 - Riunione", "Casa - 15/03/2024 - Tetto",
    // "Predefinita - Rossi Mario".
    QString voce;
    // Where the text was found: the field as the windows name it, and its line there.
    QString campo;
    QString trovato;

    // An appointment: its day and time (an empty time is midnight).
    QDate giorno;
    QTime ora;
    // A note: its category and its row in the editor; a contact: its book and name.
    QString contenitore;
    int posizione = -1;
    QString denominazione;
};

// The results of one kind: how many there are, and the first of them (a text found in
// thousands of records shows a few hundred; the count says how many more).
struct TGruppo
{
    std::size_t totale = 0;
    std::vector<TRisultato> voci;
};

struct TRisultati
{
    // The text searched, without the blanks around it.
    QString testo;
    TGruppo appuntamenti;
    TGruppo appunti;
    TGruppo contatti;
    // One message per file that could not be read, passed over.
    QStringList nonLetti;

    std::size_t totale() const { return appuntamenti.totale + appunti.totale + contatti.totale; }
};

} // namespace ricerca
