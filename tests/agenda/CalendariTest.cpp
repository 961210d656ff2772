// "Esporta calendario (.ics)..." and "Importa calendario (.ics)..." in the running organiser:
// the dialogs, the file replaced whole or not at all, a file that does not read leaving the
// agenda as it was, clashes and repetitions outside the period counted in the one summary,
// and an agenda carried to a fresh program folder through a calendar file.
#include "tests/agenda/CalendariFixture.h"

#include "organiser/agenda/CalendariAgenda.h"
#include "organiser/agenda/CalendariPeriodo.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/shell/Main.h"
#include "platform/DateEdit.h"
#include "platform/FileDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/SectionListBox.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Every import error message begins with this text, followed by the quoted file name, the reason
// and a full stop.
const QString ErroreImport = QStringLiteral("Errore: Impossibile importare il calendario ");

} // namespace

TEST_F(CalendariTest, ExportAddsTheExtensionOnlyForTheCalendarFilter)
{
    avvia();
    // Each case gives the name chosen in the save dialog, the filter selected and the name that
    // should be written. Only filter 1 adds ".ics", and only when the file name has no extension:
    // the dot in "cartella.v2" belongs to the folder and does not count.
    const struct
    {
        const char* scelto;
        int filtro;
        const char* scritto;
    } casi[] = {{"agenda", 1, "agenda.ics"},
                {"senza", 2, "senza"},
                {"testo.txt", 1, "testo.txt"},
                {"cartella.v2/agenda", 1, "cartella.v2/agenda.ics"}};
    // The subfolder must exist, or the last case would fail to be created instead of testing the
    // extension.
    QDir().mkpath(filePath("cartella.v2"));
    for (const auto& c : casi) {
        esporta(filePath(c.scelto), c.filtro);
        EXPECT_TRUE(QFileInfo::exists(filePath(c.scritto))) << c.scelto;
        // The dialog must end up holding the name actually written, with the extension it was
        // given.
        EXPECT_EQ(moduloAgenda().calendari().SaveDialog().fileName(), filePath(c.scritto))
            << c.scelto;
    }
    // Filter 2 never adds the extension, so no "senza.ics" may appear beside "senza".
    EXPECT_FALSE(QFileInfo::exists(filePath("senza.ics")));
    // One summary message for each of the four exports.
    EXPECT_EQ(prendiMessaggi().size(), 4);
}

TEST_F(CalendariTest, ExportThatCannotBeWrittenSaysWhyAndLeavesTheOldFile)
{
    // Two hundred appointments make the export larger than the 1000-byte limit set below, so the
    // write runs out of room partway through.
    std::vector<Appuntamento> molti;
    for (int i = 0; i < 200; ++i)
        molti.push_back({Giovedi.addDays(i), QTime(9, 0), "Appuntamento con un testo lungo"});
    seminaAgenda(molti);
    avvia();

    // The folder "manca" does not exist, so the file cannot be created; the message names only
    // "agenda.ics", not the whole path.
    esporta(filePath("manca/agenda.ics"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Errore: Impossibile esportare il calendario \"agenda.ics\": il file "
                           "non può essere creato (la cartella manca o non permette di "
                           "scrivere)."}));

    // A disk that fills up while the file is written: the files of this process may not grow
    // past 1000 bytes.
    const QByteArray vecchio = ics("BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR\n");
    // A small existing file whose bytes must survive the failed export unchanged.
    ASSERT_TRUE(writeFileBytes(filePath("agenda.ics"), vecchio));
    rlimit prima{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing the
    // test process.
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = prima;
    // Only the soft limit is lowered; the saved limits are restored straight after the export and
    // before any assertion can return early.
    limite.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    esporta(filePath("agenda.ics"));
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, segnale);

    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Errore: Impossibile esportare il calendario \"agenda.ics\": la "
                           "scrittura non è riuscita (il disco potrebbe essere pieno). Il file "
                           "esistente è rimasto com'era."}));
    EXPECT_EQ(readFileBytes(filePath("agenda.ics")), vecchio);
    // Only "agenda.ics" may match, so whatever was written while the export failed has been
    // removed.
    EXPECT_EQ(QDir(folder()).entryList({"agenda*"}, QDir::Files), QStringList({"agenda.ics"}))
        << "no temporary file is left behind";
}

