#include "tests/reminders/GestoreFixture.h"

#include "base/RegionalSettings.h"
#include "tests/support/Modal.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

// The pending reminders and what a firing does: the reminder window filled with the
// appointment, its notice e-mail asked for first, the window shown when the preferences want
// it; and reminders firing, or being rebuilt, while the window is open.

namespace {

// Calls back when its object gets an event of one type, before the object itself handles it.
class TFiltroEventi : public QObject
{
public:
    TFiltroEventi(QObject* oggetto, QEvent::Type tipo, std::function<void()> azione)
        : m_tipo(tipo), m_azione(std::move(azione))
    {
        oggetto->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == m_tipo)
            m_azione();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QEvent::Type m_tipo;
    std::function<void()> m_azione;
};

struct Livello
{
    int livello;
    const char* immagine;
};

class LivelloTest : public GestoreAllarmiTest, public ::testing::WithParamInterface<Livello>
{
};

TEST_P(LivelloTest, TheWindowShowsThePictureOfTheLevelAndTheAppointment)
{
    gestore.CreaAllarme(appuntamento("Dentista", GetParam().livello), "09.45.00");
    const Finestra f = scattaELeggi(0);
    EXPECT_TRUE(f.modale);
    EXPECT_EQ(f.immagini, QStringList{QString::fromLatin1(GetParam().immagine)});
    EXPECT_EQ(f.giorno, "16/05/2024");
    EXPECT_EQ(f.ora, "10.00.30");
    EXPECT_EQ(f.testo, "Dentista - Descrizione di Dentista");
    EXPECT_EQ(f.altezza, 87);
    EXPECT_TRUE(mail.richieste().empty());
}

INSTANTIATE_TEST_SUITE_P(Livelli, LivelloTest,
                         ::testing::Values(Livello{0, "verde"}, Livello{1, "giallo"},
                                           Livello{2, "rosso"}));

TEST_F(GestoreAllarmiTest, TheMailIsAskedForBeforeTheWindowOpensWithItsOwnCopy)
{
    gestore.CreaAllarme(appuntamento("Riunione", 1, "io@example.it"), "09.45.00");
    const Finestra f = scattaELeggi(0);
    EXPECT_EQ(f.mailGiaRichieste, 1);
    // The rebuild takes the reminder away; the request keeps what it needs.
    gestore.EliminaAllarmi();
    ASSERT_EQ(mail.richieste().size(), 1u);
    const TAppuntamentoPromemoria& richiesta = mail.richieste().front();
    EXPECT_EQ(richiesta.Commento, "Riunione");
    EXPECT_EQ(richiesta.Descrizione, "Descrizione di Riunione");
    EXPECT_EQ(richiesta.Mail, "io@example.it");
    EXPECT_EQ(regional::dateToStr(richiesta.Giorno), "16/05/2024");
    EXPECT_EQ(regional::timeToStr(richiesta.Ora), "10.00.30");
}

TEST_F(GestoreAllarmiTest, WithoutThePreferenceTheMailIsStillAskedForAndNothingShows)
{
    preferenze.Promemoria = false;
    gestore.CreaAllarme(appuntamento("Senza finestra", 2, "io@example.it"), "09.45.00");
    gestore.CreaAllarme(appuntamento("Con finestra"), "09.50.00");
    scatta(0);
    EXPECT_FALSE(finestra.isVisible());
    ASSERT_EQ(mail.richieste().size(), 1u);
    EXPECT_EQ(mail.richieste().front().Commento, "Senza finestra");

    // The preference is read at every firing.
    preferenze.Promemoria = true;
    const Finestra f = scattaELeggi(1);
    EXPECT_TRUE(f.visibile);
    EXPECT_EQ(f.testo, "Con finestra - Descrizione di Con finestra");
}

TEST_F(GestoreAllarmiTest, ASecondReminderWhileTheWindowIsOpenReplacesItsContent)
{
    gestore.CreaAllarme(appuntamento("Primo", 0), "09.45.00");
    gestore.CreaAllarme(appuntamento("Secondo", 2, "io@example.it"), "09.50.00");
    Finestra dopoIlSecondo;
    scattaELeggi(0, [&] {
        scatta(1);
        dopoIlSecondo = leggi();
    });
    EXPECT_TRUE(dopoIlSecondo.modale);
    EXPECT_EQ(dopoIlSecondo.immagini, QStringList{"rosso"});
    EXPECT_EQ(dopoIlSecondo.testo, "Secondo - Descrizione di Secondo");
    EXPECT_EQ(dopoIlSecondo.mailGiaRichieste, 1);
}

TEST_F(GestoreAllarmiTest, AFiredReminderDoesNotFireAgainWhileItsWindowStaysOpen)
{
    gestore.CreaAllarme(appuntamento("Una volta", 0, "io@example.it"), "09.45.00");
    scattaELeggi(0, [&] {
        for (int ora = 1; ora <= 3; ++ora) {
            clock.advanceSecs(3600);
            alarm(0).Tick();
        }
    });
    EXPECT_EQ(mail.richieste().size(), 1u);
    EXPECT_FALSE(alarm(0).Active());
}

// The midnight rebuild may come while a fired reminder's window is open: it destroys that
// reminder too, and the firing still returns safely.
TEST_F(GestoreAllarmiTest, ARebuildWhileTheWindowIsOpenReplacesEveryReminder)
{
    gestore.CreaAllarme(appuntamento("Vecchio", 0, "io@example.it"), "09.45.00");
    gestore.CreaAllarme(appuntamento("Altro vecchio"), "11.00.00");
    scattaELeggi(0, [&] {
        gestore.EliminaAllarmi();
        gestore.CreaAllarme(appuntamento("Nuovo", 1), "12.00.00");
    });
    ASSERT_EQ(gestore.ListaAllarmi().size(), 1u);
    EXPECT_EQ(gestore.ListaAllarmi().front()->Commento, "Nuovo");
    EXPECT_EQ(alarm(0).Tag(), 0);

    const Finestra f = scattaELeggi(0);
    EXPECT_EQ(f.testo, "Nuovo - Descrizione di Nuovo");
    gestore.EliminaAllarmi();
    EXPECT_EQ(mail.richieste().size(), 1u);
}

TEST_F(GestoreAllarmiTest, RemindersAreTaggedWithTheirPlaceAndRebuildsStartAgain)
{
    for (const char* c : {"A", "B", "C"})
        gestore.CreaAllarme(appuntamento(c), "12.00.00");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(alarm(i).Tag(), int(i));
        EXPECT_TRUE(alarm(i).Active());
    }
    gestore.EliminaAllarmi();
    EXPECT_TRUE(gestore.ListaAllarmi().empty());
    gestore.CreaAllarme(appuntamento("D"), "12.00.00");
    EXPECT_EQ(alarm(0).Tag(), 0);
}

