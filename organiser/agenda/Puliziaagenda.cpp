#include "organiser/agenda/Puliziaagenda.h"

#include "organiser/core/Supporto.h"

TFormPuliziaAgenda::TFormPuliziaAgenda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPuliziaAgenda"));
    setWindowTitle(QStringLiteral("Pulizia agenda"));
    setFixedSize(400, 260);
    AttachPlacement(this);
}
