/*
 * Tests eseguiProtetto, the program-end calls and resetTestSwitches. eseguiProtetto runs an action
 * and returns whether it finished; a thrown error stops the action, shows one error box recorded
 * by MessageBoxScript, and, for EFineProgramma or TSeFallisce::TerminaProgramma, asks for
 * termination with an exit code and turns placement saving off. Terminate keeps the first exit
 * code and hands it to the handler from setTerminateHandler on every call. resetTestSwitches puts
 * back every switch and script the other tests change.
 */
#include "base/DateTime.h"
#include "base/Errors.h"
#include "platform/FileDialog.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"
#include "platform/Shell.h"
#include "platform/TestSwitches.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <stdexcept>

using namespace platform;

namespace {

class GuardTest : public ProgramFolderTest
{
};

// One way an action can fail and what the guard must do about it; name also labels the generated
// test.
struct Failure
{
    const char* name;
    std::function<void()> action;
    // The box shown, nothing when none.
    const char* message;
    bool ended;
    int exitCode;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the std::function it
// holds.
void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

class GuardFailureTest : public GuardTest, public ::testing::WithParamInterface<Failure>
{
};

TEST_P(GuardFailureTest, ShowsTheErrorOrEndsTheProgramAndStopsTheAction)
{
    const Failure& f = GetParam();
    bool after = false;
    // after proves that the throw cut the action short: the line after f.action() must never run.
    const bool done = eseguiProtetto(nullptr, [&] {
        f.action();
        after = true;
    });

    EXPECT_FALSE(done);
    EXPECT_FALSE(after);
    if (f.message) {
        ASSERT_EQ(MessageBoxScript::recorded().size(), 1);
        EXPECT_EQ(MessageBoxScript::recorded()[0].text, f.message);
        EXPECT_EQ(MessageBoxScript::recorded()[0].icon, MsgIcon::Error);
    } else {
        EXPECT_TRUE(MessageBoxScript::recorded().isEmpty());
    }
    EXPECT_EQ(terminateRequested(), f.ended);
    // An ended program writes nothing more; a shown error leaves saving alone.
    EXPECT_EQ(placementSavingEnabled(), !f.ended);
    if (f.ended) {
        EXPECT_EQ(terminateExitCode(), f.exitCode);
    }
}

// Shown messages gain a final period; EFineProgramma shows no box and ends with its own code, even
// 0. The last argument names each case after Failure::name.
INSTANTIATE_TEST_SUITE_P(
    Errors, GuardFailureTest,
    ::testing::Values(Failure{"ProgramError",
                              [] { throw EConvertError("'x' is not a valid date"); },
                              "'x' is not a valid date.", false, 0},
                      Failure{"LibraryError", [] { throw std::runtime_error("Out of memory"); },
                              "Out of memory.", false, 0},
                      Failure{"EndOfTheProgram", [] { throw EFineProgramma(3); }, nullptr, true, 3},
                      Failure{"QuietEnd", [] { throw EFineProgramma(0); }, nullptr, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardTest, AHandlerThatCompletesShowsNothing)
{
    int runs = 0;
    EXPECT_TRUE(eseguiProtetto(nullptr, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MessageBoxScript::recorded().isEmpty());
    EXPECT_FALSE(terminateRequested());
}

TEST_F(GuardTest, AStepTheProgramCannotGoOnWithoutEndsItAfterTheMessage)
{
    // The text gets its period and a box; TerminaProgramma then ends the program with code 1 and
    // stops placement saving.
    EXPECT_FALSE(eseguiProtetto(
        nullptr, [] { throw EConvertError("Stream read error"); }, TSeFallisce::TerminaProgramma));
    ASSERT_EQ(MessageBoxScript::recorded().size(), 1);
    EXPECT_EQ(MessageBoxScript::recorded()[0].text, "Stream read error.");
    EXPECT_TRUE(terminateRequested());
    EXPECT_EQ(terminateExitCode(), 1);
    EXPECT_FALSE(placementSavingEnabled());
}

TEST_F(GuardTest, TheFirstEndKeepsItsCodeAndReachesTheRunningProgram)
{
    QList<int> handed;
    setTerminateHandler([&](int code) { handed << code; });
    // The second Terminate keeps code 2 but still calls the handler, again with 2, so handed is
    // {2, 2}.
    Terminate(2);
    Terminate(0);
    EXPECT_EQ(terminateExitCode(), 2);
    EXPECT_EQ(handed, QList<int>({2, 2}));
    // A normal end keeps the windows' placement.
    EXPECT_TRUE(placementSavingEnabled());
}

// Every switch a test may turn comes back with one call.
TEST_F(GuardTest, OneResetPutsEverySwitchBack)
{
    setHintsEnabled(false);
    setPlacementSavingEnabled(false);
    // Each call here turns one switch or fills one queue, so the checks below catch any that
    // resetTestSwitches misses.
    datetime::setClockForTests([] { return QDateTime(QDate(2001, 2, 3), QTime(4, 5)); });
    messageBox("testo", "titolo", MsgIcon::Information);
    MessageBoxScript::setNextAnswer(MsgResult::No);
    FileDialogScript::setNextChoice(QStringLiteral("/tmp/x.csv"));
    shellOpen(QStringLiteral("mailto:a@b.it"));
    setTerminateHandler([](int) {});
    Terminate(5);

    resetTestSwitches();

    EXPECT_TRUE(hintsEnabled());
    EXPECT_TRUE(placementSavingEnabled());
    EXPECT_NE(datetime::clockNow().date(), QDate(2001, 2, 3));
    EXPECT_FALSE(MessageBoxScript::enabled());
    EXPECT_TRUE(MessageBoxScript::recorded().isEmpty());
    EXPECT_FALSE(FileDialogScript::enabled());
    EXPECT_EQ(FileDialogScript::shownCount(), 0);
    EXPECT_TRUE(ShellScript::opened().isEmpty());
    EXPECT_FALSE(terminateRequested());
    // The reset also puts programFolder back to the executable's directory, with a trailing slash.
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + u'/');

    // The scripts answer again once switched on, with empty queues.
    scriptTestSwitches();
    // With the answer queue empty, a scripted question gets its first button, Yes for YesNo.
    EXPECT_EQ(messageBox("testo", "titolo", MsgIcon::Question, MsgButtons::YesNo), MsgResult::Yes);
}

} // namespace
