#include "tests/reminders/GestoreFixture.h"

#include "organiser/reminders/Posticipo.h"
#include "tests/support/Modal.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

// Putting a reminder off from its window: "Posticipa" and its delays, the reminder shown again
// once after the delay with the same appointment and no second mail, whatever rebuilds came in
// between, a sleep or midnight; put off again; from a window opened by hand; by the keyboard.

namespace {

// Answers the reminder window if the action opens it; once gone it stops looking, so a window
// that rightly stays closed leaves nothing behind.
class SeSiApre
{
public:
    explicit SeSiApre(std::function<void(QWidget*)> azione) : m_attiva(std::make_shared<bool>(true))
    {
        guarda(m_attiva, std::move(azione));
    }
    ~SeSiApre() { *m_attiva = false; }
    SeSiApre(const SeSiApre&) = delete;
    SeSiApre& operator=(const SeSiApre&) = delete;

private:
    static void guarda(std::shared_ptr<bool> attiva, std::function<void(QWidget*)> azione)
    {
        QTimer::singleShot(0, [attiva, azione = std::move(azione)]() mutable {
            if (!*attiva)
                return;
            if (QWidget* modale = QApplication::activeModalWidget())
                azione(modale);
            else
                guarda(attiva, std::move(azione));
        });
    }

    std::shared_ptr<bool> m_attiva;
};

class PosticipoTest : public GestoreAllarmiTest
{
protected:
    TPosticipo& posticipo(std::size_t i) { return *gestore.Posticipati().at(i); }

    // Runs `apri`, which opens the window, reads it there and chooses the delay `voce`.
    Finestra posticipa(const char* voce, const std::function<void()>& apri,
                       const std::function<void()>& mentreAperta = {})
    {
        Finestra letta;
        bool aperta = false;
        answerNextModal([&](QWidget* modale) {
            aperta = modale == &finestra;
            letta = leggi();
            if (mentreAperta)
                mentreAperta();
            auto* azione = finestra.findChild<QAction*>(QString::fromLatin1(voce));
            ASSERT_NE(azione, nullptr) << voce;
            azione->trigger();
        });
        apri();
        EXPECT_TRUE(aperta) << "the reminder window did not open";
        EXPECT_FALSE(finestra.isVisible());
        return letta;
    }

    // The clock to `quando` and one tick of put-off reminder i; what its window showed, closed
    // with "Ok" (nothing when it did not open).
    std::optional<Finestra> tickAlle(const QDateTime& quando, std::size_t i = 0)
    {
        std::optional<Finestra> letta;
        clock.set(quando);
        const SeSiApre risposta([&](QWidget*) {
            letta = leggi();
            finestra.BtnOkClick();
        });
        posticipo(i).Tick();
        return letta;
    }

    // The reminder "Dentista" (urgent, with a notice e-mail) fired at 9.45 and put off by `voce`.
    Finestra dentistaPosticipato(const char* voce)
    {
        gestore.CreaAllarme(appuntamento("Dentista", 2, "io@example.it"), "09.45.00");
        return posticipa(voce, [&] { scatta(0); });
    }
};

struct Scelta
{
    const char* voce;
    const char* caption;
    int minuti;
};

class SceltaTest : public PosticipoTest, public ::testing::WithParamInterface<Scelta>
{
};

TEST_P(SceltaTest, ThePutOffReminderComesBackOnceAfterTheDelayWithTheSameAppointment)
{
    const Scelta& s = GetParam();
    const Finestra prima = dentistaPosticipato(s.voce);
    EXPECT_EQ(finestra.findChild<QAction*>(QString::fromLatin1(s.voce))->text(), s.caption);
    EXPECT_EQ(prima.testo, "Dentista - Descrizione di Dentista");
    ASSERT_EQ(mail.richieste().size(), 1u);
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    const QDateTime momento = alle(9, 45).addSecs(s.minuti * 60);
    EXPECT_EQ(posticipo(0).Scadenza(), momento);

    EXPECT_FALSE(tickAlle(momento.addSecs(-1)));
    const std::optional<Finestra> dopo = tickAlle(momento);
    ASSERT_TRUE(dopo);
    EXPECT_TRUE(dopo->modale);
    EXPECT_EQ(dopo->immagini, prima.immagini);
    EXPECT_EQ(dopo->immagini, QStringList{"rosso"});
    EXPECT_EQ(dopo->giorno, prima.giorno);
    EXPECT_EQ(dopo->ora, prima.ora);
    EXPECT_EQ(dopo->testo, prima.testo);
    EXPECT_EQ(dopo->altezza, 87);
    // Its mail went when it first fired.
    EXPECT_EQ(mail.richieste().size(), 1u);
    EXPECT_TRUE(gestore.Posticipati().empty());
}

INSTANTIATE_TEST_SUITE_P(Ritardi, SceltaTest,
                         ::testing::Values(Scelta{"PopupPosticipa5", "5 minuti", 5},
                                           Scelta{"PopupPosticipa10", "10 minuti", 10},
                                           Scelta{"PopupPosticipa15", "15 minuti", 15},
                                           Scelta{"PopupPosticipa30", "30 minuti", 30},
                                           Scelta{"PopupPosticipa60", "1 ora", 60}));

TEST_F(PosticipoTest, OkPutsNothingOff)
{
    gestore.CreaAllarme(appuntamento("Riunione", 0, "io@example.it"), "09.45.00");
    scattaELeggi(0);
    answerNextModal([&](QWidget*) { finestra.BtnOkClick(); });
    gestore.MostraPromemoria(1, QStringLiteral("16/05/2024"), QStringLiteral("9.30"),
                             QStringLiteral("A mano - Ok"));
    EXPECT_TRUE(gestore.Posticipati().empty());
}

// Adding or changing an appointment, deleting one and the midnight alarm all rebuild the
// reminders; the one put off stays.
TEST_F(PosticipoTest, ItOutlivesEveryRebuild)
{
    dentistaPosticipato("PopupPosticipa10");
    clock.set(alle(9, 50));
    gestore.EliminaAllarmi();
    gestore.CreaAllarme(appuntamento("Nuovo"), "11.00.00");
    gestore.EliminaAllarmi();
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    EXPECT_TRUE(posticipo(0).Active());
    const std::optional<Finestra> f = tickAlle(alle(9, 55));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->testo, "Dentista - Descrizione di Dentista");
    EXPECT_EQ(mail.richieste().size(), 1u);
}

