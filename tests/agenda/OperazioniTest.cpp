/*
 * Drives the agenda's move, whole-day move, day delete, copy-to-category and clean-up actions
 * through the widgets of a started organiser, and checks each result in three places: the
 * in-memory table, the agenda file reloaded from disk, and the lists and pending reminders. Each
 * test seeds appointments, calls avvia, then triggers a menu action. Any modal dialog the action
 * opens is answered by a handler armed beforehand with answerNextModal, because the modal call
 * does not return until that handler closes it. The handler writes vistoOra and vistoPannelloOra,
 * which the test reads after the action returns. CopiaInTest adds helpers that write and read note
 * category files through their own TDC.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/Calendario.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/agenda/OperazioniAgenda.h"
#include "organiser/agenda/Puliziaagenda.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "platform/CCalendar.h"
#include "platform/DateEdit.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Moving one appointment or a whole day through the date dialog, deleting a day, copying an
// appointment into a note category and the clean-up: each change saved, the views refreshed
// and today's list rebuilt. The clock stands at Thursday 16/05/2024, 10.00.

namespace {

// Days around the fixed Thursday: the day after, two days after, and the Monday of the same week.
const QDate Venerdi(2024, 5, 17);
const QDate Sabato(2024, 5, 18);
const QDate Lunedi(2024, 5, 13);

} // namespace

class OperazioniTest : public AgendaTest
{
protected:
    TOperazioniAgenda& operazioni() { return moduloAgenda().operazioni(); }
    TFormCalendario& dialogoData()
    {
        // The date dialog is looked up by name, and the cast assumes the window registered under
        // that name is a TFormCalendario.
        return *static_cast<TFormCalendario*>(finestra("FormCalendario"));
    }
    TFormPuliziaAgenda& dialogoPulizia()
    {
        return *static_cast<TFormPuliziaAgenda*>(finestra("FormPuliziaAgenda"));
    }

    // Answers the date dialog the action opens: that day, that time (when given), "&Conferma".
    // What the dialog showed when it opened is kept in `vistoOra` and `vistoPannelloOra`.
    void scegliData(const QDate& giorno, const QString& ora, const std::function<void()>& azione)
    {
        // Set only inside the handler, so it stays false if the action ends without showing a
        // modal.
        bool aperto = false;
        answerNextModal([&](QWidget* modale) {
            // True only when the modal that opened is the date dialog rather than some other
            // window.
            aperto = modale == &dialogoData();
            TFormCalendario& d = dialogoData();
            // Read before anything is changed, so these values are what the action set up as the
            // dialog opened.
            vistoPannelloOra = d.PannelloOra()->isVisible();
            vistoOra = d.EditOra()->Text();
            d.Calendario().GrigliaCalendario()->SetDate(giorno);
            // A null ora (QString()) leaves the time field as the dialog filled it, which the
            // whole-day move relies on. An empty but non-null string would be written into the
            // field.
            if (!ora.isNull())
                d.EditOra()->SetText(ora);
            QTest::mouseClick(d.Conferma(), Qt::LeftButton);
        });
        // The handler is armed before the action runs. The dialog then blocks inside the action
        // until the handler clicks Conferma.
        azione();
        EXPECT_TRUE(aperto) << "the date dialog did not open";
    }

    // What the agenda file holds: "17/05/2024 9.30 Dentista".
    QStringList nelFile()
    {
        // A fresh TDC reads the file, so the lines show what was saved, not what the running
        // program holds in memory.
        TDC letto;
        TMemTable& t = letto.TabellaAgenda;
        t.LoadFromFileViaFormat(filePath("Agenda/Agenda.dat"), &letto.SaveFormat);
        QStringList righe;
        for (t.First(); !t.Eof(); t.Next()) {
            const TField& ora = t.FieldByName("Ora");
            // A null time prints as 00.00. Otherwise section(u'.', 0, 1) keeps the first two
            // dot-separated parts, e.g. "16.45.00" becomes "16.45".
            righe << t.FieldByName("Giorno").AsString() + u' ' +
                         (ora.IsNull() ? QStringLiteral("00.00")
                                       : ora.AsString().section(u'.', 0, 1)) +
                         u' ' + t.FieldByName("Commento").AsString();
        }
        return righe;
    }

    QStringList allarmi()
    {
        QStringList righe;
        // The reminders module is found under the name "reminders", and its manager holds the
        // pending alarms.
        const auto& gestore = modulo<reminders::TModuloPromemoria>("reminders").gestore();
        for (const auto& a : gestore.ListaAllarmi())
            righe << a->alarm->AlarmTime() + QStringLiteral(": ") + a->Commento;
        return righe;
    }

    // Chooses the entry of the day list as a right click does, then "Sposta Appuntamento".
    void spostaVoce(int voce, const QDate& giorno, const QString& ora)
    {
        // Selecting the section loads the entry into the panel. The move then works from the
        // panel's day and time, as the no-longer-there test shows by changing EditOra after
        // selecting.
        cliccaSezione(lista("ListaGiornaliera"), voce);
        scegliData(giorno, ora, [&] { w<QAction>("PopupSpostaAppuntamento")->trigger(); });
    }

    // Written by the scegliData handler and kept until the next dialog. Before any dialog they are
    // false and empty.
    bool vistoPannelloOra = false;
    QString vistoOra;
};

TEST_F(OperazioniTest, MovingAnAppointmentKeepsEverythingItHoldsAndSaves)
{
    // The first appointment fills every field (importance 2, description, notice 00.15, mail flag
    // and address), so the checks after the move can show that none is lost.
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista", 2, "Controllo annuale", "00.15", true,
                   "io@example.it"},
                  {Giovedi, QTime(12, 0), "Pranzo"}});
    avvia();
    // 10.30 less the 00.15 notice gives the one reminder at 10.15, because Dentista is today.
    ASSERT_EQ(allarmi(), QStringList{"10.15.00: Dentista"});
    // Section 0 is Dentista, the earlier of the two Thursday entries.
    spostaVoce(0, Sabato, "16.45");

    EXPECT_TRUE(vistoPannelloOra);
    // The dialog opens on the appointment's own time, with the time panel shown.
    EXPECT_EQ(vistoOra, "10.30");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // Pranzo stays on Thursday, and Dentista is now on Saturday at the time typed in the dialog.
    EXPECT_EQ(nelFile(), QStringList({"16/05/2024 12.00 Pranzo", "18/05/2024 16.45 Dentista"}));
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"12.00: Pranzo"});
    EXPECT_EQ(captions(lista("ListaScadenze")), QStringList{"12.00: Pranzo"});
    // Saturday is neither today nor tomorrow, so the rebuild after the move leaves no reminder.
    EXPECT_TRUE(allarmi().isEmpty());

    TMemTable& t = tabella();
    // 16 * 3600000 + 2700000 is 16 hours and 45 minutes counted in milliseconds, the 16.45 chosen.
    // The field reads that follow depend on the table being positioned on the found record.
    ASSERT_TRUE(agenda::TrovaAppuntamento(t, datetime::dayNumber(Sabato), 16 * 3600000 + 2700000));
    EXPECT_EQ(t.FieldByName("Descrizione").AsString(), "Controllo annuale");
    EXPECT_EQ(t.FieldByName("Importanza").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Preavviso").AsString(), "00.15");
    EXPECT_TRUE(t.FieldByName("InviaMail").AsBoolean());
    EXPECT_EQ(t.FieldByName("Mail").AsString(), "io@example.it");
}

// One refused move: the case name, the target day, the time typed in the dialog, and the single
// message expected.
struct SpostamentoRifiutato
{
    const char* nome;
    QDate giorno;
    const char* ora;
    const char* messaggio;
};

class SpostamentoRifiutatoTest : public OperazioniTest,
                                 public ::testing::WithParamInterface<SpostamentoRifiutato>
{
};

// Refused with its message; the agenda is saved and refreshed all the same.
TEST_P(SpostamentoRifiutatoTest, LeavesTheAppointmentWhereItIs)
{
    // Banca on Friday at 9.00 is the taken slot for the second case.
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}, {Venerdi, QTime(9, 0), "Banca"}});
    avvia();
    // QString::fromLatin1 gives a non-null string, so the time is always typed into the dialog.
    spostaVoce(0, GetParam().giorno, QString::fromLatin1(GetParam().ora));
    EXPECT_EQ(prendiMessaggi(), QStringList{QString::fromUtf8(GetParam().messaggio)});
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 10.30 Dentista", "17/05/2024 9.00 Banca"}));
    // The file matches memory, so the save runs even though the move was refused.
    EXPECT_EQ(nelFile(), appuntamenti());
}

// The first case moves Dentista onto its own day and time, and the second onto Banca's. Both get
// the same refusal, and the lambda names each case after its nome.
INSTANTIATE_TEST_SUITE_P(
    Casi, SpostamentoRifiutatoTest,
    ::testing::Values(
        SpostamentoRifiutato{"OntoItself", QDate(2024, 5, 16), "10.30",
                             "Errore: Appunti già presenti nello stesso orario."},
        SpostamentoRifiutato{"OntoATakenTime", QDate(2024, 5, 17), "09.00",
                             "Errore: Appunti già presenti nello stesso orario."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(OperazioniTest, MovingAnAppointmentNoLongerThereSaysSo)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    avvia();
    cliccaSezione(lista("ListaGiornaliera"), 0);
    // The panel now says 11.30 on Thursday, where nothing exists. The move, which looks up the
    // panel's day and time, therefore finds no appointment to move.
    scriviOra("EditOra", "11.30");
    scegliData(Sabato, "09.00", [&] { w<QAction>("PopupSpostaAppuntamento")->trigger(); });
    EXPECT_EQ(prendiMessaggi(),
              QStringList{"Errore: L'appuntamento selezionato non esiste o non è valido."});
    // The seeded appointment is untouched at its original time.
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 10.30 Dentista"});
}

TEST_F(OperazioniTest, APanelTimeThatIsNotATimeStopsBeforeTheDialog)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    avvia();
    // An empty time fails the format check before the dialog opens, so no modal handler is armed
    // here.
    scriviOra("EditOra", "");
    w<QAction>("PopupSpostaAppuntamento")->trigger();
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::FormatoOra});
    EXPECT_FALSE(dialogoData().isVisible());
    // Either no file was written, or the file still holds only the seeded appointment.
    EXPECT_FALSE(QFileInfo::exists(filePath("Agenda/Agenda.dat")) &&
                 nelFile() != QStringList{"16/05/2024 10.30 Dentista"});
}

TEST_F(OperazioniTest, TheDateDialogRefusesATimeThatIsNotOneAndStaysOpen)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    avvia();
    cliccaSezione(lista("ListaGiornaliera"), 0);
    bool ancoraAperto = false;
    // The handler ignores which modal opened and goes straight to the date dialog.
    answerNextModal([&](QWidget*) {
        TFormCalendario& d = dialogoData();
        d.Calendario().GrigliaCalendario()->SetDate(Sabato);
        // An empty time in the dialog itself is refused when Conferma is clicked.
        d.EditOra()->SetText(QString());
        QTest::mouseClick(d.Conferma(), Qt::LeftButton);
        // Read right after the refused Conferma and before Annulla closes the dialog, so the
        // action can return.
        ancoraAperto = d.isVisible();
        QTest::mouseClick(d.Annulla(), Qt::LeftButton);
    });
    w<QAction>("PopupSpostaAppuntamento")->trigger();
    EXPECT_TRUE(ancoraAperto);
    // The format message appears once, and nothing is moved.
    EXPECT_EQ(prendiMessaggi(), QStringList{msg::FormatoOra});
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 10.30 Dentista"});
}

TEST_F(OperazioniTest, TheDateDialogKeepsItsDayAndItsPickersFollowIt)
{
    avvia();
    // The dialog object exists before it is first shown, so its starting state can be checked.
    TFormCalendario& d = dialogoData();
    EXPECT_EQ(d.windowTitle(), "Selezionare la data");
    EXPECT_EQ(d.Calendario().giorno(), Giovedi);
    // DataScelta and OraScelta start at 0, which is read again after a cancel.
    EXPECT_EQ(d.DataScelta, 0);
    EXPECT_EQ(d.OraScelta, 0);

    QDate giornoVisto;
    QString etichetta, mese, anno;
    answerNextModal([&](QWidget*) {
        // One month forward, then one year forward: 16/05/2024 becomes 16/06/2024, then
        // 16/06/2025. The label and both pickers must follow.
        QTest::mouseClick(d.Calendario().BtnAvantiMese(), Qt::LeftButton);
        QTest::mouseClick(d.Calendario().BtnAvantiAnno(), Qt::LeftButton);
        giornoVisto = d.Calendario().giorno();
        etichetta = d.Calendario().LabelMeseAnno()->text();
        mese = d.Calendario().Mese()->currentText();
        anno = d.Calendario().Anno()->currentText();
        QTest::mouseClick(d.Annulla(), Qt::LeftButton);
    });
    // The whole-day move opens the same dialog, so the day the buttons reach is observed through
    // it.
    w<QAction>("PopupSpostaAppuntamenti")->trigger();
    EXPECT_EQ(giornoVisto, QDate(2025, 6, 16));
    EXPECT_EQ(etichetta, "16/06/2025");
    EXPECT_EQ(mese, "Giugno");
    EXPECT_EQ(anno, "2025");
    // Cancelled: nothing chosen, and the day stays for the next use.
    EXPECT_EQ(d.DataScelta, 0);
    EXPECT_EQ(d.Calendario().giorno(), QDate(2025, 6, 16));
    // The main calendar is a separate widget and stays on Thursday.
    EXPECT_EQ(viste().Calendario().giorno(), Giovedi);
}

TEST_F(OperazioniTest, MovingADayMovesAllButTheAppointmentWhoseTimeIsTaken)
{
    // Saturday at 10.00 is taken by Occupato, so Due cannot follow the others. Tre carries every
    // field, so the check after the move can show they travel with it.
    seminaAgenda({{Giovedi, QTime(9, 0), "Uno"},
                  {Giovedi, QTime(10, 0), "Due"},
                  {Giovedi, QTime(15, 0), "Tre", 1, "Con descrizione", "00.30", true, "a@b.it"},
                  {Sabato, QTime(10, 0), "Occupato"}});
    avvia();
    // A null time leaves the dialog's time alone. For a whole-day move the time panel stays
    // hidden, as checked next.
    scegliData(Sabato, QString(), [&] { w<QAction>("PopupSpostaAppuntamenti")->trigger(); });

    EXPECT_FALSE(vistoPannelloOra);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // No message is shown for the skipped Due. It alone remains on Thursday, while Uno and Tre
    // join Occupato on Saturday.
    EXPECT_EQ(appuntamenti(),
              QStringList({"16/05/2024 10.00 Due", "18/05/2024 9.00 Uno",
                           "18/05/2024 10.00 Occupato", "18/05/2024 15.00 Tre"}));
    EXPECT_EQ(nelFile(), appuntamenti());
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"10.00: Due"});
    // 15 * 3600000 is 15.00 in milliseconds, Tre's time. The checks then show that its description
    // and mail came along.
    ASSERT_TRUE(agenda::TrovaAppuntamento(tabella(), datetime::dayNumber(Sabato), 15 * 3600000));
    EXPECT_EQ(tabella().FieldByName("Descrizione").AsString(), "Con descrizione");
    EXPECT_EQ(tabella().FieldByName("Mail").AsString(), "a@b.it");
}

TEST_F(OperazioniTest, MovingADayOntoItselfMovesNothingAndSaysNothing)
{
    seminaAgenda({{Giovedi, QTime(9, 0), "Uno"}, {Giovedi, QTime(10, 0), "Due"}});
    avvia();
    // The target day equals the source day, so no message is shown and no time changes.
    scegliData(Giovedi, QString(), [&] { w<QAction>("PopupSpostaAppuntamenti")->trigger(); });
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 9.00 Uno", "16/05/2024 10.00 Due"}));
}

TEST_F(OperazioniTest, MovingTheDayOfAnAppointmentAtAnEmptyTimeKeepsItAtMidnight)
{
    // std::nullopt seeds an appointment with no time at all.
    seminaAgenda({{Giovedi, std::nullopt, "Mezzanotte"}});
    avvia();
    scegliData(Venerdi, QString(), [&] { w<QAction>("PopupSpostaAppuntamenti")->trigger(); });
    // The empty time goes to Friday as it was and is listed as 0.00.
    EXPECT_EQ(appuntamenti(), QStringList{"17/05/2024 0.00 Mezzanotte"});
}

TEST_F(OperazioniTest, DeletingADayAsksThenDeletesEveryAppointmentOfIt)
{
    seminaAgenda({{Giovedi, QTime(9, 0), "Uno"},
                  {Giovedi, QTime(11, 0), "Due", 0, "", "00.10"},
                  {Venerdi, QTime(9, 0), "Resta"}});
    avvia();
    ASSERT_EQ(allarmi().size(), 1);

    // The scripted No answers the confirmation: the question is recorded and all three
    // appointments stay.
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);
    w<QAction>("PopupEliminaAppuntamenti")->trigger();
    EXPECT_EQ(prendiMessaggi(), QStringList{"Conferma eliminazione: Sicuri di voler eliminare "
                                            "tutti gli appuntamenti del 16/05/2024?"});
    EXPECT_EQ(appuntamenti().size(), 3);

    // With no No scripted, the second confirmation goes ahead, as the results below show.
    w<QAction>("PopupEliminaAppuntamenti")->trigger();
    EXPECT_EQ(prendiMessaggi().size(), 1);
    EXPECT_EQ(appuntamenti(), QStringList{"17/05/2024 9.00 Resta"});
    EXPECT_EQ(nelFile(), appuntamenti());
    EXPECT_TRUE(captions(lista("ListaGiornaliera")).isEmpty());
    EXPECT_TRUE(captions(lista("ListaScadenze")).isEmpty());
    // Both lists empty and no reminder left, since Thursday held the only reminder.
    EXPECT_TRUE(allarmi().isEmpty());
}

TEST_F(OperazioniTest, DeletingAnEmptyDayStillAsksAndSaves)
{
    avvia();
    // No file exists yet, so the file that appears afterwards must come from this delete.
    ASSERT_FALSE(QFileInfo::exists(filePath("Agenda/Agenda.dat")));
    // Monday has no appointments, but the confirmation still names its date.
    cliccaGiorno(Lunedi);
    w<QAction>("PopupEliminaAppuntamenti")->trigger();
    EXPECT_EQ(prendiMessaggi(), QStringList{"Conferma eliminazione: Sicuri di voler eliminare "
                                            "tutti gli appuntamenti del 13/05/2024?"});
    // The save after confirming creates the file even though nothing was deleted.
    EXPECT_TRUE(QFileInfo::exists(filePath("Agenda/Agenda.dat")));
    EXPECT_TRUE(nelFile().isEmpty());
}

TEST_F(OperazioniTest, TheCalendarMenuHasItsTwoEntries)
{
    avvia();
    auto* menu = w<QMenu>("PopupCalendario");
    QStringList testi;
    for (QAction* a : menu->actions())
        testi << a->objectName() + u'=' + a->text();
    EXPECT_EQ(testi, QStringList({"PopupSpostaAppuntamenti=Sposta Appuntamenti",
                                  "PopupEliminaAppuntamenti=Elimina Appuntamenti"}));
    // With Qt::CustomContextMenu the grid emits customContextMenuRequested on a right click
    // instead of showing a default menu.
    EXPECT_EQ(w<QWidget>("GrigliaCalendario")->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The clean-up deletes everything before the chosen day and keeps that day.
TEST_F(OperazioniTest, TheCleanUpKeepsTheLimitDay)
{
    // Monday and the Wednesday appointment with no time fall before the limit. Thursday at 00.00
    // sits exactly on the limit day and must survive.
    seminaAgenda({{Lunedi, QTime(9, 0), "Lunedi"},
                  {Giovedi.addDays(-1), std::nullopt, "Mercoledi"},
                  {Giovedi, QTime(0, 0), "Oggi a mezzanotte"},
                  {Giovedi, QTime(11, 0), "Oggi"},
                  {Venerdi, QTime(9, 0), "Domani"}});
    avvia();
    TFormPuliziaAgenda& d = dialogoPulizia();
    EXPECT_EQ(d.windowTitle(), "Pulizia agenda");

    QDate mostrata;
    bool apertaDopoIlNo = false;
    // The first Conferma gets a scripted No and the dialog must stay open. The second goes ahead
    // unscripted and closes it.
    answerNextModal([&](QWidget*) {
        mostrata = d.Data()->date();
        platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);
        QTest::mouseClick(d.Conferma(), Qt::LeftButton);
        apertaDopoIlNo = d.isVisible();
        QTest::mouseClick(d.Conferma(), Qt::LeftButton);
    });
    // This opens the clean-up dialog modally and returns once the handler's second Conferma has
    // closed it.
    moduloAgenda().PopupPuliziaAgendaClick();

    // The dialog opened showing today.
    EXPECT_EQ(mostrata, Giovedi);
    EXPECT_TRUE(apertaDopoIlNo);
    EXPECT_FALSE(d.isVisible());
    const QString domanda = QStringLiteral("Conferma: Tutti gli appuntamenti precedenti la data "
                                           "specficata saranno eliminati. Continuare?");
    // The same question is asked once for each Conferma.
    EXPECT_EQ(prendiMessaggi(), QStringList({domanda, domanda}));
    // Midnight comes back from the file as an empty time.
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 00.00 Oggi a mezzanotte",
                                           "16/05/2024 11.00 Oggi", "17/05/2024 9.00 Domani"}));
    EXPECT_EQ(nelFile(), appuntamenti());
}

TEST_F(OperazioniTest, TheCleanUpCancelledChangesNothing)
{
    seminaAgenda({{Lunedi, QTime(9, 0), "Lunedi"}});
    avvia();
    TFormPuliziaAgenda& d = dialogoPulizia();
    answerNextModal([&](QWidget*) {
        // Saturday is picked and then Annulla is clicked, so Monday must stay even though it lies
        // before that day.
        d.Data()->setDate(Sabato);
        QTest::mouseClick(d.Annulla(), Qt::LeftButton);
    });
    moduloAgenda().PopupPuliziaAgendaClick();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(appuntamenti(), QStringList{"13/05/2024 9.00 Lunedi"});
    EXPECT_FALSE(QFileInfo::exists(filePath("Agenda/Agenda.dat")) &&
                 nelFile() != appuntamenti());
}

TEST_F(OperazioniTest, ACleanUpThatCannotSaveSaysSoAndKeepsTheDialogOpen)
{
    seminaAgenda({{Lunedi, QTime(9, 0), "Lunedi"}, {Venerdi, QTime(9, 0), "Domani"}});
    avvia();
    const QByteArray prima = readFileBytes(filePath("Agenda/Agenda.dat"));
    ASSERT_TRUE(QFile::remove(filePath("Agenda/Agenda.dat")));
    // A directory replaces the file under the same path, so saving there fails.
    ASSERT_TRUE(QDir().mkpath(filePath("Agenda/Agenda.dat")));
    TFormPuliziaAgenda& d = dialogoPulizia();
    bool aperta = false;
    answerNextModal([&](QWidget*) {
        QTest::mouseClick(d.Conferma(), Qt::LeftButton);
        aperta = d.isVisible();
        QTest::mouseClick(d.Annulla(), Qt::LeftButton);
    });
    moduloAgenda().PopupPuliziaAgendaClick();
    EXPECT_TRUE(aperta);
    // Two messages are recorded, the confirmation and then the failure, and the second must carry
    // the error icon.
    ASSERT_EQ(registrati().size(), 2) << messaggi().join('\n').toStdString();
    EXPECT_EQ(registrati()[1].icon, platform::MsgIcon::Error);
    // Memory holds the change, as after any failed save; the list shows it.
    EXPECT_EQ(appuntamenti(), QStringList{"17/05/2024 9.00 Domani"});
    // Only shows that the seeded file existed with content before it was removed.
    EXPECT_FALSE(prima.isEmpty());
}

class CopiaInTest : public OperazioniTest
{
protected:
    // A category file holding these notes: (day, subject).
    void creaCategoria(const QString& nome, const std::vector<std::pair<QDate, QString>>& note)
    {
        // Each note gets its day, its subject, "Nota " plus the subject as description, and
        // priority 3, written through a separate TDC's notes table.
        TDC dc;
        TMemTable& t = dc.TabellaAppunti;
        for (const auto& [giorno, commento] : note) {
            t.Append();
            t.FieldByName("Data").SetAsDateTime(datetime::fromQDate(giorno));
            t.FieldByName("Commento").SetAsString(commento);
            t.FieldByName("Descrizione").SetAsString(QStringLiteral("Nota ") + commento);
            t.FieldByName("Priorita").SetAsInteger(3);
            t.Post();
        }
        // The Appunti folder is made before the category file is written.
        QDir().mkpath(filePath("Appunti"));
        t.SaveToFileViaFormat(TCategorieAppunti::File(nome), &dc.SaveFormat);
    }

    // The notes of a category file, in its order: "16/05/2024 Commento | Descrizione | 0".
    QStringList note(const QString& nome)
    {
        TDC dc;
        TMemTable& t = dc.TabellaAppunti;
        // Read back with a fresh TDC, so the lines are what is on disk.
        t.LoadFromFileViaFormat(TCategorieAppunti::File(nome), &dc.SaveFormat);
        QStringList righe;
        for (t.First(); !t.Eof(); t.Next())
            righe << t.FieldByName("Data").AsString() + u' ' +
                         t.FieldByName("Commento").AsString() + QStringLiteral(" | ") +
                         t.FieldByName("Descrizione").AsString() + QStringLiteral(" | ") +
                         t.FieldByName("Priorita").AsString();
        return righe;
    }

    QStringList voci()
    {
        QStringList testi;
        // The texts as Qt holds them, with any escaping kept.
        for (QAction* a : w<QMenu>("PopupCopiaIn")->actions())
            testi << a->text();
        return testi;
    }
};

TEST_F(CopiaInTest, TheMenuFollowsTheCategories)
{
    avvia();
    EXPECT_TRUE(voci().isEmpty());
    // SetNomi replaces the whole list, and the menu follows each call.
    contesto().Categorie.SetNomi({"Casa", "Lavoro & hobby"});
    // In a Qt menu text an ampersand marks a shortcut, so a literal one is doubled: "Lavoro &
    // hobby" shows as "Lavoro && hobby".
    EXPECT_EQ(voci(), QStringList({"Casa", "Lavoro && hobby"}));
    contesto().Categorie.SetNomi({"Lavoro & hobby"});
    EXPECT_EQ(voci(), QStringList{"Lavoro && hobby"});
}

TEST_F(CopiaInTest, CopiesThePanelsAppointmentAsANoteOfTheCategory)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista", 2, "Controllo", "00.15"}});
    // Saturday is written before Monday. The result below comes back in date order, with the
    // copied Thursday note between them.
    creaCategoria("Lavoro & hobby", {{Sabato, "Dopo"}, {Lunedi, "Prima"}});
    avvia();
    contesto().Categorie.SetNomi({"Lavoro & hobby"});
    // The agenda file's bytes before the copy, used to show that copying does not touch it.
    const QByteArray agendaPrima = readFileBytes(filePath("Agenda/Agenda.dat"));

    cliccaSezione(lista("ListaGiornaliera"), 0);
    // The panel, not the table, is the source; the description is taken as written.
    scriviTesto("EditDescrizione", "  Portare la tessera  ");
    // Action 0 is the only category in the menu.
    w<QMenu>("PopupCopiaIn")->actions().at(0)->trigger();

    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // Dentista keeps its spaces in the description and gets priority 0. The existing notes are
    // unchanged.
    EXPECT_EQ(note("Lavoro & hobby"),
              QStringList({"13/05/2024 Prima | Nota Prima | 3",
                           "16/05/2024 Dentista |   Portare la tessera   | 0",
                           "18/05/2024 Dopo | Nota Dopo | 3"}));
    EXPECT_EQ(readFileBytes(filePath("Agenda/Agenda.dat")), agendaPrima);
}

TEST_F(CopiaInTest, ACategoryWhoseFileVanishedIsRefusedAndNoFileIsMade)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    creaCategoria("Casa", {});
    avvia();
    contesto().Categorie.SetNomi({"Casa"});
    // The name stays in the category list after its file is removed.
    ASSERT_TRUE(QFile::remove(TCategorieAppunti::File("Casa")));
    cliccaSezione(lista("ListaGiornaliera"), 0);
    w<QMenu>("PopupCopiaIn")->actions().at(0)->trigger();
    EXPECT_EQ(prendiMessaggi(),
              QStringList{"Attenzione!: Impossibile esportare nella categoria specificata."});
    // The refusal must not create the file again.
    EXPECT_FALSE(QFileInfo::exists(TCategorieAppunti::File("Casa")));
}

TEST_F(CopiaInTest, ABrokenCategoryFileIsReportedAndLeftAsItWas)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    avvia();
    QDir().mkpath(filePath("Appunti"));
    // A file holding text that is not a table, in the place of a category file.
    creaFile("Appunti/Rotta.ctg", "non una tabella");
    contesto().Categorie.SetNomi({"Rotta"});
    cliccaSezione(lista("ListaGiornaliera"), 0);
    w<QMenu>("PopupCopiaIn")->actions().at(0)->trigger();
    // Exactly one message, with the error icon, and the file bytes unchanged.
    ASSERT_EQ(registrati().size(), 1);
    EXPECT_EQ(registrati()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(readFileBytes(filePath("Appunti/Rotta.ctg")), "non una tabella");
}

// A category file that holds another kind of table (an address book saved under the name)
// is refused, and the notes table keeps the notes' fields for whatever uses it next.
TEST_F(CopiaInTest, ACategoryFileHoldingAnotherKindOfTableIsRefusedAndTheNotesTableKeepsItsFields)
{
    seminaAgenda({{Giovedi, QTime(10, 30), "Dentista"}});
    {
        // An address-book table saved in the same format under a category file name, in its own
        // scope so its TDC is gone before the program starts.
        TDC dc;
        dc.TabellaRubrica.Append();
        dc.TabellaRubrica.FieldByName("Denominazione").SetAsString(QStringLiteral("Rossi"));
        dc.TabellaRubrica.Post();
        QDir().mkpath(filePath("Appunti"));
        dc.TabellaRubrica.SaveToFileViaFormat(TCategorieAppunti::File("Rubrica"), &dc.SaveFormat);
    }
    const QByteArray prima = readFileBytes(TCategorieAppunti::File("Rubrica"));
    avvia();
    contesto().Categorie.SetNomi({"Rubrica"});
    cliccaSezione(lista("ListaGiornaliera"), 0);
    w<QMenu>("PopupCopiaIn")->actions().at(0)->trigger();

    ASSERT_EQ(registrati().size(), 1);
    EXPECT_EQ(registrati()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(readFileBytes(TCategorieAppunti::File("Rubrica")), prima);
    // This is the running program's notes table, not a fresh one. After the refused load it must
    // be empty and still have the note fields, with none of the address book's.
    TMemTable& appunti = contesto().DC.TabellaAppunti;
    EXPECT_EQ(appunti.RecordCount(), 0);
    for (const char* campo : {"Data", "Commento", "Descrizione", "Priorita"})
        EXPECT_NE(appunti.FindField(QString::fromLatin1(campo)), nullptr) << campo;
    EXPECT_EQ(appunti.FindField(QStringLiteral("Denominazione")), nullptr);
}
