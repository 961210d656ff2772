#pragma once

// The switches that let tests stand in for a person and for the machine: scripted message
// boxes, file dialogs and shell, the clock, the regional forms, the program folder, placement
// saving, hints and the end of the program. Each seam adds its own line to resetTestSwitches.
namespace platform {

// Everything back as a real run has it: scripts off and emptied, the system's clock, the
// executable's folder, placements saved, hints on, no end requested.
void resetTestSwitches();
// Message boxes, file dialogs and the shell answered by scripts with empty queues.
void scriptTestSwitches();

} // namespace platform