// A reminder put off late in the evening comes back after midnight, past the midnight rebuild,
// showing the day of its appointment.
TEST_F(PosticipoTest, PutOffPastMidnightItComesBackTheNextDay)
{
    clock.set(alle(23, 50));
    gestore.EliminaAllarmi();
    gestore.CreaAllarme(appuntamento("Tardi", 1), "23.58.00");
    posticipa("PopupPosticipa5", [&] { scatta(0); });
    const QDate domani = Oggi.addDays(1);
    ASSERT_EQ(posticipo(0).Scadenza(), QDateTime(domani, QTime(0, 3)));

    clock.set(QDateTime(domani, QTime(0, 0, 0, 300)));
    gestore.EliminaAllarmi();
    EXPECT_FALSE(tickAlle(QDateTime(domani, QTime(0, 2, 59))));
    const std::optional<Finestra> f = tickAlle(QDateTime(domani, QTime(0, 3)));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->giorno, "16/05/2024");
    EXPECT_EQ(f->immagini, QStringList{"giallo"});
    EXPECT_EQ(f->testo, "Tardi - Descrizione di Tardi");
}

struct Risveglio
{
    const char* nome;
    QDateTime quando;
};

class RisveglioTest : public PosticipoTest, public ::testing::WithParamInterface<Risveglio>
{
};