TEST_F(CalendariTest, CancellingEitherDialogChangesNothing)
{
    seminaAgenda({{Giovedi, QTime(9, 0), "Esistente"}});
    ASSERT_TRUE(writeFileBytes(filePath("altro.ics"), calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T100000
SUMMARY:Nuovo
END:VEVENT
)")));
    avvia();
    const QByteArray prima = agendaDat();

    // An empty choice cancels the next file dialog, which here is the one opened by the menu
    // action.
    platform::FileDialogScript::setNextChoice(QString());
    principale().findChild<QAction*>("PopupImportaCalendario")->trigger();
    importa(filePath("altro.ics"), {}, true);
    esporta(QString());

    EXPECT_TRUE(prendiMessaggi().isEmpty());
    // Three file dialogs in all were shown and cancelled: the one from the action, the import and
    // the export.
    EXPECT_EQ(platform::FileDialogScript::shownCount(), 3);
    EXPECT_EQ(agendaDat(), prima);
    // Nothing was added, and the agenda file kept its bytes.
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 9.00 Esistente"}));
}

TEST_F(CalendariTest, FileThatDoesNotReadWholeChangesNothing)
{
    seminaAgenda({{Giovedi, QTime(9, 0), "Esistente", 1, "", "00.15"}});
    avvia();
    const QByteArray prima = agendaDat();
    const QStringList record0 = record();

    // A valid two-event calendar, from which each bad case below is derived so that its first
    // event is still correct.
    const QByteArray buono = calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240520T100000
SUMMARY:Primo
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART:20240521T100000
SUMMARY:Secondo
END:VEVENT
)");
    const struct
    {
        const char* nome;
        QByteArray bytes;
        const char* motivo;
    } casi[] = {
        {"troncato.ics", buono.left(buono.indexOf("SUMMARY:Secondo") + 5),
         "il file è incompleto: manca END:VEVENT"},
        {"valore.ics", QByteArray(buono).replace("20240521T100000", "21/05/2024"),
         "valore non valido nella proprietà DTSTART \"21/05/2024\""},
        {"rubrica.ics", ics("BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nEND:VCARD\n"),
         "il file non è un calendario iCalendar (manca BEGIN:VCALENDAR)"},
        {"vuoto.ics", "", "il file è vuoto"},
    };
    for (const auto& c : casi) {
        ASSERT_TRUE(writeFileBytes(filePath(c.nome), c.bytes));
        importa(filePath(c.nome));
        EXPECT_EQ(prendiMessaggi(), QStringList({ErroreImport + u'"' + c.nome +
                                                 "\": " + QString::fromUtf8(c.motivo) + u'.'}));
        // After each bad file, the saved agenda and its records match the state before the first
        // one: the import is all or nothing.
        EXPECT_EQ(agendaDat(), prima) << c.nome;
        EXPECT_EQ(record(), record0) << c.nome;
    }

    // A file that does not exist is reported with its own reason, "cannot be opened".
    importa(filePath("manca.ics"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({ErroreImport + "\"manca.ics\": il file non può essere aperto."}));
    EXPECT_EQ(agendaDat(), prima);
}

TEST_F(CalendariTest, ClashesAndRepetitionsOutsideThePeriodAreCountedInTheSummary)
{
    // Trace: "occupato" clashes with Esistente at 20/05 9.00, and "secondo" clashes with "primo",
    // which was just added at the same time. The weekly series falls on 06/05, 13/05, 20/05,
    // 27/05, 03/06 and 10/06; only 20/05 and 27/05 lie within 16/05–31/05. The result is 3 added,
    // 2 clashes and 4 outside the period.
    seminaAgenda({{QDate(2024, 5, 20), QTime(9, 0), "Esistente"}});
    ASSERT_TRUE(writeFileBytes(filePath("altro.ics"), calendario(R"(BEGIN:VEVENT
UID:occupato
DTSTART:20240520T090000
SUMMARY:Stessa ora di un appuntamento
END:VEVENT
BEGIN:VEVENT
UID:primo
DTSTART:20240521T100000
SUMMARY:Primo alle dieci
END:VEVENT
BEGIN:VEVENT
UID:secondo
DTSTART:20240521T100000
SUMMARY:Secondo alle dieci
END:VEVENT
BEGIN:VEVENT
UID:serie
DTSTART:20240506T110000
RRULE:FREQ=WEEKLY;COUNT=6
SUMMARY:Corso
END:VEVENT
)")));
    avvia();
    importa(filePath("altro.ics"), agenda::ical::TPeriodo{QDate(2024, 5, 16), QDate(2024, 5, 31)});

    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa calendario: Aggiunti all'agenda 3 appuntamenti dal calendario "
                           "\"altro.ics\".\n\n"
                           "Non aggiunti:\n"
                           "- 2 già presenti nello stesso giorno e orario;\n"
                           "- 4 ripetizioni fuori dal periodo dal 16/05/2024 al 31/05/2024."}));
    EXPECT_EQ(appuntamenti(),
              QStringList({"20/05/2024 9.00 Esistente", "20/05/2024 11.00 Corso",
                           "21/05/2024 10.00 Primo alle dieci", "27/05/2024 11.00 Corso"}));

    // The same file again: everything is there already, and the file is not written.
    const QByteArray salvato = agendaDat();
    // The second time, "occupato", "primo", "secondo" and both Corso dates all find something
    // already at their time, so there are 5 clashes; with nothing added, the agenda file is not
    // rewritten.
    importa(filePath("altro.ics"), agenda::ical::TPeriodo{QDate(2024, 5, 16), QDate(2024, 5, 31)});
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa calendario: Nessun appuntamento aggiunto all'agenda dal "
                           "calendario \"altro.ics\".\n\n"
                           "Non aggiunti:\n"
                           "- 5 già presenti nello stesso giorno e orario;\n"
                           "- 4 ripetizioni fuori dal periodo dal 16/05/2024 al 31/05/2024."}));
    EXPECT_EQ(agendaDat(), salvato);
}

