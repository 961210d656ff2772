#include "organiser/agenda/ArchivioAgenda.h"

#include "organiser/core/Datamodule.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace {

QString cartellaAgenda()
{
    return percorsoProgramma(QStringLiteral("Agenda"));
}

QString fileAgenda()
{
    return percorsoProgramma(QStringLiteral("Agenda/Agenda.dat"));
}

// Whether the file name part of a path has an extension (a point anywhere in it).
bool haEstensione(const QString& path)
{
    const qsizetype separatore = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.lastIndexOf(u'.') > separatore;
}

} // namespace

TArchivioAgenda::TArchivioAgenda(TDC& dc)
    : m_dc(dc), m_saveDialog(QStringLiteral("File CSV (*.csv)|*.CSV|Tutti i file (*.*)|*.*"))
{
}

void TArchivioAgenda::CaricaAgenda()
{
    // A folder that cannot be made shows up as the error of the first save.
    platform::ensureFolder(cartellaAgenda());
    const QString file = fileAgenda();
    if (QFileInfo::exists(file)) {
        m_nonCaricata = true;
        m_dc.TabellaAgenda.EmptyTable();
        m_dc.TabellaAgenda.LoadFromFileViaFormat(file, &m_dc.SaveFormat);
        m_nonCaricata = false;
    }
    m_dc.TabellaAgenda.SortOn(schemi::OrdineAgenda, m_dc.TabellaAgenda.SortOptions());
    m_dc.TabellaAgendaAusiliaria.SortOn(schemi::OrdineAgendaAusiliaria,
                                        m_dc.TabellaAgenda.SortOptions());
}

void TArchivioAgenda::SalvaAgenda()
{
    // Whatever is in memory after a failed load is not the user's agenda: the file on disk
    // stays as it is.
    if (m_nonCaricata)
        return;
    platform::ensureFolder(cartellaAgenda());
    m_dc.TabellaAgenda.SaveToFileViaFormat(fileAgenda(), &m_dc.SaveFormat);
}

void TArchivioAgenda::BtnEsportaCSVClick(QWidget* parent)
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
    m_dc.TabellaAgenda.SaveToFileViaFormat(nome, &m_dc.SaveFormatCSV);
}
