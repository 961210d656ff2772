// The calendar reader on files in the forms other calendar programs write: time zones of the
// file and of the system, UTC and floating times, all-day events, recurrences with their
// exceptions, folded lines, Windows-1252 text, alarms and priorities; and the files it must
// refuse whole. The test program runs in Rome's time (TZ=Europe/Rome).
#include "tests/agenda/CalendariFixture.h"

#include <gtest/gtest.h>

using agenda::ical::ECalendarioNonValido;
using agenda::ical::leggiCalendario;
using agenda::ical::TEvento;
using agenda::ical::TLettura;
using agenda::ical::TPeriodo;

namespace {

// The period the import dialog offers on 16 May 2024.
const TPeriodo Anno{QDate(2024, 5, 16), QDate(2025, 5, 16)};

// The time zones below are worked out for Rome, whatever the machine says.
class InRoma : public ::testing::Test
{
protected:
    // Only the zone is set: these tests call the reader directly and need nothing from the agenda
    // fixture.
    void SetUp() override { fusoDiRoma(); }
};

// "20/05/2024 15.00 Riunione"
QString descrivi(const TEvento& e)
{
    // Hours keep their leading zero here ("02.00"), unlike the agenda's own captions.
    return e.giorno.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
           e.ora.toString(QStringLiteral("HH.mm")) + u' ' + e.commento;
}

// Events in the order the reader returns them; tests that pin no order sort the list first.
QStringList descrivi(const TLettura& l)
{
    QStringList elenco;
    for (const TEvento& e : l.eventi)
        elenco << descrivi(e);
    return elenco;
}

// A whole file and the event lines expected from it, in order.
struct CasoOrari
{
    const char* nome;
    QByteArray file;
    QStringList attesi;
};

class OrariTest : public InRoma, public ::testing::WithParamInterface<CasoOrari>
{
};

// A zone that defines its own rules: UTC−5 from the first Sunday of November, UTC−4 from the
// second Sunday of March.
const QByteArray ZonaOutlook = R"(BEGIN:VTIMEZONE
TZID:Eastern Standard Time
BEGIN:STANDARD
DTSTART:16011104T020000
RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010310T020000
RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
END:DAYLIGHT
END:VTIMEZONE
)";

// Every form of time must land on Rome's wall clock, and none of these files may be flagged as
// Windows-1252.
TEST_P(OrariTest, EachFormOfTimeComesInRomeTime)
{
    const TLettura l = leggiCalendario(GetParam().file, Anno);
    EXPECT_EQ(descrivi(l), GetParam().attesi);
    EXPECT_FALSE(l.windows1252);
}

