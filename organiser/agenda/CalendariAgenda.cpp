/*
 * Carries the agenda to and from iCalendar files through two file dialogs that share one filter.
 * Export walks TabellaAgenda from first to last record, turns each record into a calendar
 * appointment, writes the text through QSaveFile and reports the count. Import asks for a file and
 * then for a period. It reads the bytes with size and read checks, parses them and adds the events
 * to the table. The save-and-refresh callback runs only when something was added. Each refusal
 * shows an error box naming the file and the reason.
 */
#include "organiser/agenda/CalendariAgenda.h"

#include "base/DateTime.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/CalendariImportazione.h"
#include "organiser/agenda/CalendariLettura.h"
#include "organiser/agenda/CalendariPeriodo.h"
#include "organiser/agenda/CalendariScrittura.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace platform;
namespace ical = agenda::ical;

namespace {

// The entries are separated by "|", so the calendar filter is the first entry, the one
// filterIndex() reports as 1.
const QString FiltroCalendari =
    QStringLiteral("Calendario iCalendar (*.ics)|*.ics|Tutti i file (*.*)|*.*");
// Larger than any calendar a person keeps; libical would hold all of it several times over.
constexpr qint64 MaxByteFile = 64 * 1024 * 1024;

// Messages show only the file's name, without its folder.
QString nomeFile(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Why a file could not be written, in the user's words.
QString motivoScrittura(QFileDevice::FileError codice)
{
    // Codes not listed here, a short write among them, read as a failed write.
    switch (codice) {
    case QFileDevice::OpenError:
        return QStringLiteral("il file non può essere creato (la cartella manca o non permette "
                              "di scrivere)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("manca il permesso di scrivere il file");
    case QFileDevice::RenameError:
        return QStringLiteral("il file esistente non può essere sostituito");
    default:
        return QStringLiteral("la scrittura non è riuscita (il disco potrebbe essere pieno)");
    }
}

// The appointment the table is on, as the file tells it.
ical::TAppuntamentoCalendario appuntamentoCorrente(const agenda::TCampiAgenda& campi)
{
    const TAppuntamentoPromemoria p = campi.promemoria();
    ical::TAppuntamentoCalendario a;
    a.giorno = datetime::toQDate(p.Giorno);
    // An empty time reads 0: midnight.
    a.ora = datetime::toQTime(p.Ora);
    a.commento = p.Commento;
    a.descrizione = p.Descrizione;
    // A stored level outside 0 to 2 is exported as normal.
    a.importanza = agenda::livelloValido(p.Importanza);
    // The notice is taken from its stored text, so the blank time text exports as no alarm.
    a.preavviso = agenda::minutiPreavviso(campi.preavviso());
    // The addresses go into the file only when the mail flag is set.
    if (p.InviaMail)
        a.destinatari = ical::destinatariMail(p.Mail);
    return a;
}

} // namespace

TCalendariAgenda::TCalendariAgenda(TMemTable& agenda, std::function<void()> salvaEAggiorna)
    : m_agenda(agenda), m_salvaEAggiorna(std::move(salvaEAggiorna)), m_esporta(FiltroCalendari),
      m_importa(FiltroCalendari)
{
    m_esporta.setTitle(QStringLiteral("Esporta calendario"));
    m_importa.setTitle(QStringLiteral("Importa calendario"));
}

void TCalendariAgenda::PopupEsportaCalendarioClick(QWidget* finestra)
{
    // A cancelled dialog writes nothing.
    if (!m_esporta.executeSave(finestra))
        return;
    // As the CSV export: the first filter's extension for a name typed without one.
    const QString nome = m_esporta.nomeConEstensione(
        m_esporta.filterIndex() == 1 ? QStringLiteral("ics") : QString());

    std::vector<ical::TAppuntamentoCalendario> appuntamenti;
    appuntamenti.reserve(std::size_t(m_agenda.RecordCount()));
    const agenda::TCampiAgenda campi(m_agenda);
    // The loop moves the table's current record, and campi always reads whichever record is
    // current. It is built once before the loop, and the table ends past its last record.
    for (m_agenda.First(); !m_agenda.Eof(); m_agenda.Next())
        appuntamenti.push_back(appuntamentoCorrente(campi));
    const QByteArray testo = ical::scriviCalendario(appuntamenti, datetime::clockNow().toUTC());

    // This is checked before writing, so the error can say that the old file was left alone.
    // QSaveFile replaces it only on commit().
    const bool esisteva = QFileInfo::exists(nome);
    QSaveFile file(nome);
    // A write that stores fewer bytes than the text holds fails like an open or commit error.
    const bool scritto =
        file.open(QIODevice::WriteOnly) && file.write(testo) == testo.size() && file.commit();
    if (!scritto) {
        // The code is taken before cancelWriting() drops the temporary file.
        const QFileDevice::FileError codice = file.error();
        file.cancelWriting();
        platform::errorBox(
            QStringLiteral("Impossibile esportare il calendario \"%1\": %2.")
                    .arg(nomeFile(nome), motivoScrittura(codice)) +
                (esisteva ? QStringLiteral(" Il file esistente è rimasto com'era.") : QString()),
            finestra);
        return;
    }
    const int n = int(appuntamenti.size());
    messageBox(
        n == 1
            ? QStringLiteral("Esportato 1 appuntamento nel calendario \"%1\".").arg(nomeFile(nome))
            : QStringLiteral("Esportati %1 appuntamenti nel calendario \"%2\".")
                  .arg(n)
                  .arg(nomeFile(nome)),
        QStringLiteral("Esporta calendario"), MsgIcon::Information, MsgButtons::Ok, finestra);
}

void TCalendariAgenda::PopupImportaCalendarioClick(QWidget* finestra)
{
    if (!m_importa.executeOpen(finestra))
        return;
    const QString nome = m_importa.fileName();
    ical::TPeriodo periodo;
    {
        // The dialog is scoped so that it closes before the file is read, and it is offered
        // starting from today.
        TFormPeriodoCalendario dialogo(datetime::clockNow().date(), finestra);
        if (dialogo.exec() != QDialog::Accepted)
            return;
        periodo = dialogo.periodo();
    }
    const auto rifiuta = [&](const QString& motivo) {
        platform::errorBox(QStringLiteral("Impossibile importare il calendario \"%1\": %2.")
                               .arg(nomeFile(nome), motivo),
                           finestra);
    };

    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly)) {
        rifiuta(QStringLiteral("il file non può essere aperto"));
        return;
    }
    // This is checked before readAll(), so a file over 64 MiB is never loaded.
    if (file.size() > MaxByteFile) {
        rifiuta(QStringLiteral("il file è troppo grande per un calendario"));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        rifiuta(QStringLiteral("il file non può essere letto"));
        return;
    }
    ical::TLettura lettura;
    try {
        // A parse error, such as a file giving more than MaxEventi appointments, is refused before
        // aggiungiEventi, so the table is untouched.
        lettura = ical::leggiCalendario(bytes, periodo);
    } catch (const ical::ECalendarioNonValido& e) {
        rifiuta(e.Message());
        return;
    }
    const ical::TEsitoImportazione esito = ical::aggiungiEventi(m_agenda, lettura.eventi);
    // A file whose events were all refused or outside the period causes no save and no refresh.
    if (esito.aggiunti > 0)
        m_salvaEAggiorna();
    // The summary appears even when nothing was added, so the user sees why.
    messageBox(ical::riepilogoImportazione(nomeFile(nome), periodo, lettura, esito),
               QStringLiteral("Importa calendario"), MsgIcon::Information, MsgButtons::Ok,
               finestra);
}
