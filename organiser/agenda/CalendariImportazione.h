#pragma once

#include "organiser/agenda/CalendariLettura.h"

class TMemTable;

// The events of a calendar file meeting the agenda: each takes the place of an appointment
// the way adding one does, and the user is told everything that was left out or changed.
namespace agenda::ical {

struct TEsitoImportazione
{
    int aggiunti = 0;
    // Refused: their day and time were taken, before or by an event earlier in the file.
    int giaPresenti = 0;
    // What was changed in the appointments added.
    TAdattamento testi;
    int commentiSuUnaRiga = 0;
    int secondiTolti = 0;
    int zoneIgnote = 0;
    int promemoriaPersi = 0;
};

// Appends one appointment per event whose day and time are free, its texts fitted to their
// fields; nothing is saved here. Should the table refuse one, those appended go again and the
// error goes on.
TEsitoImportazione aggiungiEventi(TMemTable& agenda, const std::vector<TEvento>& eventi);

// The one message that ends an import: how many were added, how many were not and why, and
// what was adapted.
QString riepilogoImportazione(const QString& nomeFile, const TPeriodo& periodo,
                              const TLettura& lettura, const TEsitoImportazione& esito);

} // namespace agenda::ical
