/*
 * Fails the set-up, with the reason, when the temporary folder could not be made.
 */
#include "tests/support/TempFolder.h"

void TempFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid()) << m_dir.errorString().toStdString();
}
