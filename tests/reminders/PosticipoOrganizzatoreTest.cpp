// Putting a reminder off in the running organiser: an appointment of the agenda reminds late in
// the evening, sends its notice to a real SMTP server on loopback, is put off by 5 minutes with
// the mouse through "Posticipa", survives the midnight rebuild of the tool bar clock and comes
// back after midnight in the same window with the same appointment, sending nothing again.

#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/MailSettings.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/reminders/GestoreAllarmi.h"
#include "organiser/reminders/InvioMail.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/reminders/Promemoria.h"
#include "organiser/shell/Main.h"
#include "platform/RxClock.h"
#include "platform/SectionListBox.h"
#include "tests/support/FakeClock.h"
#include "tests/support/Modal.h"
#include "tests/support/OrganiserTest.h"
#include "tests/support/ServerSmtp.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QDate Giovedi(2024, 5, 16);
const QDate Venerdi(2024, 5, 17);

class PosticipoOrganizzatoreTest : public OrganiserTest
{
protected:
    void SetUp() override
    {
        OrganiserTest::SetUp();
        m_orologio = std::make_unique<FakeClock>(QDateTime(Giovedi, QTime(23, 50)));
    }
    void TearDown() override
    {
        chiudi();
        m_orologio.reset();
        OrganiserTest::TearDown();
    }

    // Agenda/Agenda.dat with one appointment at 23.59 today, its notice two minutes before,
    // and a notice e-mail.
    void seminaAgenda()
    {
        TDC dc;
        TMemTable& t = dc.TabellaAgenda;
        t.Append();
        t.FieldByName("Giorno").SetAsDateTime(datetime::fromQDate(Giovedi));
        t.FieldByName("Ora").SetAsDateTime(datetime::encodeTime(23, 59));
        t.FieldByName("Commento").SetAsString(QStringLiteral("Notaio"));
        t.FieldByName("Descrizione").SetAsString(QStringLiteral("Portare i documenti"));
        t.FieldByName("Importanza").SetAsInteger(2);
        t.FieldByName("Preavviso").SetAsString(QStringLiteral("00.02"));
        t.FieldByName("InviaMail").SetAsBoolean(true);
        t.FieldByName("Mail").SetAsString(QStringLiteral("io@example.it"));
        t.Post();
        QDir().mkpath(percorso(QStringLiteral("Agenda")));
        t.SaveToFileViaFormat(percorso(QStringLiteral("Agenda/Agenda.dat")), &dc.SaveFormat);
    }

    TGestoreAllarmi& gestore()
    {
        return modulo<reminders::TModuloPromemoria>("reminders").gestore();
    }
    TInvioMail& invio() { return modulo<reminders::TModuloPromemoria>("reminders").invioMail(); }
    TFormPromemoria& finestraPromemoria()
    {
        return *static_cast<TFormPromemoria*>(finestra("FormPromemoria"));
    }

    // What the reminder window shows: picture, day, time and text.
    QStringList letta()
    {
        TFormPromemoria& f = finestraPromemoria();
        QString immagine;
        if (f.ImmagineVerde()->isVisibleTo(&f))
            immagine += QStringLiteral("verde");
        if (f.ImmagineGiallo()->isVisibleTo(&f))
            immagine += QStringLiteral("giallo");
        if (f.ImmagineRosso()->isVisibleTo(&f))
            immagine += QStringLiteral("rosso");
        return {immagine, f.LabelGiorno()->text(), f.LabelOra()->text(), f.Testo()->toPlainText()};
    }

    void attendiFineMail()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !invio().occupato(); }, 30000))
            << "the notice did not end";
    }

    FakeClock& orologio() { return *m_orologio; }

private:
    std::unique_ptr<FakeClock> m_orologio;
};

TEST_F(PosticipoOrganizzatoreTest, PutOffByFiveMinutesItComesBackAfterMidnightWithoutASecondMail)
{
    ServerSmtp server;
    seminaAgenda();
    scriviIni("Generale", "Versione", "0.2");
    // A server named, or choosing the appointment at the start would ask for one.
    scriviIni("Generale", "SmtpHost", "127.0.0.1");
    scriviIni("Generale", "SmtpPort", QString::number(server.porta()));
    avviaEMostra({&agenda::creaModulo, &reminders::creaModulo});
    contesto().MailSettings.MailMittente = QStringLiteral("agenda@example.it");
    invio().SmtpClient().setTempoMassimo(5000);
    ASSERT_EQ(gestore().ListaAllarmi().size(), 1u);

    // 23.57: the reminder fires; "Posticipa", then "5 minuti", with the mouse.
    QStringList allaPrima;
    QString sceltaDalMenu;
    answerNextModal([&](QWidget* modale) {
        ASSERT_EQ(modale, &finestraPromemoria());
        allaPrima = letta();
        answerNextMenu([&](QMenu* menu) {
            QAction* cinque = menu->findChild<QAction*>(QStringLiteral("PopupPosticipa5"));
            ASSERT_NE(cinque, nullptr);
            sceltaDalMenu = cinque->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(cinque).center());
        });
        QTest::mouseClick(finestraPromemoria().BtnPosticipa(), Qt::LeftButton);
    });
    TRealAlarm& alarm = *gestore().ListaAllarmi().front()->alarm;
    orologio().set(alarm.Scadenza());
    alarm.Tick();
    EXPECT_EQ(sceltaDalMenu, "5 minuti");
    EXPECT_EQ(allaPrima,
              QStringList({"rosso", "16/05/2024", "23.59.00", "Notaio - Portare i documenti"}));
    EXPECT_FALSE(finestraPromemoria().isVisible());
    attendiFineMail();
    ASSERT_TRUE(server.aspettaMessaggi(1));
    ASSERT_EQ(gestore().Posticipati().size(), 1u);

    // Midnight: the tool bar clock rebuilds the list and the reminders for Friday.
    auto* orologioBarra = principale().findChild<platform::TRxClock*>("Clock");
    orologio().set(QDateTime(Giovedi, QTime(23, 59, 59)));
    orologioBarra->tick();
    orologio().set(QDateTime(Venerdi, QTime(0, 0, 0, 300)));
    orologioBarra->tick();
    EXPECT_EQ(principale().findChild<platform::TSectionListBox*>("ListaScadenze")->SectionCount(),
              0);
    EXPECT_TRUE(gestore().ListaAllarmi().empty());
    ASSERT_EQ(gestore().Posticipati().size(), 1u);

    TPosticipo& posticipo = *gestore().Posticipati().front();
    orologio().set(QDateTime(Venerdi, QTime(0, 1, 59)));
    posticipo.Tick();
    EXPECT_FALSE(finestraPromemoria().isVisible());

    // 00.02: back in its window, as it was.
    QStringList allaSeconda;
    answerNextModal([&](QWidget*) {
        allaSeconda = letta();
        QTest::mouseClick(finestraPromemoria().findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
    });
    orologio().set(QDateTime(Venerdi, QTime(0, 2)));
    posticipo.Tick();
    EXPECT_EQ(allaSeconda, allaPrima);
    EXPECT_FALSE(finestraPromemoria().isVisible());
    EXPECT_TRUE(gestore().Posticipati().empty());
    attendiFineMail();
    EXPECT_EQ(invio().quanteRichieste(), 1);
    EXPECT_EQ(server.messaggi().size(), 1);
}

} // namespace
