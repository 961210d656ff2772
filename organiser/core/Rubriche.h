#pragma once

#include <QString>

class TCustomStreamFormat;
class TMemTable;

// The address books as every module sees them: each is one table file "<name>.rbr" of contacts
// in the address book folder, whose content is the only catalogue.
namespace rubriche {

inline const QString Estensione = QStringLiteral(".rbr");
// A book's order, letter case ignored.
inline const QString Ordine = QStringLiteral("Denominazione;Cognome;Nome");

// The address book folder: "Rubrica" in the program's folder.
QString Cartella();
// A book's file: the folder, the name as given, ".rbr".
QString File(const QString& nome);
// Replaces the contacts table with the file's contacts, in the book's order. When that fails
// the table is left empty with the contacts' fields, and the error goes on.
void Carica(TMemTable& rubrica, const QString& percorso, TCustomStreamFormat& formato);

} // namespace rubriche
