#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

// The pictures and the tool strip of the notes windows.
namespace notes {

// A picture of the notes windows by name ("categoria", "aggiungi", "elimina", "svuota",
// "stampa").
QIcon icona(const char* nome);

// A strip across the top of a window for picture buttons, which line up from the left.
QWidget* barraStrumenti(QWidget* parent, const QString& nome);
// A picture button at the end of the strip, its hint as tool tip and accessible name.
QToolButton* pulsanteStrumento(QWidget* barra, const QString& nome, const char* immagine,
                               const QString& hint);

} // namespace notes
