#include "organiser/notes/Appunticategoria.h"

#include "organiser/core/Supporto.h"

TFormAppuntiCategoria::TFormAppuntiCategoria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAppuntiCategoria"));
    setWindowTitle(QStringLiteral("Appunti:"));
    resize(640, 480);
    AttachPlacement(this);
}
