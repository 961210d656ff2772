/*
 * Tests TSingleInstance, which takes a lock file per program name and desktop so that a second
 * instance is refused while the first holds it. SetUp points XDG_RUNTIME_DIR at the test folder,
 * sets DISPLAY to :7 and removes WAYLAND_DISPLAY, recording each earlier value so TearDown can
 * restore or unset it. The lock path is fixed when an instance is constructed, which the desktop
 * test relies on when it changes DISPLAY between constructions. The last test writes a lock naming
 * a process that has ended and expects it to be taken over.
 */
#include "platform/SingleInstance.h"
#include "platform/Process.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolderTest.h"

#include <QLockFile>

using platform::TSingleInstance;

namespace {

// Each test gets a runtime folder and a desktop of its own.
class SingleInstanceTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("XDG_RUNTIME_DIR", folder().toLocal8Bit());
        qputenv("DISPLAY", ":7");
        qunsetenv("WAYLAND_DISPLAY");
    }

    void TearDown() override
    {
        for (const Saved& s : m_saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
        ProgramFolderTest::TearDown();
    }

private:
    struct Saved
    {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> m_saved;
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedUntilTheFirstLetsGo)
{
    TSingleInstance first("Tarvo");
    TSingleInstance second("Tarvo");

    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.lockPath().startsWith(folder() + "/"));
    EXPECT_FALSE(second.acquire());

    first.release();
    EXPECT_TRUE(second.acquire());
    // Once the second instance holds the lock, the first cannot take it back.
    EXPECT_FALSE(first.acquire());
}

TEST_F(SingleInstanceTest, EachDesktopAndProgramHasItsOwnInstance)
{
    TSingleInstance onSeven("Tarvo");
    TSingleInstance otherProgram("Brasko");
    qputenv("DISPLAY", ":8");
    TSingleInstance onEight("Tarvo");
    qunsetenv("DISPLAY");
    // With neither DISPLAY nor WAYLAND_DISPLAY set, the path names the console.
    TSingleInstance onConsole("Tarvo");

    EXPECT_TRUE(onSeven.acquire());
    EXPECT_TRUE(otherProgram.acquire());
    EXPECT_TRUE(onEight.acquire());
    EXPECT_TRUE(onConsole.acquire());
    EXPECT_TRUE(onConsole.lockPath().contains("console"));
}

TEST_F(SingleInstanceTest, LockLeftByAProcessThatDiedIsTakenOver)
{
    TSingleInstance instance("Tarvo");
    QByteArray lockText;
    {
        QLockFile lock(instance.lockPath());
        ASSERT_TRUE(lock.tryLock(0));
        // A real QLockFile is taken just to capture its file contents. It is released when this
        // scope ends.
        lockText = readFileBytes(instance.lockPath());
    }
    // The same lock, but owned by a process that has ended.
    const auto ended = platform::startProgram("/bin/true", nullptr);
    ASSERT_TRUE(ended.has_value());
    ASSERT_TRUE(platform::waitForExit(*ended, 60000));
    // The text before the first newline is replaced with the pid of a process that has exited and
    // been waited for, while the rest of the lock text is kept.
    lockText = QByteArray::number(ended->pid) + lockText.mid(lockText.indexOf('\n'));
    ASSERT_TRUE(writeFileBytes(instance.lockPath(), lockText));

    EXPECT_TRUE(instance.acquire());
}

} // namespace
