/*
 * Tests programFolder, programPath and ensureFolder. programFolder must be the test folder with a
 * trailing slash, and programPath must join relative names under it. ensureFolder must create a
 * folder only when its parent exists, succeed on a folder that already exists, and fail on a path
 * that is a file.
 */
#include "platform/ProgramFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QFileInfo>

namespace {

class ProgramPathTest : public ProgramFolderTest
{
};

TEST_F(ProgramPathTest, PathsAreBuiltUnderTheProgramFolder)
{
    EXPECT_EQ(platform::programFolder(), folder() + "/");
    EXPECT_EQ(platform::programPath("Agenda/Agenda.dat"), folder() + "/Agenda/Agenda.dat");
}

struct FolderCase
{
    const char* path;
    bool made;
};

class EnsureFolderTest : public ProgramPathTest, public ::testing::WithParamInterface<FolderCase>
{
};

TEST_P(EnsureFolderTest, MakesOneMissingLevelAndNoMore)
{
    const FolderCase c = GetParam();
    // Appunti and Support.dat are made first, so the cases cover an existing folder and an
    // existing file.
    ASSERT_TRUE(platform::ensureFolder(platform::programPath("Appunti")));
    ASSERT_TRUE(writeFileBytes(platform::programPath("Support.dat"), "x"));
    const QString path = platform::programPath(c.path);

    EXPECT_EQ(platform::ensureFolder(path), c.made);
    EXPECT_EQ(QFileInfo(path).isDir(), c.made);
}

// Agenda needs one new level, so it is made. Appunti already exists, so the call still succeeds.
// Rubrica/Vecchie needs two levels and fails. Support.dat is a file and stays one.
INSTANTIATE_TEST_SUITE_P(Folders, EnsureFolderTest,
                         ::testing::Values(FolderCase{"Agenda", true}, FolderCase{"Appunti", true},
                                           FolderCase{"Rubrica/Vecchie", false},
                                           FolderCase{"Support.dat", false}));

} // namespace
