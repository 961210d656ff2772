#pragma once

#include "organiser/core/Promemoria.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OrganiserTest.h"

#include <QDate>
#include <QStringList>
#include <memory>

class ServerSmtp;
class TFormLog;
class TInvioMail;
class TMailSettings;
namespace reminders {
class TModuloPromemoria;
}

// The reminders in the real main window (status bar and mail log included), the clock pinned
// to Thursday 16 May 2024 at 9.00 and the reminder window kept closed, so that firings only
// send their notices.
class MailTest : public OrganiserTest
{
protected:
    static const QDate Giovedi;

    void SetUp() override;
    void TearDown() override;

    reminders::TModuloPromemoria& modulo();
    TInvioMail& invio();
    TMailSettings& impostazioni();
    TFormLog& finestraLog();
    FakeClock& orologio() { return *m_orologio; }

    // The mail settings naming the server, as "Conferma" would leave them.
    void verso(const ServerSmtp& server);
    // An appointment at 10.00.30 today with a notice for these addresses.
    static TAppuntamentoPromemoria appuntamento(const QString& mail = QStringLiteral("a@x.it"),
                                                const QString& commento =
                                                    QStringLiteral("Riunione"));
    // A reminder for it at 9.50 that fires now (the clock moves to 9.50).
    void scatta(const TAppuntamentoPromemoria& a);
    // Runs the event loop until no notice is on its way (bounded).
    void attendiFine();

    QStringList righeLog();
    QString stato();
    // "verde", "rosso", "giallo", or what shows of them when it is not exactly one.
    QString luce();

private:
    std::unique_ptr<FakeClock> m_orologio;
};
