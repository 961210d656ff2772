#pragma once

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <array>

namespace platform {

// A month table: a header row of weekday names and six week rows starting on Sunday; each day
// of its month holds lines of text, and the cells that hold text are drawn in their own
// colour. The table has its own month, moved only by its four steps.
class TStringsCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TStringsCalendar(QWidget* parent = nullptr);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    void SetYearMonth(int year, int month);
    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();
    int DaysInMonth() const;

    void ClearAll();
    void DeleteLines(int day);
    void AppendLine(int day, const QString& text);
    QStringList Lines(int day) const;

    void SetTextColor(const QColor& colour)
    {
        m_textCellColour = colour;
        update();
    }
    QColor TextColor() const { return m_textCellColour; }

    // The day under a point, or an invalid date outside the month's days.
    QDate DateAt(const QPoint& point) const;
    QRect DayRect(int day) const;
    // The font of the cells' lines: the largest at which every line stands whole in a cell.
    QFont LinesFont() const;
    // The day under the last double-click.
    QDate ClickedDate() const { return m_clicked; }
    // What a double-click on a day does, for the keyboard and assistive tools.
    void ChooseDay(int day);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dblClick();
    void monthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Arrows move among the days, Return chooses one as a double-click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int headerHeight() const;
    QRect cellRect(int row, int column) const; // row 0: the weekday names
    int m_year;
    int m_month;
    std::array<QStringList, 31> m_lines;
    QColor m_textCellColour = QColor(202, 255, 202);
    QDate m_clicked;
    // The day the keyboard is on.
    int m_focusDay = 1;
};

} // namespace platform
