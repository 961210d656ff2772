#include "organiser/core/CategorieAppunti.h"

#include "base/Errors.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"

#include <QFileInfo>
#include <algorithm>

namespace {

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

void TCategorieAppunti::SetNomi(const QStringList& nomi)
{
    m_nomi = nomi;
    emit cambiate();
}

QString TCategorieAppunti::Cartella()
{
    return percorsoProgramma(QStringLiteral("Appunti"));
}

QString TCategorieAppunti::File(const QString& nome)
{
    return Cartella() + u'/' + nome + Estensione;
}

void TCategorieAppunti::Carica(TMemTable& tabella, const QString& percorso,
                               TCustomStreamFormat& formato)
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