// In Rome time: 09.00 in New York in May (UTC−4) is 13.00 UTC and 15.00 in Rome (UTC+2). 09.00 in
// Tokyo (UTC+9) is 00.00 UTC, so 02.00. 23.30 UTC on 31 December becomes 00.30 of the next day and
// year (UTC+1). An all-day event is expected at 00.00, and a floating time with no zone is kept as
// written.
INSTANTIATE_TEST_SUITE_P(
    Calendari, OrariTest,
    ::testing::Values(
        // Outlook's own zone, named as Windows names it. On 30 October New York still keeps
        // summer time and Rome no longer does: the hours between them are five, not six.
        CasoOrari{"ZonaDelFile",
                  calendario((ZonaOutlook + R"(BEGIN:VEVENT
UID:1
DTSTART;TZID=Eastern Standard Time:20240520T090000
SUMMARY:Estate
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;TZID="Eastern Standard Time":20241030T090000
SUMMARY:Fine ottobre
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART;TZID=Eastern Standard Time:20250115T090000
SUMMARY:Inverno
END:VEVENT
)")
                                 .constData()),
                  {"20/05/2024 15.00 Estate", "30/10/2024 14.00 Fine ottobre",
                   "15/01/2025 15.00 Inverno"}},
        // A zone the file names without defining it: the system's.
        CasoOrari{"ZonaDelSistema",
                  calendario(R"(BEGIN:VEVENT
UID:1
DTSTART;TZID=America/New_York:20240520T090000
SUMMARY:New York
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;TZID=Asia/Tokyo:20240520T090000
SUMMARY:Tokyo
END:VEVENT
)"),
                  {"20/05/2024 15.00 New York", "20/05/2024 02.00 Tokyo"}},
        CasoOrari{
            "Utc",
            calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240701T063000Z
SUMMARY:Estate
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART:20241202T063000Z
SUMMARY:Inverno
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART:20241231T233000Z
SUMMARY:Capodanno
END:VEVENT
)"),
            {"01/07/2024 08.30 Estate", "02/12/2024 07.30 Inverno", "01/01/2025 00.30 Capodanno"}},
        CasoOrari{"GiornataIntera",
                  calendario(R"(BEGIN:VEVENT
UID:1
DTSTART;VALUE=DATE:20240602
DTEND;VALUE=DATE:20240603
SUMMARY:Festa della Repubblica
END:VEVENT
)"),
                  {"02/06/2024 00.00 Festa della Repubblica"}},
        CasoOrari{"Fluttuante",
                  calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T093000
SUMMARY:Dentista
END:VEVENT
)"),
                  {"20/05/2024 09.30 Dentista"}},
        // A single event is taken whatever its day, also long before the period.
        CasoOrari{"SingoloFuoriPeriodo",
                  calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:19900301T080000
SUMMARY:Vecchio
END:VEVENT
)"),
                  {"01/03/1990 08.00 Vecchio"}},
        // Folded at 75 octets, also inside a character's bytes, with blanks and tabs.
        CasoOrari{"RigheRipiegate",
                  ics("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\n"
                      "DTSTA\n RT:20240520T093000\nSUMMARY:Caff\xc3\n \xa8 e "
                      "brioche con gli amici dell'universit\xc3\xa0 di Bolog\n"
                      "\tna\nEND:VEVENT\nEND:VCALENDAR\n"),
                  {"20/05/2024 09.30 Caffè e brioche con gli amici dell'università di Bologna"}},
        // Lines ended by a line feed alone, as some programs write them.
        CasoOrari{"SoloLineFeed",
                  QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\n"
                             "DTSTART:20240520T093000\nSUMMARY:Unix\nEND:VEVENT\n"
                             "END:VCALENDAR\n"),
                  {"20/05/2024 09.30 Unix"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InRoma, WeeklyRecurrenceLeavesOutItsExceptionsInEveryForm)
{
    // Mondays from 20 May; UNTIL 16.00 UTC on 17 June is 18.00 in Rome, so 17 June is the last
    // repetition. The exclusions come once as a Rome-time list and once in UTC, where 16.00 UTC on
    // 10 June is 18.00 in Rome. All three Mondays between are dropped.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:palestra
DTSTART;TZID=Europe/Rome:20240520T180000
RRULE:FREQ=WEEKLY;UNTIL=20240617T160000Z
EXDATE;TZID=Europe/Rome:20240527T180000,20240603T180000
EXDATE:20240610T160000Z
SUMMARY:Palestra
END:VEVENT
)"),
                                       Anno);
    EXPECT_EQ(descrivi(l), QStringList({"20/05/2024 18.00 Palestra", "17/06/2024 18.00 Palestra"}));
    // Excluded repetitions count neither as outside the period nor as endless.
    EXPECT_EQ(l.fuoriPeriodo, 0);
    EXPECT_EQ(l.senzaFine, 0);
}

// Four monthly repetitions from 15 May. May falls before the period, and July is replaced by the
// override whose RECURRENCE-ID names 15 July 10.00, moving it to 16 July 11.30. June, August and
// the replacement remain.
TEST_F(InRoma, MonthlyRecurrenceTakesTheReplacementOfOneRepetition)
{
    // The override comes before its series, as some programs write it.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:mese
RECURRENCE-ID:20240715T100000
DTSTART:20240716T113000
SUMMARY:Riunione spostata
PRIORITY:1
END:VEVENT
BEGIN:VEVENT
UID:mese
DTSTART:20240515T100000
RRULE:FREQ=MONTHLY;COUNT=4
SUMMARY:Riunione mensile
END:VEVENT
)"),
                                       Anno);
    QStringList eventi = descrivi(l);
    // Sorted, because where the override falls among the series' repetitions is not pinned.
    eventi.sort();
    EXPECT_EQ(eventi,
              QStringList({"15/06/2024 10.00 Riunione mensile", "15/08/2024 10.00 Riunione mensile",
                           "16/07/2024 11.30 Riunione spostata"}));
    // 15 May is the day before the period.
    EXPECT_EQ(l.fuoriPeriodo, 1);
    // PRIORITY:1 on the override gives 2; the series has no priority and gets 0.
    for (const TEvento& e : l.eventi)
        EXPECT_EQ(e.importanza, e.commento.endsWith(QLatin1String("spostata")) ? 2 : 0);
}

