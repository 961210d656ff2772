#pragma once

#include "organiser/agenda/CalendariLettura.h"
#include "tests/agenda/AgendaFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

class TFormPeriodoCalendario;

// The program in Rome's time zone, whatever the machine's: the times the tests expect from
// zoned and UTC times are Rome's.
void fusoDiRoma();

// A calendar file as other programs write it: the text's line feeds become CR LF.
QByteArray ics(const char* testo);
// A calendar of another program holding those lines between its head and its end, as `ics`.
QByteArray calendario(const char* corpo);

// The agenda's calendar commands in the real main window, driven through the "&Opzioni"
// entries with the file dialogs, the period dialog and the message boxes answered.
class CalendariTest : public AgendaTest
{
protected:
    void SetUp() override;

    // "Esporta calendario (.ics)..." with that name and filter chosen in the save dialog.
    void esporta(const QString& nome, int filtro = 1);
    // "Importa calendario (.ics)..." on that file; the period dialog gets `periodo` (its own
    // days when none) and is confirmed, or is cancelled with `annulla`.
    void importa(const QString& nome, std::optional<agenda::ical::TPeriodo> periodo = {},
                 bool annulla = false);
    // The same, with the period dialog handed to `azione` instead.
    void importaCon(const QString& nome, std::function<void(TFormPeriodoCalendario*)> azione);

    // Every field of every appointment, in the table's order:
    // "20/05/2024|15.00.00|Riunione|descrizione|2|00.30|True|anna@example.it".
    QStringList record();
    QByteArray agendaDat() { return readFileBytes(filePath("Agenda/Agenda.dat")); }

    // What Python's icalendar reads in the file (ical_peer.py leggi).
    static QJsonObject leggiConPython(const QString& file);
    // The calendar ical_peer.py writes with Python's icalendar.
    static void scriviConPython(const QString& file);
};
