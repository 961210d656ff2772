#include "organiser/addressbook/Nuovarubrica.h"

#include "organiser/core/Supporto.h"

TFormNuovaRubrica::TFormNuovaRubrica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNuovaRubrica"));
    setWindowTitle(QStringLiteral("Nuova rubrica"));
    resize(320, 140);
    AttachPlacement(this);
}
