/*
 * Tests that TFormPlacement saves a window's normal place and maximised state to an ini section
 * when the window is hidden or closed, and that the next window bound to the same file and section
 * gets them back when it shows. makeWindow attaches a placement to a fresh QWidget and points it
 * at the Config ini file in the test folder. stored reads the saved integers straight from that
 * file with TIniFile. Further cases check four things: the default maximised flag counts only when
 * the section has no Maximized key; a place off every screen, or a size below the window's
 * minimum, is pulled onto the primary screen; a stored size that fits is kept; and nothing is
 * written when saving is off or the window never showed.
 */
#include "base/IniFile.h"
#include "platform/FormPlacement.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolderTest.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <memory>

using platform::TFormPlacement;

namespace {

const QString Section = QStringLiteral("FormRubrica");

class PlacementTest : public ProgramFolderTest
{
protected:
    QString iniPath() const { return filePath("Config/Tarvo.ini"); }

    // A window bound to the section, as a window's constructor binds it.
    std::unique_ptr<QWidget> makeWindow(bool defaultMaximized = false)
    {
        auto window = std::make_unique<QWidget>();
        // File, section and default are all set before the window shows, because the tests expect
        // the stored place to be in effect by the time show returns.
        auto* placement = new TFormPlacement(window.get());
        placement->setIniFileName(iniPath());
        placement->setIniSection(Section);
        placement->setDefaultMaximized(defaultMaximized);
        return window;
    }