TEST_F(CalendariTest, EveryAdaptationIsToldInTheSummary)
{
    // This event triggers several adaptations: the 300-character subject is cut to 256, the start
    // has 15 seconds, and the alarm at -P2D lies more than 24 hours before the start. The second
    // event has an unknown TZID and a "\n" inside the subject.
    const std::string lungo(300, 'x');
    const std::string corpo = "BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100015\nSUMMARY:" + lungo +
                              "\nDESCRIPTION:Viaggio a \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x98\x80\n"
                              "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-P2D\nDESCRIPTION:x\n"
                              "END:VALARM\nEND:VEVENT\n"
                              "BEGIN:VEVENT\nUID:2\nDTSTART;TZID=Fuso Inventato:20240521T100000\n"
                              "SUMMARY:Riga uno\\nriga due\nEND:VEVENT\n";
    ASSERT_TRUE(writeFileBytes(filePath("adattato.ics"), calendario(corpo.c_str())));
    avvia();
    importa(filePath("adattato.ics"));

    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa calendario: Aggiunti all'agenda 2 appuntamenti dal calendario "
                           "\"adattato.ics\".\n\n"
                           "Adattamenti:\n"
                           "- 1 testo tagliato alla lunghezza del suo campo;\n"
                           "- 3 caratteri che l'agenda non può conservare sostituiti da \"?\";\n"
                           "- 1 commento su più righe riportato su una riga;\n"
                           "- 1 orario con i secondi, preso al minuto;\n"
                           "- 1 orario in un fuso orario sconosciuto, preso come scritto;\n"
                           "- 1 promemoria non riportato (oltre 24 ore prima, dopo l'inizio o a "
                           "un'ora fissa)."}));
    // The summary is cut to 256 characters; the description's characters outside what the agenda
    // stores each became "?", and the escaped line break became a space.
    EXPECT_EQ(record(), QStringList({"20/05/2024|10.00.00|" + QString(256, u'x') +
                                         "|Viaggio a ?? ?|0|  .  "
                                         "|False|",
                                     "21/05/2024|10.00.00|Riga uno riga due||0|  .  |False|"}));
}

