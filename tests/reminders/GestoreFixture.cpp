/*
 * Gives the reminder tests fixed times on the test day, sample appointments, a way to fire one
 * pending reminder, and a reader that copies the reminder window's state into a Finestra while it
 * is open. SetUp attaches the window to the manager and empties its list, so alarm(0) is always
 * the first reminder a test adds. Firing moves the fake clock to the reminder's deadline and ticks
 * it once. scattaELeggi registers its modal handler before firing, because the window is read and
 * closed from inside that handler.
 */
#include "tests/reminders/GestoreFixture.h"

#include "tests/support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

const QDate GestoreAllarmiTest::Oggi(2024, 5, 16);

QDateTime GestoreAllarmiTest::alle(int h, int m, int s)
{
    return QDateTime(Oggi, QTime(h, m, s));
}

void GestoreAllarmiTest::SetUp()
{
    gestore.setFinestra(&finestra);
    // Starts each test with no reminders, so the indexes given to alarm() count from 0.
    gestore.EliminaAllarmi();
}

TAppuntamentoPromemoria GestoreAllarmiTest::appuntamento(const char* commento, int livello,
                                                         const char* indirizzo)
{
    TAppuntamentoPromemoria a;
    a.Giorno = datetime::fromQDate(Oggi);
    // Adds 30 seconds, as a fraction of a day of 86400 seconds, to 10.00, so the appointment reads
    // 10.00.30.
    a.Ora = datetime::encodeTime(10, 0) + 30.0 / 86400;
    a.Importanza = livello;
    a.Commento = QString::fromUtf8(commento);
    a.Descrizione = QStringLiteral("Descrizione di ") + a.Commento;
    // Passing no address leaves InviaMail false and Mail an empty QString.
    a.InviaMail = indirizzo != nullptr;
    a.Mail = indirizzo ? QString::fromLatin1(indirizzo) : QString();
    return a;
}

void GestoreAllarmiTest::scatta(std::size_t i)
{
    // Without moving the clock, the tick would run at 9.00, before any deadline built from
    // appuntamento.
    clock.set(alarm(i).Scadenza());
    alarm(i).Tick();
}

Finestra GestoreAllarmiTest::leggi()
{
    Finestra f;
    f.visibile = finestra.isVisible();
    f.modale = QApplication::activeModalWidget() == &finestra;
    const std::pair<QLabel*, const char*> immagini[] = {{finestra.ImmagineVerde(), "verde"},
                                                        {finestra.ImmagineGiallo(), "giallo"},
                                                        {finestra.ImmagineRosso(), "rosso"}};
    // Lists only the pictures visible within the window, in green, yellow, red order; with just
    // the red one showing, immagini is {"rosso"}.
    for (const auto& [immagine, nome] : immagini)
        if (immagine->isVisibleTo(&finestra))
            f.immagini << QString::fromLatin1(nome);
    f.giorno = finestra.LabelGiorno()->text();
    f.ora = finestra.LabelOra()->text();
    f.testo = finestra.Testo()->toPlainText();
    f.altezza = finestra.height();
    // Counts the mail requests made before the window was closed; the default of -1 remains only
    // if leggi never ran.
    f.mailGiaRichieste = qsizetype(mail.richieste().size());
    return f;
}

Finestra GestoreAllarmiTest::scattaELeggi(std::size_t i, std::function<void()> mentreAperta)
{
    Finestra letta;
    answerNextModal([&](QWidget*) {
        letta = leggi();
        if (mentreAperta)
            mentreAperta();
        QTest::mouseClick(finestra.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
    });
    scatta(i);
    // The handler's "Ok" click must have hidden the window by the time scatta returns.
    EXPECT_FALSE(finestra.isVisible());
    return letta;
}
