/*
 * Order matters: the temporary folder is made first, then the switches are reset, the program
 * folder is pointed at it and the platform is scripted; on tear-down the switches are reset before
 * the folder goes.
 */
#include "tests/support/ProgramFolderTest.h"

#include "platform/ProgramFolder.h"
#include "platform/TestSwitches.h"

void ProgramFolderTest::SetUp()
{
    TempFolderTest::SetUp();
    platform::resetTestSwitches();
    platform::setProgramFolder(folder());
    platform::scriptTestSwitches();
}

void ProgramFolderTest::TearDown()
{
    platform::resetTestSwitches();
    TempFolderTest::TearDown();
}
