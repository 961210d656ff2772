// Layout, hit tests and drawing of TSectionListBox.
#include "platform/SectionListBox.h"

#include "platform/SectionListBoxSection.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

using namespace platform::sectionlist;

namespace {

// Section colours are light tints, whatever the desktop's theme: text on them is dark.
QColor textColourOn(const QColor& background)
{
    // Lightness of 128 or more counts as light and gets black text; for example, a tint with
    // lightness 200 gets black.
    return background.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor linkColourOn(const QColor& background)
{
    // The same light/dark test chooses between a dark blue and a light blue for web addresses in
    // detail lines.
    return background.lightness() >= 128 ? QColor(0, 0, 210) : QColor(140, 180, 255);
}

// A selected detail line keeps dark text, so it gets a pale form of the highlight, the same on
// every section colour.
QColor paleHighlight(const QColor& highlight)
{
    // Moves each channel three quarters of the way to 255: a channel of 48 becomes 255 - 207/4 =
    // 204.
    const auto pale = [](int c) { return 255 - (255 - c) / 4; };
    return QColor(pale(highlight.red()), pale(highlight.green()), pale(highlight.blue()));
}

} // namespace

namespace platform {

int TSectionListBox::textLeft() const
{
    // The x at which the caption's first line starts: past the margin, the node's indent, the
    // image and the gap after it.
    return LeftMargin + m_indent + ImageSize + m_imageSpacing;
}

int TSectionListBox::captionTextTop(const Section& section) const
{
    // Centres the first caption line in the section height, but at least 2 px down: 24 px with a
    // 16 px line gives 4.
    return std::max(2, (m_sectionHeight - section.captionText->firstLineHeight()) / 2);
}

void TSectionListBox::relayout()
{
    // Many calls in a row queue only one deferred layout, because m_layoutQueued stays set until
    // that call runs. If a paint or hit test lays out first, the queued call finds nothing stale
    // and does nothing.
    m_layoutDirty = true;
    viewport()->update();
    if (!m_layoutQueued) {
        m_layoutQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_layoutQueued = false;
                ensureLayout();
            },
            Qt::QueuedConnection);
    }
}

void TSectionListBox::ensureLayout() const
{
    // Const getters such as SectionRect and SectionAt need the layout up to date, so they rebuild
    // it here through const_cast.
    if (m_layoutDirty)
        const_cast<TSectionListBox*>(this)->doLayout();
}

void TSectionListBox::doLayout()
{
    m_layoutDirty = false;
    const int width = viewport()->width();
    // Texts start beside the node and the picture, and go on under them.
    const int textWidth = std::max(20, width - LeftMargin - RightMargin);
    const int beside = textLeft() - LeftMargin;
    // Recorded so that resizeEvent can tell whether a new width needs the texts wrapped again.
    m_layoutWidth = width;
    int top = 0;
    for (Section& section : m_sections) {
        const QColor background =
            section.colour.isValid() ? section.colour : palette().color(QPalette::Base);
        // Sections are stacked one after another in content coordinates, starting at 0; scrolling
        // is subtracted only when drawing and testing hits.
        section.top = top;
        section.captionText = std::make_unique<TWrappedText>(
            std::vector<TTextRun>{{section.caption}}, font(), textWidth, 0, QColor(), beside);
        const int pad = captionTextTop(section);
        // Grows past the set height when the wrapped caption and its padding need more: two 16 px
        // lines plus 2 × 4 padding gives 40, more than 24.
        section.captionHeight = std::max(m_sectionHeight, section.captionText->height() + 2 * pad);
        section.height = section.captionHeight;
        section.detailTops.clear();
        section.detailTexts.clear();
        // Collapsed sections keep no detail texts, so hit tests and DetailRect find no detail
        // lines in them.
        if (section.expanded && !section.details.isEmpty()) {
            for (const QString& detail : section.details) {
                // Detail tops are measured from the section's own top, after the caption and the
                // details above.
                section.detailTops.push_back(section.height);
                section.detailTexts.push_back(std::make_unique<TWrappedText>(
                    detailTextRuns(detail, m_markWeb), font(), textWidth, m_detailHeight,
                    linkColourOn(background), beside, true));
                section.height += section.detailTexts.back()->height();
            }
            // The bottom padding is added only for an open section that has details.
            section.height += DetailsBottomPadding;
        }
        top += section.height;
    }
    m_contentHeight = top;

    QScrollBar* bar = verticalScrollBar();
    // Content 600 px high in a 400 px viewport gives a range of 0 to 200; content shorter than the
    // viewport gives 0.
    bar->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(m_sectionHeight);
    viewport()->update();
}

void TSectionListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Lays out first so the content height is current. A new width needs the texts wrapped again,
    // which is deferred; a change in height alone only needs a new scroll range.
    ensureLayout();
    if (viewport()->width() != m_layoutWidth) {
        relayout();
    } else {
        QScrollBar* bar = verticalScrollBar();
        bar->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
        bar->setPageStep(viewport()->height());
    }
}

void TSectionListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the wrapping. Link colours are worked out from the palette at layout
    // time, so a palette change needs a layout too.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        relayout();
}

void TSectionListBox::ensureVisible(int index, bool withDetails)
{
    if (index < 0 || index >= SectionCount())
        return;
    ensureLayout();
    const Section& section = m_sections[index];
    QScrollBar* bar = verticalScrollBar();
    // The bottom is tested first and the top last, so for a section taller than the viewport the
    // top ends up in view.
    const int bottom = section.top + (withDetails ? section.height : section.captionHeight);
    if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
    if (section.top < bar->value())
        bar->setValue(section.top);
}

QStringList TSectionListBox::CaptionLines(int index) const
{
    if (index < 0 || index >= SectionCount())
        return {};
    ensureLayout();
    // captionText exists for every section once a layout has run, and ensureLayout has just made
    // sure of that.
    return m_sections[index].captionText->lines();
}

QStringList TSectionListBox::DetailLines(int index, int detail) const
{
    if (index < 0 || index >= SectionCount())
        return {};
    ensureLayout();
    const Section& section = m_sections[index];
    if (detail < 0 || detail >= int(section.detailTexts.size()))
        return {};
    return section.detailTexts[detail]->lines();
}

TSectionListBox::THit TSectionListBox::SectionAt(const QPoint& point) const
{
    // A point outside the viewport is no hit, even if content lies there after scrolling.
    if (!viewport()->rect().contains(point))
        return {};
    ensureLayout();
    // Converts the point to content coordinates, the ones that section.top uses.
    const int y = point.y() + verticalScrollBar()->value();
    for (int i = 0; i < SectionCount(); ++i) {
        const Section& section = m_sections[i];
        if (y < section.top || y >= section.top + section.height)
            continue;
        const int inside = y - section.top;
        for (int d = 0; d < int(section.detailTops.size()); ++d) {
            if (inside >= section.detailTops[d] &&
                inside < section.detailTops[d] + section.detailTexts[d]->height())
                return {i, d};
        }
        // Anywhere else in the section counts as the caption, including the padding under the
        // details.
        return {i, -1};
    }
    return {};
}

bool TSectionListBox::onNode(int index, const QPoint& point) const
{
    const QRect caption = SectionRect(index);
    // The node answers across the whole strip left of the image, within the first section height
    // of the caption, not only on the small glyph.
    return !caption.isEmpty() && point.x() < LeftMargin + m_indent && point.y() >= caption.top() &&
           point.y() < caption.top() + m_sectionHeight;
}

QRect TSectionListBox::SectionRect(int index) const
{
    if (index < 0 || index >= SectionCount())
        return {};
    ensureLayout();
    const Section& section = m_sections[index];
    const QRect rect(0, section.top - verticalScrollBar()->value(), viewport()->width(),
                     section.captionHeight);
    // A caption only partly in sight keeps its full rectangle; one wholly out of sight gives an
    // empty one.
    return rect.intersects(viewport()->rect()) ? rect : QRect();
}

QRect TSectionListBox::NodeRect(int index) const
{
    const QRect caption = SectionRect(index);
    if (caption.isEmpty())
        return {};
    // The same rectangle paintSection draws the glyph in, centred in the indent strip and in the
    // first section height.
    return QRect(LeftMargin + (m_indent - GlyphSize) / 2,
                 caption.top() + (m_sectionHeight - GlyphSize) / 2, GlyphSize, GlyphSize);
}

