// The promise that a data file is never half-written, put to the test: a process saving a
// growing agenda is killed at random moments, over and over; after every kill the file loads
// and holds exactly the table of one of the saves that completed.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <poll.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Uccisioni = 200;
constexpr int PerSalvataggio = 25;

// The agenda after `n` saves: 25 appointments more at each, all different.
void aggiungiLotto(TMemTable& table, int lotto)
{
    for (int i = 0; i < PerSalvataggio; ++i) {
        const int k = lotto * PerSalvataggio + i;
        addAppointment(table, day(2020, 1, 1) + k / 20, hm(8 + k % 12, (k * 7) % 60),
                       QStringLiteral("Appuntamento %1 del lotto %2 — %3")
                           .arg(i)
                           .arg(lotto)
                           .arg(QString(k % 50, u'x')));
    }
}

// Whether the table holds exactly the appointments of the first `lotti` saves.
::testing::AssertionResult eLaTabellaDi(TMemTable& letta, int lotti)
{
    auto attesa = makeAgendaTable();
    for (int l = 0; l < lotti; ++l)
        aggiungiLotto(*attesa, l);
    const QStringList a = columnText(letta, "Commento");
    const QStringList b = columnText(*attesa, "Commento");
    const QStringList ga = columnText(letta, "Giorno") + columnText(letta, "Ora");
    const QStringList gb = columnText(*attesa, "Giorno") + columnText(*attesa, "Ora");
    if (a == b && ga == gb)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the file holds " << a.size() << " appointments, not those of " << lotti << " saves";
}

class KilledSave : public TempFolderTest
{
};

TEST_F(KilledSave, LeavesTheFileOfACompletedSaveEveryTime)
{
    const QString path = filePath("Agenda.dat");
    std::mt19937 caso(20261211);
    std::uniform_int_distribution<int> attesa(0, 25000); // microseconds before the kill
    int lottiSalvati = 0;
    int salvataggiCompletati = 0;

    for (int volta = 0; volta < Uccisioni; ++volta) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fflush(nullptr);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            // Goes on from the file as the last child left it, telling the parent each save
            // that completes.
            close(fds[0]);
            auto format = makeSaveFormat();
            auto table = makeAgendaTable();
            int lotti = lottiSalvati;
            for (int l = 0; l < lotti; ++l)
                aggiungiLotto(*table, l);
            for (;;) {
                aggiungiLotto(*table, lotti);
                table->SaveToFileViaFormat(path, format.get());
                ++lotti;
                [[maybe_unused]] auto n = write(fds[1], &lotti, sizeof lotti);
            }
        }
        close(fds[1]);
        // The kill lands somewhere after the child's first completed save, however slow the
        // machine is to start it.
        int riferito = lottiSalvati;
        pollfd attesaPrimo{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&attesaPrimo, 1, 60000), 1) << "the child saved nothing, at kill " << volta;
        ASSERT_EQ(read(fds[0], &riferito, sizeof riferito), ssize_t(sizeof riferito));
        usleep(useconds_t(attesa(caso)));
        kill(figlio, SIGKILL);
        int stato = 0;
        ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFSIGNALED(stato));
        for (int n; read(fds[0], &n, sizeof n) == sizeof n;)
            riferito = n;
        close(fds[0]);

        if (!QFileInfo::exists(path)) {
            ASSERT_EQ(riferito, 0) << "a completed save left no file, at kill " << volta;
            continue;
        }
        // The save under way when the kill came may have completed without saying so.
        auto letta = makeAgendaTable();
        auto format = makeSaveFormat();
        ASSERT_NO_THROW(letta->LoadFromFileViaFormat(path, format.get())) << "kill " << volta;
        const int nelFile = letta->RecordCount() / PerSalvataggio;
        ASSERT_TRUE(nelFile == riferito || nelFile == riferito + 1)
            << "kill " << volta << ": " << nelFile << " saves in the file, " << riferito
            << " reported";
        ASSERT_TRUE(eLaTabellaDi(*letta, nelFile)) << "kill " << volta;
        salvataggiCompletati += nelFile - lottiSalvati;
        lottiSalvati = nelFile;
        // Now and then the agenda starts again from nothing, so that it stays of a size
        // that saves many times between two kills.
        if (lottiSalvati > 40) {
            ASSERT_TRUE(QFile::remove(path));
            lottiSalvati = 0;
        }
    }
    // Every child completed a save before its kill.
    EXPECT_GE(salvataggiCompletati, Uccisioni);
}

} // namespace
