#include "organiser/reminders/Promemoria.h"

TFormPromemoria::TFormPromemoria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPromemoria"));
    setWindowTitle(QStringLiteral("Promemoria"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(360, 200);
}
