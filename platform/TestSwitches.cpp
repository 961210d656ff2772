#include "platform/TestSwitches.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "platform/FileDialog.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Zip.h"

namespace platform {

void resetTestSwitches()
{
    MessageBoxScript::clear();
    MessageBoxScript::enable(false);
    FileDialogScript::clear();
    FileDialogScript::enable(false);
    ShellScript::opened().clear();
    ShellScript::enable(false);
    datetime::setClockForTests({});
    regional::setSettings(TFormatSettings{});
    setProgramFolder(QString());
    setPlacementSavingEnabled(true);
    setHintsEnabled(true);
    resetTerminate();
    setZipPlacementFailureForTests(0);
}

// Only turns the scripts on. Their queues are emptied by resetTestSwitches, so that is called
// first when they must start empty.
void scriptTestSwitches()
{
    MessageBoxScript::enable();
    FileDialogScript::enable();
    ShellScript::enable();
}

} // namespace platform
