/*
 * Drives the reminder module inside the real main window for the mail tests. SetUp creates the
 * fake clock before starting the module, and TearDown closes the window before dropping the clock.
 * Helpers build an appointment for today and fire one reminder through its own alarm. Others wait
 * for the send to end, then read back the log lines, the status text and which status lights show.
 */
#include "tests/reminders/MailFixture.h"

#include "base/DateTime.h"
#include "organiser/core/Contesto.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/reminders/Log.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/shell/BarraStato.h"
#include "organiser/shell/Main.h"
#include "tests/support/ServerSmtp.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

const QDate MailTest::Giovedi(2024, 5, 16);

void MailTest::SetUp()
{
    OrganiserTest::SetUp();
    m_orologio = std::make_unique<FakeClock>(QDateTime(Giovedi, QTime(9, 0)));
    avviaEMostra({&reminders::creaModulo});
    contesto().Preferenze.Promemoria = false;
    invio().SmtpClient().setCertificatiFidati({ServerSmtp::certificato()});
    invio().SmtpClient().setTempoMassimo(5000);
    // The day of the reminders.
    modulo().gestore().EliminaAllarmi();
}

void MailTest::TearDown()
{
    chiudi();
    m_orologio.reset();
    OrganiserTest::TearDown();
}

reminders::TModuloPromemoria& MailTest::modulo()
{
    return OrganiserTest::modulo<reminders::TModuloPromemoria>("reminders");
}

TInvioMail& MailTest::invio()
{
    return modulo().invioMail();
}

TMailSettings& MailTest::impostazioni()
{
    return contesto().MailSettings;
}

TFormLog& MailTest::finestraLog()
{
    // Unchecked cast: the window registered as "FormLog" must be a TFormLog.
    return *static_cast<TFormLog*>(finestra("FormLog"));
}

void MailTest::verso(const ServerSmtp& server)
{
    TMailSettings& s = impostazioni();
    s.SmtpHost = QStringLiteral("127.0.0.1");
    // The settings hold the port as text, so the server's number is converted.
    s.SmtpPort = QString::number(server.porta());
    s.MailMittente = QStringLiteral("agenda@example.it");
}

TAppuntamentoPromemoria MailTest::appuntamento(const QString& mail, const QString& commento)
{
    TAppuntamentoPromemoria a;
    a.Giorno = datetime::fromQDate(Giovedi);
    // The appointment is at 10.00.30, ten and a half minutes after the 9.50 reminder.
    a.Ora = datetime::encodeTime(10, 0, 30);
    a.Commento = commento;
    a.Descrizione = QStringLiteral("Con i soci");
    a.InviaMail = true;
    a.Mail = mail;
    return a;
}

void MailTest::scatta(const TAppuntamentoPromemoria& a)
{
    TGestoreAllarmi& gestore = modulo().gestore();
    // Made before its time: one made at its very second would count a whole day.
    orologio().set(QDateTime(Giovedi, QTime(9, 49, 59)));
    gestore.CreaAllarme(a, QStringLiteral("09.50.00"));
    // The alarm just created is the last in the list; SetUp emptied it, so here it is also the
    // only one.
    TRealAlarm& alarm = *gestore.ListaAllarmi().back()->alarm;
    // Moving the clock to the alarm's own deadline and ticking once fires it at once, without
    // waiting for a timer.
    orologio().set(alarm.Scadenza());
    alarm.Tick();
}

void MailTest::attendiFine()
{
    // qWaitFor runs the event loop for up to 30000 ms. A failure here returns only from this
    // helper, so the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !invio().occupato(); }, 30000))
        << "the notice did not end";
}

QStringList MailTest::righeLog()
{
    QStringList righe;
    QListWidget* lista = finestraLog().ListaLog();
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

QString MailTest::stato()
{
    return principale().BarraStato()->MailMessage()->text();
}

QString MailTest::luce()
{
    TBarraStato* barra = principale().BarraStato();
    QStringList accese;
    // isVisibleTo(barra) looks only at the bar and its children, so the answer does not depend on
    // the main window being shown.
    if (barra->LedGreen()->isVisibleTo(barra))
        accese << QStringLiteral("verde");
    if (barra->LedRed()->isVisibleTo(barra))
        accese << QStringLiteral("rosso");
    if (barra->LedYellow()->isVisibleTo(barra))
        accese << QStringLiteral("giallo");
    // Green and red both showing give "verde+rosso"; none showing gives an empty string.
    return accese.join(u'+');
}
