/*
 * Keeps the list's sections, selection, focus and expansion, and turns mouse and key input into
 * changes to them and into the sectionClick, sectionDblClick and mouseUp signals. Any change to
 * which sections exist, whether they are open, or the geometry settings goes through relayout,
 * which only marks the layout stale and schedules it. Selection and focus changes just repaint.
 * Indices outside the list are ignored by the setters, and the getters return an empty value or -1
 * for them.
 */
#include "platform/SectionListBox.h"

#include "platform/SectionListBoxSection.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace platform {

TSectionListBox::TSectionListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    // Schedules a first layout even with no sections, so the scroll bar range is set from the
    // start.
    relayout();
}

TSectionListBox::~TSectionListBox() = default;

void TSectionListBox::SetImages(const QList<QPixmap>& images)
{
    m_images = images;
    viewport()->update();
}

void TSectionListBox::Clear()
{
    m_sections.clear();
    // The old indices mean nothing once the sections are gone, so selection, detail and focus all
    // go back to -1.
    m_selected = -1;
    m_selectedDetail = -1;
    m_focused = -1;
    relayout();
    verticalScrollBar()->setValue(0);
    emit sectionsChanged();
}

int TSectionListBox::AddSection(const QString& caption, int imageIndex, const QColor& colour,
                                const QStringList& details)
{
    Section section;
    section.caption = caption;
    section.image = imageIndex;
    section.colour = colour;
    section.details = details;
    m_sections.push_back(std::move(section));
    relayout();
    emit sectionsChanged();
    // New sections always go at the end, so the index is the last position; the selection and
    // focus are left as they were.
    return int(m_sections.size()) - 1;
}

void TSectionListBox::ActivateSection(int index)
{
    if (index < 0 || index >= SectionCount())
        return;
    // Does what a click on the caption does: selects it with no detail line, takes the focus, then
    // emits.
    SelectSection(index);
    FocusSection(index);
    emit sectionClick(index);
}

void TSectionListBox::OpenSection(int index)
{
    if (index < 0 || index >= SectionCount())
        return;
    // Selects first, because a mouse double-click comes after a press that has already selected.
    SelectSection(index);
    emit sectionDblClick(index);
}

int TSectionListBox::SectionCount() const
{
    return int(m_sections.size());
}

QString TSectionListBox::SectionCaption(int index) const
{
    return index >= 0 && index < SectionCount() ? m_sections[index].caption : QString();
}

QStringList TSectionListBox::SectionDetails(int index) const
{
    return index >= 0 && index < SectionCount() ? m_sections[index].details : QStringList();
}

int TSectionListBox::SectionImage(int index) const
{
    return index >= 0 && index < SectionCount() ? m_sections[index].image : -1;
}

QColor TSectionListBox::SectionColor(int index) const
{
    return index >= 0 && index < SectionCount() ? m_sections[index].colour : QColor();
}

int TSectionListBox::IndexOfSection(const QString& caption) const
{
    for (int i = 0; i < SectionCount(); ++i) {
        // With duplicate captions, the lowest index wins.
        if (m_sections[i].caption == caption)
            return i;
    }
    return -1;
}

void TSectionListBox::SelectSection(int index, int detail)
{
    if (index < 0 || index >= SectionCount()) {
        m_selected = -1;
        m_selectedDetail = -1;
    } else {
        m_selected = index;
        // The detail is checked against the section's detail list, not against what is on screen,
        // so it can be chosen while the section is collapsed; out of range means the caption line.
        m_selectedDetail = detail >= 0 && detail < m_sections[index].details.size() ? detail : -1;
        // Scrolls only far enough to show the caption line. No signal goes out from here.
        ensureVisible(index, false);
    }
    viewport()->update();
}

void TSectionListBox::FocusSection(int index)
{
    m_focused = index >= 0 && index < SectionCount() ? index : -1;
    viewport()->update();
}

bool TSectionListBox::IsExpanded(int index) const
{
    return index >= 0 && index < SectionCount() && m_sections[index].expanded;
}

void TSectionListBox::Expand(int index)
{
    setExpanded(index, true);
}

void TSectionListBox::Collapse(int index)
{
    setExpanded(index, false);
}

// Opening every section is what the user asks for here, so it holds in single-expansion mode
// too; the mode governs the next section opened one by one.
void TSectionListBox::ExpandAll()
{
    for (Section& section : m_sections)
        section.expanded = true;
    relayout();
}

void TSectionListBox::CollapseAll()
{
    for (Section& section : m_sections)
        section.expanded = false;
    relayout();
}

void TSectionListBox::SetSingleExpansion(bool on)
{
    // Sections that are already open stay open; the mode takes effect on the next section opened.
    m_single = on;
}

