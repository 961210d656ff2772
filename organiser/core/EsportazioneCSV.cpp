#include "organiser/core/EsportazioneCSV.h"

#include "organiser/recordstore/Memtable.h"

namespace {

// Whether the file name part of a path has an extension (a point anywhere in it).
bool haEstensione(const QString& path)
{
    const qsizetype separatore = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.lastIndexOf(u'.') > separatore;
}

} // namespace

TEsportazioneCSV::TEsportazioneCSV()
    : m_saveDialog(QStringLiteral("File CSV (*.csv)|*.CSV|Tutti i file (*.*)|*.*"))
{
}

void TEsportazioneCSV::Esporta(TMemTable& tabella, TCustomStreamFormat& formato, QWidget* parent)
{
    if (!m_saveDialog.executeSave(parent))
        return;
    // The extension of each filter, by position: "File CSV (*.csv)", "Tutti i file (*.*)".
    const QString estensione = m_saveDialog.filterIndex() == 1 ? QStringLiteral("csv") : QString();
    QString nome = m_saveDialog.fileName();
    if (!haEstensione(nome) && !estensione.isEmpty()) {
        nome += u'.' + estensione;
        m_saveDialog.setFileName(nome);
    }
    tabella.SaveToFileViaFormat(nome, &formato);
}
