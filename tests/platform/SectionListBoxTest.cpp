/*
 * Tests TSectionListBox, a scrolling list of sections. Each section has a caption, image index,
 * colour and detail lines, and the details take room only while the section is expanded. The
 * fixture adds three sections to a 400 by 300 list and shows it. Tests find click points through
 * SectionRect, DetailRect, NodeRect and SectionAt, then check selection, focus and expansion
 * together with the sectionClick, sectionDblClick and mouseUp signals. Later tests check that
 * captions and details wrap only between words at narrow widths, and that selecting a section out
 * of sight scrolls it into view.
 */
#include "platform/SectionListBox.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>

using platform::TSectionListBox;

namespace {

const QColor Green(202, 255, 202);
const QColor Yellow(255, 255, 196);
const QColor Red(255, 202, 202);

class SectionListBoxTest : public ProgramFolderTest
{
protected:
    // The list is shown after the sections are added, so the geometry queries used by the tests
    // have a laid-out widget.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list.resize(400, 300);
        // The first section has two detail lines, which DetailRect(0, 1) relies on.
        list.AddSection("9.30: Dentista", 1, Yellow,
                        {"<B>Descrizione:</B> controllo", "<B>Importanza:</B> Importante"});
        list.AddSection("11.00: Riunione", 0, Green, {"<B>Descrizione:</B> sala 2"});
        list.AddSection("16.00: Bolletta", 2, Red, {"<B>Descrizione:</B> luce"});
        list.show();
    }

    void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The clicks go to the viewport, which is the part of a scroll area that receives mouse
        // events.
        QTest::mouseClick(list.viewport(), button, {}, at);
    }

    TSectionListBox list;
};

TEST_F(SectionListBoxTest, KeepsWhatWasAddedAndFindsByExactCaption)
{
    EXPECT_EQ(list.SectionCount(), 3);
    EXPECT_EQ(list.SectionCaption(1), "11.00: Riunione");
    EXPECT_EQ(list.SectionDetails(0),
              QStringList({"<B>Descrizione:</B> controllo", "<B>Importanza:</B> Importante"}));
    EXPECT_EQ(list.SectionImage(2), 2);
    EXPECT_EQ(list.SectionColor(0), Yellow);

    // The search is exact: prefixes, a different case and a trailing space all give -1.
    EXPECT_EQ(list.IndexOfSection("16.00: Bolletta"), 2);
    EXPECT_EQ(list.IndexOfSection("16.00"), -1);
    EXPECT_EQ(list.IndexOfSection("16.00: bolletta"), -1);
    EXPECT_EQ(list.IndexOfSection("16.00: Bolletta "), -1);
    // With a duplicate caption added at the end, the first match, index 0, is still returned.
    list.AddSection("9.30: Dentista", 0, Green, {});
    EXPECT_EQ(list.IndexOfSection("9.30: Dentista"), 0);
}

TEST_F(SectionListBoxTest, ClearForgetsSectionsSelectionAndFocus)
{
    list.SelectSection(1);
    list.FocusSection(1);
    list.Clear();
    EXPECT_EQ(list.SectionCount(), 0);
    EXPECT_EQ(list.SelectedSection(), -1);
    EXPECT_EQ(list.SelectedDetail(), -1);
    EXPECT_EQ(list.FocusedSection(), -1);
    EXPECT_EQ(list.IndexOfSection("9.30: Dentista"), -1);
    // After clearing, no point hits a section.
    EXPECT_EQ(list.SectionAt(QPoint(50, 5)).section, -1);
}

TEST_F(SectionListBoxTest, SelectingOutsideTheListClearsTheSelection)
{
    list.SelectSection(0, 1);
    EXPECT_EQ(list.SelectedSection(), 0);
    EXPECT_EQ(list.SelectedDetail(), 1);
    // Index 3 is past the last section (0 to 2), so both the section and the detail selection are
    // cleared.
    list.SelectSection(3);
    EXPECT_EQ(list.SelectedSection(), -1);
    EXPECT_EQ(list.SelectedDetail(), -1);
}

struct ExpansionCase
{
    const char* name;
    bool single;
    bool firstStaysOpen;
};

class SectionExpansionTest : public SectionListBoxTest,
                             public ::testing::WithParamInterface<ExpansionCase>
{
};

TEST_P(SectionExpansionTest, OpeningASecondSection)
{
    const ExpansionCase c = GetParam();
    list.SetSingleExpansion(c.single);
    list.Expand(0);
    // In single mode, opening section 2 closes section 0. In multiple mode section 0 stays open.
    list.Expand(2);
    EXPECT_EQ(list.IsExpanded(0), c.firstStaysOpen);
    EXPECT_FALSE(list.IsExpanded(1));
    EXPECT_TRUE(list.IsExpanded(2));
}