    int stored(const QString& key) const
    {
        // The default of -1 tells a missing key apart from a stored 0, such as Maximized=0.
        return TIniFile(iniPath()).ReadInteger(Section, key, -1);
    }
};

TEST_F(PlacementTest, PlaceSavedOnHidingIsRestoredByTheNextWindow)
{
    const QRect place(100, 120, 300, 200);
    {
        auto window = makeWindow();
        window->show();
        // The place is set after show, so it is the place the window has when hidden and not one
        // the restore at show would overwrite.
        window->setGeometry(place);
        // Hiding is what writes the place. The checks below read the file while the window still
        // exists.
        window->hide();
        EXPECT_EQ(stored("Left"), 100);
        EXPECT_EQ(stored("Top"), 120);
        EXPECT_EQ(stored("Width"), 300);
        EXPECT_EQ(stored("Height"), 200);
        EXPECT_EQ(stored("Maximized"), 0);
    }
    // Nothing is set on this window, so its geometry can only come from the file.
    auto next = makeWindow();
    next->show();
    EXPECT_EQ(next->geometry(), place);
    EXPECT_FALSE(next->isMaximized());
}

TEST_F(PlacementTest, MaximisedWindowKeepsItsNormalPlaceAndComesBackMaximised)
{
    const QRect place(50, 60, 320, 240);
    {
        auto window = makeWindow();
        window->show();
        window->setGeometry(place);
        window->showMaximized();
        // Closing a maximised window also saves it.
        window->close();
        EXPECT_EQ(stored("Maximized"), 1);
        // Width is still 320 rather than the screen's width: what is kept is the normal place
        // underneath the maximised state.
        EXPECT_EQ(stored("Width"), 320);
    }
    auto next = makeWindow();
    next->show();
    EXPECT_TRUE(next->isMaximized());
    // Leaving the maximised state reveals the normal place that was read from the file.
    next->showNormal();
    EXPECT_EQ(next->geometry(), place);
}

struct DefaultCase
{
    // Raw ini text written before the window is made. An empty text gives an empty file.
    const char* storedSection;
    bool defaultMaximized;
    bool maximized;
};

class PlacementDefaultTest : public PlacementTest, public ::testing::WithParamInterface<DefaultCase>
{
};

TEST_P(PlacementDefaultTest, DefaultMaximisedAppliesOnlyWhenNothingIsStored)
{
    const DefaultCase c = GetParam();
    // The Config folder has to exist before the file can be written directly.
    ASSERT_TRUE(platform::ensureFolder(filePath("Config")));
    ASSERT_TRUE(writeFileBytes(iniPath(), c.storedSection));
    auto window = makeWindow(c.defaultMaximized);
    window->show();
    EXPECT_EQ(window->isMaximized(), c.maximized);
}

// With no section, or only a section of another name (FormAltro), the default decides. A stored
// Maximized key wins over the default in both directions, for example Maximized=0 with a default
// of true stays normal.
INSTANTIATE_TEST_SUITE_P(
    Stored, PlacementDefaultTest,
    ::testing::Values(DefaultCase{"", true, true}, DefaultCase{"", false, false},
                      DefaultCase{"[FormRubrica]\r\nMaximized=0\r\n", true, false},
                      DefaultCase{"[FormRubrica]\r\nMaximized=1\r\n", false, true},
                      DefaultCase{"[FormAltro]\r\nMaximized=0\r\n", true, true}));

TEST_F(PlacementTest, PlaceOffEveryScreenIsBroughtBack)
{
    TIniFile ini(iniPath());
    // Left -5000 and Top 9000 lie outside any screen. The window must be moved onto the primary
    // screen's available area while keeping its 300 by 200 size.
    ini.WriteInteger(Section, "Left", -5000);
    ini.WriteInteger(Section, "Top", 9000);
    ini.WriteInteger(Section, "Width", 300);
    ini.WriteInteger(Section, "Height", 200);
    auto window = makeWindow();
    window->show();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y();
    EXPECT_EQ(window->size(), QSize(300, 200));
}

TEST_F(PlacementTest, NothingIsWrittenWhenSavingIsOffOrTheWindowWasNeverShown)
{
    // A window made and destroyed without ever showing must not create the file.
    makeWindow().reset();
    EXPECT_FALSE(QFileInfo::exists(iniPath()));

    // With saving switched off, a full show, hide and destroy still writes nothing.
    platform::setPlacementSavingEnabled(false);
    auto window = makeWindow();
    window->show();
    window->hide();
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

} // namespace

namespace {

// A window that cannot be narrower than 1000 pixels, as a main window with its fields.
class LargaMille : public QWidget
{
public:
    // The minimum size is fixed in the constructor, before any placement is bound.
    LargaMille() { setMinimumSize(1000, 500); }
};

TEST_F(PlacementTest, AStoredSizeBelowTheSmallestIsPulledBackWithTheRealSize)
{
    // Stored when the window could be narrower: 900 wide, its right edge at 1000 on a
    // 1024-pixel screen. It comes back 1000 wide, so it must move left to stay whole.
    TIniFile ini(iniPath());
    ini.WriteInteger(Section, "Left", 100);
    ini.WriteInteger(Section, "Top", 50);
    ini.WriteInteger(Section, "Width", 900);
    ini.WriteInteger(Section, "Height", 600);
    LargaMille window;
    // The placement is bound by hand here because makeWindow only builds plain QWidgets.
    auto* placement = new TFormPlacement(&window);
    placement->setIniFileName(iniPath());
    placement->setIniSection(Section);
    window.show();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Width is raised from the stored 900 to the minimum of 1000. Height 600 is kept because it is
    // above the minimum of 500.
    EXPECT_EQ(window.size(), QSize(1000, 600));
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().x();
    // Left 100 plus width 1000 would pass the screen's right edge, so the window is moved left
    // until its frame's right edge meets the screen's.
    EXPECT_EQ(window.frameGeometry().right(), screen.right());
}

TEST_F(PlacementTest, AStoredSizeThatFitsComesBackAsStored)
{
    TIniFile ini(iniPath());
    ini.WriteInteger(Section, "Left", 40);
    ini.WriteInteger(Section, "Top", 30);
    ini.WriteInteger(Section, "Width", 900);
    ini.WriteInteger(Section, "Height", 650);
    auto window = makeWindow();
    window->show();
    // Here 40 + 900 and 30 + 650 stay inside the 1024 by 768 screen, so the stored place comes
    // back unchanged.
    EXPECT_EQ(window->geometry(), QRect(40, 30, 900, 650));
}

} // namespace
