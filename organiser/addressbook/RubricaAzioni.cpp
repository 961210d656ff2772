// What the address book window's buttons and menus do: add, change and delete a contact, the
// mail buttons, printing and the export, and opening, saving and creating books.
#include "organiser/addressbook/Rubrica.h"

#include "organiser/addressbook/ArchivioRubrica.h"
#include "organiser/addressbook/ImmaginiRubrica.h"
#include "organiser/addressbook/Iniziali.h"
#include "organiser/core/Azione.h"
#include "organiser/core/EsportazioneCSV.h"
#include "organiser/core/Rubriche.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/TabSet95.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

using namespace platform;

namespace {

void attenzione(const QString& testo, QWidget* finestra)
{
    messageBox(testo, QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, finestra);
}

const QString NessunoSelezionato = QStringLiteral("Nessun nominativo selezionato.");

} // namespace

void TFormRubrica::FormCreate()
{
    m_editGrado->setCurrentIndex(0);
    // The table is still empty: it becomes the default book when there is none.
    if (!QFileInfo::exists(rubriche::File(addressbook::RubricaPredefinita)))
        SalvaRubrica(addressbook::RubricaPredefinita);
    ApriRubrica(addressbook::RubricaPredefinita);
}

void TFormRubrica::ListaNominativiClick()
{
    const QString nome = selezionato();
    if (nome.isNull())
        return;
    try {
        if (!m_rubrica.Locate(campi::Denominazione, nome)) {
            m_corrente.reset();
            return;
        }
        m_corrente = nome;
        mostraContatto();
    } catch (const std::exception&) {
        // The earlier release's own words for this, kept as its users know them.
        messageBox(QStringLiteral("dsf"), QApplication::applicationDisplayName(),
                   MsgIcon::Information, MsgButtons::Ok, this);
    }
}

void TFormRubrica::mostraContatto()
{
    // A long text shows from its start, as it is read.
    for (const TCampo& c : m_campi) {
        c.edit->setText(m_rubrica.FieldByName(c.nome).AsString());
        c.edit->setCursorPosition(0);
    }
    m_editNote->setPlainText(m_rubrica.FieldByName(campi::Note).AsString());
    const int grado = m_rubrica.FieldByName(campi::Grado).AsInteger();
    m_editGrado->setCurrentIndex(grado >= 0 && grado < addressbook::NumeroGradi ? grado : 0);
}

void TFormRubrica::registraCampi()
{
    TMemTable& t = m_rubrica;
    try {
        for (const TCampo& c : m_campi)
            t.FieldByName(c.nome).SetAsString(c.edit->text().trimmed());
        t.FieldByName(campi::Note).SetAsString(m_editNote->toPlainText().trimmed());
        // A list left without a choice (a language file just gave it its entries again)
        // stands for the first mark, never for none.
        t.FieldByName(campi::Grado).SetAsInteger(std::max(0, m_editGrado->currentIndex()));
        t.Post();
    } catch (...) {
        // A refused change (a name another contact has) leaves the book as it was.
        t.Cancel();
        throw;
    }
}

void TFormRubrica::salvaERinfresca()
{
    try {
        SalvaRubrica(*m_rubricaCorrente);
    } catch (...) {
        AggiornaListaNominativi(m_tabs->currentIndex());
        throw;
    }
    AggiornaListaNominativi(m_tabs->currentIndex());
}

bool TFormRubrica::rubricaAperta()
{
    if (m_rubricaCorrente)
        return true;
    attenzione(QStringLiteral("Nessuna rubrica aperta: sceglierne una dal menu delle rubriche o "
                              "crearne una nuova."),
               this);
    return false;
}

void TFormRubrica::AggiungiClick()
{
    if (!rubricaAperta())
        return;
    const QString nome = m_editDenominazione->text().trimmed();
    if (m_rubrica.Locate(campi::Denominazione, nome)) {
        platform::errorBox(
            QStringLiteral("Denominazione già presente. Utilizzare 'Modifica' se si desidera "
                           "aggiornare la voce."),
            this);
        // That contact is the one "&Modifica" changes now, with the fields as typed; shown
        // chosen when its tab is the one on view.
        m_corrente = m_rubrica.FieldByName(campi::Denominazione).AsString();
        const QSignalBlocker blocco(m_listaNominativi);
        m_listaNominativi->clearSelection();
        for (int i = 0; i < m_listaNominativi->count(); ++i)
            if (m_listaNominativi->item(i)->text() == *m_corrente)
                m_listaNominativi->setCurrentRow(i);
        return;
    }
    m_rubrica.Append();
    registraCampi();
    salvaERinfresca();
}

