#pragma once

#include "organiser/agenda/CalendariLettura.h"

#include <libical/ical.h>
#include <memory>

// What the calendar reader and writer share of libical: owners for the objects it hands out,
// and the events' part of the reader.
namespace agenda::ical {

struct TLiberaComponente
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponente = std::unique_ptr<icalcomponent, TLiberaComponente>;

struct TLiberaIteratore
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using TIteratore = std::unique_ptr<icalrecur_iterator, TLiberaIteratore>;

struct TLiberaTesto
{
    void operator()(char* s) const { icalmemory_free_buffer(s); }
};
using TTestoIcal = std::unique_ptr<char, TLiberaTesto>;

// The events of one VCALENDAR, added to `lettura`.
void leggiEventi(icalcomponent* calendario, const TPeriodo& periodo, TLettura& lettura);

} // namespace agenda::ical
