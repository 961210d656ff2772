#pragma once

#include "base/Errors.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// Reading an iCalendar file (RFC 5545) written by another calendar program into appointments,
// with libical. Nothing here knows the agenda's table: the reader hands back what the file
// says, in Unicode, and the agenda decides what it keeps.
namespace agenda::ical {

// A file that is not a whole, well-formed calendar: the text says why, in the user's words.
class ECalendarioNonValido : public EError
{
public:
    using EError::EError;
};

// One appointment as the file gives it.
struct TEvento
{
    QDate giorno;
    QTime ora; // whole minutes, in this machine's time
    QString commento;
    QString descrizione;
    int importanza = 0;
    // Minutes before the start, under 24 hours; nothing for no notice.
    std::optional<int> preavviso;
    bool inviaMail = false;
    QString mail; // the e-mail alarm's recipients, joined with "; "

    // What had to change on the way, for the user to be told.
    bool fusoSconosciuto = false;   // a time zone nobody knows: the time taken as written
    bool secondiTolti = false;      // the time had seconds
    bool promemoriaPerso = false;   // alarms none of which the agenda can keep
    bool commentoSuUnaRiga = false; // a subject on several lines put on one
};

// The period the repetitions of a recurring event are taken from, both days included.
struct TPeriodo
{
    QDate dal;
    QDate al;
};

// What a whole file gave.
struct TLettura
{
    // In the file's order, each series in the order of its repetitions.
    std::vector<TEvento> eventi;
    // Repetitions outside the period.
    int fuoriPeriodo = 0;
    // Series with no end, whose repetitions after the period were not looked at.
    int senzaFine = 0;
    // Series stopped after MaxRipetizioni repetitions.
    int troppeRipetizioni = 0;
    // Series repeating more than once a day by rules the reader does not follow.
    int ripetizioniNonGestite = 0;
    // Events without a usable start.
    int senzaInizio = 0;
    // Events and repetitions the file marks as cancelled.
    int annullati = 0;
    // The file was not UTF-8 and was read as Windows-1252.
    bool windows1252 = false;
};

// How many repetitions of one series are looked at, before and after the period included.
constexpr int MaxRipetizioni = 100000;
// How many appointments one file may give; a file giving more is refused whole.
constexpr int MaxEventi = 1000000;

// Reads the whole file. A single event is taken whatever its day; a recurring one gives its
// repetitions within `periodo`. Times with a time zone (or in UTC) come in this machine's
// time, floating times as written, all-day events at 00.00. Raises ECalendarioNonValido for a
// file that is not a whole calendar, whose BEGIN and END do not pair, or whose values libical
// cannot read; its text is the reason, to be shown after the file's name.
TLettura leggiCalendario(const QByteArray& bytes, const TPeriodo& periodo);

// What fitting texts into stored fields changed.
struct TAdattamento
{
    int troncati = 0;   // texts cut at their field's size
    int sostituiti = 0; // characters Windows-1252 cannot hold, now "?"
};

// The text as a field of `byteMassimi` Windows-1252 bytes can hold it: each character the code
// page lacks becomes one "?", then the text is cut at the field's size. Both are counted.
QString adattaTesto(const QString& testo, int byteMassimi, TAdattamento& adattamento);

} // namespace agenda::ical
