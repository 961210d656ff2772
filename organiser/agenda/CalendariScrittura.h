#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// Writing the agenda as an iCalendar file (RFC 5545) with libical, for other calendar programs.
namespace agenda::ical {

// One appointment as the file tells it.
struct TAppuntamentoCalendario
{
    QDate giorno;
    QTime ora;
    QString commento;
    QString descrizione;
    int importanza = 0;
    // Minutes before the start; nothing for no notice.
    std::optional<int> preavviso;
    // The notice mail's recipients; none for no mail.
    QStringList destinatari;
};

// A VCALENDAR with one VEVENT per appointment, at its day and time as floating local time:
// UID from the day and time, DTSTAMP `adesso`, SUMMARY, DESCRIPTION, PRIORITY (urgent 1,
// important 5, normal 9), and with a notice a DISPLAY alarm and, when a mail goes with it, an
// EMAIL alarm with one ATTENDEE per recipient. UTF-8, CRLF, lines folded at 75 octets.
QByteArray scriviCalendario(const std::vector<TAppuntamentoCalendario>& appuntamenti,
                            const QDateTime& adesso);

// The recipients of a notice mail's address text as the mail sender takes them: each part
// between ";", blanks and control characters off both ends; empty parts left out.
QStringList destinatariMail(const QString& testo);

} // namespace agenda::ical
