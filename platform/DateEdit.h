#pragma once

#include <QDateEdit>

namespace platform {

// A date field with a drop-down calendar, as the organiser writes and shows dates whatever the
// machine's language: "25/12/2004", Italian month and day names, the week from Monday and only
// Sunday in red, as in the organiser's own month calendar.
class TDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
};

} // namespace platform
