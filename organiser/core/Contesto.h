#pragma once

#include "organiser/core/Azione.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/MailSettings.h"
#include "organiser/core/PreferenzeUtente.h"

#include <QDate>
#include <QTime>
#include <functional>

class IPromemoria;

// What the organiser's modules share, made before any window and living until the end: the
// data module with every table, the settings objects, and the actions one module offers to
// the others. A module hands each of its windows only the parts that window uses.
class TContesto
{
public:
    // Reads the settings from the configuration file.
    TContesto();

    TDC DC;
    TPreferenze Preferenze;
    TMailSettings MailSettings;
    // The note categories' names (kept by the notes) and files.
    TCategorieAppunti Categorie;

    // Shows the mail settings dialog (offered by the reminders).
    TAzione ImpostaMail;
    // Prints the notes of the open category (offered by printing; Categorie names it).
    TAzione StampaAppunti;
    // Prints the open address book (offered by printing; the book is TDC::TabellaRubrica).
    TAzione StampaRubrica;
    // The day selected in the main window's calendar (offered by the agenda while it lives,
    // read by printing); nothing without an agenda.
    std::function<QDate()> GiornoSelezionato;
    // The reminders (offered by their module while it lives); nothing when there are none.
    IPromemoria* Promemoria = nullptr;

    // Shows an item where it lives, brought in front of the user (each offered by the module
    // that keeps it; unset without that module):
    // the agenda's day in the day view, with the appointment at that time chosen;
    std::function<void(const QDate& giorno, const QTime& ora)> MostraAppuntamento;
    // the category's editor on its note of that row, the rows in the editor's order (the
    // category's file loaded and sorted on Data);
    std::function<void(const QString& categoria, int riga)> MostraAppunto;
    // the address book with that book open and the contact of that name chosen.
    std::function<void(const QString& rubrica, const QString& denominazione)> MostraContatto;
};
