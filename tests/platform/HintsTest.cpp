/*
 * Checks that setHintsEnabled(false) stops tool tip events before they reach a widget, and that
 * turning hints back on lets them through again, counting arrivals in HintProbe's event override.
 */
#include "platform/Hints.h"
#include "tests/support/ProgramFolderTest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

namespace {

// Counts the tool tip requests that reach it.
class HintProbe : public QWidget
{
public:
    int toolTips = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++toolTips;
        return QWidget::event(event);
    }
};

class HintsTest : public ProgramFolderTest
{
protected:
    void askForToolTip(QWidget& widget)
    {
        // Sends the ToolTip help event Qt would send on hovering, at local point 5,5 with its
        // matching global position.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&widget, &event);
    }
};

TEST_F(HintsTest, ToolTipsReachWidgetsOnlyWhileHintsAreOn)
{
    HintProbe widget;
    widget.setToolTip("Visualizza la rubrica.");
    widget.show();

    platform::setHintsEnabled(false);
    askForToolTip(widget);
    EXPECT_FALSE(platform::hintsEnabled());
    EXPECT_EQ(widget.toolTips, 0);

    platform::setHintsEnabled(true);
    askForToolTip(widget);
    EXPECT_EQ(widget.toolTips, 1);
}

} // namespace
