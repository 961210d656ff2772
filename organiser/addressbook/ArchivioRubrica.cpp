#include "organiser/addressbook/ArchivioRubrica.h"

#include "base/Errors.h"
#include "organiser/core/ElencoFile.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <algorithm>

namespace addressbook {

namespace {

const QString Estensione = QStringLiteral(".rbr");
const QString Ordine = QStringLiteral("Denominazione;Cognome;Nome");

// A contacts table as this program writes it: every contact field with its type and size,
// and Denominazione kept unique (without the index, duplicates would get in).
bool tabellaDiContatti(const TMemTable& tabella)
{
    TMemTable modello;
    schemi::definisciRubrica(modello);
    if (!tabella.Active())
        return false;
    const auto& campi = tabella.FieldDefs();
    const bool campiGiusti = std::all_of(
        modello.FieldDefs().begin(), modello.FieldDefs().end(), [&campi](const TFieldDef& atteso) {
            return std::any_of(campi.begin(), campi.end(), [&](const TFieldDef& d) {
                return d.Name.compare(atteso.Name, Qt::CaseInsensitive) == 0 &&
                       d.DataType == atteso.DataType && d.Size == atteso.Size;
            });
        });
    const auto& indici = tabella.IndexDefs();
    const bool chiaveUnica = std::any_of(indici.begin(), indici.end(), [](const TIndexDef& i) {
        return i.Fields.trimmed().compare(campi::Denominazione, Qt::CaseInsensitive) == 0 &&
               i.Options.contains(ixUnique) && !i.Options.contains(ixCaseInsensitive);
    });
    return campiGiusti && chiaveUnica;
}

void ordina(TMemTable& rubrica)
{
    rubrica.SortOn(Ordine, rubrica.SortOptions());
}

} // namespace

QString cartellaRubrica()
{
    return percorsoProgramma(QStringLiteral("Rubrica"));
}

QString fileRubrica(const QString& nome)
{
    return cartellaRubrica() + u'/' + nome + Estensione;
}

QStringList nomiRubriche()
{
    QStringList nomi;
    for (const QString& file : fileConEstensione(cartellaRubrica(), Estensione))
        nomi << nomeSenzaEstensione(file, Estensione);
    return nomi;
}

void verificaRubrica(const QString& percorso, TCustomStreamFormat& formato)
{
    bool letta = false;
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

void caricaRubrica(TMemTable& rubrica, const QString& percorso, TCustomStreamFormat& formato)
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
        ordina(rubrica);
        throw;
    }
    ordina(rubrica);
}

void salvaRubrica(TMemTable& rubrica, const QString& nome, TCustomStreamFormat& formato)
{
    // One level only; when it cannot be made, the save says so.
    platform::ensureFolder(cartellaRubrica());
    rubrica.SaveToFileViaFormat(fileRubrica(nome), &formato);
}

void salvaRubricaVuota(const QString& nome, TCustomStreamFormat& formato)
{
    TMemTable vuota(QStringLiteral("TabellaRubrica"));
    schemi::definisciRubrica(vuota);
    vuota.Open();
    salvaRubrica(vuota, nome, formato);
}

} // namespace addressbook
