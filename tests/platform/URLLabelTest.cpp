/*
 * Checks that the link label opens its address only on a left click and is drawn underlined, with
 * ShellScript recording what the shell is asked to open.
 */
#include "platform/URLLabel.h"
#include "platform/Shell.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QTest>

namespace {

class UrlLabelTest : public ProgramFolderTest
{
};

TEST_F(UrlLabelTest, LeftClickOpensTheAddress)
{
    platform::TURLLabel label("Scrivici", "mailto:supporto@example.it");
    label.show();

    // The right click comes first, so an empty list shows that only the left button opens the
    // address.
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_TRUE(platform::ShellScript::opened().isEmpty());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(platform::ShellScript::opened(), QStringList{"mailto:supporto@example.it"});
    EXPECT_TRUE(label.font().underline());
}

} // namespace
