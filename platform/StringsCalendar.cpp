/*
 * Draws a month grid of seven columns, Sunday first, with a header row and six week rows, and maps
 * points and keys onto its days. cellRect is the only place that turns a row and column into
 * pixels; DayRect, DateAt and paintEvent all go through it, so clicks and drawing agree. The 31
 * line lists are indexed by day number only and are left as they are when the month moves. The
 * keyboard's focus day is a plain number, clamped to the month each time it is used, because a
 * month change can leave it past the last day.
 */
#include "platform/StringsCalendar.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Columns = 7;
// Six rows hold any month: a 31-day month starting on Saturday (column 6) ends at cell 36, in row
// 6.
constexpr int WeekRows = 6;
constexpr int LinesPerCell = 4;
constexpr int MinPixelSize = 7;

QString weekdayName(int column, bool shortForm)
{
    // Weeks start on Sunday.
    const int dayOfWeek = column == 0 ? 7 : column;
    return shortForm ? regional::nomeGiornoBreve(dayOfWeek) : regional::nomeGiorno(dayOfWeek);
}

// Column of the first day of the month, weeks starting on Sunday.
int firstColumn(int year, int month)
{
    // QDate counts Monday as 1 and Sunday as 7, so modulo 7 puts Sunday in column 0; a month
    // starting on Wednesday (3) begins in column 3.
    return QDate(year, month, 1).dayOfWeek() % Columns;
}

// The largest font, not above the widget's own, that fits the day number and four lines in a
// cell of the given height.
// The largest font (down to a least size) at which the day number and the lines of a cell
// stand in it whole: as many lines as a cell holds, each as wide as the widest line there is.
QFont cellFont(const QFont& base, const QSize& cell, const std::array<QStringList, 31>& lines)
{
    QFont font = base;
    // Walks down one pixel at a time from the widget's own size. The size is set before each test,
    // so when no size passes, the font ends at MinPixelSize.
    const int largest = std::max(MinPixelSize, QFontInfo(base).pixelSize());
    for (int pixels = largest; pixels >= MinPixelSize; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // A size passes only if five lines (the number plus four) and 3 pixels fit; at a 14-pixel
        // line height that needs 73 pixels.
        if (metrics.height() * (LinesPerCell + 1) + 3 > cell.height())
            continue;
        int widest = 0;
        // The widest line in all 31 lists must fit, not only the lists of the shown month's days,
        // with 6 pixels of padding.
        for (const QStringList& day : lines)
            for (const QString& line : day)
                widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= cell.width() - 6)
            break;
    }
    return font;
}

} // namespace

namespace platform {

TStringsCalendar::TStringsCalendar(QWidget* parent) : QWidget(parent)
{
    const QDate today = datetime::clockNow().date();
    m_year = today.year();
    m_month = today.month();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_focusDay = today.day();
}

void TStringsCalendar::SetYearMonth(int year, int month)
{
    // Out-of-range values are dropped without notice, and an unchanged month returns early, so
    // monthChanged fires only on a real change.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return;
    if (year == m_year && month == m_month)
        return;
    m_year = year;
    m_month = month;
    update();
    emit monthChanged();
}

void TStringsCalendar::PrevMonth()
{
    const QDate previous = QDate(m_year, m_month, 1).addMonths(-1);
    SetYearMonth(previous.year(), previous.month());
}

void TStringsCalendar::NextMonth()
{
    const QDate next = QDate(m_year, m_month, 1).addMonths(1);
    SetYearMonth(next.year(), next.month());
}

void TStringsCalendar::PrevYear()
{
    // The month is kept; a step past year 1 or 9999 is ignored by SetYearMonth.
    SetYearMonth(m_year - 1, m_month);
}

void TStringsCalendar::NextYear()
{
    SetYearMonth(m_year + 1, m_month);
}

int TStringsCalendar::DaysInMonth() const
{
    return QDate(m_year, m_month, 1).daysInMonth();
}

void TStringsCalendar::ClearAll()
{
    for (QStringList& lines : m_lines)
        lines.clear();
    update();
}

void TStringsCalendar::DeleteLines(int day)
{
    // Days are 1-based and checked against the shown month, so day 31 is refused in a 30-day month
    // even though its list exists.
    if (day < 1 || day > DaysInMonth())
        return;
    m_lines[day - 1].clear();
    update();
}

void TStringsCalendar::AppendLine(int day, const QString& text)
{
    if (day < 1 || day > DaysInMonth())
        return;
    m_lines[day - 1].append(text);
    update();
}

QStringList TStringsCalendar::Lines(int day) const
{
    return day >= 1 && day <= DaysInMonth() ? m_lines[day - 1] : QStringList();
}

int TStringsCalendar::headerHeight() const
{
    return std::max(16, QFontMetrics(font()).height() + 2);
}

QRect TStringsCalendar::cellRect(int row, int column) const
{
    // Each edge is computed from the full width, so rounding is spread over the columns and the
    // cells tile exactly; at width 703 the edges fall at 0, 100, 200, 301, 401, 502, 602 and 703.
    const int left = column * width() / Columns;
    const int right = (column + 1) * width() / Columns;
    if (row == 0)
        return QRect(left, 0, right - left, headerHeight());
    const int weeks = height() - headerHeight();
    const int top = headerHeight() + (row - 1) * weeks / WeekRows;
    const int bottom = headerHeight() + row * weeks / WeekRows;
    return QRect(left, top, right - left, bottom - top);
}

QRect TStringsCalendar::DayRect(int day) const
{
    if (day < 1 || day > DaysInMonth())
        return {};
    // Example: with the month starting in column 6, day 31 is cell 36, so row 6 (the +1 skips the
    // header) and column 1.
    const int cell = firstColumn(m_year, m_month) + day - 1;
    return cellRect(cell / Columns + 1, cell % Columns);
}

QDate TStringsCalendar::DateAt(const QPoint& point) const
{
    // Searching through DayRect keeps hit-testing identical to drawing; the header and blank cells
    // give an invalid date.
    for (int day = 1; day <= DaysInMonth(); ++day) {
        if (DayRect(day).contains(point))
            return QDate(m_year, m_month, day);
    }
    return {};
}

QSize TStringsCalendar::sizeHint() const
{
    return QSize(Columns * 96, headerHeight() + WeekRows * 72);
}

QSize TStringsCalendar::minimumSizeHint() const
{
    return QSize(Columns * 40, headerHeight() + WeekRows * 30);
}

void TStringsCalendar::ChooseDay(int day)
{
    if (day < 1 || day > DaysInMonth())
        return;
    // m_clicked is set before the signal, so slots on dblClick read the day through ClickedDate.
    m_clicked = QDate(m_year, m_month, day);
    emit dblClick();
}

void TStringsCalendar::mousePressEvent(QMouseEvent* event)
{
    const QDate date = DateAt(event->position().toPoint());
    if (date.isValid()) {
        m_focusDay = date.day();
        update();
    }
    QWidget::mousePressEvent(event);
}

void TStringsCalendar::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // After a month change the focus day may lie past the month's end, so it is clamped before
        // being chosen.
        ChooseDay(std::clamp(m_focusDay, 1, DaysInMonth()));
        return;
    default:
        // Other keys go to QWidget's handler, which passes them on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // Moves stay inside the month: Up from day 3 lands on day 1, not in the month before.
    m_focusDay = std::clamp(m_focusDay + step, 1, DaysInMonth());
    update();
}

void TStringsCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate date = DateAt(event->position().toPoint());
    if (!date.isValid())
        return;
    m_clicked = date;
    emit dblClick();
}

QFont TStringsCalendar::LinesFont() const
{
    return cellFont(font(), cellRect(1, 0).size(), m_lines);
}

void TStringsCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();

    bool shortNames = false;
    const QFontMetrics headerMetrics(font());
    // If any full name is wider than its cell less 6 pixels, every column switches to short names,
    // so the header stays uniform.
    for (int col = 0; col < Columns; ++col)
        shortNames |=
            headerMetrics.horizontalAdvance(weekdayName(col, false)) > cellRect(0, col).width() - 6;
    for (int col = 0; col < Columns; ++col) {
        const QRect cell = cellRect(0, col);
        painter.fillRect(cell, colours.color(QPalette::Button));
        painter.setPen(col == 0 ? QColor(170, 0, 0) : colours.color(QPalette::ButtonText));
        painter.drawText(cell, Qt::AlignCenter, weekdayName(col, shortNames));
    }

    const QFont lineFont = LinesFont();
    QFont numberFont = lineFont;
    numberFont.setBold(true);
    const int lineHeight = QFontMetrics(lineFont).height();
    const int first = firstColumn(m_year, m_month);
    const QDate today = datetime::clockNow().date();
    for (int row = 1; row <= WeekRows; ++row) {
        for (int col = 0; col < Columns; ++col) {
            const QRect cell = cellRect(row, col);
            // This reverses DayRect: with day 1 in column 3, row 1 column 0 gives -2, which is
            // drawn as a blank cell.
            const int day = (row - 1) * Columns + col - first + 1;
            if (day < 1 || day > DaysInMonth()) {
                painter.fillRect(cell, colours.color(QPalette::Window));
                continue;
            }
            const QStringList& lines = m_lines[day - 1];
            const bool holdsText = !lines.isEmpty();
            painter.fillRect(cell, holdsText ? m_textCellColour : colours.color(QPalette::Base));
            // Text on a filled cell is black whatever the palette, because the fill comes from
            // m_textCellColour and not from the palette.
            const QColor text = holdsText ? QColor(Qt::black) : colours.color(QPalette::Text);
            const QRect inner = cell.adjusted(3, 1, -3, -1);
            painter.save();
            // The clip keeps a wide number or a cut-off line out of neighbouring cells; save and
            // restore undo the clip, font and pen.
            painter.setClipRect(cell);
            painter.setFont(numberFont);
            painter.setPen(QDate(m_year, m_month, day) == today ? QColor(200, 0, 0) : text);
            painter.drawText(QRect(inner.left(), inner.top(), inner.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::number(day));
            painter.setFont(lineFont);
            painter.setPen(text);
            const QFontMetrics metrics(lineFont);
            int top = inner.top() + lineHeight;
            for (const QString& line : lines) {
                // Lines that would start at or below the inner bottom are dropped, so a cell shows
                // only what fits, and each drawn line is elided at the cell's width.
                if (top >= inner.bottom())
                    break;
                painter.drawText(QRect(inner.left(), top, inner.width(), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(line, Qt::ElideRight, inner.width()));
                top += lineHeight;
            }
            painter.restore();
            // The dashed focus frame is drawn after restore, on top of the cell's contents.
            if (hasFocus() && day == std::clamp(m_focusDay, 1, DaysInMonth())) {
                painter.setPen(QPen(colours.color(QPalette::Highlight), 1, Qt::DashLine));
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }

    // Grid lines come last so no cell fill covers them, and their positions come from cellRect, so
    // they match the cell edges.
    painter.setPen(colours.color(QPalette::Mid));
    for (int col = 1; col < Columns; ++col) {
        const int x = cellRect(0, col).left();
        painter.drawLine(x, 0, x, height());
    }
    for (int row = 1; row <= WeekRows; ++row) {
        const int y = cellRect(row, 0).top();
        painter.drawLine(0, y, width(), y);
    }
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