TEST_F(CalendariTest, WindowsFileIsSaidToBeReadAsWindows1252)
{
    // The single byte \xe8 is not valid UTF-8, so the whole file is read as Windows-1252, where
    // that byte is "è".
    ASSERT_TRUE(writeFileBytes(filePath("vecchio.ics"),
                               calendario("BEGIN:VEVENT\nUID:1\nDTSTART:20240520T100000\n"
                                          "SUMMARY:Caff\xe8\nEND:VEVENT\n")));
    avvia();
    importa(filePath("vecchio.ics"));
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa calendario: Aggiunto all'agenda 1 appuntamento dal calendario "
                           "\"vecchio.ics\".\n\n"
                           "Adattamenti:\n"
                           "- il file non era in UTF-8: letto come Windows-1252."}));
    EXPECT_EQ(appuntamenti(), QStringList({"20/05/2024 10.00 Caffè"}));
}

TEST_F(CalendariTest, ImportSavesRefreshesTheDayAndRebuildsTodaysReminders)
{
    // The event is dated 16/05/2024, the day the organiser treats as today, and its -PT15M alarm
    // should become the notice "00.15".
    ASSERT_TRUE(writeFileBytes(filePath("oggi.ics"), calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240516T103000
SUMMARY:Oggi
BEGIN:VALARM
ACTION:DISPLAY
TRIGGER:-PT15M
DESCRIPTION:Oggi
END:VALARM
END:VEVENT
)")));
    avvia();
    importa(filePath("oggi.ics"));
    prendiMessaggi();

    // Both the day's list and the reminders list show the new appointment without a restart.
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList({"10.30: Oggi"}));
    EXPECT_EQ(captions(lista("ListaScadenze")), QStringList({"10.30: Oggi"}));
    // Saved: a restart finds it with its notice.
    riavvia();
    EXPECT_EQ(record(), QStringList({"16/05/2024|10.30.00|Oggi||0|00.15|False|"}));
}

TEST_F(CalendariTest, AgendaCarriedThroughACalendarFileToAFreshProgramFolder)
{
    // Edge cases for the round trip: a missing time, 23.59 with notice "23.59", a date far in the
    // past, a euro sign, and an empty subject that has only a description.
    seminaAgenda(
        {{QDate(2024, 5, 20), QTime(9, 30), "Riunione; città, più", 2,
          "Prima riga\nseconda, con \\ e ;", "00.15", true, "anna@example.it; bob@example.it"},
         {QDate(2024, 5, 21), std::nullopt, "Mezzanotte", 1, "", "00.00"},
         {QDate(2024, 5, 21), QTime(23, 59), "Tardi", 0, "", "23.59"},
         {QDate(2004, 12, 25), QTime(12, 0), "Natale di tanti anni fa", 1, "€ 5"},
         {QDate(2024, 6, 1), QTime(8, 0), "", 0, "Solo descrizione", "  .  "}});
    avvia();
    const QStringList prima = record();
    QTemporaryDir fuori;
    // The file goes outside the program folder so it survives the switch to a fresh folder.
    esporta(fuori.filePath("agenda.ics"));
    prendiMessaggi();
    chiudi();

    QTemporaryDir nuova;
    // An empty program folder means the agenda starts with nothing in it before the import.
    platform::setProgramFolder(nuova.path());
    avvia();
    importa(fuori.filePath("agenda.ics"));
    EXPECT_EQ(prendiMessaggi(), QStringList({"Importa calendario: Aggiunti all'agenda 5 "
                                             "appuntamenti dal calendario \"agenda.ics\"."}));
    // Midnight is kept in the file as an empty time, so the agendas are alike after a start.
    riavvia();
    // After import and restart, every record matches the original field for field.
    EXPECT_EQ(record(), prima);
}

