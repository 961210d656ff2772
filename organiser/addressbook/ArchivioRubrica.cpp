/*
 * Keeps each address book as a file in the books' folder and reads or writes its contacts table
 * through a stream format the caller passes in. nomiRubriche builds the list of books from the
 * folder's files. verificaRubrica loads a file into a table of its own and checks it against the
 * contacts layout before the caller uses the file. salvaRubrica and salvaRubricaVuota write a
 * table under a book's name. The check compares the file with a table freshly defined by
 * schemi::definisciRubrica, so a change to that definition also changes which files are accepted.
 */
#include "organiser/addressbook/ArchivioRubrica.h"

#include "base/Errors.h"
#include "organiser/core/ElencoFile.h"
#include "organiser/core/Rubriche.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <algorithm>

namespace addressbook {

namespace {

// A contacts table as this program writes it: every contact field with its type and size,
// and Denominazione kept unique (without the index, duplicates would get in).
bool tabellaDiContatti(const TMemTable& tabella)
{
    // The expected layout comes from the same definition that salvaRubricaVuota uses to make new
    // books.
    TMemTable modello;
    schemi::definisciRubrica(modello);
    // A table that did not open is rejected before its fields are looked at.
    if (!tabella.Active())
        return false;
    const auto& campi = tabella.FieldDefs();
    // Every expected field must be there with the same type and size, its name matched ignoring
    // case; extra fields in the file do not make it fail.
    const bool campiGiusti = std::all_of(
        modello.FieldDefs().begin(), modello.FieldDefs().end(), [&campi](const TFieldDef& atteso) {
            return std::any_of(campi.begin(), campi.end(), [&](const TFieldDef& d) {
                return d.Name.compare(atteso.Name, Qt::CaseInsensitive) == 0 &&
                       d.DataType == atteso.DataType && d.Size == atteso.Size;
            });
        });
    const auto& indici = tabella.IndexDefs();
    // The index must be on Denominazione alone (surrounding blanks ignored), unique and
    // case-sensitive; an index on Denominazione plus another field does not count.
    const bool chiaveUnica = std::any_of(indici.begin(), indici.end(), [](const TIndexDef& i) {
        return i.Fields.trimmed().compare(campi::Denominazione, Qt::CaseInsensitive) == 0 &&
               i.Options.contains(ixUnique) && !i.Options.contains(ixCaseInsensitive);
    });
    return campiGiusti && chiaveUnica;
}

} // namespace

QStringList nomiRubriche()
{
    QStringList nomi;
    for (const QString& file : fileConEstensione(rubriche::Cartella(), rubriche::Estensione))
        nomi << nomeSenzaEstensione(file, rubriche::Estensione);
    return nomi;
}

void verificaRubrica(const QString& percorso, TCustomStreamFormat& formato)
{
    bool letta = false;
    // An EError from the load or the check leaves letta false, so a damaged file and a table of
    // another kind give the same message; other exception types pass through unchanged.
    try {
        TMemTable prova(QStringLiteral("TabellaRubrica"));
        prova.LoadFromFileViaFormat(percorso, &formato);
        letta = tabellaDiContatti(prova);
    } catch (const EError&) {
    }
    if (!letta)
        throw EError(QStringLiteral("Impossibile leggere il file \"%1\": è danneggiato o non "
                                    "contiene una rubrica")
                         .arg(QFileInfo(percorso).fileName()));
}

void salvaRubrica(TMemTable& rubrica, const QString& nome, TCustomStreamFormat& formato)
{
    // One level only; when it cannot be made, the save says so.
    platform::ensureFolder(rubriche::Cartella());
    // The path comes from rubriche::File for the name.
    rubrica.SaveToFileViaFormat(rubriche::File(nome), &formato);
}

void salvaRubricaVuota(const QString& nome, TCustomStreamFormat& formato)
{
    TMemTable vuota(QStringLiteral("TabellaRubrica"));
    schemi::definisciRubrica(vuota);
    // Opened so that the table is active, with its fields and no records, when it is written.
    vuota.Open();
    salvaRubrica(vuota, nome, formato);
}

} // namespace addressbook
