/*
 * Keeps one program-wide record of the request to end the program: whether it was made, its exit
 * code, and the handler that acts on it. Terminate records the request and calls the handler;
 * resetTerminate clears all three.
 */
#include "platform/FineProgramma.h"

#include "platform/FormPlacement.h"

namespace {

struct TerminateState
{
    bool requested = false;
    int exitCode = 0;
    std::function<void(int)> handler;
};

TerminateState& terminateState()
{
    static TerminateState state;
    return state;
}

} // namespace

namespace platform {

void Terminate(int exitCode)
{
    TerminateState& state = terminateState();
    // Only the first request sets the code: Terminate(2) followed by Terminate(0) hands 2 to the
    // handler both times.
    if (!state.requested) {
        state.requested = true;
        state.exitCode = exitCode;
    }
    if (state.handler)
        state.handler(state.exitCode);
}

void terminaSenzaSalvare(int exitCode)
{
    // Turned off before Terminate, so nothing is saved from here on, including while the handler
    // runs.
    setPlacementSavingEnabled(false);
    Terminate(exitCode);
}

bool terminateRequested()
{
    return terminateState().requested;
}

int terminateExitCode()
{
    return terminateState().exitCode;
}

void setTerminateHandler(std::function<void(int)> handler)
{
    terminateState().handler = std::move(handler);
}

void resetTerminate()
{
    TerminateState& state = terminateState();
    state.requested = false;
    state.exitCode = 0;
    state.handler = {};
}

} // namespace platform