// The computer sleeps over the moment (or a tick comes late): the first tick after it shows the
// reminder, once; the rebuild that waking may bring does not take it away.
TEST_P(RisveglioTest, TheFirstTickAfterTheMomentShowsItOnce)
{
    dentistaPosticipato("PopupPosticipa5");
    TPosticipo& p = posticipo(0);
    QSignalSpy scatti(&p, &TPosticipo::OnAlarm);
    gestore.EliminaAllarmi();
    ASSERT_TRUE(tickAlle(GetParam().quando));
    EXPECT_EQ(scatti.size(), 1);
    EXPECT_TRUE(gestore.Posticipati().empty());
    EXPECT_EQ(mail.richieste().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sonni, RisveglioTest,
    ::testing::Values(Risveglio{"ALateTick", QDateTime(QDate(2024, 5, 16), QTime(9, 50, 1, 700))},
                      Risveglio{"AnHourAsleep", QDateTime(QDate(2024, 5, 16), QTime(11, 30))},
                      Risveglio{"AsleepOverMidnight", QDateTime(QDate(2024, 5, 17), QTime(8, 0))}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TPosticipoTest, FiresAtTheFirstTickAtOrAfterItsMomentAndOnlyOnce)
{
    const QDateTime momento(QDate(2024, 5, 16), QTime(23, 59, 30));
    FakeClock clock(momento.addSecs(-300));
    TPosticipo p({2, QStringLiteral("16/05/2024"), QStringLiteral("10.00.00"), QStringLiteral("x")},
                 momento);
    QSignalSpy scatti(&p, &TPosticipo::OnAlarm);
    const std::pair<QDateTime, int> tick[] = {{momento.addMSecs(-1), 0},
                                              {momento.addSecs(-3600), 0},
                                              {momento.addSecs(40), 1},
                                              {momento.addSecs(41), 1},
                                              {momento.addDays(1), 1}};
    for (const auto& [quando, attesi] : tick) {
        clock.set(quando);
        p.Tick();
        EXPECT_EQ(scatti.size(), attesi) << quando.toString(Qt::ISODateWithMs).toStdString();
    }
    EXPECT_FALSE(p.Active());
    ASSERT_EQ(scatti.size(), 1);
    EXPECT_EQ(scatti.front().front().value<TPosticipo*>(), &p);
}

TEST_F(PosticipoTest, ItCanBePutOffAgainWhenItComesBack)
{
    dentistaPosticipato("PopupPosticipa10");
    clock.set(alle(9, 55));
    const Finestra seconda = posticipa("PopupPosticipa15", [&] { posticipo(0).Tick(); });
    EXPECT_EQ(seconda.testo, "Dentista - Descrizione di Dentista");
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    EXPECT_EQ(posticipo(0).Scadenza(), alle(10, 10));
    // The reminder that came back has gone; rebuilding frees it.
    gestore.EliminaAllarmi();

    EXPECT_FALSE(tickAlle(alle(10, 9, 59)));
    const std::optional<Finestra> terza = tickAlle(alle(10, 10));
    ASSERT_TRUE(terza);
    EXPECT_EQ(terza->immagini, QStringList{"rosso"});
    EXPECT_EQ(terza->ora, "10.00.30");
    EXPECT_EQ(mail.richieste().size(), 1u);
    EXPECT_TRUE(gestore.Posticipati().empty());
}

// A window opened from "Appuntamenti di oggi" sends no mail and can be put off too; the user
// asked for it again, so it shows even with "Visualizza promemoria appuntamento" off.
TEST_F(PosticipoTest, AWindowOpenedByHandCanBePutOffAndComesBackWhateverThePreference)
{
    const Finestra prima = posticipa("PopupPosticipa5", [&] {
        gestore.MostraPromemoria(1, QStringLiteral("16/05/2024"), QStringLiteral("9.30"),
                                 QStringLiteral("Riunione - Con i soci"));
    });
    preferenze.Promemoria = false;
    const std::optional<Finestra> dopo = tickAlle(alle(9, 5));
    ASSERT_TRUE(dopo);
    EXPECT_TRUE(dopo->visibile);
    EXPECT_EQ(dopo->immagini, QStringList{"giallo"});
    EXPECT_EQ(dopo->giorno, prima.giorno);
    EXPECT_EQ(dopo->ora, "9.30");
    EXPECT_EQ(dopo->testo, "Riunione - Con i soci");
    EXPECT_TRUE(mail.richieste().empty());
}

// A reminder that fires while the window is open replaces what it shows: the delay chosen then
// puts off the one on show. A put-off reminder coming back while the window is open does the
// same, without a second window.
TEST_F(PosticipoTest, WhileTheWindowIsOpenTheReminderOnShowIsTheOnePutOff)
{
    gestore.CreaAllarme(appuntamento("Primo", 0), "09.45.00");
    gestore.CreaAllarme(appuntamento("Secondo", 2, "io@example.it"), "09.50.00");
    posticipa(
        "PopupPosticipa5", [&] { scatta(0); }, [&] { scatta(1); });
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    EXPECT_EQ(posticipo(0).Contenuto().riga, "Secondo - Descrizione di Secondo");
    EXPECT_EQ(posticipo(0).Scadenza(), alle(9, 55));

    gestore.CreaAllarme(appuntamento("Terzo", 1), "09.54.00");
    Finestra durante;
    scattaELeggi(2, [&] {
        clock.set(alle(9, 55));
        posticipo(0).Tick();
        durante = leggi();
    });
    EXPECT_TRUE(durante.modale);
    EXPECT_EQ(durante.immagini, QStringList{"rosso"});
    EXPECT_EQ(durante.testo, "Secondo - Descrizione di Secondo");
    EXPECT_TRUE(gestore.Posticipati().empty());
    EXPECT_EQ(mail.richieste().size(), 1u);
}

// The midnight rebuild may come while a put-off reminder's window is open, and the user may put
// it off again from there: nothing freed is touched (the sanitizers watch).
TEST_F(PosticipoTest, ARebuildWhileItsWindowIsOpenAndPuttingItOffAgainAreSafe)
{
    dentistaPosticipato("PopupPosticipa5");
    clock.set(alle(9, 50));
    posticipa(
        "PopupPosticipa30", [&] { posticipo(0).Tick(); },
        [&] {
            gestore.EliminaAllarmi();
            gestore.CreaAllarme(appuntamento("Nuovo", 1), "12.00.00");
            gestore.EliminaAllarmi();
            gestore.CreaAllarme(appuntamento("Nuovo", 1), "12.00.00");
        });
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    EXPECT_EQ(posticipo(0).Scadenza(), alle(10, 20));
    ASSERT_EQ(gestore.ListaAllarmi().size(), 1u);
    gestore.EliminaAllarmi();
    gestore.CreaAllarme(appuntamento("Nuovo", 1), "12.00.00");
    const std::optional<Finestra> f = tickAlle(alle(10, 20));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->testo, "Dentista - Descrizione di Dentista");
    EXPECT_EQ(mail.richieste().size(), 1u);
}

struct Tastiera
{
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    int giu; // Down presses in the menu
    int minuti;
};

class TastieraTest : public PosticipoTest, public ::testing::WithParamInterface<Tastiera>
{
};

// From "Ok", which has the focus, Shift+Tab reaches "Posticipa"; Enter, Space or Alt+Down
// opens its menu and the arrows choose.
TEST_P(TastieraTest, TheDelaysAreReachedFromTheKeyboard)
{
    const Tastiera& t = GetParam();
    gestore.CreaAllarme(appuntamento("Tastiera", 0, "io@example.it"), "09.45.00");
    QString conFuoco, aperto, nomeAccessibile;
    answerNextModal([&](QWidget*) {
        finestra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* fuoco = QApplication::focusWidget();
        conFuoco = fuoco ? fuoco->objectName() : QString();
        QAccessibleInterface* accessibile =
            QAccessible::queryAccessibleInterface(finestra.BtnPosticipa());
        nomeAccessibile = accessibile ? accessibile->text(QAccessible::Name) : QString();
        answerNextMenu([&](QMenu* menu) {
            aperto = menu->objectName();
            for (int i = 0; i < t.giu; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(fuoco, t.tasto, t.modificatori);
        // Nothing chosen: the window stays open; close it.
        if (finestra.isVisible())
            finestra.BtnOkClick();
    });
    scatta(0);
    EXPECT_EQ(conFuoco, "BtnPosticipa");
    EXPECT_EQ(nomeAccessibile, "Posticipa");
    EXPECT_EQ(aperto, "PopupPosticipa");
    ASSERT_EQ(gestore.Posticipati().size(), 1u);
    EXPECT_EQ(posticipo(0).Scadenza(), alle(9, 45).addSecs(t.minuti * 60));
}

INSTANTIATE_TEST_SUITE_P(Tasti, TastieraTest,
                         ::testing::Values(Tastiera{"Enter", Qt::Key_Return, Qt::NoModifier, 1, 5},
                                           Tastiera{"Space", Qt::Key_Space, Qt::NoModifier, 2, 10},
                                           Tastiera{"AltDown", Qt::Key_Down, Qt::AltModifier, 5,
                                                    60}),
                         [](const auto& info) { return std::string(info.param.nome); });

// "Posticipa" sits beside "Ok" in the bottom band, both whole, and the window keeps its height
// rule.
TEST(FormPromemoriaPosticipaTest, BothButtonsShowWholeInTheBottomBand)
{
    TFormPromemoria finestra;
    finestra.Riempi(0, "16/05/2024", "10.00.00", "Breve - riga");
    finestra.show();
    EXPECT_EQ(finestra.height(), 87);
    auto* banda = finestra.findChild<QWidget*>("PannelloPulsanti");
    ASSERT_NE(banda, nullptr);
    const QRect dentro = QRect(banda->mapTo(&finestra, QPoint()), banda->size());
    QPushButton* posticipa = finestra.BtnPosticipa();
    auto* ok = finestra.findChild<QPushButton*>("BtnOk");
    QRect aree[2];
    int i = 0;
    for (QPushButton* b : {posticipa, ok}) {
        ASSERT_TRUE(b->isVisible());
        aree[i] = QRect(b->mapTo(&finestra, QPoint()), b->size());
        EXPECT_TRUE(dentro.contains(aree[i])) << b->objectName().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
        ++i;
    }
    EXPECT_LT(aree[0].right(), aree[1].left());
    EXPECT_EQ(posticipa->text(), "Posticipa");
    EXPECT_TRUE(posticipa->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(posticipa->menu(), finestra.PopupPosticipa());
}

} // namespace