TEST_F(CalendariTest, PeriodDialogOffersAYearFromTodayAndRefusesAnEndBeforeTheStart)
{
    seminaAgenda({});
    // A monthly series with neither COUNT nor UNTIL, so it never ends and only the period limits
    // it.
    ASSERT_TRUE(writeFileBytes(filePath("serie.ics"), calendario(R"(BEGIN:VEVENT
UID:1
DTSTART:20240101T080000
RRULE:FREQ=MONTHLY;BYMONTHDAY=1
SUMMARY:Affitto
END:VEVENT
)")));
    avvia();
    const QByteArray prima = agendaDat();
    QStringList controlli;
    // The callback drives the period dialog while it is open, before the import goes ahead.
    importaCon(filePath("serie.ics"), [&](TFormPeriodoCalendario* d) {
        EXPECT_EQ(d->windowTitle(), "Importa calendario");
        // The default period runs from today, 16/05/2024, to the same day one year later.
        EXPECT_EQ(d->Dal()->date(), QDate(2024, 5, 16));
        EXPECT_EQ(d->Al()->date(), QDate(2025, 5, 16));
        EXPECT_TRUE(d->Dal()->calendarPopup());
        EXPECT_TRUE(d->Importa()->isDefault());
        EXPECT_LE(d->width(), 1024);
        EXPECT_LE(d->height(), 768);
        // Every control by the keyboard, in order, each with a name a screen reader says.
        QWidget* w = d->Dal();
        w->setFocus();
        // Walks four stops of the Tab chain, recording each control's object name and its
        // accessible name.
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            controlli << w->objectName() + u'=' + (a ? a->text(QAccessible::Name) : QString());
            // The date fields' own lines are parts of them.
            const auto raggiungibile = [d](QWidget* x) {
                // A stop must accept Tab focus and be visible in the dialog; a child of a spin
                // box, such as a date edit's line, belongs to its field and is skipped.
                return (x->focusPolicy() & Qt::TabFocus) && x->isVisibleTo(d) &&
                       !qobject_cast<QAbstractSpinBox*>(x->parentWidget());
            };
            do
                w = w->nextInFocusChain();
            while (!raggiungibile(w));
        }

        // An end date before the start must be refused with an error; the dialog stays open and
        // nothing is saved.
        d->Al()->setDate(QDate(2024, 5, 1));
        QTest::mouseClick(d->Importa(), Qt::LeftButton);
        EXPECT_EQ(prendiMessaggi(),
                  QStringList({"Errore: Il giorno 'Al' non può precedere il giorno 'Dal'."}));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(agendaDat(), prima);
        d->Al()->setDate(QDate(2024, 8, 31));
        // Return in the date field activates the default Importa button, using the corrected end
        // of 31/08.
        QTest::keyClick(d->Al(), Qt::Key_Return);
    });
    EXPECT_EQ(controlli, QStringList({"Dal=Dal", "Al=Al", "Annulla=Annulla", "Importa=Importa"}));
    // Trace: monthly from 01/01/2024, the dates 01/01 to 01/05 fall before 16/05, which makes 5
    // outside; June, July and August are added. Because the series is endless, dates after 31/08
    // are not counted, only noted.
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa calendario: Aggiunti all'agenda 3 appuntamenti dal calendario "
                           "\"serie.ics\".\n\n"
                           "Non aggiunti:\n"
                           "- 5 ripetizioni fuori dal periodo dal 16/05/2024 al 31/08/2024;\n"
                           "- 1 evento che si ripete senza fine: le ripetizioni dopo il "
                           "31/08/2024 non sono state considerate."}));
    EXPECT_EQ(appuntamenti(), QStringList({"01/06/2024 8.00 Affitto", "01/07/2024 8.00 Affitto",
                                           "01/08/2024 8.00 Affitto"}));
}
