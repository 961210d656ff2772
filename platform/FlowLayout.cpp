/*
 * Lays items out in wrapping lines. disponi does both the measuring for heightForWidth and the
 * real placing for setGeometry, so the height reported for a width is the height actually used.
 * The layout owns its items and deletes them when it is destroyed. Empty items are skipped in
 * every size calculation.
 */
#include "platform/FlowLayout.h"

#include <QWidget>

namespace platform {

TFlowLayout::TFlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    // takeAt(0) returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int TFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    // value returns null for an index out of range, as QLayout expects when it walks the items.
    return m_items.value(index);
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    // The layout never asks to grow beyond its preferred size.
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return disponi(QRect(0, 0, width, 0), true);
}

QSize TFlowLayout::minimumSize() const
{
    // The widest item alone on its line.
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // Spacing goes only between items, not before the first one.
        if (width > 0)
            width += m_horizontal;
        width += item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    disponi(rect, false);
}

int TFlowLayout::disponi(const QRect& rect, bool measure) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The lines first, then each line placed with its items centred on it.
    QList<QList<QLayoutItem*>> righe(1);
    int x = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // An item starts a new line only when the line already holds something, so an item wider
        // than the area still gets placed. With width 100 and spacing 8, items of 60 and 50 give
        // 60+8+50=118, and the 50 moves to a second line.
        if (x > 0 && x + m_horizontal + w > area.width()) {
            righe.append(QList<QLayoutItem*>());
            x = 0;
        }
        x += (x > 0 ? m_horizontal : 0) + w;
        righe.last().append(item);
    }
    int y = area.top();
    for (const QList<QLayoutItem*>& riga : righe) {
        int altezza = 0;
        for (const QLayoutItem* item : riga)
            altezza = qMax(altezza, item->sizeHint().height());
        int left = area.left();
        for (QLayoutItem* item : riga) {
            const QSize size = item->sizeHint();
            if (!measure)
                item->setGeometry(QRect(QPoint(left, y + (altezza - size.height()) / 2), size));
            // Items keep their preferred width even when the line is narrower.
            left += size.width() + m_horizontal;
        }
        y += altezza + m_vertical;
    }
    const QMargins m = contentsMargins();
    return y - m_vertical - area.top() + m.top() + m.bottom();
}

} // namespace platform
