// What the editing panel's buttons do: add, change and delete an appointment, with every
// check and message, and the loading of a chosen list entry into the panel.
#include "organiser/agenda/PannelloModifica.h"

#include "base/DateTime.h"
#include "base/Numbers.h"
#include "base/RegionalSettings.h"
#include "base/Testo.h"
#include "organiser/agenda/EditImportanza.h"
#include "organiser/core/Azione.h"
#include "organiser/core/MailSettings.h"
#include "organiser/core/Schemas.h"
#include "platform/MessageBox.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

using namespace platform;
using agenda::MsgGiaPresenti;
using agenda::TrovaAppuntamento;

// The day number of the chosen date; it is the first half of the key that every lookup and every
// stored record uses.
std::int32_t TPannelloModifica::giornoScelto() const
{
    return datetime::dayNumber(m_editData->date());
}

// The time is given in milliseconds, as scriviCampi divides it by MSecsPerDay to store a fraction
// of a day. An unreadable time gives 0, which is midnight, so callers must check IsTimeValid
// before trusting it.
std::int32_t TPannelloModifica::oraScelta() const
{
    const auto ora = regional::tryStrToTime(m_editOra->Text());
    return ora ? datetime::timeMsecs(*ora) : 0;
}

bool TPannelloModifica::IsTimeValid(TTimeMaskEdit* field, bool show)
{
    if (regional::tryStrToTime(field->Text()))
        return true;
    // The message names the field by its object name without that name's first four characters.
    if (show)
        platform::errorBox(QStringLiteral("Il formato dell'orario in '") +
                               field->objectName().mid(4) + QStringLiteral("' è incorretto"),
                           finestra());
    return false;
}

// A notice that is neither a time nor blank stops the operation, with its message shown
// once; a blank one means no reminder (with the message anyway when a mail is asked for).
bool TPannelloModifica::preavvisoValido()
{
    // With a mail asked for, the first check already shows the error, even for a blank field.
    const bool mostra = m_checkMail->isChecked();
    if (IsTimeValid(m_editPreavviso, mostra))
        return true;
    if (m_editPreavviso->IsBlank())
        return true;
    // The silent first check withheld the message, so it is shown here, and it appears only once.
    if (!mostra)
        IsTimeValid(m_editPreavviso, true);
    return false;
}

// The notice read as a number of hours ("16.30" reads 16.3): 24.59 and more is refused.
bool TPannelloModifica::superaVentiquattroOre()
{
    QString testo = m_editPreavviso->Text();
    // A field that shows agenda::OraVuota holds no notice, so there is no limit to apply.
    if (testo == agenda::OraVuota)
        return false;
    // Only the first dot is swapped for the regional separator. For example, "23.45" reads 23.45
    // and passes, while "25.00" reads 25 and is refused.
    const qsizetype punto = testo.indexOf(u'.');
    if (punto >= 0)
        testo[punto] = regional::settings().DecimalSeparator;
    if (numbers::strToFloat(testo, regional::settings().DecimalSeparator) < 24.59)
        return false;
    platform::errorBox(
        QStringLiteral("Non è possibile impostare preavvisi uguali o superiori alle 24 ore"),
        finestra());
    return true;
}

void TPannelloModifica::scriviCampi(std::int32_t giorno, std::int32_t msecs)
{
    TMemTable& t = m_agenda;
    // Ora stores a fraction of a day: 43 200 000 ms at noon divided by MSecsPerDay gives half a
    // day.
    t.FieldByName(campi::Giorno).SetAsDateTime(giorno);
    t.FieldByName(campi::Ora).SetAsDateTime(double(msecs) / datetime::MSecsPerDay);
    t.FieldByName(campi::Commento).SetAsString(m_editCommento->text());
    // The description is stored without surrounding blanks; the notice below is stored as the text
    // typed.
    t.FieldByName(campi::Descrizione).SetAsString(stringhe::trim(m_editDescrizione->toPlainText()));
    // A picker left without a choice (a language file just gave it its entries again) stands
    // for the first level: an appointment never stores a level that is none.
    t.FieldByName(campi::Importanza).SetAsInteger(std::max(0, m_editImportanza->currentIndex()));
    t.FieldByName(campi::Preavviso).SetAsString(m_editPreavviso->Text());
    t.FieldByName(campi::InviaMail).SetAsBoolean(m_checkMail->isChecked());
    // The address is kept only while the mail box is checked; otherwise an empty string is stored.
    t.FieldByName(campi::Mail)
        .SetAsString(m_checkMail->isChecked() ? m_editMail->text() : QString());
}

