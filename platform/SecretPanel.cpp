/*
 * Scrolls a list of text lines upward through the widget, from below the bottom edge until the
 * last line has left the top, then starts again. A 40 ms timer moves the lines up one pixel and
 * repaints. setActive starts or stops that timer and puts the lines back below the bottom.
 * paintEvent draws nothing unless active() holds.
 */
#include "platform/SecretPanel.h"

#include <QPainter>

namespace platform {

TSecretPanel::TSecretPanel(QWidget* parent) : QWidget(parent)
{
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The lines come in at the bottom, leave at the top, and start again.
        const int travel = height() + fontMetrics().lineSpacing() * int(m_lines.size());
        // For example, 100 px high with 3 lines of 15 px gives travel 145: at that offset the last
        // line has just left the top, so the offset goes back to 0.
        m_offset = m_offset >= travel ? 0 : m_offset + 1;
        update();
    });
}

void TSecretPanel::setLines(const QStringList& lines)
{
    m_lines = lines;
    update();
}

void TSecretPanel::setActive(bool on)
{
    // Returns early when the state is unchanged, so calling it again while running does not throw
    // the lines back to the start.
    if (on == m_timer.isActive())
        return;
    if (on) {
        m_offset = 0;
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

void TSecretPanel::paintEvent(QPaintEvent*)
{
    if (!active())
        return;
    QPainter painter(this);
    const int lineHeight = fontMetrics().lineSpacing();
    // At offset 0 the first line's top is on the bottom edge, so nothing is yet in sight.
    int top = height() - m_offset;
    for (const QString& line : m_lines) {
        painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
}

} // namespace platform