TEST_P(SectionExpansionTest, ExpandAllOpensEveryOneAndCollapseAllClosesThem)
{
    list.SetSingleExpansion(GetParam().single);
    // ExpandAll opens every section even in single mode.
    list.ExpandAll();
    for (int i = 0; i < list.SectionCount(); ++i)
        EXPECT_TRUE(list.IsExpanded(i)) << i;
    list.CollapseAll();
    for (int i = 0; i < list.SectionCount(); ++i)
        EXPECT_FALSE(list.IsExpanded(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Modes, SectionExpansionTest,
                         ::testing::Values(ExpansionCase{"Single", true, false},
                                           ExpansionCase{"Multiple", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionListBoxTest, StartsInSingleExpansionMode)
{
    EXPECT_TRUE(list.SingleExpansion());
}

TEST_F(SectionListBoxTest, DetailsTakeRoomOnlyWhileExpanded)
{
    const QRect secondBefore = list.SectionRect(1);
    // A collapsed section gives an empty rectangle for its details.
    EXPECT_TRUE(list.DetailRect(0, 0).isEmpty());
    list.Expand(0);
    ASSERT_FALSE(list.DetailRect(0, 1).isEmpty());
    EXPECT_GT(list.SectionRect(1).top(), list.DetailRect(0, 1).bottom());
    // Once section 0 is expanded, the point where section 1 used to be now falls inside section
    // 0's details.
    EXPECT_EQ(list.SectionAt(secondBefore.center()).section, 0);
    list.Collapse(0);
    EXPECT_EQ(list.SectionRect(1), secondBefore);
}

TEST_F(SectionListBoxTest, SectionAtTellsCaptionDetailOrNothing)
{
    list.Expand(0);
    using Hit = TSectionListBox::THit;
    const auto at = [&](const QPoint& p) {
        const Hit hit = list.SectionAt(p);
        return std::pair(hit.section, hit.detail);
    };
    EXPECT_EQ(at(list.SectionRect(0).center()), std::pair(0, -1));
    EXPECT_EQ(at(list.DetailRect(0, 0).center()), std::pair(0, 0));
    EXPECT_EQ(at(list.DetailRect(0, 1).center()), std::pair(0, 1));
    EXPECT_EQ(at(list.SectionRect(2).center()), std::pair(2, -1));
    // Five pixels below the last section is empty space.
    EXPECT_EQ(at(list.SectionRect(2).bottomLeft() + QPoint(0, 5)), std::pair(-1, -1));
    EXPECT_EQ(at(QPoint(-1, 2)), std::pair(-1, -1));
}

TEST_F(SectionListBoxTest, ClickOnTheNodeTogglesWithoutSelecting)
{
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    // A click on the expand node toggles the section but neither selects it nor emits
    // sectionClick.
    click(list.NodeRect(1).center());
    EXPECT_TRUE(list.IsExpanded(1));
    click(list.NodeRect(1).center());
    EXPECT_FALSE(list.IsExpanded(1));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list.SelectedSection(), -1);
}

TEST_F(SectionListBoxTest, ClickOnTheCaptionSelectsFocusesAndReports)
{
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    click(list.SectionRect(2).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(list.SelectedSection(), 2);
    EXPECT_EQ(list.SelectedDetail(), -1);
    EXPECT_EQ(list.FocusedSection(), 2);
    // A click on the caption does not expand the section.
    EXPECT_FALSE(list.IsExpanded(2));
}

TEST_F(SectionListBoxTest, ClickOnADetailSelectsItsLine)
{
    list.Expand(0);
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    click(list.DetailRect(0, 1).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.SelectedSection(), 0);
    EXPECT_EQ(list.SelectedDetail(), 1);
}

TEST_F(SectionListBoxTest, ClickInEmptySpaceChangesNothing)
{
    list.SelectSection(1);
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    // Twenty pixels below the last section, the click leaves the selection on section 1.
    click(QPoint(100, list.SectionRect(2).bottom() + 20));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list.SelectedSection(), 1);
}

TEST_F(SectionListBoxTest, DoubleClickOnASectionReportsIt)
{
    QSignalSpy doubles(&list, &TSectionListBox::sectionDblClick);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.SectionRect(1).center());
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0).at(0).toInt(), 1);
}

