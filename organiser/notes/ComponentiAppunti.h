#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

// The pictures of the notes windows.
namespace notes {

// A picture of the notes windows by name ("categoria", "aggiungi", "elimina", "svuota",
// "stampa").
QIcon icona(const char* nome);

// A picture of the notes windows as a button at the end of a tool strip
// (platform::barraStrumenti), its hint as tool tip and accessible name.
QToolButton* pulsanteStrumento(QWidget* barra, const QString& nome, const char* immagine,
                               const QString& hint);

} // namespace notes