// The views always show what memory holds, also when the file could not be written.
void TPannelloModifica::salvaERinfresca()
{
    // Hooks that are not set are skipped. On a failed save, the list is refreshed and the
    // exception is thrown again, so the caller still reports it.
    try {
        if (m_agganci.SalvaAgenda)
            m_agganci.SalvaAgenda();
    } catch (...) {
        if (m_agganci.AggiornaListaAppuntamenti)
            m_agganci.AggiornaListaAppuntamenti();
        throw;
    }
    if (m_agganci.AggiornaListaAppuntamenti)
        m_agganci.AggiornaListaAppuntamenti();
}

void TPannelloModifica::dopoLaModifica(std::int32_t giorno, std::int32_t msecs,
                                       std::optional<std::int32_t> giornoPrima)
{
    // This is set before saving. The record is already posted, so even if the save throws,
    // "&Modifica" still finds the appointment in memory.
    m_corrente = agenda::TChiave{giorno, msecs};
    salvaERinfresca();
    TrovaAppuntamento(m_agenda, giorno, msecs);
    // The field keeps a blank before a one-digit hour (" 9.30"); the list writes "9.30".
    if (m_listaGiornaliera)
        m_listaGiornaliera->SelectSection(m_listaGiornaliera->IndexOfSection(
            m_editOra->Text().trimmed() + QStringLiteral(": ") + m_editCommento->text()));
    // Today's list and the reminders change when the appointment comes to or leaves today or
    // tomorrow: a reminder of tomorrow's appointment may fall today.
    const std::int32_t oggi = datetime::dayNumber(datetime::clockNow().date());
    // With today as day N: a move from N+5 to N+1 refreshes through `giorno`, a move from N+1 to
    // N+5 refreshes through `giornoPrima`, and a move from N+3 to N+4 refreshes nothing.
    const auto tocca = [oggi](std::int32_t g) { return g == oggi || g == oggi + 1; };
    if ((tocca(giorno) || (giornoPrima && tocca(*giornoPrima))) && m_agganci.AggiornaListaScadenze)
        m_agganci.AggiornaListaScadenze();
}

// The fields into the record being added or changed, then posted; a failure leaves the table
// as it was.
void TPannelloModifica::registra(std::int32_t giorno, std::int32_t msecs,
                                 std::optional<std::int32_t> giornoPrima)
{
    // The caller must already have put the table into Append or Edit. On any failure, Cancel drops
    // the pending record, and dopoLaModifica runs only after a successful Post.
    try {
        scriviCampi(giorno, msecs);
        m_agenda.Post();
    } catch (...) {
        m_agenda.Cancel();
        throw;
    }
    dopoLaModifica(giorno, msecs, giornoPrima);
}

void TPannelloModifica::AggiungiClick()
{
    // The checks run in order and each one stops after its own message. The key (day, time) must
    // be unique, so a key already in the table is refused.
    if (superaVentiquattroOre())
        return;
    if (!IsTimeValid(m_editOra, true))
        return;
    if (!preavvisoValido())
        return;
    const std::int32_t giorno = giornoScelto();
    const std::int32_t ora = oraScelta();
    TMemTable& t = m_agenda;
    if (TrovaAppuntamento(t, giorno, ora)) {
        platform::errorBox(MsgGiaPresenti, finestra());
        return;
    }
    t.Append();
    registra(giorno, ora);
}

void TPannelloModifica::ModificaClick()
{
    if (!IsTimeValid(m_editOra, true))
        return;
    if (!preavvisoValido())
        return;
    TMemTable& t = m_agenda;
    // The appointment remembered when it was chosen, whatever walked the table since.
    if (!m_corrente || !TrovaAppuntamento(t, m_corrente->giorno, m_corrente->msecs)) {
        platform::errorBox(QStringLiteral("Nessuna voce in agenda corrisponde alla selezione."),
                           finestra());
        return;
    }
    // The record being changed is remembered by its id, so finding the new key on that same record
    // (time and day unchanged) is not treated as a clash.
    const int corrente = t.CurrentRecordId();
    const std::int32_t giorno = giornoScelto();
    const std::int32_t ora = oraScelta();
    if (TrovaAppuntamento(t, giorno, ora) && t.CurrentRecordId() != corrente) {
        messageBox(MsgGiaPresenti, QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok,
                   finestra());
        return;
    }
    // The clash lookup may have moved the table to another record, so the original record is found
    // again before Edit. The old day feeds the today/tomorrow check.
    const std::int32_t giornoPrima = m_corrente->giorno;
    TrovaAppuntamento(t, m_corrente->giorno, m_corrente->msecs);
    t.Edit();
    registra(giorno, ora, giornoPrima);
}