TEST_F(SectionListBoxTest, EveryReleaseIsReportedWithItsButton)
{
    QSignalSpy releases(&list, &TSectionListBox::mouseUp);
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    const QPoint onSecond = list.SectionRect(1).center();
    // At y 290 of the 300-pixel list the point lies below all three sections.
    const QPoint empty(100, 290);
    click(onSecond, Qt::RightButton);
    click(empty, Qt::LeftButton);

    ASSERT_EQ(releases.count(), 2);
    EXPECT_EQ(releases.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(releases.at(0).at(1).toPoint(), onSecond);
    EXPECT_EQ(releases.at(1).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(releases.at(1).at(1).toPoint(), empty);
    // The owner decides what a right click selects.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list.SelectedSection(), -1);
}

TEST_F(SectionListBoxTest, ArrowKeysMoveTheSelectionAndReport)
{
    QSignalSpy clicks(&list, &TSectionListBox::sectionClick);
    list.setFocus();
    // With nothing selected, the first Down selects section 0.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedSection(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    // Down at the last section stays there and reports nothing, so four Downs report 0, 1 and 2,
    // and the Up then reports 1.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedSection(), 2);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.SelectedSection(), 1);
    EXPECT_EQ(list.FocusedSection(), 1);

    QList<int> reported;
    for (const auto& args : clicks)
        reported.append(args.at(0).toInt());
    EXPECT_EQ(reported, QList<int>({0, 1, 2, 1}));
}

TEST_F(SectionListBoxTest, LongCaptionsAndDetailsWrapInsteadOfBeingCut)
{
    // At 160 pixels wide the long caption must take more height than a one-line caption.
    list.resize(160, 300);
    const QString words = "Riunione di redazione per il numero di dicembre con le nuove rubriche";
    const int index = list.AddSection(words, 0, Green, {"<B>Descrizione:</B> " + words});
    list.Expand(index);
    EXPECT_GT(list.SectionRect(index).height(), list.SectionRect(0).height());
    ASSERT_FALSE(list.DetailRect(index, 0).isEmpty());
    EXPECT_GT(list.DetailRect(index, 0).height(), 14);
}

TEST_F(SectionListBoxTest, SelectingScrollsTheSectionIntoSight)
{
    for (int i = 0; i < 30; ++i)
        list.AddSection(QString("%1.00: voce").arg(i), 0, Green, {});
    const int last = list.SectionCount() - 1;
    // With 33 sections in 300 pixels, SectionRect is empty for a section out of sight.
    EXPECT_TRUE(list.SectionRect(last).isEmpty());

    list.SelectSection(last);
    const QRect shown = list.SectionRect(last);
    ASSERT_FALSE(shown.isEmpty());
    // Scrolling to the last section takes the first one out of sight.
    EXPECT_TRUE(list.SectionRect(0).isEmpty());
    EXPECT_EQ(list.SectionAt(shown.center()).section, last);
}

} // namespace

namespace {

// A line ending in a letter followed by a line starting with one: a word cut in two.
QStringList tagliate(const QStringList& lines)
{
    // Each pair of neighbouring lines is checked. A cut pair is reported joined by a bar, so an
    // empty result means no word was split.
    QStringList cut;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString before = lines[i - 1];
        const QString after = lines[i];
        if (!before.isEmpty() && !after.isEmpty() && before.back().isLetter() &&
            after.front().isLetter())
            cut << before + "|" + after;
    }
    return cut;
}

struct Colonna
{
    int width;
};

class NarrowListTest : public SectionListBoxTest, public ::testing::WithParamInterface<int>
{
};

// The widths of a seven-day column on small and large screens: words are never cut, and the
// captions go on under the picture rather than in a narrow strip beside it.
TEST_P(NarrowListTest, WrapsBetweenWordsOnly)
{
    // The widths run from 100 to 400 pixels, with a 400-pixel height.
    list.resize(GetParam(), 400);
    const int index = list.AddSection("10.30: Appuntamento dal dentista", 2, Red,
                                      {"<B>Descrizione:</B> Controllo della carie",
                                       "<B>Importanza:</B> Urgente, <B>Prevviso:</B> 00.15"});
    list.Expand(index);
    const QStringList caption = list.CaptionLines(index);
    // Joining the lines with nothing gives the caption back, so the wrapping drops no text and
    // adds none.
    EXPECT_EQ(caption.join(""), "10.30: Appuntamento dal dentista");
    EXPECT_EQ(tagliate(caption), QStringList());
    for (int detail = 0; detail < 2; ++detail)
        EXPECT_EQ(tagliate(list.DetailLines(index, detail)), QStringList()) << detail;
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowListTest, ::testing::Values(100, 110, 130, 160, 400));

} // namespace
