/*
 * Sets up a date field shown as day/month/year in the regional locale, whose calendar popup starts
 * the week on Monday, has no week numbers and shows only Sunday in red.
 */
#include "platform/DateEdit.h"

#include "base/RegionalSettings.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

namespace platform {

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setLocale(regional::locale());
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);

    auto* calendario = new QCalendarWidget(this);
    calendario->setLocale(regional::locale());
    calendario->setFirstDayOfWeek(Qt::Monday);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Saturday is a working day in the organiser's week.
    calendario->setWeekdayTextFormat(Qt::Saturday, calendario->weekdayTextFormat(Qt::Wednesday));
    QTextCharFormat domenica = calendario->weekdayTextFormat(Qt::Sunday);
    // Dark red is set on a copy of Sunday's format, so its other attributes stay as they were.
    domenica.setForeground(QColor(0xc0, 0, 0));
    calendario->setWeekdayTextFormat(Qt::Sunday, domenica);
    setCalendarWidget(calendario);
}

} // namespace platform
