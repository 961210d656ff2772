/*
 * Locates address book files and loads one into the contacts table, sorted in the book's order.
 */
#include "organiser/core/Rubriche.h"

#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"

namespace rubriche {

QString Cartella()
{
    return percorsoProgramma(QStringLiteral("Rubrica"));
}

QString File(const QString& nome)
{
    return Cartella() + u'/' + nome + Estensione;
}

void Carica(TMemTable& rubrica, const QString& percorso, TCustomStreamFormat& formato)
{
    try {
        rubrica.LoadFromFileViaFormat(percorso, &formato);
    } catch (...) {
        // Whatever the failed load left is no book: the contacts' fields, no contacts.
        rubrica.Close();
        rubrica.FieldDefs().clear();
        rubrica.IndexDefs().clear();
        schemi::definisciRubrica(rubrica);
        rubrica.Open();
        rubrica.SortOn(Ordine, rubrica.SortOptions());
        // The original error is rethrown after the reset, so the caller still learns why the load
        // failed.
        throw;
    }
    // The reset path sorts the same way, so the table ends in the book's order whether the load
    // succeeded or not.
    rubrica.SortOn(Ordine, rubrica.SortOptions());
}

} // namespace rubriche
