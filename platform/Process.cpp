/*
 * Starts a program by path without waiting for it, and waits for a started program to end. On Unix
 * the implementation uses posix_spawn and waitpid; elsewhere it uses QProcess, with the Windows
 * process API for waiting. startProgram returns a ProcessHandle holding the process id, or
 * nothing, with the system's reason in errorText when the caller asks for it; waitForExit takes
 * that handle. The command line is used only as the program path, with no arguments.
 */
#include "platform/Process.h"

#include <QElapsedTimer>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#else
#include <QProcess>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void sleepMsecs(int msecs)
{
    // Splits milliseconds into seconds and nanoseconds; for example, 1500 gives 1 s and 500000000
    // ns.
    const timespec pause{msecs / 1000, long(msecs % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

} // namespace

std::optional<ProcessHandle> startProgram(const QString& commandLine, QString* errorText)
{
    // Encoded with the file-name encoding, so access and posix_spawn see the same bytes.
    const QByteArray path = QFile::encodeName(commandLine);
    // posix_spawn may only see a failed exec through the child's exit status; asking first
    // gives the caller the system's own reason for the usual failures.
    if (::access(path.constData(), X_OK) != 0) {
        const int error = errno;
        if (errorText)
            *errorText = systemErrorText(error);
        return std::nullopt;
    }
    pid_t pid = 0;
    // argv holds only the path as argument zero; the child inherits this process's environment.
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    const int error = posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (errorText)
            *errorText = systemErrorText(error);
        return std::nullopt;
    }
    return ProcessHandle{pid};
}

bool waitForExit(const ProcessHandle& process, int timeoutMs)
{
    if (process.pid <= 0)
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        int status = 0;
        // A negative time-out blocks in waitpid until the child ends; otherwise WNOHANG returns at
        // once and the loop polls.
        const pid_t done = waitpid(pid_t(process.pid), &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (done == pid_t(process.pid))
            return true;
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno == ECHILD; // reaped before: it has ended
        }
        // Polls at most every 5 ms and never sleeps past the deadline; for example, with a 12 ms
        // time-out and 10 ms gone it sleeps 2 ms, then returns false.
        const qint64 left = timeoutMs - elapsed.elapsed();
        if (left <= 0)
            return false;
        sleepMsecs(int(qMin<qint64>(left, 5)));
    }
}

#else

std::optional<ProcessHandle> startProgram(const QString& commandLine, QString* errorText)
{
    // startDetached leaves the program running after this QProcess is destroyed and stores its id
    // in pid.
    QProcess process;
    process.setProgram(commandLine);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        if (errorText)
            *errorText = process.errorString();
        return std::nullopt;
    }
    return ProcessHandle{pid};
}

bool waitForExit(const ProcessHandle& process, int timeoutMs)
{
    if (process.pid <= 0)
        return false;
#ifdef Q_OS_WIN
    // SYNCHRONIZE is the only access right that WaitForSingleObject needs.
    const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, DWORD(process.pid));
    if (!handle)
        return true; // gone already
    const DWORD result = WaitForSingleObject(handle, timeoutMs < 0 ? INFINITE : DWORD(timeoutMs));
    CloseHandle(handle);
    // A time-out and a failed wait both give false.
    return result == WAIT_OBJECT_0;
#else
    Q_UNUSED(timeoutMs);
    return true;
#endif
}

#endif

} // namespace platform