TEST_F(InRoma, RepetitionsOutsideThePeriodAreCountedAndAnEndlessSeriesStopsAfterIt)
{
    // Both ends are included, so repetitions on 16 and 20 May are taken.
    const TPeriodo settimana{QDate(2024, 5, 16), QDate(2024, 5, 20)};
    // Caffe runs daily from 10 May with no end: 16 to 20 May are inside and 10 to 15 outside, and
    // it counts once in senzaFine. Pranzo is 19, 20 and 21 May by COUNT, plus RDATEs 1 June and 18
    // May. That puts 18 to 20 May inside and 21 May and 1 June outside, eight outside in all.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:ogni-giorno
DTSTART:20240510T073000
RRULE:FREQ=DAILY
SUMMARY:Caffe
END:VEVENT
BEGIN:VEVENT
UID:tre-volte
DTSTART:20240519T120000
RRULE:FREQ=DAILY;COUNT=3
RDATE:20240601T120000,20240518T120000
SUMMARY:Pranzo
END:VEVENT
)"),
                                       settimana);
    QStringList eventi = descrivi(l);
    eventi.sort();
    EXPECT_EQ(eventi, QStringList({"16/05/2024 07.30 Caffe", "17/05/2024 07.30 Caffe",
                                   "18/05/2024 07.30 Caffe", "18/05/2024 12.00 Pranzo",
                                   "19/05/2024 07.30 Caffe", "19/05/2024 12.00 Pranzo",
                                   "20/05/2024 07.30 Caffe", "20/05/2024 12.00 Pranzo"}));
    // 10 to 15 May of the first; 21 May and 1 June of the second.
    EXPECT_EQ(l.fuoriPeriodo, 8);
    EXPECT_EQ(l.senzaFine, 1);
}

TEST_F(InRoma, CancelledStartlessAndUnfollowedEventsAreCountedApart)
{
    // The cancelled single event and the cancelled 27 May override make two annullati; the
    // override removes only that repetition of the weekly series.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:annullato
DTSTART:20240520T090000
STATUS:CANCELLED
SUMMARY:Annullato
END:VEVENT
BEGIN:VEVENT
UID:senza-inizio
SUMMARY:Senza inizio
END:VEVENT
BEGIN:VEVENT
UID:serie
DTSTART:20240520T090000
RRULE:FREQ=WEEKLY;COUNT=3
SUMMARY:Serie
END:VEVENT
BEGIN:VEVENT
UID:serie
RECURRENCE-ID:20240527T090000
STATUS:CANCELLED
DTSTART:20240527T090000
SUMMARY:Serie
END:VEVENT
BEGIN:VEVENT
UID:ogni-ora
DTSTART:20240520T080000
RRULE:FREQ=HOURLY;BYHOUR=8,12,16;COUNT=6
SUMMARY:Ogni ora
END:VEVENT
BEGIN:VEVENT
UID:minuti
DTSTART:20240521T080000
RRULE:FREQ=MINUTELY;INTERVAL=20;COUNT=3
SUMMARY:Minuti
END:VEVENT
)"),
                                       Anno);
    // The HOURLY rule with BYHOUR is not expanded: only its first start is kept, and it is counted
    // in ripetizioniNonGestite. The MINUTELY rule every 20 minutes, three times, is expanded to
    // 08.00, 08.20 and 08.40.
    EXPECT_EQ(descrivi(l), QStringList({"20/05/2024 09.00 Serie", "03/06/2024 09.00 Serie",
                                        "20/05/2024 08.00 Ogni ora", "21/05/2024 08.00 Minuti",
                                        "21/05/2024 08.20 Minuti", "21/05/2024 08.40 Minuti"}));
    EXPECT_EQ(l.annullati, 2);
    // The event with no DTSTART is left out of the list and counted here.
    EXPECT_EQ(l.senzaInizio, 1);
    EXPECT_EQ(l.ripetizioniNonGestite, 1);
}