QRect TSectionListBox::DetailRect(int index, int detail) const
{
    if (index < 0 || index >= SectionCount())
        return {};
    ensureLayout();
    const Section& section = m_sections[index];
    if (detail < 0 || detail >= int(section.detailTops.size()))
        return {};
    const QRect rect(0, section.top + section.detailTops[detail] - verticalScrollBar()->value(),
                     viewport()->width(), section.detailTexts[detail]->height());
    return rect.intersects(viewport()->rect()) ? rect : QRect();
}

void TSectionListBox::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter painter(viewport());
    // Fills the whole exposed area, so the space under the last section is plain background.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    const int scroll = verticalScrollBar()->value();
    for (int i = 0; i < SectionCount(); ++i) {
        const Section& section = m_sections[i];
        const QRect block(0, section.top - scroll, viewport()->width(), section.height);
        // Only sections that overlap the exposed area are painted.
        if (block.intersects(event->rect()))
            paintSection(painter, i, block);
    }
}

void TSectionListBox::paintSection(QPainter& painter, int index, const QRect& block) const
{
    const Section& section = m_sections[index];
    const QColor background =
        section.colour.isValid() ? section.colour : palette().color(QPalette::Base);
    const QColor text =
        section.colour.isValid() ? textColourOn(background) : palette().color(QPalette::Text);
    painter.fillRect(block, background);

    const QRect caption(block.left(), block.top(), block.width(), section.captionHeight);
    const bool selected = index == m_selected;
    // The highlight covers the caption only, so the detail lines keep the section's colour.
    if (selected)
        painter.fillRect(caption, palette().color(QPalette::Highlight));
    const QColor captionText = selected ? palette().color(QPalette::HighlightedText) : text;

    // The glyph is drawn only for sections that have details. The minus is always drawn, and a
    // vertical stroke turns it into a plus while the section is collapsed.
    if (!section.details.isEmpty()) {
        const QRect glyph(LeftMargin + (m_indent - GlyphSize) / 2,
                          caption.top() + (m_sectionHeight - GlyphSize) / 2, GlyphSize, GlyphSize);
        painter.setPen(background.darker(170));
        painter.setBrush(Qt::white);
        painter.drawRect(glyph.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        const QPoint centre = glyph.center();
        painter.drawLine(centre.x() - 2, centre.y(), centre.x() + 2, centre.y());
        if (!section.expanded)
            painter.drawLine(centre.x(), centre.y() - 2, centre.x(), centre.y() + 2);
        painter.setBrush(Qt::NoBrush);
    }
    // An image index outside the list draws no picture, and the text keeps its place anyway.
    if (section.image >= 0 && section.image < m_images.size()) {
        painter.drawPixmap(QRect(LeftMargin + m_indent,
                                 caption.top() + (m_sectionHeight - ImageSize) / 2, ImageSize,
                                 ImageSize),
                           m_images[section.image]);
    }
    painter.setPen(captionText);
    // Drawn from LeftMargin; the first-line offset given at layout moves the caption past the node
    // and the image.
    section.captionText->draw(&painter,
                              QPoint(LeftMargin, caption.top() + captionTextTop(section)));

    for (int d = 0; d < int(section.detailTexts.size()); ++d) {
        const QRect line(block.left(), block.top() + section.detailTops[d], block.width(),
                         section.detailTexts[d]->height());
        // Only the chosen detail line of the selected section gets the pale highlight; the detail
        // text keeps the normal text colour.
        if (selected && d == m_selectedDetail)
            painter.fillRect(line, paleHighlight(palette().color(QPalette::Highlight)));
        painter.setPen(text);
        section.detailTexts[d]->draw(&painter, line.topLeft() + QPoint(LeftMargin, 0));
    }

    painter.setPen(background.darker(118));
    // Each section ends with a rule on its last pixel row, in a darker shade of its own
    // background.
    painter.drawLine(block.left(), block.bottom(), block.right(), block.bottom());
    // The dashed focus frame around the caption appears only while the list itself has keyboard
    // focus.
    if (index == m_focused && hasFocus()) {
        QPen dashed(captionText, 1, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawRect(caption.adjusted(1, 1, -2, -2));
    }
}

} // namespace platform