void TPannelloModifica::EliminaClick()
{
    if (messageBox(QStringLiteral("Sicuri di voler eliminare la selezione corrente?"),
                   QStringLiteral("Conferma"), MsgIcon::Question, MsgButtons::YesNo,
                   finestra()) != MsgResult::Yes)
        return;
    TMemTable& t = m_agenda;
    const std::int32_t giorno = giornoScelto();
    const std::int32_t ora = oraScelta();
    // The key comes from the fields, not from m_corrente. An unreadable time is checked silently
    // here, because oraScelta would turn it into midnight and could delete the appointment at
    // 0.00.
    if (!IsTimeValid(m_editOra, false) || !TrovaAppuntamento(t, giorno, ora)) {
        platform::errorBox(
            QStringLiteral("Non esiste alcun appuntamento alla data e ora indicata."), finestra());
        return;
    }
    t.Delete();
    // m_corrente is forgotten only when it is the appointment just deleted.
    if (m_corrente && m_corrente->giorno == giorno && m_corrente->msecs == ora)
        m_corrente.reset();
    salvaERinfresca();
    if (m_agganci.AggiornaListaScadenze)
        m_agganci.AggiornaListaScadenze();

    // After deleting, the date, the level and the notice keep their values; the other fields are
    // emptied.
    if (m_listaGiornaliera)
        m_listaGiornaliera->SelectSection(-1);
    m_editOra->SetText(QString());
    m_editCommento->clear();
    m_editDescrizione->clear();
    m_checkMail->setChecked(false);
    m_editMail->clear();
    m_editMail->setEnabled(false);
}

void TPannelloModifica::CheckMailClick()
{
    // Unchecking empties and disables the address field.
    if (!m_checkMail->isChecked()) {
        m_editMail->clear();
        m_editMail->setEnabled(false);
        return;
    }
    // A blank notice becomes "00.00" so that a mail asked for has a notice time. The SMTP question
    // appears only when ReadSmtpValues returns false.
    if (m_editPreavviso->IsBlank())
        m_editPreavviso->SetText(QStringLiteral("00.00"));
    m_editMail->setEnabled(true);
    m_editMail->setText(m_mailSettings.MailDestinatario);
    if (!m_mailSettings.ReadSmtpValues() &&
        messageBox(QStringLiteral("Non è stato ancora definito il server SMTP attraverso il "
                                  "quale inviare le mail. Impostare ora?"),
                   QStringLiteral("Impostare server SMTP"), MsgIcon::Question, MsgButtons::YesNo,
                   finestra()) == MsgResult::Yes)
        m_impostaMail();
}

void TPannelloModifica::AppuntamentoSelezionato(TSectionListBox* lista, int index, QLabel* label)
{
    // An index outside the list is ignored without a message.
    if (!lista || index < 0 || index >= lista->SectionCount())
        return;
    const QString caption = lista->SectionCaption(index);
    // The time is the caption's text before the first ": ". A caption without it gives an empty
    // time, which fails to parse and is reported below.
    const qsizetype fine = caption.indexOf(QStringLiteral(": "));
    const QString testoOra = fine < 0 ? QString() : caption.left(fine);
    const auto giorno = regional::tryStrToDate(label->text());
    const auto ora = regional::tryStrToTime(testoOra);
    TMemTable& t = m_agenda;
    if (!giorno || !ora ||
        !TrovaAppuntamento(t, datetime::dateDay(*giorno), datetime::timeMsecs(*ora))) {
        platform::errorBox(QStringLiteral("Nessuna voce in agenda corrisponde alla selezione."),
                           finestra());
        return;
    }
    // The key is remembered so that "&Modifica" finds this appointment again even if the table
    // moves later.
    m_corrente = agenda::TChiave{datetime::dateDay(*giorno), datetime::timeMsecs(*ora)};

    // All fields are read while the table stands on the record just found, before any widget is
    // set.
    const QString commento = t.FieldByName(campi::Commento).AsString();
    const QString descrizione = t.FieldByName(campi::Descrizione).AsString();
    const int importanza = t.FieldByName(campi::Importanza).AsInteger();
    const QString preavviso = t.FieldByName(campi::Preavviso).AsString();
    const bool inviaMail = t.FieldByName(campi::InviaMail).AsBoolean();
    const QString mail = t.FieldByName(campi::Mail).AsString();

    m_editData->setDate(datetime::toQDate(*giorno));
    // The time field takes the list's text, not the stored Ora field.
    m_editOra->SetText(testoOra);
    m_editCommento->setText(commento);
    m_editDescrizione->setPlainText(descrizione);
    // The stored level passes through agenda::livelloValido before it selects the picker entry.
    m_editImportanza->setCurrentIndex(agenda::livelloValido(importanza));
    m_editPreavviso->SetText(preavviso);
    m_checkMail->setChecked(inviaMail);
    m_editMail->setEnabled(inviaMail);
    m_editMail->setText(inviaMail ? mail : QString());
}