TEST_F(InRoma, WindowsTextIsReadAsWindows1252AndSaidSo)
{
    // The test expects these bytes to be read as Windows-1252, with the flag set.
    const TLettura l = leggiCalendario(
        ics("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nDTSTART:20240520T093000\n"
            "SUMMARY:Caff\xe8 al bar \x80 1\nDESCRIPTION:Perch\xe9 s\xec\nEND:VEVENT\n"
            "END:VCALENDAR\n"),
        Anno);
    ASSERT_EQ(l.eventi.size(), 1u);
    EXPECT_EQ(l.eventi[0].commento, QStringLiteral("Caffè al bar € 1"));
    EXPECT_EQ(l.eventi[0].descrizione, QStringLiteral("Perché sì"));
    EXPECT_TRUE(l.windows1252);

    // Three leading bytes, then UTF-8 text with no VERSION line: it is still read, as UTF-8, and
    // the flag stays false.
    const TLettura bom = leggiCalendario(
        "\xef\xbb\xbf" + ics("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:1\nDTSTART:20240520T093000\n"
                             "SUMMARY:Citt\xc3\xa0\nEND:VEVENT\nEND:VCALENDAR\n"),
        Anno);
    ASSERT_EQ(bom.eventi.size(), 1u);
    EXPECT_EQ(bom.eventi[0].commento, QStringLiteral("Città"));
    EXPECT_FALSE(bom.windows1252);
}

TEST_F(InRoma, TextsKeepEscapesAndLineBreaks)
{
    // In SUMMARY an escaped line break becomes a space and sets commentoSuUnaRiga. DESCRIPTION
    // keeps it as a real line break, unescapes \;, \, and \\, and loses the blanks at both ends.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T093000
SUMMARY:Prima riga\nseconda riga
DESCRIPTION:  uno\; due\, tre\\quattro\nriga nuova  
END:VEVENT
)"),
                                       Anno);
    ASSERT_EQ(l.eventi.size(), 1u);
    EXPECT_EQ(l.eventi[0].commento, QStringLiteral("Prima riga seconda riga"));
    EXPECT_TRUE(l.eventi[0].commentoSuUnaRiga);
    EXPECT_EQ(l.eventi[0].descrizione, QStringLiteral("uno; due, tre\\quattro\nriga nuova"));
}

// preavviso is in minutes and empty when no alarm fits; perso marks an alarm that was present but
// could not be kept.
struct CasoAllarmi
{
    const char* nome;
    const char* allarmi; // VALARM components of one event
    std::optional<int> preavviso;
    bool perso;
    const char* mail; // nullptr: no notice mail
};

class AllarmiTest : public InRoma, public ::testing::WithParamInterface<CasoAllarmi>
{
};

TEST_P(AllarmiTest, NoticeIsTheFirstAlarmTheAgendaCanKeep)
{
    const std::string corpo = std::string("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\n"
                                          "SUMMARY:Con allarmi\n") +
                              GetParam().allarmi + "END:VEVENT\n";
    const TLettura l = leggiCalendario(calendario(corpo.c_str()), Anno);
    ASSERT_EQ(l.eventi.size(), 1u);
    const TEvento& e = l.eventi[0];
    // std::nullopt means no notice, unlike 0, which is a notice at the start itself.
    EXPECT_EQ(e.preavviso, GetParam().preavviso);
    EXPECT_EQ(e.promemoriaPerso, GetParam().perso);
    EXPECT_EQ(e.inviaMail, GetParam().mail != nullptr);
    // inviaMail must be true exactly when an address list is expected.
    EXPECT_EQ(e.mail, QString::fromUtf8(GetParam().mail ? GetParam().mail : ""));
}

