/*
 * Tests that a main window or dialog, shown at a given geometry, ends up with its whole frame
 * inside the primary screen's available area. A window past an edge is moved, and one larger than
 * the screen is shrunk down to the screen unless its minimum size stops it. Each Posto case gives
 * a starting place, a minimum size and the size expected after show. The test runs every case once
 * as a QMainWindow and once as a QDialog.
 */
#include "platform/SulloSchermo.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {

struct Posto
{
    const char* name;
    QRect place;
    QSize smallest;
    // What is asked of the window once it shows: its whole frame on the screen, and the size
    // it keeps (-1: as wide or as high as the screen, frame included).
    QSize size;
};

// gtest prints a failing case by its name alone.
void PrintTo(const Posto& p, std::ostream* os)
{
    *os << p.name;
}

class ScreenFitTest : public ProgramFolderTest, public ::testing::WithParamInterface<Posto>
{
protected:
    static QRect schermo() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The tests' screen is 1024 by 768.
TEST_P(ScreenFitTest, EveryWindowShowsWhollyOnItsScreen)
{
    const Posto& p = GetParam();
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "window");
        std::unique_ptr<QWidget> window =
            dialog ? std::unique_ptr<QWidget>(new QDialog) : std::make_unique<QMainWindow>();
        window->setMinimumSize(p.smallest);
        window->setGeometry(p.place);
        window->show();

        EXPECT_TRUE(schermo().contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        const QSize frame = window->frameGeometry().size();
        // For -1 the frame's width is compared with the screen's width. Otherwise the client width
        // is compared with the expected width.
        EXPECT_EQ(p.size.width() < 0 ? frame.width() : window->width(),
                  p.size.width() < 0 ? schermo().width() : p.size.width());
        EXPECT_EQ(p.size.height() < 0 ? frame.height() : window->height(),
                  p.size.height() < 0 ? schermo().height() : p.size.height());
    }
}

// PastTheRightEdge starts at 900 + 400 = 1300, past 1024, so it is moved back with its size kept.
// LargerButItsSmallestFits asks for 1300 wide with a 1000 minimum, so it is cut to the screen's
// width, frame included, and its 720 height is kept.
INSTANTIATE_TEST_SUITE_P(
    Places, ScreenFitTest,
    ::testing::Values(Posto{"Inside", QRect(100, 100, 400, 300), QSize(), QSize(400, 300)},
                      Posto{"PastTheRightEdge", QRect(900, 100, 400, 300), QSize(),
                            QSize(400, 300)},
                      Posto{"PastTheBottom", QRect(100, 700, 400, 300), QSize(), QSize(400, 300)},
                      Posto{"AboveAndLeft", QRect(-300, -200, 400, 300), QSize(), QSize(400, 300)},
                      Posto{"LargerThanTheScreen", QRect(0, 0, 1100, 900), QSize(), QSize(-1, -1)},
                      Posto{"LargerButItsSmallestFits", QRect(50, 50, 1300, 720), QSize(1000, 500),
                            QSize(-1, 720)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
