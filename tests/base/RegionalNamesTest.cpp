#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <gtest/gtest.h>

// The names every window shows, whatever the machine's language.
TEST(RegionalNames, MonthsAndDaysAreItalianWithTheWeekFromMonday)
{
    const QStringList mesi = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                              "Maggio",    "Giugno",   "Luglio",   "Agosto",
                              "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(regional::nomeMese(m), mesi[m - 1]) << m;

    // Monday 13 May 2024 to Sunday 19 May 2024, by Qt's own day of the week.
    const QStringList giorni = {"Lunedì",  "Martedì", "Mercoledì", "Giovedì",
                                "Venerdì", "Sabato",  "Domenica"};
    const QStringList brevi = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
    for (int i = 0; i < 7; ++i) {
        const int giorno = QDate(2024, 5, 13 + i).dayOfWeek();
        EXPECT_EQ(regional::nomeGiorno(giorno), giorni[i]) << i;
        EXPECT_EQ(regional::nomeGiornoBreve(giorno), brevi[i]) << i;
    }

    for (int fuori : {0, 13, -1})
        EXPECT_TRUE(regional::nomeMese(fuori).isEmpty()) << fuori;
    for (int fuori : {0, 8})
        EXPECT_TRUE(regional::nomeGiorno(fuori).isEmpty()) << fuori;
}

// The lists' short time: the long time without its seconds, the hour without a leading zero.
TEST(RegionalNames, TheShortTimeIsTheLongTimeWithoutSeconds)
{
    const struct
    {
        int ore, minuti, secondi;
        const char* lungo;
        const char* breve;
    } casi[] = {{9, 30, 0, "9.30.00", "9.30"},
                {0, 0, 0, "0.00.00", "0.00"},
                {23, 59, 59, "23.59.59", "23.59"}};
    for (const auto& c : casi) {
        const TDateTime ora = datetime::encodeTime(c.ore, c.minuti, c.secondi);
        EXPECT_EQ(regional::timeToStr(ora), c.lungo);
        EXPECT_EQ(regional::timeToShortStr(ora), c.breve);
    }
}
