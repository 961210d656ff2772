// fuzz_calendario: the agenda's reader of iCalendar files, which users bring from other
// programs. Whatever its bytes, a file is read whole or refused with a reason; what it gives are
// appointments the agenda can hold (a day of its calendar, a time in whole minutes, an
// importance level, a notice under a day); and those appointments written out by the agenda's
// own export read back the same.

#include "base/Cp1252.h"
#include "organiser/agenda/CalendariLettura.h"
#include "organiser/agenda/CalendariScrittura.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QDateTime>

using namespace agenda::ical;

namespace {

// A short period keeps the recurring events' repetitions few.
const TPeriodo Periodo{QDate(2024, 5, 1), QDate(2024, 6, 30)};

// A text in a finding's message, its characters outside printable ASCII as code points.
std::string visibile(const QString& testo)
{
    // Turns text into printable ASCII: for example "è" prints as "<232>" and a line feed as
    // "<10>", so findings stay readable whatever the text holds.
    std::string s = "\"";
    for (const uint c : testo.toUcs4())
        s += c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : "<" + std::to_string(c) + ">";
    return s + "\"";
}

// A text as the export writes it and the import gives it back: control characters but the line
// feed and the tab as blanks; no blanks or tabs at the ends (libical drops them from any value),
// nor, for a description, control characters either.
QString comeScritto(QString testo, bool descrizione)
{
    // Every control character except the line feed and the tab becomes a blank, as the round trip
    // produces.
    for (QChar& c : testo)
        if (c < u' ' && c != u'\n' && c != u'\t')
            c = u' ';
    // A description loses every character up to the blank at its ends, line feeds and tabs
    // included; a subject loses only blanks and tabs.
    const auto esterno = [descrizione](QChar c) {
        return descrizione ? c <= u' ' : (c == u' ' || c == u'\t');
    };
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && esterno(testo[inizio]))
        ++inizio;
    while (fine > inizio && esterno(testo[fine - 1]))
        --fine;
    // For example, " a\tb\n" gives "a\tb\n" as a subject and "a\tb" as a description.
    return testo.mid(inizio, fine - inizio);
}

// Checks one imported event against what the agenda can store; each violated rule is a finding,
// not a refusal.
void controllaEvento(const TEvento& e)
{
    if (!e.giorno.isValid() || e.giorno.year() < 100 || e.giorno.year() > 9999)
        finding("a day outside the agenda's calendar");
    if (!e.ora.isValid() || e.ora.second() != 0 || e.ora.msec() != 0)
        finding("a time that is not in whole minutes");
    // The importance level must be 0, 1 or 2.
    if (e.importanza < 0 || e.importanza > 2)
        finding("an importance level that is none");
    // The notice is in minutes before the start, so it must be 0 to 1439; an absent notice is
    // allowed.
    if (e.preavviso && (*e.preavviso < 0 || *e.preavviso >= 24 * 60))
        finding("a notice of a day or more, or after the start");
    if (e.commento.contains(u'\n') || e.commento.contains(u'\r'))
        finding("a subject on several lines");
    // The mail flag must be set exactly when there are recipients.
    if (e.inviaMail == e.mail.isEmpty())
        finding("a notice mail without recipients, or recipients without a mail");
    TAdattamento a;
    // The description is fitted to 1024 characters. Its Windows-1252 bytes must then fit 1024 and
    // decode back to the same text, so nothing is lost when the field stores it.
    const QString adattato = adattaTesto(e.descrizione, 1024, a);
    if (cp1252::fromUnicode(adattato).size() > 1024 ||
        cp1252::toUnicode(cp1252::fromUnicode(adattato)) != adattato)
        finding("a fitted text that its field cannot hold as it is");
}

// The appointments written by the export and read again.
void controllaRilettura(const TLettura& letta)
{
    // The imported events are turned back into the appointments the export takes, with recipients
    // only when a mail was asked for.
    std::vector<TAppuntamentoCalendario> appuntamenti;
    for (const TEvento& e : letta.eventi) {
        TAppuntamentoCalendario a;
        a.giorno = e.giorno;
        a.ora = e.ora;
        a.commento = e.commento;
        a.descrizione = e.descrizione;
        a.importanza = e.importanza;
        a.preavviso = e.preavviso;
        if (e.inviaMail)
            a.destinatari = destinatariMail(e.mail);
        appuntamenti.push_back(a);
    }
    const QByteArray file =
        scriviCalendario(appuntamenti, QDateTime(QDate(2024, 5, 16), QTime(8, 0), Qt::UTC));
    TLettura riletta;
    try {
        riletta = leggiCalendario(file, Periodo);
    } catch (const ECalendarioNonValido& e) {
        finding("the export is refused by the import: " + e.Message().toStdString());
    }
    if (riletta.eventi.size() != appuntamenti.size())
        finding("the export reads back as another number of appointments");
    for (std::size_t i = 0; i < appuntamenti.size(); ++i) {
        const TAppuntamentoCalendario& a = appuntamenti[i];
        const TEvento& r = riletta.eventi[i];
        // The import gives a mail only for an appointment that has both a notice and recipients.
        const bool mail = a.preavviso && !a.destinatari.isEmpty();
        if (r.giorno != a.giorno || r.ora != a.ora || r.importanza != a.importanza ||
            r.preavviso != a.preavviso)
            finding("an appointment reads back at another time, importance or notice");
        if (r.commento != comeScritto(a.commento, false))
            finding("a subject reads back otherwise: " + visibile(r.commento) + " for " +
                    visibile(a.commento));
        if (r.descrizione != comeScritto(a.descrizione, true))
            finding("a description reads back otherwise: " + visibile(r.descrizione) + " for " +
                    visibile(a.descrizione));
        // Recipients read back as one text, joined by "; ".
        if (r.inviaMail != mail || (mail && r.mail != a.destinatari.join(QStringLiteral("; "))))
            finding("an appointment's notice mail reads back otherwise");
    }
}

