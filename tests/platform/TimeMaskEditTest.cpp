/*
 * Tests the time entry field: it starts as the blank mask "  .  " with a five-character limit,
 * text set in code comes back with missing hour digits shown as spaces, and typed digits and mouse
 * clicks land in the hour and minute places. Each test builds its own TTimeMaskEdit on the
 * ProgramFolderTest fixture. The typing and clicking tests show the widget first so that QTest key
 * and mouse events reach it.
 */
#include "platform/TimeMaskEdit.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QTest>

using platform::TTimeMaskEdit;

namespace {

// Adds nothing of its own; the tests share the ProgramFolderTest set-up under their own suite
// name.
class TimeMaskEditTest : public ProgramFolderTest
{
};

TEST_F(TimeMaskEditTest, StartsBlank)
{
    TTimeMaskEdit edit;
    EXPECT_EQ(TTimeMaskEdit::BlankText, "  .  ");
    EXPECT_EQ(edit.Text(), "  .  ");
    EXPECT_TRUE(edit.IsBlank());
    EXPECT_EQ(edit.maxLength(), 5);
}

// One round-trip case: set is the text handed to SetText, shown the Text expected back.
struct RoundTrip
{
    const char* set;
    const char* shown;
};

class TimeMaskRoundTripTest : public TimeMaskEditTest,
                              public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(TimeMaskRoundTripTest, ShowsTheTimeWithBlanksAsSpaces)
{
    TTimeMaskEdit edit;
    // A filled time goes in first, so each case proves SetText replaces earlier contents; the
    // empty case must bring "12.34" back to the blank mask.
    edit.SetText("12.34");
    edit.SetText(GetParam().set);
    EXPECT_EQ(edit.Text(), GetParam().shown);
    // IsBlank must agree with the shown text being exactly the blank mask, whatever went in.
    EXPECT_EQ(edit.IsBlank(), edit.Text() == "  .  ");
}

// A single hour digit is padded on the left: "9.30" is shown as " 9.30", the same as " 9.30" given
// directly.
INSTANTIATE_TEST_SUITE_P(Texts, TimeMaskRoundTripTest,
                         ::testing::Values(RoundTrip{"", "  .  "}, RoundTrip{"  .  ", "  .  "},
                                           RoundTrip{"00.15", "00.15"}, RoundTrip{"09.30", "09.30"},
                                           RoundTrip{" 9.30", " 9.30"}, RoundTrip{"9.30", " 9.30"},
                                           RoundTrip{"16.00", "16.00"},
                                           RoundTrip{"23.59", "23.59"}));

TEST_F(TimeMaskEditTest, TypedDigitsFillThePlaces)
{
    TTimeMaskEdit edit;
    edit.show();
    edit.setFocus();
    // With the cursor at the start, the four digits fill hour then minute and the dot is stepped
    // over: "0930" becomes "09.30".
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "0930");
    EXPECT_EQ(edit.Text(), "09.30");
    edit.selectAll();
    // Deleting the whole selection empties the digit places but keeps the dot, giving back the
    // blank mask.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.Text(), "  .  ");
}

// A click anywhere in an empty field starts the typing at the hour; in a filled one the cursor
// goes where the click was.
TEST_F(TimeMaskEditTest, AClickInAnEmptyFieldTypesFromTheHour)
{
    TTimeMaskEdit edit;
    edit.resize(120, 24);
    edit.show();
    // The clicks below need a mapped, sized widget to hit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // The click is near the right edge, past the last place, in a field that is still empty.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 5, edit.height() / 2));
    QTest::keyClicks(&edit, "0101");
    EXPECT_EQ(edit.Text(), "01.01");

    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 5, edit.height() / 2));
    // Once filled, the same click leaves the cursor at 5, the end of the five characters.
    EXPECT_EQ(edit.cursorPosition(), 5);
}

} // namespace
