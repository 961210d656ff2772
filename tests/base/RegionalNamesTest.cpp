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