void TFormRubrica::ModificaClick()
{
    if (!m_corrente || !m_rubrica.Locate(campi::Denominazione, *m_corrente)) {
        attenzione(NessunoSelezionato, this);
        return;
    }
    m_rubrica.Edit();
    registraCampi();
    salvaERinfresca();
}

void TFormRubrica::EliminaClick()
{
    const QString nome = selezionato();
    if (nome.isNull()) {
        attenzione(NessunoSelezionato, this);
        return;
    }
    if (messageBox(QStringLiteral("Sicuri di voler eliminare il nominativo selezionato?"),
                   QStringLiteral("Conferma cancellazione"), MsgIcon::Question, MsgButtons::YesNo,
                   this) != MsgResult::Yes)
        return;
    if (!m_rubrica.Locate(campi::Denominazione, nome)) {
        AggiornaListaNominativi(m_tabs->currentIndex());
        return;
    }
    m_rubrica.Delete();
    salvaERinfresca();
}

void TFormRubrica::mandaMail(const QLineEdit* indirizzo)
{
    // The address as it stands in the field, saved or not, empty or not.
    shellOpen(QStringLiteral("mailto:") + indirizzo->text());
}

void TFormRubrica::BtnSendMail1Click()
{
    mandaMail(m_editMail1);
}

void TFormRubrica::BtnSendMail2Click()
{
    mandaMail(m_editMail2);
}

void TFormRubrica::BtnStampaClick()
{
    m_stampa();
}

void TFormRubrica::BtnEsportaCSVClick()
{
    m_esportazione->Esporta(m_rubrica, m_formatoCSV, this);
}

void TFormRubrica::RubricaSelezionataClick(const QString& nome)
{
    ApriRubrica(nome);
}

void TFormRubrica::ApriRubrica(const QString& nome)
{
    if (!CaricaRubrica(nome))
        return;
    m_rubricaCorrente = nome;
    impostaTitolo();
    AggiornaListaNominativi(m_tabs->currentIndex());
}

bool TFormRubrica::CaricaRubrica(const QString& nome)
{
    const QString percorso = rubriche::File(nome);
    if (!QFileInfo::exists(percorso)) {
        platform::errorBox(QStringLiteral("La rubrica indicata non esiste."), this);
        return false;
    }
    // A file that is no address book is refused before anything changes.
    addressbook::verificaRubrica(percorso, m_formato);
    try {
        rubriche::Carica(m_rubrica, percorso, m_formato);
    } catch (...) {
        nessunaRubrica();
        throw;
    }
    return true;
}

void TFormRubrica::nessunaRubrica()
{
    m_rubricaCorrente.reset();
    impostaTitolo();
    AggiornaListaNominativi(m_tabs->currentIndex());
}

void TFormRubrica::SalvaRubrica(const QString& nome)
{
    addressbook::salvaRubrica(m_rubrica, nome, m_formato);
}

bool TFormRubrica::MostraContatto(const QString& rubrica, const QString& denominazione)
{
    ApriRubrica(rubrica);
    if (m_rubricaCorrente != rubrica)
        return false;
    const int scheda = int(addressbook::schede().indexOf(addressbook::schedaDi(denominazione)));
    if (scheda >= 0 && scheda != m_tabs->currentIndex())
        m_tabs->setCurrentIndex(scheda);
    for (int i = 0; i < m_listaNominativi->count(); ++i) {
        if (m_listaNominativi->item(i)->text() != denominazione)
            continue;
        // Choosing the row loads the contact's fields.
        m_listaNominativi->setCurrentRow(i);
        m_listaNominativi->scrollToItem(m_listaNominativi->item(i));
        m_listaNominativi->setFocus(Qt::OtherFocusReason);
        return true;
    }
    attenzione(QStringLiteral("Il nominativo cercato non è più nella rubrica."), this);
    return true;
}

void TFormRubrica::AggiungiRubricaClick()
{
    const std::optional<QString> scelto = m_chiediNome ? m_chiediNome() : std::nullopt;
    if (!scelto)
        return;
    const QString nome = scelto->trimmed();
    if (nome.isEmpty()) {
        platform::errorBox(QStringLiteral("Il nome specificato non è valido"), this);
        return;
    }
    if (QFileInfo::exists(rubriche::File(nome))) {
        platform::errorBox(QStringLiteral("Una rubrica con il nome indicato esiste già"), this);
        return;
    }
    // The new file first: a name the file system refuses leaves the open book open.
    addressbook::salvaRubricaVuota(nome, m_formato);
    m_rubricaCorrente = nome;
    impostaTitolo();
    m_rubrica.EmptyTable();
    AggiornaListaNominativi(m_tabs->currentIndex());
    AggiornaListaRubriche();
}