// Built by pasting string literals, so both arguments must be literals; writing several ALLARME in
// a row gives several alarms.
#define ALLARME(azione, trigger)                                                                   \
    "BEGIN:VALARM\nACTION:" azione "\n" trigger "\nDESCRIPTION:Avviso\nEND:VALARM\n"

// Only alarms before the start, measured from it and under a day, are kept: -PT23H59M gives 1439.
// -P1D, a positive offset, an offset from the end and a fixed time are lost. The first alarm that
// fits wins. An EMAIL alarm supplies its attendees joined by "; ", whatever the case of the mailto
// prefix; with no attendee it is lost.
INSTANTIATE_TEST_SUITE_P(
    Calendari, AllarmiTest,
    ::testing::Values(
        CasoAllarmi{"QuindiciMinuti", ALLARME("DISPLAY", "TRIGGER:-PT15M"), 15, false, nullptr},
        CasoAllarmi{"InOrario", ALLARME("DISPLAY", "TRIGGER:PT0S"), 0, false, nullptr},
        CasoAllarmi{"QuasiUnGiorno", ALLARME("DISPLAY", "TRIGGER:-PT23H59M"), 1439, false, nullptr},
        CasoAllarmi{"Suono", ALLARME("AUDIO", "TRIGGER;RELATED=START:-PT1H"), 60, false, nullptr},
        CasoAllarmi{"UnGiorno", ALLARME("DISPLAY", "TRIGGER:-P1D"), std::nullopt, true, nullptr},
        CasoAllarmi{"DopoLInizio", ALLARME("DISPLAY", "TRIGGER:PT10M"), std::nullopt, true,
                    nullptr},
        CasoAllarmi{"DallaFine", ALLARME("DISPLAY", "TRIGGER;RELATED=END:-PT5M"), std::nullopt,
                    true, nullptr},
        CasoAllarmi{"OraFissa", ALLARME("DISPLAY", "TRIGGER;VALUE=DATE-TIME:20240520T080000Z"),
                    std::nullopt, true, nullptr},
        CasoAllarmi{"IlPrimoCheSiPuoTenere",
                    ALLARME("DISPLAY", "TRIGGER:-P2D") ALLARME("DISPLAY", "TRIGGER:-PT30M")
                        ALLARME("AUDIO", "TRIGGER:-PT5M"),
                    30, false, nullptr},
        CasoAllarmi{"MailConIlSuoAvviso",
                    "BEGIN:VALARM\nACTION:EMAIL\nTRIGGER:-PT45M\nSUMMARY:Oggetto\n"
                    "DESCRIPTION:Testo\nATTENDEE;CN=Anna:mailto:anna@example.it\n"
                    "ATTENDEE:MAILTO:bruno@example.it\nEND:VALARM\n",
                    45, false, "anna@example.it; bruno@example.it"},
        CasoAllarmi{"MailEAvviso",
                    ALLARME("DISPLAY", "TRIGGER:-PT10M") "BEGIN:VALARM\nACTION:EMAIL\n"
                                                         "TRIGGER:-PT45M\nSUMMARY:O\n"
                                                         "DESCRIPTION:T\nATTENDEE:mailto:c@"
                                                         "example.it\nEND:VALARM\n",
                    10, false, "c@example.it"},
        CasoAllarmi{"MailSenzaDestinatari",
                    "BEGIN:VALARM\nACTION:EMAIL\nTRIGGER:-PT45M\nSUMMARY:O\nDESCRIPTION:T\n"
                    "END:VALARM\n",
                    std::nullopt, true, nullptr},
        CasoAllarmi{"Nessuno", "", std::nullopt, false, nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InRoma, PriorityGivesTheImportance)
{
    // PRIORITY 1 and 4 give 2, 5 gives 1, 6 and 9 give 0; 0, meaning no priority in iCalendar, and
    // no line at all also give 0.
    const struct
    {
        const char* riga;
        int importanza;
    } casi[] = {{"PRIORITY:1\n", 2},
                {"PRIORITY:4\n", 2},
                {"PRIORITY:5\n", 1},
                {"PRIORITY:6\n", 0},
                {"PRIORITY:9\n", 0},
                {"PRIORITY:0\n", 0},
                {"", 0}};
    for (const auto& c : casi) {
        const std::string corpo =
            std::string("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\n") + c.riga + "END:VEVENT\n";
        const TLettura l = leggiCalendario(calendario(corpo.c_str()), Anno);
        // An ASSERT inside the loop ends the whole test at the first case with the wrong count.
        ASSERT_EQ(l.eventi.size(), 1u) << c.riga;
        EXPECT_EQ(l.eventi[0].importanza, c.importanza) << c.riga;
    }
}

TEST_F(InRoma, TimesWithSecondsAndUnknownZonesAreTakenAndMarked)
{
    // Seconds are dropped (09.30.45 becomes 09.30) and secondiTolti is set. A made-up zone name
    // and a name shaped like a file path are both kept at the written time and flagged
    // fusoSconosciuto.
    const TLettura l = leggiCalendario(calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T093045
SUMMARY:Secondi
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;TZID=Fuso Inventato:20240520T100000
SUMMARY:Ignoto
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART;TZID=../../../etc/passwd:20240520T110000
SUMMARY:Percorso
END:VEVENT
)"),
                                       Anno);
    EXPECT_EQ(descrivi(l), QStringList({"20/05/2024 09.30 Secondi", "20/05/2024 10.00 Ignoto",
                                        "20/05/2024 11.00 Percorso"}));
    ASSERT_EQ(l.eventi.size(), 3u);
    EXPECT_TRUE(l.eventi[0].secondiTolti);
    EXPECT_FALSE(l.eventi[0].fusoSconosciuto);
    EXPECT_TRUE(l.eventi[1].fusoSconosciuto);
    EXPECT_TRUE(l.eventi[2].fusoSconosciuto);
}

TEST_F(InRoma, WhatTheStandardLetsAReaderPassOverIsNoError)
{
    // Empty texts (as Google writes them), a property libical does not know, private ones,
    // other components.
    const TLettura l = leggiCalendario(calendario(R"(X-WR-CALNAME:Lavoro
BEGIN:VTODO
UID:cosa
SUMMARY:Da fare
END:VTODO
BEGIN:VEVENT
UID:1
DTSTART:20240520T100000
DESCRIPTION:
LOCATION:
SUMMARY:Vuoti
COLOR:turquoise
X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC
END:VEVENT
)"),
                                       Anno);
    // Only the VEVENT yields an event; the VTODO and the unknown properties raise no error.
    EXPECT_EQ(descrivi(l), QStringList({"20/05/2024 10.00 Vuoti"}));
}

struct CasoMalformato
{
    const char* nome;
    QByteArray file;
    // Matched as a prefix of the exception's message, so any detail after it may vary.
    const char* motivo; // the start of the reason given
};

class MalformatoTest : public InRoma, public ::testing::WithParamInterface<CasoMalformato>
{
};

TEST_P(MalformatoTest, IsRefusedWholeWithItsReason)
{
    // A file read without throwing fails with the number of events it gave; an exception of
    // another type escapes the catch and GoogleTest reports it.
    try {
        const TLettura l = leggiCalendario(GetParam().file, Anno);
        ADD_FAILURE() << "read " << l.eventi.size() << " events";
    } catch (const ECalendarioNonValido& e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(GetParam().motivo)))
            << e.Message().toStdString();
    }
}

