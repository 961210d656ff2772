#pragma once

#include "organiser/core/PreferenzeUtente.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/Promemoria.h"
#include "tests/reminders/RichiesteMail.h"
#include "tests/support/FakeClock.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// What the reminder window shows, read while it is open.
struct Finestra
{
    bool visibile = false;
    bool modale = false;
    QStringList immagini; // the pictures on show
    QString giorno, ora, testo;
    int altezza = 0;
    qsizetype mailGiaRichieste = -1;
};

// The pending reminders with a real reminder window, the mail requests recorded, the clock at
// 9.00 of that day. The message loop never runs but for the window's own.
class GestoreAllarmiTest : public ::testing::Test
{
protected:
    // Thursday 16 May 2024, the day of the reminders, and a time of it.
    static const QDate Oggi;
    static QDateTime alle(int h, int m, int s = 0);

    FakeClock clock{alle(9, 0)};
    TPreferenze preferenze;
    TRichiesteMail mail;
    TFormPromemoria finestra;
    TGestoreAllarmi gestore{preferenze, mail};

    void SetUp() override;

    // An appointment at 10.00.30 today; with an address it asks for a notice e-mail.
    static TAppuntamentoPromemoria appuntamento(const char* commento, int livello = 0,
                                                const char* indirizzo = nullptr);

    TRealAlarm& alarm(std::size_t i) { return *gestore.ListaAllarmi().at(i)->alarm; }

    // The clock to the reminder's time and one tick.
    void scatta(std::size_t i);

    Finestra leggi();

    // Fires reminder i, reads the window it opens, and closes it with "Ok"; `mentreAperta`
    // runs while it is open.
    Finestra scattaELeggi(std::size_t i, std::function<void()> mentreAperta = {});
};
