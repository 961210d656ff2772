#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "base/RegionalSettings.h"
#include "organiser/agenda/ListaScadenze.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/reminders/Promemoria.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/shell/Main.h"
#include "platform/CCalendar.h"
#include "platform/RxClock.h"
#include "platform/SectionListBox.h"
#include "tests/support/Modal.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// "Appuntamenti di oggi" and the reminders it makes: today's appointments listed, a reminder
// for each appointment whose time less its notice falls today (from today's and tomorrow's),
// the midnight rebuild, the rebuilds after a change, and the reminder window opened from the
// list or by a reminder that fires. The clock stands at Thursday 16/05/2024, 10.00.

namespace {

const QDate Mercoledi(2024, 5, 15);
const QDate Venerdi(2024, 5, 17);
const QDate Sabato(2024, 5, 18);

} // namespace

class ScadenzeTest : public AgendaTest
{
protected:
    platform::TSectionListBox* scadenze() { return lista("ListaScadenze"); }
    reminders::TModuloPromemoria& promemoria()
    {
        return modulo<reminders::TModuloPromemoria>("reminders");
    }
    TGestoreAllarmi& gestore() { return promemoria().gestore(); }
    TFormPromemoria& finestraPromemoria()
    {
        return *static_cast<TFormPromemoria*>(finestra("FormPromemoria"));
    }

    // The pending reminders: "alarm time: subject".
    QStringList allarmi()
    {
        QStringList righe;
        for (const auto& a : gestore().ListaAllarmi())
            righe << a->alarm->AlarmTime() + QStringLiteral(": ") + a->Commento;
        return righe;
    }

    // The clock to the reminder's moment and one tick of its count-down.
    void scatta(std::size_t i)
    {
        TRealAlarm& alarm = *gestore().ListaAllarmi().at(i)->alarm;
        orologio().set(alarm.Scadenza());
        alarm.Tick();
    }

    // The tool bar clock ticking at that moment.
    void tickOrologio(const QDateTime& quando)
    {
        orologio().set(quando);
        principale().findChild<platform::TRxClock*>("Clock")->tick();
    }

    struct Promemoria
    {
        QStringList immagini;
        QString giorno, ora, testo;
    };

    // Reads the reminder window the action opens, then closes it with "Ok".
    Promemoria leggiPromemoria(const std::function<void()>& azione)
    {
        Promemoria p;
        bool aperta = false;
        answerNextModal([&](QWidget* modale) {
            aperta = modale == &finestraPromemoria();
            TFormPromemoria& f = finestraPromemoria();
            const std::pair<QLabel*, const char*> immagini[] = {
                {f.ImmagineVerde(), "verde"}, {f.ImmagineGiallo(), "giallo"},
                {f.ImmagineRosso(), "rosso"}};
            for (const auto& [immagine, nome] : immagini)
                if (immagine->isVisibleTo(&f))
                    p.immagini << QString::fromLatin1(nome);
            p.giorno = f.LabelGiorno()->text();
            p.ora = f.LabelOra()->text();
            p.testo = f.Testo()->toPlainText();
            QTest::mouseClick(f.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
        });
        azione();
        EXPECT_TRUE(aperta) << "the reminder window did not open";
        return p;
    }
};

TEST_F(ScadenzeTest, ListsTodayAndMakesTheRemindersThatFallToday)
{
    seminaAgenda({
        {Mercoledi, QTime(23, 0), "Ieri", 0, "", "01.00"},
        {Giovedi, QTime(0, 10), "Notte", 0, "", "00.30"},        // n > t: none
        {Giovedi, QTime(10, 0), "Dentista", 1, "Controllo", "00.15"},
        {Giovedi, QTime(12, 0), "Pranzo", 0, "", "00.00"},       // "In orario"
        {Giovedi, QTime(15, 0), "Senza preavviso", 2, "", "  .  "},
        {Giovedi, QTime(16, 0), "Guasto", 0, "", "ab.cd"},       // not a time: skipped
        {Giovedi, QTime(18, 0), "Cena", 2, "", "01.30"},
        {Venerdi, QTime(0, 30), "Volo", 0, "", "01.00"},         // n > t: today at 23.30
        {Venerdi, QTime(10, 0), "Domani", 0, "", "00.15"},       // waits for midnight
        {Sabato, QTime(0, 10), "Dopodomani", 0, "", "00.30"},
    });
    avvia();

    EXPECT_EQ(captions(scadenze()),
              QStringList({"0.10: Notte", "10.00: Dentista", "12.00: Pranzo",
                           "15.00: Senza preavviso", "16.00: Guasto", "18.00: Cena"}));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(allarmi(), QStringList({"09.45.00: Dentista", "12.00.00: Pranzo",
                                      "16.30.00: Cena", "23.30.00: Volo"}));

    // 9.45 has passed: it counts to tomorrow, which the midnight rebuild never reaches.
    const auto& lista = gestore().ListaAllarmi();
    EXPECT_EQ(lista[0]->alarm->SecondiAllInizio(), 85500);
    EXPECT_EQ(lista[1]->alarm->SecondiAllInizio(), 7200);
    for (std::size_t i = 0; i < lista.size(); ++i) {
        EXPECT_EQ(lista[i]->alarm->Tag(), int(i));
        EXPECT_TRUE(lista[i]->alarm->Active());
    }
    // The reminder keeps a copy of its appointment.
    EXPECT_EQ(lista[0]->Descrizione, "Controllo");
    EXPECT_EQ(lista[0]->Importanza, 1);
    EXPECT_EQ(regional::dateToStr(lista[3]->Giorno), "17/05/2024");
    EXPECT_EQ(regional::timeToStr(lista[3]->Ora), "0.30.00");
}

TEST_F(ScadenzeTest, EntriesCarryTheDescriptionOnlyAndMarkWebAddresses)
{
    seminaAgenda({{Giovedi, QTime(9, 30), "Riunione", 2, "Vedi www.example.it", "00.15", true,
                   "io@example.it"}});
    avvia();
    auto* lista = scadenze();
    ASSERT_EQ(lista->SectionCount(), 1);
    EXPECT_EQ(lista->SectionDetails(0), QStringList{"<B>Descrizione:</B> Vedi www.example.it"});
    EXPECT_EQ(lista->SectionImage(0), 2);
    EXPECT_EQ(lista->SectionColor(0), QColor(255, 202, 202));
    EXPECT_TRUE(lista->MarkWebAddresses());
    EXPECT_TRUE(lista->SingleExpansion());
    EXPECT_EQ(lista->accessibleName(), "Appuntamenti di oggi");
}

TEST_F(ScadenzeTest, TheListShowsTodayWhateverDayIsChosen)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Oggi"}, {Venerdi, QTime(11, 0), "Domani"}});
    avvia();
    cliccaGiorno(Venerdi);
    viste().AggiornaListaScadenze();
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"11.00: Domani"});
    EXPECT_EQ(captions(scadenze()), QStringList{"11.00: Oggi"});
}

