#include "organiser/core/EsportazioneCSV.h"

#include "organiser/recordstore/Memtable.h"

TEsportazioneCSV::TEsportazioneCSV()
    : m_saveDialog(QStringLiteral("File CSV (*.csv)|*.CSV|Tutti i file (*.*)|*.*"))
{
}

void TEsportazioneCSV::Esporta(TMemTable& tabella, TCustomStreamFormat& formato, QWidget* parent)
{
    if (!m_saveDialog.executeSave(parent))
        return;
    // The extension of each filter, by position: "File CSV (*.csv)", "Tutti i file (*.*)".
    const QString nome = m_saveDialog.nomeConEstensione(
        m_saveDialog.filterIndex() == 1 ? QStringLiteral("csv") : QString());
    tabella.SaveToFileViaFormat(nome, &formato);
}