// The replay entry point for one input. A refusal records its reason and stops; otherwise every
// event, every count and the export round trip are checked, and the input counts as loaded.
CheckOutcome checkCalendario(const std::uint8_t* data, std::size_t size)
{
    // Only the pointer and size are shown, so the bytes are copied into a QByteArray the reader
    // owns.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckOutcome outcome;
    TLettura letta;
    try {
        letta = leggiCalendario(bytes, Periodo);
    } catch (const ECalendarioNonValido& e) {
        if (e.Message().isEmpty())
            finding("a refusal without a reason");
        outcome.refusal = e.Message().toStdString();
        return outcome;
    }
    for (const TEvento& e : letta.eventi)
        controllaEvento(e);
    // The reader's counts of skipped events and repetitions must never be negative.
    if (letta.fuoriPeriodo < 0 || letta.senzaFine < 0 || letta.annullati < 0 ||
        letta.senzaInizio < 0 || letta.troppeRipetizioni < 0 || letta.ripetizioniNonGestite < 0)
        finding("a negative count");
    controllaRilettura(letta);
    outcome.loaded = true;
    return outcome;
}

QByteArray crlf(const char* testo)
{
    // iCalendar lines end in CRLF, so the seed texts below, written with plain line feeds, are
    // converted.
    return QByteArray(testo).replace("\n", "\r\n");
}

// The starting inputs cover: a calendar with a time zone block and a display alarm; one with a UTC
// event, an email alarm and an all-day event; weekly, monthly and hourly recurrences with
// excluded, added and moved dates; raw Windows-1252 bytes; and folded lines, one fold inside a
// property name and one continued with a tab.
std::vector<SeedFile> seeds()
{
    return {
        {QStringLiteral("outlook.ics"), crlf(R"(BEGIN:VCALENDAR
PRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN
VERSION:2.0
METHOD:PUBLISH
BEGIN:VTIMEZONE
TZID:W. Europe Standard Time
BEGIN:STANDARD
DTSTART:16011028T030000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010325T020000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:040000008200E00074C5B7101A82E008
DTSTART;TZID=W. Europe Standard Time:20240520T093000
DTEND;TZID=W. Europe Standard Time:20240520T103000
SUMMARY;LANGUAGE=it:Riunione di reparto
DESCRIPTION:Ordine del giorno:\n- bilancio\; previsioni\, rischi
PRIORITY:5
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:REMINDER
TRIGGER;RELATED=START:-PT15M
END:VALARM
END:VEVENT
END:VCALENDAR
)")},
        {QStringLiteral("google.ics"), crlf(R"(BEGIN:VCALENDAR
PRODID:-//Google Inc//Google Calendar 70.9054//EN
VERSION:2.0
CALSCALE:GREGORIAN
X-WR-CALNAME:Lavoro
X-WR-TIMEZONE:Europe/Rome
BEGIN:VEVENT
DTSTART:20240601T063000Z
DTEND:20240601T073000Z
DTSTAMP:20240510T120000Z
UID:abc123@google.com
DESCRIPTION:
LOCATION:
STATUS:CONFIRMED
SUMMARY:Volo per Palermo
BEGIN:VALARM
ACTION:EMAIL
DESCRIPTION:This is an event reminder
SUMMARY:Alarm notification
ATTENDEE:mailto:anna@example.it
TRIGGER:-P0DT0H30M0S
END:VALARM
END:VEVENT
BEGIN:VEVENT
DTSTART;VALUE=DATE:20240602
DTEND;VALUE=DATE:20240603
UID:festa@google.com
SUMMARY:Festa della Repubblica
END:VEVENT
END:VCALENDAR
)")},
        {QStringLiteral("ricorrenze.ics"), crlf(R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Prova//Ricorrenze//IT
BEGIN:VEVENT
UID:palestra
DTSTART;TZID=Europe/Rome:20240506T180000
RRULE:FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20240630T160000Z
EXDATE;TZID=Europe/Rome:20240513T180000,20240516T180000
RDATE:20240518T100000Z
SUMMARY:Palestra
END:VEVENT
BEGIN:VEVENT
UID:palestra
RECURRENCE-ID;TZID=Europe/Rome:20240520T180000
DTSTART;TZID=Europe/Rome:20240521T190000
SUMMARY:Palestra (spostata)
END:VEVENT
BEGIN:VEVENT
UID:mese
DTSTART:20240115T100000
RRULE:FREQ=MONTHLY;BYMONTHDAY=15
SUMMARY:Affitto
PRIORITY:1
END:VEVENT
BEGIN:VEVENT
UID:ore
DTSTART:20240510T080000
RRULE:FREQ=HOURLY;INTERVAL=6;COUNT=8
STATUS:TENTATIVE
SUMMARY:Farmaco
END:VEVENT
END:VCALENDAR
)")},
        {QStringLiteral("windows-1252.ics"),
         crlf("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\n"
              "SUMMARY:Caff\xe8 \x80 1\nDESCRIPTION:Perch\xe9 s\xec\\, certo\n"
              "END:VEVENT\nEND:VCALENDAR\n")},
        {QStringLiteral("ripiegato.ics"),
         crlf("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nDTSTA\n RT:20240520T100000\n"
              "SUMMARY:Una riga lunga che continua oltre i settantacinque ottetti di una riga "
              "\xc3\n \xa8 poi\n\t fine\nEND:VEVENT\nEND:VCALENDAR\n")},
    };
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    // Built on the first call and shared by every later one; seeds() therefore runs once.
    static const ReplayTarget target{"fuzz_calendario", checkCalendario, seeds()};
    return target;
}
