#pragma once

#include <QString>
#include <QStringList>

class TCustomStreamFormat;
class TMemTable;

// The note categories on disk: each is one table file "<name>.ctg" in the notes folder, and
// the folder's content is the only catalogue.
namespace notes {

// The category name of a file found in the notes folder: everything before the first ".CTG"
// (in capitals), else before the first ".ctg", else the whole file name. So "Casa.CTG" and
// "Casa.ctg" are Casa, but "Casa.Ctg" is "Casa.Ctg", whose file would be "Casa.Ctg.ctg".
QString nomeDaFile(const QString& nomeFile);

// The files of the notes folder whose extension is ".ctg" in any letter case, sorted by name
// with letter case ignored; sub-folders are left out, and a missing folder has none.
QStringList fileCategorie();
// The names of those files, in the same order: the category list.
QStringList nomiCategorie();

// Replaces the table with a category file's notes, sorted on Data. A file that is not a
// notes table (damaged, or another kind of table) is refused with a message in Italian and
// leaves the table empty with the notes' fields.
void caricaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato);

// Writes the table to the category file, replacing it; the notes folder is made first when
// it is missing. A failure raises the record store's error.
void salvaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato);

} // namespace notes