TEST_F(ScadenzeTest, RebuildingAgainGivesTheSameRemindersNotTwiceAsMany)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "A", 0, "", "00.10"},
                  {Venerdi, QTime(0, 5), "B", 0, "", "00.10"}});
    avvia();
    const QStringList prima = allarmi();
    ASSERT_EQ(prima.size(), 2);
    viste().AggiornaListaScadenze();
    viste().AggiornaListaScadenze();
    EXPECT_EQ(allarmi(), prima);
    EXPECT_EQ(scadenze()->SectionCount(), 1);
}

TEST_F(ScadenzeTest, NoAppointmentsTodayGivesAnEmptyListAndTomorrowsReminders)
{
    seminaAgenda({{Venerdi, QTime(0, 20), "Presto", 0, "", "00.40"}});
    avvia();
    EXPECT_EQ(scadenze()->SectionCount(), 0);
    EXPECT_EQ(allarmi(), QStringList{"23.40.00: Presto"});
}

// At the first tick of 00.00 the tool bar clock rebuilds: the new today is listed, yesterday's
// reminders are gone, and a sleep over midnight rebuilds on waking.
TEST_F(ScadenzeTest, TheMidnightClockRebuildsForTheNewDay)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Giovedi", 0, "", "00.10"},
                  {Venerdi, QTime(10, 0), "Venerdi", 0, "", "00.15"},
                  {Sabato, QTime(0, 15), "Sabato", 0, "", "00.30"}});
    avvia();
    tickOrologio(QDateTime(Giovedi, QTime(23, 59, 59)));
    EXPECT_EQ(captions(scadenze()), QStringList{"11.00: Giovedi"});

    tickOrologio(QDateTime(Venerdi, QTime(0, 0, 0, 300)));
    EXPECT_EQ(captions(scadenze()), QStringList{"10.00: Venerdi"});
    EXPECT_EQ(allarmi(), QStringList({"09.45.00: Venerdi", "23.45.00: Sabato"}));

    // Asleep from Friday 8.00 to Saturday 9.00: the first tick rebuilds for Saturday.
    tickOrologio(QDateTime(Venerdi, QTime(8, 0)));
    tickOrologio(QDateTime(Sabato, QTime(9, 0)));
    EXPECT_EQ(captions(scadenze()), QStringList{"0.15: Sabato"});
    EXPECT_TRUE(allarmi().isEmpty());
}

TEST_F(ScadenzeTest, AReminderOfTheDayBeforeDoesNotFireAfterASleep)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Giovedi", 0, "", "00.10", true, "io@example.it"}});
    avvia();
    ASSERT_EQ(allarmi(), QStringList{"10.50.00: Giovedi"});
    // The computer sleeps from 10.30 and wakes on Friday at 11.00; the reminder's tick comes
    // before the clock's.
    orologio().set(QDateTime(Venerdi, QTime(11, 0)));
    gestore().ListaAllarmi().at(0)->alarm->Tick();
    EXPECT_FALSE(finestraPromemoria().isVisible());
    EXPECT_EQ(promemoria().invioMail().quanteRichieste(), 0);
}

