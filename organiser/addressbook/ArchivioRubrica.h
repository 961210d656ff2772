#pragma once

#include <QString>
#include <QStringList>

class TCustomStreamFormat;
class TMemTable;

// The address books on disk, beyond what every module knows of them (organiser/core/Rubriche.h):
// the list of books, the check of a file, the saves.
namespace addressbook {

// The book opened at start, made empty when its file is missing.
inline const QString RubricaPredefinita = QStringLiteral("Predefinita");

// The names of the book files in the folder ("*.rbr" in any letter case), sorted by file name
// with letter case ignored; each name is the file name cut before the first ".RBR", else
// before the first ".rbr".
QStringList nomiRubriche();

// Reads the file aside and raises EError with a message in Italian when it is not an address
// book (damaged, or another kind of table); the contacts table is not touched.
void verificaRubrica(const QString& percorso, TCustomStreamFormat& formato);
// Writes the contacts table as the book's file, replacing it; the folder is made first when it
// is missing. A failure raises the record store's error.
void salvaRubrica(TMemTable& rubrica, const QString& nome, TCustomStreamFormat& formato);
// Writes a book with no contacts under that name (the table is not touched).
void salvaRubricaVuota(const QString& nome, TCustomStreamFormat& formato);

} // namespace addressbook
