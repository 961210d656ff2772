#include "organiser/reminders/Log.h"

#include "organiser/core/Supporto.h"

TFormLog::TFormLog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLog"));
    setWindowTitle(QStringLiteral("Log Tarvo"));
    resize(480, 320);
    AttachPlacement(this);
}
