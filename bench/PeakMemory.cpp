/*
 * Measures the peak resident memory of benchmark work by running it in a fresh copy of this
 * executable. A launcher forked by startChildLauncher reads commands from one pipe and spawns
 * /proc/self/exe with them. It waits with wait4 to take ru_maxrss and writes the peak back on a
 * second pipe. runChildCommand is what the spawned copy uses to recognise the three child
 * commands; the idle command measures the baseline of a process that does nothing. childPeakBytes
 * returns 0 until startChildLauncher has succeeded.
 */
#include "bench/PeakMemory.h"

#include "bench/SqliteSide.h"
#include "bench/TarvoSide.h"

#include "organiser/recordstore/Memtable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Argument strings that mark a spawned copy as a child; runChildCommand compares them exactly.
const char IdleCommand[] = "--child-idle";
const char LoadSortCommand[] = "--child-load-sort";
const char SqliteReadCommand[] = "--child-sqlite-read";

// Write and read ends kept by the parent; both stay -1 until startChildLauncher succeeds.
int g_requests = -1; // to the launcher
int g_answers = -1;  // from it

// Loops because read may return fewer bytes than asked; end of file and any error both give false.
bool readAll(int fd, void* data, std::size_t size)
{
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

std::uint64_t spawnAndMeasure(const std::string& self, std::vector<std::string> args)
{
    std::vector<char*> argv;
    // argv needs non-const char*, so argv[0] points into a local copy of self, and the arguments
    // are taken by value for the same reason.
    std::string program = self;
    argv.push_back(program.data());
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    rusage usage{};
    // A failed wait, death by a signal or a nonzero exit status all give 0, which childPeakBytes
    // reports as a failure.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return std::uint64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

// The launcher: a command is a count of arguments, then each as a length and its bytes; the
// answer is the child's peak in bytes.
[[noreturn]] void serve(int requests, int answers, const std::string& self)
{
    // Each request is a uint32 count, then per argument a uint32 length and its bytes, in host
    // byte order; e.g. {"--child-idle"} travels as 1, 12 and then the 12 characters.
    for (;;) {
        std::uint32_t count;
        // A request pipe closed between commands ends the launcher with status 0; a short read
        // inside a command exits with 1.
        if (!readAll(requests, &count, sizeof count))
            _exit(0);
        std::vector<std::string> args(count);
        for (std::string& a : args) {
            std::uint32_t length;
            if (!readAll(requests, &length, sizeof length))
                _exit(1);
            a.resize(length);
            if (!readAll(requests, a.data(), length))
                _exit(1);
        }
        const std::uint64_t peak = spawnAndMeasure(self, std::move(args));
        if (!writeAll(answers, &peak, sizeof peak))
            _exit(1);
    }
}

} // namespace

// Returns -1 when the arguments name no child command, so the caller can go on with its normal
// run. Otherwise it returns 0 on success, or 1 when the load left no records or the read returned
// none.
int runChildCommand(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], IdleCommand) == 0)
        return 0;
    if (argc == 3 && std::strcmp(argv[1], LoadSortCommand) == 0) {
        const auto table = tarvoside::load(QString::fromLocal8Bit(argv[2]));
        tarvoside::sort(*table);
        return table->RecordCount() > 0 ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], SqliteReadCommand) == 0)
        return sqliteside::readOrdered(argv[2]) > 0 ? 0 : 1;
    return -1;
}

std::vector<std::string> idleChild()
{
    return {IdleCommand};
}

std::vector<std::string> loadAndSortChild(const std::string& tableFile)
{
    return {LoadSortCommand, tableFile};
}

std::vector<std::string> sqliteReadChild(const std::string& databaseFile)
{
    return {SqliteReadCommand, databaseFile};
}

void startChildLauncher()
{
    char self[4096];
    // readlink does not add a terminator, so one byte is kept free and the zero is written by
    // hand; failure leaves the launcher unstarted.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    self[n] = '\0';
    int requests[2], answers[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0)
        return;
    const pid_t pid = ::fork();
    // Child side: keeps only the request read end and the answer write end; serve never returns.
    if (pid == 0) {
        ::close(requests[1]);
        ::close(answers[0]);
        serve(requests[0], answers[1], self);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    // On fork failure the globals stay -1, so childPeakBytes then returns 0 without writing.
    if (pid < 0)
        return;
    g_requests = requests[1];
    g_answers = answers[0];
}

std::size_t childPeakBytes(const std::vector<std::string>& command)
{
    if (g_requests < 0)
        return 0;
    // Uses the same framing as serve; once a write fails, ok stays false and the later writes are
    // skipped.
    const auto count = std::uint32_t(command.size());
    bool ok = writeAll(g_requests, &count, sizeof count);
    for (const std::string& a : command) {
        const auto length = std::uint32_t(a.size());
        ok = ok && writeAll(g_requests, &length, sizeof length) &&
             writeAll(g_requests, a.data(), a.size());
    }
    std::uint64_t peak = 0;
    // A zero peak means the spawn or the wait failed in the launcher; the first argument is
    // printed, and 0 is still returned.
    if (!ok || !readAll(g_answers, &peak, sizeof peak) || peak == 0)
        std::fprintf(stderr, "bench child %s failed\n", command.front().c_str());
    return std::size_t(peak);
}
