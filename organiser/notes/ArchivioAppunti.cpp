#include "organiser/notes/ArchivioAppunti.h"

#include "base/Errors.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/ElencoFile.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace notes {

namespace {

const QString Estensione = QStringLiteral(".ctg");

// A notes table has the four note fields, of their types, and no index of its own (a unique
// index would refuse notes that the editor must accept).
bool tabellaDiAppunti(TMemTable& tabella)
{
    const struct
    {
        const QString& nome;
        TFieldType tipo;
    } attesi[] = {{campi::Data, ftDate},
                  {campi::Commento, ftString},
                  {campi::Descrizione, ftString},
                  {campi::Priorita, ftInteger}};
    if (!tabella.Active() || !tabella.IndexDefs().empty())
        return false;
    return std::all_of(std::begin(attesi), std::end(attesi), [&tabella](const auto& atteso) {
        const TField* campo = tabella.FindField(atteso.nome);
        return campo && campo->DataType() == atteso.tipo;
    });
}

// The table as the data module made it: the notes' fields, open and empty.
void ripristinaAppunti(TMemTable& tabella)
{
    tabella.Close();
    tabella.FieldDefs().clear();
    tabella.IndexDefs().clear();
    schemi::definisciAppunti(tabella);
    tabella.Open();
    tabella.SortOn(campi::Data, tabella.SortOptions());
}

} // namespace

QString nomeDaFile(const QString& nomeFile)
{
    return nomeSenzaEstensione(nomeFile, Estensione);
}

QStringList fileCategorie()
{
    return fileConEstensione(TCategorieAppunti::Cartella(), Estensione);
}

QStringList nomiCategorie()
{
    QStringList nomi;
    for (const QString& file : fileCategorie())
        nomi << nomeDaFile(file);
    return nomi;
}

void caricaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato)
{
    bool letta = false;
    try {
        tabella.LoadFromFileViaFormat(percorso, &formato);
        letta = tabellaDiAppunti(tabella);
    } catch (const EError&) {
    }
    if (!letta) {
        ripristinaAppunti(tabella);
        throw EError(QStringLiteral("Impossibile leggere il file \"%1\": è danneggiato o "
                                    "non contiene appunti")
                         .arg(QFileInfo(percorso).fileName()));
    }
    tabella.SortOn(campi::Data, tabella.SortOptions());
}

void salvaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato)
{
    const QString cartella = TCategorieAppunti::Cartella();
    if (!QFileInfo::exists(cartella))
        QDir().mkdir(cartella);
    tabella.SaveToFileViaFormat(percorso, &formato);
}

} // namespace notes
