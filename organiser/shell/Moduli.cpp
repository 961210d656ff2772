/*
 * Lists the organiser's module factories and the order in which the modules' windows are made.
 * Both lists are plain data read by the code that starts the program.
 */
#include "organiser/shell/Moduli.h"

#include "organiser/addressbook/ModuloRubrica.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/notes/ModuloAppunti.h"
#include "organiser/printing/ModuloStampa.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/ricerca/ModuloRicerca.h"
#include "organiser/shell/ModuloPreferenze.h"

// Adding a subsystem: its folder, and its line here.
std::vector<TCreaModulo> moduliOrganizzatore()
{
    // The order here is the order in which modules are made. Windows missing from ordineFinestre
    // also follow it.
    return {
        &agenda::creaModulo, &addressbook::creaModulo, &printing::creaModulo,
        &notes::creaModulo,  &reminders::creaModulo,   &shell::creaModuloPreferenze,
        &ricerca::creaModulo,
    };
}

const QStringList& ordineFinestre()
{
    // Built once on first use and kept for the program's life. Each string must match a window's
    // object name, as "FormPreferenze" does in TFormPreferenze.
    static const QStringList ordine = {
        QStringLiteral("FormRubrica"),      QStringLiteral("FormAnteprimaStampa"),
        QStringLiteral("FormAppunti"),      QStringLiteral("FormAppuntiCategoria"),
        QStringLiteral("FormCalendario"),   QStringLiteral("FormImpostazioniMail"),
        QStringLiteral("FormLog"),          QStringLiteral("FormNuovaCategoria"),
        QStringLiteral("FormNuovaRubrica"), QStringLiteral("FormPreferenze"),
        QStringLiteral("FormPromemoria"),   QStringLiteral("FormPuliziaAgenda"),
        QStringLiteral("FormRicerca"),
    };
    return ordine;
}