// After adding or changing an appointment the list and the reminders are rebuilt whenever the
// appointment was or is now on today or tomorrow.
TEST_F(ScadenzeTest, AddingForTodayOrTomorrowRebuilds)
{
    avvia();
    aggiungi(Giovedi, "10.30", "Caffe", 0, "00.10");
    aggiungi(Venerdi, "00.30", "Volo", 0, "01.00");
    aggiungi(Sabato, "00.10", "Lontano", 0, "00.30");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(captions(scadenze()), QStringList{"10.30: Caffe"});
    EXPECT_EQ(allarmi(), QStringList({"10.20.00: Caffe", "23.30.00: Volo"}));
}

TEST_F(ScadenzeTest, MovingAnAppointmentAwayFromTodayTakesItsReminderAway)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Spostato", 0, "", "00.10"},
                  {Giovedi, QTime(12, 0), "Resta", 0, "", "00.10"}});
    avvia();
    ASSERT_EQ(allarmi().size(), 2);
    cliccaSezione(lista("ListaGiornaliera"), 0);
    w<QDateEdit>("EditData")->setDate(Sabato);
    clicca("Modifica");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(captions(scadenze()), QStringList{"12.00: Resta"});
    EXPECT_EQ(allarmi(), QStringList{"11.50.00: Resta"});
}

TEST_F(ScadenzeTest, ChangingANoticeOfTodayRebuildsWithTheNewTime)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Riunione", 0, "", "00.10"}});
    avvia();
    cliccaSezione(lista("ListaGiornaliera"), 0);
    scriviOra("EditPreavviso", "00.45");
    clicca("Modifica");
    EXPECT_EQ(allarmi(), QStringList{"10.15.00: Riunione"});
}

TEST_F(ScadenzeTest, DeletingRebuilds)
{
    seminaAgenda({{Giovedi, QTime(11, 0), "Via", 0, "", "00.10"},
                  {Giovedi, QTime(12, 0), "Resta", 0, "", "00.10"}});
    avvia();
    w<QDateEdit>("EditData")->setDate(Giovedi);
    scriviOra("EditOra", "11.00");
    clicca("Elimina");
    EXPECT_EQ(messaggi(), QStringList{msg::ConfermaEliminazione});
    EXPECT_EQ(captions(scadenze()), QStringList{"12.00: Resta"});
    EXPECT_EQ(allarmi(), QStringList{"11.50.00: Resta"});
}

TEST_F(ScadenzeTest, ADoubleClickOpensTheReminderOfTheEntryForToday)
{
    seminaAgenda({{Giovedi, QTime(9, 30), "Riunione", 1, "Con i soci", "  .  ", true,
                   "io@example.it"}});
    avvia();
    cliccaGiorno(Sabato);
    const QRect riga = scadenze()->SectionRect(0);
    ASSERT_FALSE(riga.isEmpty());
    const Promemoria p = leggiPromemoria(
        [&] { QTest::mouseDClick(scadenze()->viewport(), Qt::LeftButton, {}, riga.center()); });
    EXPECT_EQ(p.immagini, QStringList{"giallo"});
    EXPECT_EQ(p.giorno, "16/05/2024");
    EXPECT_EQ(p.ora, "9.30");
    EXPECT_EQ(p.testo, "Riunione - Con i soci");
    EXPECT_EQ(promemoria().invioMail().quanteRichieste(), 0);
}

TEST_F(ScadenzeTest, AnEntryWithoutDetailsCannotBeOpened)
{
    avvia();
    scadenze()->AddSection(QStringLiteral("9.30: Spoglia"), 0, QColor(202, 255, 202), {});
    scadenze()->OpenSection(0);
    EXPECT_EQ(messaggi(), QStringList{"Errore!: Impossibile visualizzare il promemoria"});
    EXPECT_FALSE(finestraPromemoria().isVisible());
}

// What a person sees: an appointment added for a few minutes from now with a notice is listed,
// and when its time less the notice comes the reminder window opens with its text and picture.
TEST_F(ScadenzeTest, AnAppointmentAddedWithANoticeRemindsOnTime)
{
    avvia();
    scriviTesto("EditDescrizione", "Portare i documenti");
    aggiungi(Giovedi, "10.05", "Notaio", 2, "00.03");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(captions(scadenze()), QStringList{"10.05: Notaio"});
    ASSERT_EQ(allarmi(), QStringList{"10.02.00: Notaio"});

    TRealAlarm& alarm = *gestore().ListaAllarmi().at(0)->alarm;
    orologio().set(QDateTime(Giovedi, QTime(10, 1, 59)));
    alarm.Tick();
    EXPECT_FALSE(finestraPromemoria().isVisible());

    const Promemoria p = leggiPromemoria([&] { scatta(0); });
    EXPECT_EQ(p.immagini, QStringList{"rosso"});
    EXPECT_EQ(p.giorno, "16/05/2024");
    EXPECT_EQ(p.ora, "10.05.00");
    EXPECT_EQ(p.testo, "Notaio - Portare i documenti");
    EXPECT_FALSE(alarm.Active());
}
