#include "organiser/printing/Anteprimastampa.h"

TFormAnteprimaStampa::TFormAnteprimaStampa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAnteprimaStampa"));
    setWindowTitle(QStringLiteral("Anteprima Stampa"));
    resize(800, 600);
}