// A reminder made after its time counts to the next day; if no midnight rebuild replaced it
// (a computer asleep over midnight wakes after that time), it still does not fire.
TEST_F(GestoreAllarmiTest, AReminderOfTheDayBeforeNeverFires)
{
    clock.set(alle(10, 0));
    gestore.EliminaAllarmi();
    gestore.CreaAllarme(appuntamento("Passato", 0, "io@example.it"), "09.45.00");
    clock.set(QDateTime(Oggi.addDays(1), QTime(9, 50)));
    alarm(0).Tick();
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_TRUE(mail.richieste().empty());
}

TEST_F(GestoreAllarmiTest, OpenedByHandItShowsTheEntryAndAsksForNoMail)
{
    Finestra f;
    answerNextModal([&](QWidget*) {
        f = leggi();
        finestra.BtnOkClick();
    });
    gestore.MostraPromemoria(1, QStringLiteral("16/05/2024"), QStringLiteral("9.30"),
                             QStringLiteral("Riunione - Con i soci"));
    EXPECT_TRUE(f.modale);
    EXPECT_EQ(f.immagini, QStringList{"giallo"});
    EXPECT_EQ(f.giorno, "16/05/2024");
    EXPECT_EQ(f.ora, "9.30");
    EXPECT_EQ(f.testo, "Riunione - Con i soci");
    EXPECT_TRUE(mail.richieste().empty());
}

TEST(FormPromemoriaTest, IsBorderlessCentredAndTallEnoughForItsText)
{
    TFormPromemoria finestra;
    EXPECT_EQ(finestra.windowTitle(), "Promemoria");
    EXPECT_TRUE(finestra.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(finestra.Testo()->isReadOnly());

    finestra.Riempi(0, "16/05/2024", "10.00.00", "Breve - riga");
    // Already in its place as it shows: moved while showing, a window without a frame keeps
    // its old place for the window manager, and the "Posticipa" menu opens far from it.
    QRect alMostrarsi;
    TFiltroEventi filtro(&finestra, QEvent::Show, [&] { alMostrarsi = finestra.geometry(); });
    finestra.show();
    EXPECT_EQ(alMostrarsi, finestra.geometry());
    EXPECT_EQ(finestra.height(), 87);
    // The line shows whole, descenders and all, below the document's margin.
    QPlainTextEdit* testo = finestra.Testo();
    const QRectF riga =
        testo->document()->documentLayout()->blockBoundingRect(testo->document()->firstBlock());
    EXPECT_LE(testo->document()->documentMargin() + riga.height(), testo->viewport()->height());
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((finestra.frameGeometry().center() - schermo.center()).manhattanLength(), 2);

    // A line too long for the window's width takes the lines it wraps into.
    finestra.hide();
    finestra.Riempi(0, "16/05/2024", "10.00.00",
                    QString(QStringLiteral("parola ")).repeated(60).trimmed());
    finestra.show();
    EXPECT_GE(finestra.height(), 87 + 2 * 15);
    EXPECT_EQ((finestra.height() - 72) % 15, 0);
    EXPECT_TRUE(schermo.contains(finestra.frameGeometry()));
}

} // namespace
