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

} // namespace

TArchivioAgenda::TArchivioAgenda(TDC& dc) : m_dc(dc) {}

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
    m_esportazione.Esporta(m_dc.TabellaAgenda, m_dc.SaveFormatCSV, parent);
}
