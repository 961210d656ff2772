#include "organiser/agenda/Calendario.h"

#include "organiser/core/Supporto.h"

TFormCalendario::TFormCalendario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalendario"));
    setWindowTitle(QStringLiteral("Selezionare la data"));
    setFixedSize(330, 330);
    AttachPlacement(this);
}