void TSectionListBox::SetMarkWebAddresses(bool on)
{
    m_markWeb = on;
    relayout();
}

void TSectionListBox::SetSectionHeight(int h)
{
    // Heights are kept at least 1 px, because keyPressEvent divides the viewport height by the
    // section height.
    m_sectionHeight = std::max(1, h);
    relayout();
}

void TSectionListBox::SetDetailHeight(int h)
{
    m_detailHeight = std::max(1, h);
    relayout();
}

void TSectionListBox::SetIndent(int w)
{
    // A negative indent or gap would put the text over the node or the image, so both are held at
    // 0 or more.
    m_indent = std::max(0, w);
    relayout();
}

void TSectionListBox::SetImageSpacing(int w)
{
    m_imageSpacing = std::max(0, w);
    relayout();
}

void TSectionListBox::setExpanded(int index, bool on)
{
    if (index < 0 || index >= SectionCount())
        return;
    // Only opening closes the others; collapsing a section in single mode leaves the rest as they
    // are.
    if (on && m_single) {
        for (Section& section : m_sections)
            section.expanded = false;
    }
    m_sections[index].expanded = on;
    relayout();
}

void TSectionListBox::moveSelectionTo(int index)
{
    // Reached only with at least one section, because keyPressEvent returns early on an empty
    // list. For example, with 10 sections and the selection on 8, PageDown by 5 gives 13, which
    // clamps to 9.
    index = std::clamp(index, 0, SectionCount() - 1);
    // Returns without a signal when the caption is already the choice; a selected detail line
    // still moves up to its caption.
    if (index == m_selected && m_selectedDetail == -1)
        return;
    m_selected = index;
    m_selectedDetail = -1;
    m_focused = index;
    ensureVisible(index, false);
    viewport()->update();
    emit sectionClick(index);
}

void TSectionListBox::pressAt(const QPoint& point, bool doubleClick)
{
    const THit hit = SectionAt(point);
    if (hit.section < 0)
        return;
    // A click on the node only opens or closes the section and shows its details; the selection
    // and focus stay where they were.
    if (onNode(hit.section, point)) {
        setExpanded(hit.section, !IsExpanded(hit.section));
        if (IsExpanded(hit.section))
            ensureVisible(hit.section, true);
        return;
    }
    // A double-click only emits; the selection comes from the press that went before it.
    if (doubleClick) {
        emit sectionDblClick(hit.section);
        return;
    }
    // A single click selects exactly the line hit, a detail line or the caption (-1).
    m_selected = hit.section;
    m_selectedDetail = hit.detail;
    m_focused = hit.section;
    viewport()->update();
    emit sectionClick(hit.section);
}

void TSectionListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint(), false);
    // Accepted for every button, so no press reaches the parent.
    event->accept();
}

void TSectionListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint(), true);
    event->accept();
}

void TSectionListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Emitted for any button, with no hit test; the receiver decides what to do with it.
    emit mouseUp(event->button(), event->position().toPoint());
    event->accept();
}

void TSectionListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already gone out as mouseUp.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    const QRect rect = SectionRect(m_selected);
    const QPoint punto = rect.isEmpty() ? QPoint(-1, -1) : rect.center();
    emit mouseUp(Qt::RightButton, punto);
    event->accept();
}

void TSectionListBox::keyPressEvent(QKeyEvent* event)
{
    if (m_sections.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int current = m_selected;
    // Counts plain caption rows: a 240 px viewport with 24 px sections gives 10. Wrapped or
    // expanded sections are taller, so a page step can scroll past more than one screen.
    const int pageRows = std::max(1, viewport()->height() / std::max(1, m_sectionHeight));
    switch (event->key()) {
    case Qt::Key_Up:
        // With no selection, Up goes to the first section; Down does too, since -1 + 1 is 0.
        moveSelectionTo(current < 0 ? 0 : current - 1);
        break;
    case Qt::Key_Down:
        moveSelectionTo(current + 1);
        break;
    case Qt::Key_PageUp:
        moveSelectionTo(current - pageRows);
        break;
    case Qt::Key_PageDown:
        // With no selection, PageDown lands on the last row of the first page.
        moveSelectionTo(current < 0 ? pageRows - 1 : current + pageRows);
        break;
    case Qt::Key_Home:
        moveSelectionTo(0);
        break;
    case Qt::Key_End:
        moveSelectionTo(SectionCount() - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Plus:
        // With no selection, current is -1, which both setExpanded and ensureVisible ignore.
        setExpanded(current, true);
        ensureVisible(current, true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Minus:
        setExpanded(current, false);
        break;
    case Qt::Key_Space:
        setExpanded(current, !IsExpanded(current));
        ensureVisible(current, true);
        break;
    default:
        // Other keys go to the base class for its default handling, and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace platform
