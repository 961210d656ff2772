/*
 * Turns the agenda's appointments into iCalendar text with libical. scriviCalendario creates the
 * VCALENDAR, gives every event the same UTC DTSTAMP, and adds one VEVENT per appointment built by
 * evento. evento cleans its texts with valoreTesto, writes the start as a zone-less time through
 * dataOra, maps the importance through priorita and, with a notice, adds alarms built by allarme
 * and avviso. The calendar owns the events added to it and is freed with them once its text has
 * been copied out; destinatariMail splits a typed address text into recipient entries.
 */
#include "organiser/agenda/CalendariScrittura.h"

#include "base/Testo.h"
#include "base/Version.h"
#include "organiser/agenda/CalendariLibical.h"

namespace agenda::ical {

namespace {

// A text as a TEXT value holds it: line breaks as "\n" (libical escapes them), no other
// control character but the tab.
QByteArray valoreTesto(QString t)
{
    // CRLF must become LF before a lone CR does, or each CRLF would turn into two line breaks:
    // "a\r\nb\rc" ends as "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Other characters below space, such as form feed or escape, have no place in the value, so
    // each one becomes a single space.
    for (QChar& c : t)
        if (c < u' ' && c != u'\n' && c != u'\t')
            c = u' ';
    return t.toUtf8();
}

icaltimetype dataOra(const QDate& giorno, const QTime& ora)
{
    // Starting from the null time leaves no zone set, so the start is written as floating local
    // time; seconds are kept as the QTime has them.
    icaltimetype t = icaltime_null_time();
    t.year = giorno.year();
    t.month = giorno.month();
    t.day = giorno.day();
    t.hour = ora.hour();
    t.minute = ora.minute();
    t.second = ora.second();
    return t;
}

icaltriggertype avviso(int minuti)
{
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    // A positive notice is a duration before the start: 90 minutes gives is_neg 1, hours 1 and
    // minutes 30, a negative duration of one hour thirty; zero gives a trigger at the start
    // itself.
    trigger.duration.is_neg = minuti > 0 ? 1 : 0;
    trigger.duration.hours = unsigned(minuti / 60);
    trigger.duration.minutes = unsigned(minuti % 60);
    return trigger;
}

int priorita(int importanza)
{
    // Any importance other than 1 or 2, negative ones included, is written as the lowest priority,
    // 9.
    switch (importanza) {
    case 2:
        return 1;
    case 1:
        return 5;
    default:
        return 9;
    }
}

icalcomponent* allarme(icalproperty_action azione, int minuti)
{
    icalcomponent* a = icalcomponent_new_valarm();
    icalcomponent_add_property(a, icalproperty_new_action(azione));
    icalcomponent_add_property(a, icalproperty_new_trigger(avviso(minuti)));
    return a;
}

icalcomponent* evento(const TAppuntamentoCalendario& a, const icaltimetype& timbro)
{
    icalcomponent* e = icalcomponent_new_vevent();
    // Day and time are what the agenda tells its appointments apart by: the same appointment
    // keeps its UID from one export to the next.
    const QByteArray uid = (a.giorno.toString(QStringLiteral("yyyyMMdd")) + u'T' +
                            a.ora.toString(QStringLiteral("HHmmss")) + QStringLiteral("@tarvo"))
                               .toUtf8();
    icalcomponent_add_property(e, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(timbro));
    icalcomponent_add_property(e, icalproperty_new_dtstart(dataOra(a.giorno, a.ora)));
    const QByteArray commento = valoreTesto(a.commento);
    const QByteArray descrizione = valoreTesto(a.descrizione);
    if (!commento.isEmpty())
        icalcomponent_add_property(e, icalproperty_new_summary(commento.constData()));
    if (!descrizione.isEmpty())
        icalcomponent_add_property(e, icalproperty_new_description(descrizione.constData()));
    icalcomponent_add_property(e, icalproperty_new_priority(priorita(a.importanza)));
    if (!a.preavviso)
        return e;

    // The alarms' texts are required; an appointment without subject still gets one.
    const QByteArray titolo = commento.isEmpty() ? QByteArray("Promemoria") : commento;
    icalcomponent* mostra = allarme(ICAL_ACTION_DISPLAY, *a.preavviso);
    icalcomponent_add_property(mostra, icalproperty_new_description(titolo.constData()));
    icalcomponent_add_component(e, mostra);
    if (a.destinatari.isEmpty())
        return e;
    icalcomponent* mail = allarme(ICAL_ACTION_EMAIL, *a.preavviso);
    icalcomponent_add_property(mail, icalproperty_new_summary(titolo.constData()));
    icalcomponent_add_property(mail, icalproperty_new_description(descrizione.isEmpty()
                                                                      ? titolo.constData()
                                                                      : descrizione.constData()));
    for (const QString& destinatario : a.destinatari) {
        const QByteArray indirizzo = (QStringLiteral("mailto:") + destinatario).toUtf8();
        icalcomponent_add_property(mail, icalproperty_new_attendee(indirizzo.constData()));
    }
    icalcomponent_add_component(e, mail);
    return e;
}

} // namespace

QByteArray scriviCalendario(const std::vector<TAppuntamentoCalendario>& appuntamenti,
                            const QDateTime& adesso)
{
    const TComponente calendario(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendario.get(), icalproperty_new_version("2.0"));
    const QByteArray prodotto =
        (QStringLiteral("-//Tarvo//Tarvo ") + VersioneProgramma + QStringLiteral("//IT")).toUtf8();
    icalcomponent_add_property(calendario.get(), icalproperty_new_prodid(prodotto.constData()));
    // One stamp, the given moment converted to UTC, serves every event, so all the events of one
    // export carry the same DTSTAMP.
    const icaltimetype timbro = icaltime_from_timet_with_zone(time_t(adesso.toSecsSinceEpoch()), 0,
                                                              icaltimezone_get_utc_timezone());
    for (const TAppuntamentoCalendario& a : appuntamenti)
        icalcomponent_add_component(calendario.get(), evento(a, timbro));
    // The _r variant returns a buffer the caller owns; TTestoIcal frees it after QByteArray has
    // copied the text.
    const TTestoIcal testo(icalcomponent_as_ical_string_r(calendario.get()));
    return QByteArray(testo.get());
}

QStringList destinatariMail(const QString& testo)
{
    QStringList destinatari;
    for (const QString& parte : testo.split(u';')) {
        const QString indirizzo = stringhe::trim(parte);
        if (!indirizzo.isEmpty())
            destinatari << indirizzo;
    }
    return destinatari;
}

} // namespace agenda::ical
