#include "organiser/addressbook/Rubrica.h"

#include "organiser/core/Supporto.h"

TFormRubrica::TFormRubrica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRubrica"));
    setWindowTitle(QStringLiteral("Rubrica"));
    resize(720, 520);
    AttachPlacement(this);
}
