// The mail log window: its lines in the order they came, the icon by the word after the time,
// the alternating row colours, and "Conferma" closing it.
#include "organiser/reminders/Log.h"
#include "tests/support/FakeClock.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test
{
protected:
    // Member tests read it at 9.05.07; the expected text "9.05.07:" shows that the hour gets no
    // leading zero.
    FakeClock orologio{QDateTime(QDate(2024, 5, 16), QTime(9, 5, 7))};
    TFormLog log;

    void aggiungiRiga(const QString& testo)
    {
        // Puts raw text straight into the list, skipping AddLog, so the icon is chosen from the
        // text alone; the list widget takes the new item.
        new QListWidgetItem(testo, log.ListaLog());
    }
};

TEST_F(LogTest, ALineIsTheTimeTheOutcomeAndTheText)
{
    log.AddLog(QStringLiteral("Mail (16/05/2024 - 10.00.00) inviata con successo."), true);
    orologio.set(QDateTime(QDate(2024, 5, 16), QTime(13, 0)));
    // The false flag makes the word "Fallito", while true gives "Successo".
    log.AddLog(QStringLiteral("Errore nell'invio della mail."), false);
    ASSERT_EQ(log.ListaLog()->count(), 2);
    EXPECT_EQ(log.ListaLog()->item(0)->text(),
              "9.05.07: Successo - Mail (16/05/2024 - 10.00.00) inviata con successo.");
    EXPECT_EQ(log.ListaLog()->item(1)->text(), "13.00.00: Fallito - Errore nell'invio della mail.");
    EXPECT_EQ(log.windowTitle(), "Log Tarvo");
}

struct Riga
{
    const char* testo;
    int icona;
};

class IconaTest : public LogTest, public ::testing::WithParamInterface<Riga>
{
};

TEST_P(IconaTest, TheWordAfterTheTimeChoosesTheIcon)
{
    aggiungiRiga(QString::fromUtf8(GetParam().testo));
    EXPECT_EQ(log.ListaLogGetImageIndex(0), GetParam().icona);
}

// Only the exact word "Successo" between the first ": " and a following " - " gives icon 0. A
// later "Successo", a longer word, no separators, or no " - " after it all give 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, IconaTest,
    ::testing::Values(Riga{"9.05.07: Successo - Mail inviata", 0},
                      Riga{"9.05.07: Fallito - Successo - no", 1},
                      Riga{"9.05.07: Successone - Mail", 1},
                      Riga{"senza separatori", 1},
                      Riga{"9.05.07: Successo", 1}));

TEST_F(LogTest, RowsAlternateTheirColoursAndConfermaCloses)
{
    QListWidget* lista = log.ListaLog();
    EXPECT_TRUE(lista->alternatingRowColors());
    // With alternatingRowColors on, Base and AlternateBase are the two row colours.
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(165, 192, 239));
    EXPECT_EQ(lista->palette().color(QPalette::AlternateBase), QColor(214, 223, 247));
    log.show();
    // Found by object name; clicking it hides the shown window.
    log.findChild<QPushButton*>(QStringLiteral("Conferma"))->click();
    EXPECT_FALSE(log.isVisible());
}

} // namespace
