// The agenda's calendars against another calendar program: Python's icalendar reads what the
// export writes, field by field, and what it writes imports as the same appointments.
#include "tests/agenda/CalendariFixture.h"

#include <QJsonArray>

namespace {

// Takes the list by value and sorts that copy, so record lists can be compared without depending
// on the order in which appointments were imported.
QStringList ordinati(QStringList elenco)
{
    elenco.sort();
    return elenco;
}

} // namespace

TEST_F(CalendariTest, PythonReadsEveryFieldOfTheExport)
{
    // The description is long enough to be folded, with accents around the folds.
    const char* descrizione = "Prima riga: è così\nseconda; con virgole, punti e virgola; "
                              "àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù \\ fine";
    // Judging by the assertions below, priority 2 exports as iCalendar 1, priority 1 as 5 and
    // priority 0 as 9; notice "00.15" gives a trigger 15 minutes before the start, "00.00" gives
    // one at the start, and "  .  " gives no alarm; true with recipients adds a mail alarm.
    seminaAgenda({{QDate(2024, 5, 20), QTime(9, 30), "Riunione; città, più", 2, descrizione,
                   "00.15", true, "anna@example.it; bob@example.it"},
                  {QDate(2024, 5, 21), std::nullopt, "Mezzanotte", 1, "", "00.00"},
                  {QDate(2024, 5, 22), QTime(18, 45), "Senza avviso", 0, "", "  .  ", true,
                   "nessuno@example.it"}});
    avvia();
    esporta(filePath("agenda"));
    // The chosen name "agenda" has no extension, so the export adds ".ics", and the message counts
    // all three appointments.
    EXPECT_EQ(prendiMessaggi(), QStringList({"Esporta calendario: Esportati 3 appuntamenti nel "
                                             "calendario \"agenda.ics\"."}));

    // The Python side parses the exported file and reports what it found as a JSON object, which
    // the checks below read key by key.
    const QJsonObject letto = leggiConPython(filePath("agenda.ics"));
    EXPECT_EQ(letto["versione"].toString(), "2.0");
    EXPECT_TRUE(letto["prodotto"].toString().startsWith("-//Tarvo//Tarvo "))
        << letto["prodotto"].toString().toStdString();
    // Every line must end in CRLF, and no line may exceed the folding limit, which the long
    // accented description would break if folding were missing or split inside a character.
    EXPECT_TRUE(letto["soloCrLf"].toBool());
    EXPECT_EQ(letto["righeLunghe"].toInt(), 0);
    const QJsonArray eventi = letto["eventi"].toArray();
    ASSERT_EQ(eventi.size(), 3);

    const QJsonObject riunione = eventi[0].toObject();
    // The UID comes from the start: 2024-05-20 at 09:30 gives "20240520T093000", followed by
    // "@tarvo".
    EXPECT_EQ(riunione["uid"].toString(), "20240520T093000@tarvo");
    EXPECT_EQ(riunione["inizio"].toString(), "2024-05-20T09:30:00");
    EXPECT_FALSE(riunione["fuso"].toBool()) << "a floating time has no zone";
    EXPECT_TRUE(riunione["timbro"].toBool());
    EXPECT_EQ(riunione["oggetto"].toString(), "Riunione; città, più");
    EXPECT_EQ(riunione["descrizione"].toString(), QString::fromUtf8(descrizione));
    EXPECT_EQ(riunione["priorita"].toInt(), 1);
    const QJsonArray allarmi = riunione["allarmi"].toArray();
    ASSERT_EQ(allarmi.size(), 2);
    EXPECT_EQ(allarmi[0].toObject()["azione"].toString(), "DISPLAY");
    // The notice "00.15" becomes a trigger of -15 × 60 = -900 seconds, which is 15 minutes before
    // the start.
    EXPECT_EQ(allarmi[0].toObject()["trigger"].toInt(), -15 * 60);
    EXPECT_EQ(allarmi[0].toObject()["descrizione"].toString(), "Riunione; città, più");
    EXPECT_EQ(allarmi[1].toObject()["azione"].toString(), "EMAIL");
    EXPECT_EQ(allarmi[1].toObject()["trigger"].toInt(), -15 * 60);
    EXPECT_EQ(allarmi[1].toObject()["oggetto"].toString(), "Riunione; città, più");
    EXPECT_EQ(allarmi[1].toObject()["descrizione"].toString(), QString::fromUtf8(descrizione));
    EXPECT_EQ(allarmi[1].toObject()["destinatari"].toArray(),
              QJsonArray({"mailto:anna@example.it", "mailto:bob@example.it"}));

    // An appointment at midnight, whose time the file keeps empty.
    const QJsonObject mezzanotte = eventi[1].toObject();
    // The missing time exports as midnight, so the UID ends in T000000.
    EXPECT_EQ(mezzanotte["uid"].toString(), "20240521T000000@tarvo");
    EXPECT_EQ(mezzanotte["inizio"].toString(), "2024-05-21T00:00:00");
    EXPECT_EQ(mezzanotte["priorita"].toInt(), 5);
    ASSERT_EQ(mezzanotte["allarmi"].toArray().size(), 1);
    // A notice of "00.00" still gives an alarm, with a trigger of 0, which fires at the start.
    EXPECT_EQ(mezzanotte["allarmi"].toArray()[0].toObject()["trigger"].toInt(), 0);

    // No notice, so no reminder fires and no mail goes: no alarm at all.
    const QJsonObject senza = eventi[2].toObject();
    EXPECT_EQ(senza["inizio"].toString(), "2024-05-22T18:45:00");
    // Priority 0 maps to 9, the lowest iCalendar priority.
    EXPECT_EQ(senza["priorita"].toInt(), 9);
    EXPECT_TRUE(senza["allarmi"].toArray().isEmpty());
    // An empty description is left out of the event, so Python reports null rather than an empty
    // string.
    EXPECT_TRUE(senza["descrizione"].isNull());
}

TEST_F(CalendariTest, WhatPythonWritesImportsAsTheSameAppointments)
{
    // The calendar written here comes from Python's icalendar, so the import is tested against a
    // file it did not produce itself.
    scriviConPython(filePath("python.ics"));
    avvia();
    importa(filePath("python.ics"));

    EXPECT_EQ(prendiMessaggi(), QStringList({"Importa calendario: Aggiunti all'agenda 6 "
                                             "appuntamenti dal calendario \"python.ics\"."}));
    // Each record is its fields joined by "|", and both sides are sorted, so only the set of
    // appointments counts. The zoned and UTC times appear converted to Rome time, and the weekly
    // series appears without its excluded second Monday.
    EXPECT_EQ(ordinati(record()),
              ordinati({// 9.00 in New York in May is 15.00 in Rome.
                        "20/05/2024|15.00.00|Riunione a New York|Ordine del giorno:\nbilancio; "
                        "città, più|2|00.30|True|anna@example.it; bob@example.it",
                        // 06.30 UTC in December is 07.30 in Rome.
                        "02/12/2024|7.30.00|Volo||1|  .  |False|",
                        "02/06/2024|0.00.00|Festa della Repubblica||0|  .  |False|",
                        // Four Mondays but the second.
                        "20/05/2024|18.00.00|Palestra||0|  .  |False|",
                        "03/06/2024|18.00.00|Palestra||0|  .  |False|",
                        "10/06/2024|18.00.00|Palestra||0|  .  |False|"}));
}