const QByteArray Buono = calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T100000
SUMMARY:Uno
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART:20240521T100000
SUMMARY:Due
END:VEVENT
)");

INSTANTIATE_TEST_SUITE_P(
    Calendari, MalformatoTest,
    ::testing::Values(
        CasoMalformato{"Vuoto", "", "il file è vuoto"},
        CasoMalformato{"SoloRigheVuote", "\r\n\r\n  \r\n", "il file è vuoto"},
        CasoMalformato{"UnaVCard", ics("BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nEND:VCARD\n"),
                       "il file non è un calendario iCalendar"},
        CasoMalformato{"Testo", "Appuntamenti di maggio\r\n",
                       "il file non è un calendario iCalendar"},
        CasoMalformato{"TroncatoNelCalendario", Buono.left(Buono.indexOf("END:VCALENDAR")),
                       "il file è incompleto: manca END:VCALENDAR"},
        CasoMalformato{"TroncatoInUnEvento", Buono.left(Buono.indexOf("SUMMARY:Due")),
                       "il file è incompleto: manca END:VEVENT"},
        CasoMalformato{"TroncatoInUnaRiga", Buono.left(Buono.indexOf("SUMMARY:Due") + 9),
                       "il file è incompleto: manca END:VEVENT"},
        CasoMalformato{"EndRipetuto",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\nEND:VEVENT\n"
                                  "END:VEVENT\n"),
                       "alla riga 8, END:VEVENT dove andava END:VCALENDAR"},
        CasoMalformato{"BeginConParametri",
                       calendario("BEGIN;X-A=1:VEVENT\nUID:1\nDTSTART:20240520T100000\n"
                                  "END:VEVENT\n"),
                       "alla riga 4, BEGIN scritto in modo non valido"},
        CasoMalformato{"EndDopoLaFine", Buono + "END:VCALENDAR\r\n",
                       "alla riga 15, END:VCALENDAR non chiude nulla"},
        CasoMalformato{"EndSbagliato",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\nEND:VTODO\n"),
                       "alla riga 7, END:VTODO dove andava END:VEVENT"},
        CasoMalformato{"TestoDopoLaFine", Buono + "SUMMARY:fuori\r\n",
                       "alla riga 15, testo dopo la fine del calendario"},
        CasoMalformato{"DataNonValida",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:2024052\nEND:VEVENT\n"),
                       "valore non valido nella proprietà DTSTART \"2024052\""},
        CasoMalformato{"RegolaNonValida",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\n"
                                  "RRULE:FREQ=SPESSO\nEND:VEVENT\n"),
                       "valore non valido nella proprietà RRULE"},
        CasoMalformato{"AllarmeNonValido",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\nBEGIN:VALARM\n"
                                  "ACTION:DISPLAY\nTRIGGER:-XYZ\nEND:VALARM\nEND:VEVENT\n"),
                       "valore non valido nella proprietà TRIGGER"},
        CasoMalformato{"RigaSenzaNome",
                       calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\nriga a caso\n"
                                  "END:VEVENT\n"),
                       "riga non valida"},
        CasoMalformato{"DataSenzaValore", calendario("BEGIN:VEVENT\nUID:1\nDTSTART:\nEND:VEVENT\n"),
                       "valore non valido nella proprietà DTSTART"},
        CasoMalformato{"ByteNulli", Buono.left(60) + '\0' + Buono.mid(60),
                       "il file contiene byte nulli"},
        CasoMalformato{"ZonaCheCambiaOgniSecondo",
                       calendario("BEGIN:VTIMEZONE\nTZID:Folle\nBEGIN:STANDARD\n"
                                  "DTSTART:16010101T000000\nRRULE:FREQ=SECONDLY\n"
                                  "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:STANDARD\n"
                                  "END:VTIMEZONE\n"),
                       "il fuso orario \"Folle\" cambia ora più di una volta al mese"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(AdattaTesto, CharactersTheCodePageLacksBecomeOneQuestionMarkAndLongTextsAreCut)
{
    const struct
    {
        const char* testo;
        int byte;
        const char* atteso;
        int troncati;
        int sostituiti;
    } casi[] = {{"Città €", 10, "Città €", 0, 0},
                {"abcdef", 3, "abc", 1, 0},
                {"東京 e Łódź", 20, "?? e ?ód?", 0, 4},
                {"ok \xf0\x9f\x98\x80!", 10, "ok ?!", 0, 1},
                {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 2, "??", 1, 3},
                {"", 5, "", 0, 0}};
    for (const auto& c : casi) {
        // A fresh TAdattamento for each case, so both counts belong to one text.
        agenda::ical::TAdattamento a;
        EXPECT_EQ(agenda::ical::adattaTesto(QString::fromUtf8(c.testo), c.byte, a),
                  QString::fromUtf8(c.atteso))
            << c.testo;
        EXPECT_EQ(a.troncati, c.troncati) << c.testo;
        EXPECT_EQ(a.sostituiti, c.sostituiti) << c.testo;
    }
}

} // namespace
