#include "organiser/notes/Nuovacategoria.h"

#include "organiser/core/Supporto.h"

TFormNuovaCategoria::TFormNuovaCategoria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNuovaCategoria"));
    setWindowTitle(QStringLiteral("Nuova Categoria"));
    resize(380, 220);
    AttachPlacement(this);
}
