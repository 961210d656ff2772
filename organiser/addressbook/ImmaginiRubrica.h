#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The pictures of the address book window and the colour marks of its contacts.
namespace addressbook {

// A picture by name ("stampa", "esporta-csv", "posta", "freccia-giu"), its line drawing in
// `colore` where it has one.
QIcon icona(const char* nome, const QColor& colore = QColor());

// The colour marks a contact may carry (Grado), from 0 to NumeroGradi - 1.
constexpr int NumeroGradi = 6;
// "Verde", "Giallo", "Rosso", "Blu", "Rosa", "Arancio".
QString nomeGrado(int grado);
// The mark's picture (drawn anew at each call); none for a value outside the marks.
QIcon iconaGrado(int grado);

} // namespace addressbook
