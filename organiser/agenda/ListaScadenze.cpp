#include "organiser/agenda/ListaScadenze.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/VisteGiorni.h"
#include "organiser/core/Promemoria.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/MessageBox.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/SectionListBox.h"

using platform::TSectionListBox;

namespace {

// The importance level whose colour the entry wears.
int livelloDelColore(const QColor& colore)
{
    for (int livello = 0; livello < agenda::LivelliImportanza; ++livello)
        if (agenda::coloreImportanza(livello) == colore)
            return livello;
    return -1;
}

// The text after the first occurrence of `separatore`, or all of it when there is none.
QString dopo(const QString& testo, const QString& separatore)
{
    const qsizetype at = testo.indexOf(separatore);
    return at < 0 ? testo : testo.mid(at + separatore.size());
}

} // namespace

TListaScadenze::TListaScadenze(TMemTable& agenda, IPromemoria* const& promemoria,
                               platform::TPannelloTitolato* pannello, QObject* parent)
    : QObject(parent), m_agenda(agenda), m_promemoria(promemoria),
      m_lista(agenda::creaListaAppuntamenti(pannello, QStringLiteral("ListaScadenze")))
{
    setObjectName(QStringLiteral("ListaScadenzeOggi"));
    m_lista->SetMarkWebAddresses(true);
    m_lista->setAccessibleName(QStringLiteral("Appuntamenti di oggi"));
    connect(m_lista, &TSectionListBox::sectionDblClick, this, [this](int index) {
        platform::eseguiProtetto(m_lista->window(), [&] { ListaScadenzeSectionDblClk(index); });
    });
}

void TListaScadenze::AggiornaListaScadenze()
{
    m_lista->Clear();
    const QDate oggi = datetime::clockNow().date();
    const std::int32_t giorno = datetime::dayNumber(oggi);
    const bool trovato = agenda::posizionaGiorno(m_agenda, giorno);
    // Every reminder goes, fired or not: those that still stand are made again below.
    if (m_promemoria)
        m_promemoria->EliminaAllarmi();
    const agenda::TCampiAgenda campi(m_agenda);
    if (trovato) {
        for (; !m_agenda.Eof() && campi.giorno() == giorno; m_agenda.Next()) {
            const agenda::TVoce voce = campi.voce(false);
            m_lista->AddSection(voce.caption, voce.immagine, voce.colore, voce.dettagli);
            promemoriaDelRecord(campi, false);
        }
    }
    // Tomorrow's appointments give no entry, only the reminders that fall today.
    if (agenda::posizionaGiorno(m_agenda, giorno + 1))
        for (; !m_agenda.Eof() && campi.giorno() == giorno + 1; m_agenda.Next())
            promemoriaDelRecord(campi, true);
}

// The reminder of the current record, when it falls today: at its time less its notice, for a
// record of today whose notice does not reach back before midnight, or for one of tomorrow
// whose notice does. A blank notice means none; a notice that is not a time (a file written
// by other means) gives none either, and the others still get theirs.
void TListaScadenze::promemoriaDelRecord(const agenda::TCampiAgenda& campi, bool domani)
{
    if (!m_promemoria)
        return;
    const QString preavviso = campi.preavviso();
    if (preavviso == agenda::OraVuota)
        return;
    const auto n = regional::tryStrToTime(preavviso);
    const auto t = regional::tryStrToTime(campi.testoOra());
    if (!n || !t)
        return;
    const qint64 msN = datetime::timeMsecs(*n);
    const qint64 msT = datetime::timeMsecs(*t);
    if (domani ? msN <= msT : msN > msT)
        return;
    const qint64 quando = msT - msN + (domani ? datetime::MSecsPerDay : 0);
    m_promemoria->CreaAllarme(campi.promemoria(),
                              regional::timeToStr(double(quando) / datetime::MSecsPerDay));
}

void TListaScadenze::ListaScadenzeSectionDblClk(int index)
{
    if (index < 0 || index >= m_lista->SectionCount())
        return;
    const QStringList dettagli = m_lista->SectionDetails(index);
    if (dettagli.isEmpty()) {
        platform::messageBox(QStringLiteral("Impossibile visualizzare il promemoria"),
                             QStringLiteral("Errore!"), platform::MsgIcon::Error,
                             platform::MsgButtons::Ok, m_lista->window());
        return;
    }
    if (!m_promemoria)
        return;
    const QString caption = m_lista->SectionCaption(index);
    const QString ora = caption.section(u':', 0, 0);
    const QString oggetto = dopo(caption, QStringLiteral(": "));
    const QString descrizione = dopo(dettagli.first(), QStringLiteral("</B> "));
    m_promemoria->MostraPromemoria(livelloDelColore(m_lista->SectionColor(index)),
                                   regional::dateToStr(datetime::today()), ora,
                                   oggetto + QStringLiteral(" - ") + descrizione);
}
