// What the notes editor's buttons and menus do: add, change, delete and empty, sort, move and
// copy a note, and write the category back to its file after each change.
#include "organiser/notes/Appunticategoria.h"

#include "base/Errors.h"
#include "base/RegionalSettings.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/ModelloTabella.h"
#include "organiser/core/Schemas.h"
#include "organiser/notes/ArchivioAppunti.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/DateEdit.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace platform;

namespace {

bool conferma(const QString& domanda, QWidget* finestra)
{
    return messageBox(domanda, QStringLiteral("Conferma"), MsgIcon::Question, MsgButtons::YesNo,
                      finestra) == MsgResult::Yes;
}

// A note's values, as a move or a copy carries them: the date as a date, the rest as text.
struct TAppunto
{
    bool senzaData = true;
    TDateTime data = 0;
    QString commento;
    QString descrizione;
    QString priorita;

    static TAppunto corrente(TMemTable& tabella)
    {
        const TField& data = tabella.FieldByName(campi::Data);
        return {data.IsNull(), data.AsDateTime(), tabella.FieldByName(campi::Commento).AsString(),
                tabella.FieldByName(campi::Descrizione).AsString(),
                tabella.FieldByName(campi::Priorita).AsString()};
    }

    // A new record of the table with these values, posted.
    void aggiungiA(TMemTable& tabella) const
    {
        tabella.Append();
        try {
            TField& campoData = tabella.FieldByName(campi::Data);
            if (senzaData)
                campoData.Clear();
            else
                campoData.SetAsDateTime(data);
            tabella.FieldByName(campi::Commento).SetAsString(commento);
            tabella.FieldByName(campi::Descrizione).SetAsString(descrizione);
            tabella.FieldByName(campi::Priorita).SetAsString(priorita);
            tabella.Post();
        } catch (...) {
            tabella.Cancel();
            throw;
        }
    }
};

} // namespace

void TFormAppuntiCategoria::modifica(const std::function<void()>& cambiamento)
{
    try {
        cambiamento();
    } catch (...) {
        m_modello->aggiorna();
        throw;
    }
    m_modello->aggiorna();
}

void TFormAppuntiCategoria::modificaESalva(const std::function<void()>& cambiamento)
{
    modifica([&] {
        cambiamento();
        SalvaAppunti();
    });
}

void TFormAppuntiCategoria::CaricaCategoria()
{
    modifica([this] {
        const QString percorso = TCategorieAppunti::File(CategoriaCorrente());
        if (QFileInfo::exists(percorso)) {
            notes::caricaCategoria(m_appunti, percorso, m_formato);
            return;
        }
        // A category whose file has gone shows empty; the first change writes the file again.
        m_appunti.EmptyTable();
        m_appunti.SortOn(campi::Data, m_appunti.SortOptions());
    });
}

void TFormAppuntiCategoria::SalvaAppunti()
{
    notes::salvaCategoria(m_appunti, TCategorieAppunti::File(CategoriaCorrente()), m_formato);
}

void TFormAppuntiCategoria::registraCampi()
{
    TMemTable& t = m_appunti;
    try {
        const QString testoData = m_data->text();
        const auto data = regional::tryStrToDate(testoData);
        if (!data)
            throw EConvertError(QStringLiteral("\"%1\" non è una data valida: scrivere la data "
                                               "come giorno/mese/anno, per esempio 25/12/2004")
                                    .arg(testoData));
        t.FieldByName(campi::Data).SetAsDateTime(*data);
        t.FieldByName(campi::Commento).SetAsString(m_commento->text());
        t.FieldByName(campi::Descrizione).SetAsString(m_descrizione->toPlainText());
        t.FieldByName(campi::Priorita).SetAsString(m_editPriorita->cleanText());
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

void TFormAppuntiCategoria::AggiungiClick()
{
    modificaESalva([this] {
        m_appunti.Append();
        registraCampi();
    });
}

void TFormAppuntiCategoria::AggiornaClick()
{
    if (!conferma(QStringLiteral("Sicuri di voler modificare la selezione corrente?"), this))
        return;
    modificaESalva([this] {
        // On an empty category the table starts a new record: the change adds a note.
        m_appunti.Edit();
        registraCampi();
    });
}

void TFormAppuntiCategoria::EliminaClick()
{
    if (!conferma(QStringLiteral("Sicuri di voler eliminare la selezione corrente?"), this))
        return;
    if (m_appunti.RecordCount() == 0)
        throw EError(QStringLiteral("Non ci sono appunti da eliminare in questa categoria"));
    modificaESalva([this] { m_appunti.Delete(); });
}

void TFormAppuntiCategoria::BtnSvuotaClick()
{
    if (!conferma(QStringLiteral("Sicuri di voler eliminare tutte le voci?"), this))
        return;
    modificaESalva([this] { m_appunti.EmptyTable(); });
}

void TFormAppuntiCategoria::GrigliaTitleClick(int colonna)
{
    // Ascending every time, under the table's own comparison (letter case respected).
    modifica(
        [this, colonna] { m_appunti.SortOn(m_modello->campo(colonna), m_appunti.SortOptions()); });
}

bool TFormAppuntiCategoria::stessaCategoria(const QString& nome) const
{
    if (nome == CategoriaCorrente())
        return true;
    // Two names may lead to one file where file names ignore letter case.
    const QString aperta =
        QFileInfo(TCategorieAppunti::File(CategoriaCorrente())).canonicalFilePath();
    return !aperta.isEmpty() &&
           aperta == QFileInfo(TCategorieAppunti::File(nome)).canonicalFilePath();
}

void TFormAppuntiCategoria::EsportaAppunto(const QString& operazione, const QString& target)
{
    const QString percorso = TCategorieAppunti::File(target);
    if (!QFileInfo::exists(percorso)) {
        messageBox(QStringLiteral("Impossibile esportare nella categoria specificata."),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, this);
        return;
    }
    // With no note there is nothing to move or copy.
    if (m_appunti.CurrentRecordId() < 0)
        return;
    const bool sposta = operazione == QStringLiteral("Sposta");
    const TAppunto appunto = TAppunto::corrente(m_appunti);

    // The open category is the target's file too: reading it into the scratch table and
    // writing both back would lose the copy (or the note). A copy goes straight into the
    // notes table; a move there leaves the note where it is.
    if (stessaCategoria(target)) {
        if (!sposta)
            modificaESalva([&] { appunto.aggiungiA(m_appunti); });
        return;
    }

    notes::caricaCategoria(m_ausiliaria, percorso, m_formato);
    appunto.aggiungiA(m_ausiliaria);
    // The target is written before the note leaves the open category: a target that cannot
    // be written leaves the note where it was.
    notes::salvaCategoria(m_ausiliaria, percorso, m_formato);
    if (sposta)
        modificaESalva([this] { m_appunti.Delete(); });
}
