/*
 * Draws a month grid for a single date, and the mouse and keyboard change that date. Every setter
 * and step goes through SetDate, which ignores invalid or unchanged dates, repaints and raises
 * change(). The grid is a header row of weekday names above six week rows of seven Monday-first
 * columns. DayRect is shared by painting and clicking, so a click hits exactly the cell that was
 * drawn.
 */
#include "platform/CCalendar.h"

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/RegionalSettings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Columns = 7;
// Six rows fit any month: 31 days starting on Sunday (column 6) end at cell 36, which is week row
// 5.
constexpr int WeekRows = 6;

QDate encodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // Besides QDate's own check, the year is kept between 1 and 9999. encodeDate(2023, 2, 30)
    // throws, so SetDay(30) in February leaves the date unchanged.
    if (year < 1 || year > 9999 || !date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

// Column of the first day of the month, weeks starting on Monday.
int firstColumn(const QDate& date)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a month that starts on a Wednesday begins
    // in column 2.
    return QDate(date.year(), date.month(), 1).dayOfWeek() - 1;
}

} // namespace

namespace platform {

// The calendar starts on today's date, as given by the program's clock.
TCCalendar::TCCalendar(QWidget* parent) : QWidget(parent), m_date(datetime::clockNow().date())
{
    // StrongFocus lets the arrow and page keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The fixed vertical policy keeps the height at sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TCCalendar::SetDate(const QDate& date)
{
    // Invalid or unchanged dates return early, so change() is raised only for a real change.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
    emit change();
}

void TCCalendar::SetYear(int year)
{
    SetDate(encodeDate(year, Month(), Day()));
}

void TCCalendar::SetMonth(int month)
{
    SetDate(encodeDate(Year(), month, Day()));
}

void TCCalendar::SetDay(int day)
{
    SetDate(encodeDate(Year(), Month(), day));
}

// QDate clips the day to the length of the target month, as these steps want.
void TCCalendar::PrevMonth()
{
    SetDate(m_date.addMonths(-1));
}

void TCCalendar::NextMonth()
{
    SetDate(m_date.addMonths(1));
}

void TCCalendar::PrevYear()
{
    SetDate(m_date.addYears(-1));
}

void TCCalendar::NextYear()
{
    SetDate(m_date.addYears(1));
}

// Cells as wide as the widest weekday name with a little air, so the calendar fits a narrow
// side panel.
QSize TCCalendar::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The cell width starts from the two-digit "30" plus 10 px and grows to the widest short
    // weekday name plus 4. There are 7 columns and 7 rows, plus a 2 px frame.
    int cellWidth = metrics.horizontalAdvance(QStringLiteral("30")) + 10;
    for (int day = 1; day <= Columns; ++day)
        cellWidth =
            std::max(cellWidth, metrics.horizontalAdvance(regional::nomeGiornoBreve(day)) + 4);
    const int cellHeight = metrics.height() + 6;
    return QSize(cellWidth * Columns + 2, cellHeight * (WeekRows + 1) + 2);
}

QSize TCCalendar::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    int cellWidth = 0;
    for (int day = 1; day <= Columns; ++day)
        cellWidth = std::max(cellWidth, metrics.horizontalAdvance(regional::nomeGiornoBreve(day)));
    // The minimum width drops the padding but keeps the full height.
    return QSize(cellWidth * Columns + 2, sizeHint().height());
}

QRect TCCalendar::DayRect(const QDate& date) const
{
    if (!date.isValid() || date.year() != Year() || date.month() != Month())
        return {};
    // Example: a month starting in column 2, day 10, gives cell 11, which is column 4 and row 2
    // (row 0 is the header).
    const int cell = firstColumn(m_date) + date.day() - 1;
    const int col = cell % Columns;
    const int row = cell / Columns + 1;
    // The edges come from proportional division, so the cells fill the width with the rounding
    // spread among them and neighbours share an edge. One pixel is kept for the frame on each
    // side.
    const int left = 1 + col * (width() - 2) / Columns;
    const int right = 1 + (col + 1) * (width() - 2) / Columns;
    const int top = 1 + row * (height() - 2) / (WeekRows + 1);
    const int bottom = 1 + (row + 1) * (height() - 2) / (WeekRows + 1);
    return QRect(left, top, right - left, bottom - top);
}

void TCCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    // The header is row 0 of the same division that DayRect uses.
    const QRect header(1, 1, width() - 2, (height() - 2) / (WeekRows + 1));
    painter.fillRect(header, colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.setPen(colours.color(QPalette::ButtonText));
    for (int col = 0; col < Columns; ++col) {
        const int left = 1 + col * header.width() / Columns;
        const int right = 1 + (col + 1) * header.width() / Columns;
        painter.drawText(QRect(left, header.top(), right - left, header.height()), Qt::AlignCenter,
                         regional::nomeGiornoBreve(col + 1));
    }

    const QDate today = datetime::clockNow().date();
    for (int day = 1; day <= m_date.daysInMonth(); ++day) {
        const QDate date(Year(), Month(), day);
        const QRect cell = DayRect(date);
        // Sundays get their own fixed text colour.
        QColor text = date.dayOfWeek() == 7 ? QColor(190, 0, 0) : colours.color(QPalette::Text);
        if (date == m_date) {
            painter.fillRect(cell.adjusted(1, 1, -1, -1), colours.color(QPalette::Highlight));
            text = colours.color(QPalette::HighlightedText);
            // The dotted focus mark is drawn only on the chosen day, and only while the calendar
            // has the focus.
            if (hasFocus()) {
                painter.setPen(QPen(text, 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(2, 2, -3, -3));
            }
        }
        if (date == today) {
            // Today gets a frame of its own, drawn even when it is also the chosen day.
            painter.setPen(QPen(QColor(200, 0, 0), 1));
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter.setPen(text);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day));
    }
    painter.setPen(colours.color(QPalette::Mid));
    // The outer frame fills the one-pixel border that the cell geometry leaves free.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TCCalendar::mousePressEvent(QMouseEvent* event)
{
    // Only the left button counts. A click on the header or on an empty cell matches no day and is
    // ignored.
    if (event->button() != Qt::LeftButton)
        return;
    for (int day = 1; day <= m_date.daysInMonth(); ++day) {
        const QDate date(Year(), Month(), day);
        if (DayRect(date).contains(event->position().toPoint())) {
            SetDate(date);
            return;
        }
    }
}

void TCCalendar::keyPressEvent(QKeyEvent* event)
{
    // The arrows step by a day or a week, crossing into other months through QDate. Page keys step
    // a month. Home and End go to the first and last day. Any other key goes to QWidget and is not
    // accepted here.
    switch (event->key()) {
    case Qt::Key_Left:
        SetDate(m_date.addDays(-1));
        break;
    case Qt::Key_Right:
        SetDate(m_date.addDays(1));
        break;
    case Qt::Key_Up:
        SetDate(m_date.addDays(-7));
        break;
    case Qt::Key_Down:
        SetDate(m_date.addDays(7));
        break;
    case Qt::Key_PageUp:
        PrevMonth();
        break;
    case Qt::Key_PageDown:
        NextMonth();
        break;
    case Qt::Key_Home:
        SetDate(QDate(Year(), Month(), 1));
        break;
    case Qt::Key_End:
        SetDate(QDate(Year(), Month(), m_date.daysInMonth()));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace platform
