#pragma once

#include <QString>
#include <QStringList>

// The data folders whose content is their own catalogue (one note category or one address
// book per file): which files belong, in what order, and the name each one stands for.

// The files of `cartella` whose name ends with `estensione` (".ctg", ".rbr") in any letter
// case, sorted by name with letter case ignored; sub-folders are left out, and a missing
// folder has none.
QStringList fileConEstensione(const QString& cartella, const QString& estensione);

// The name a file stands for: everything before the first occurrence of the extension in
// capitals (".CTG"), else before the first occurrence as given (".ctg"), else the whole file
// name. So "Casa.CTG" and "Casa.ctg" are Casa, but "Casa.Ctg" is "Casa.Ctg".
QString nomeSenzaEstensione(const QString& nomeFile, const QString& estensione);
