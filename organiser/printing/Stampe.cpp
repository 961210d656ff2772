/*
 * Runs the three prints. Each one finds its template under the program folder, reports a missing
 * template, and hands the template's path to the preview window set through setAnteprima. The day
 * print first copies the selected day's appointments into the auxiliary table. Failures are shown
 * as error boxes over the window set by setFinestra.
 */
#include "organiser/printing/Stampe.h"

#include "base/DateTime.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/printing/Anteprimastampa.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace {

const QString ModelloAgenda = QStringLiteral("Reports/Agenda.frf");
const QString ModelloAppunti = QStringLiteral("Reports/Appunti.frf");
const QString ModelloRubrica = QStringLiteral("Reports/Rubrica.frf");

const QString TestoAnteprimaImpossibile =
    QStringLiteral("Impossibile visualizzare l'anteprima di stampa.");

void errore(const QString& testo, QWidget* finestra)
{
    platform::messageBox(testo, QStringLiteral("Errore!"), platform::MsgIcon::Error,
                         platform::MsgButtons::Ok, finestra);
}

// Copies the view's bytes into a QByteArray of the same length, embedded zeros included.
QByteArray bytes(std::string_view valore)
{
    return QByteArray(valore.data(), qsizetype(valore.size()));
}

} // namespace

TStampe::TStampe(TMemTable& agenda, TMemTable& agendaAusiliaria, std::function<QDate()> giorno)
    : m_agenda(agenda), m_agendaAusiliaria(agendaAusiliaria), m_giorno(std::move(giorno))
{
}

QString TStampe::modello(const QString& relativo)
{
    const QString percorso = percorsoProgramma(relativo);
    if (QFileInfo::exists(percorso))
        return percorso;
    errore(TestoAnteprimaImpossibile + QStringLiteral(" File di report mancante."), m_finestra);
    return QString();
}

void TStampe::mostra(const QString& percorso)
{
    // Without a preview window, which the module's window factory sets, a print does nothing and
    // shows no message.
    if (!m_anteprima)
        return;
    try {
        m_anteprima->MostraReport(percorso);
    } catch (const platform::EReportError& e) {
        errore(TestoAnteprimaImpossibile + u' ' + e.Message(), m_finestra);
    }
}

void TStampe::StampaGiorno()
{
    const QString percorso = modello(ModelloAgenda);
    if (percorso.isEmpty())
        return;
    // The copy runs before the preview, so the template reads this day's rows and not those of the
    // previous print.
    CopiaGiorno(m_giorno());
    mostra(percorso);
}

void TStampe::StampaAppunti()
{
    const QString percorso = modello(ModelloAppunti);
    if (!percorso.isEmpty())
        mostra(percorso);
}

void TStampe::StampaRubrica()
{
    const QString percorso = modello(ModelloRubrica);
    if (!percorso.isEmpty())
        mostra(percorso);
}

void TStampe::CopiaGiorno(const QDate& giorno)
{
    // The table is emptied first, so an inactive agenda or a day with no appointments leaves it
    // empty rather than holding the last day printed.
    m_agendaAusiliaria.EmptyTable();
    if (!m_agenda.Active())
        return;
    // The agenda is read where it stands: its cursor, the editing panel's appointment, stays.
    const int campoGiorno = m_agenda.FieldByName(campi::Giorno).Index();
    const int campoOra = m_agenda.FieldByName(campi::Ora).Index();
    const int campoCommento = m_agenda.FieldByName(campi::Commento).Index();
    const int campoDescrizione = m_agenda.FieldByName(campi::Descrizione).Index();
    // Days are compared as day numbers, the form in which the Giorno field is read here.
    const std::int64_t numero = datetime::dayNumber(giorno);
    TField& ora = m_agendaAusiliaria.FieldByName(campi::Ora);
    TField& commento = m_agendaAusiliaria.FieldByName(campi::Commento);
    TField& descrizione = m_agendaAusiliaria.FieldByName(campi::Descrizione);
    for (std::size_t i = 0; i < m_agenda.orderedCount(true); ++i) {
        const std::uint32_t id = m_agenda.orderedId(i, true);
        if (m_agenda.valueIsNull(id, campoGiorno) || m_agenda.valueInt(id, campoGiorno) != numero)
            continue;
        m_agendaAusiliaria.Append();
        if (!m_agenda.valueIsNull(id, campoOra))
            ora.SetAsDateTime(double(m_agenda.valueInt(id, campoOra)) / datetime::MSecsPerDay);
        commento.SetAsBytes(bytes(m_agenda.valueBytes(id, campoCommento)));
        descrizione.SetAsBytes(bytes(m_agenda.valueBytes(id, campoDescrizione)));
        m_agendaAusiliaria.Post();
    }
    // The rows are sorted with the agenda's own sort options, then the cursor is placed on the
    // first row.
    m_agendaAusiliaria.SortOn(schemi::OrdineAgendaAusiliaria, m_agenda.SortOptions());
    m_agendaAusiliaria.First();
}
