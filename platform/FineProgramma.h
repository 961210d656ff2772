#pragma once

#include <exception>
#include <functional>

// Ending a program. A normal end (the user closes it) goes through Terminate; a start or an
// action that cannot go on raises EFineProgramma, once it has said why, and whoever runs it
// (the start-up, or the guard of an event handler) ends the program without writing anything
// more: window placements stop saving.
namespace platform {

class EFineProgramma : public std::exception
{
public:
    explicit EFineProgramma(int exitCode) : m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }
    const char* what() const noexcept override { return "program ended"; }

private:
    int m_exitCode;
};

// Records the end (the first request's exit code is kept) and hands it to the handler that
// the running program installed, which leaves the message loop.
void Terminate(int exitCode = 0);
// The end of an interrupted run: placements stop saving, then Terminate.
void terminaSenzaSalvare(int exitCode);
bool terminateRequested();
int terminateExitCode();
void setTerminateHandler(std::function<void(int)> handler);
void resetTerminate();

} // namespace platform
