/*
 * Covers closing the main window by the close box, the Uscita menu entry and the DisabilitaAgenda1
 * entry. ClosingTest's set-up starts and shows the program, then clears the message-box script so
 * the start-up does not count. Each test scripts the next answer before closing, then checks the
 * recorded messages, the window's visibility and whether termination was requested.
 * datiEImpostazioni takes a snapshot of every file and of the configuration's Generale and
 * Preferenze keys, so the test can show that a refused close changes nothing.
 */
#include "tests/shell/ShellFixture.h"

#include "base/IniFile.h"
#include "organiser/core/Supporto.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Preferenze.h"
#include "platform/CoolTrayIcon.h"
#include "tests/support/FindChild.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>

namespace {

const QString Domanda = QStringLiteral("Sicuri di voler uscire dall'applicazione?");

// The user's data and settings: every file but the configuration, whose window placement
// sections may be refreshed at any time, plus the configuration's own settings.
std::map<QString, QByteArray> datiEImpostazioni(const QString& folder)
{
    auto files = contenutoCartella(folder);
    // Keys go into the same map as file paths, in the form Section/key, for example
    // Generale/Versione.
    files.erase("Config/Tarvo.ini");
    const TIniFile ini(folder + "/Config/Tarvo.ini");
    for (const QString section : {"Generale", "Preferenze"})
        for (const QString& key : ini.ReadSection(section))
            files[section + '/' + key] = ini.ReadString(section, key, QString()).toUtf8();
    return files;
}

} // namespace

class ClosingTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        avviaEMostra();
        platform::MessageBoxScript::clear();
    }

    void uscita() { findChildNamed<QAction>(&principale(), "PopupUscita")->trigger(); }
};

TEST_F(ClosingTest, AnsweringNoKeepsTheProgramRunningWithNothingChanged)
{
    const auto prima = datiEImpostazioni(folder());
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);

    // close returns false when the close is refused. With the answer scripted as No, exactly one
    // question is expected.
    EXPECT_FALSE(principale().close());

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, Domanda);
    EXPECT_EQ(messaggi()[0].caption, "Conferma chiusura");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(principale().isVisible());
    EXPECT_FALSE(platform::terminateRequested());
    // The snapshot is compared after the refusal, so any write made while asking would show here.
    EXPECT_EQ(datiEImpostazioni(folder()), prima);
    // at throws on a missing key, so this also proves the snapshot read the Generale section.
    EXPECT_EQ(prima.at("Generale/Versione"), "0.2");
}

TEST_F(ClosingTest, AnsweringYesEndsTheProgram)
{
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::Yes);
    // With Yes, close is accepted, the window hides and termination is requested with exit code 0.
    EXPECT_TRUE(principale().close());
    EXPECT_EQ(messaggi().size(), 1);
    EXPECT_FALSE(principale().isVisible());
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_EQ(platform::terminateExitCode(), 0);
}

TEST_F(ClosingTest, UscitaAsksEvenWhenClosingShouldMinimise)
{
    // The preference is set through the preferences window's check box. Even so, the menu entry
    // must still ask.
    preferenze().CheckMinimizzaChiusura()->setChecked(true);
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);
    uscita();
    EXPECT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(principale().isVisible());

    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::Yes);
    uscita();
    EXPECT_TRUE(platform::terminateRequested());
}

TEST_F(ClosingTest, DisabilitaAgendaEndsWithoutAsking)
{
    principale().hide();
    // The entry ends the program with code 0 and shows no question, with the main window hidden
    // beforehand.
    findChildNamed<QAction>(&principale(), "DisabilitaAgenda1")->trigger();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_EQ(platform::terminateExitCode(), 0);
}

TEST_F(ClosingTest, CloseBoxMinimisesToTheTrayOnlyWhenThereIsOne)
{
    preferenze().CheckMinimizzaChiusura()->setChecked(true);
    platform::MessageBoxScript::setNextAnswer(platform::MsgResult::No);

    principale().close();

    // The branch depends on the machine running the test. trayAvailable decides which outcome is
    // checked.
    if (platform::TCoolTrayIcon::trayAvailable()) {
        EXPECT_TRUE(messaggi().isEmpty());
        EXPECT_FALSE(principale().isVisible());
    } else {
        // Hidden with no tray to bring it back, the window would be lost: it asks instead.
        EXPECT_EQ(messaggi().size(), 1);
        EXPECT_TRUE(principale().isVisible());
    }
    // In either branch the program keeps running.
    EXPECT_FALSE(platform::terminateRequested());
}
