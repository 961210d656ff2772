#include "organiser/notes/Appunti.h"

#include "organiser/core/Supporto.h"

TFormAppunti::TFormAppunti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAppunti"));
    setWindowTitle(QStringLiteral("Categorie Appunti"));
    resize(320, 380);
    AttachPlacement(this);
}
