#pragma once

#include <QIcon>

namespace notes {

// A picture of the notes windows by name ("categoria", "aggiungi", "elimina", "svuota",
// "stampa").
QIcon icona(const char* nome);

} // namespace notes
