/*
 * Moves, deletes and copies the agenda's appointments from the calendar's context menu and from
 * the daily list's menus. The constructor builds the calendar menu and wires each action to its
 * handler through platform::eseguiProtetto, with the calendar's window as parent. A move deletes
 * the record and appends a copy carrying the new day and time. A changed agenda is saved and the
 * views refreshed through the hooks in m_agganci, which setAgganci supplies after construction;
 * each hook is checked before use. The "Copia In" menu is rebuilt whenever the note categories
 * change.
 */
#include "organiser/agenda/OperazioniAgenda.h"

#include "base/RegionalSettings.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/PannelloModifica.h"
#include "organiser/agenda/VisteGiorni.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/CCalendar.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"
#include "platform/TimeMaskEdit.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

using namespace platform;
using agenda::TrovaAppuntamento;

namespace {

} // namespace

TOperazioniAgenda::TOperazioniAgenda(TTabelle tabelle, const TCategorieAppunti& categorie,
                                     TPannelloModifica& modifica, TCalendarioAgenda& calendario,
                                     TVisteGiorni& giorni, QObject* parent)
    : QObject(parent), m_tabelle(tabelle), m_categorie(categorie), m_modifica(modifica),
      m_calendario(calendario), m_giorni(giorni)
{
    setObjectName(QStringLiteral("OperazioniAgenda"));
    TCCalendar* griglia = calendario.GrigliaCalendario();
    // The menu is a child of the grid and goes away with it.
    m_popupCalendario = new QMenu(griglia);
    m_popupCalendario->setObjectName(QStringLiteral("PopupCalendario"));
    m_popupSpostaAppuntamenti = m_popupCalendario->addAction(QStringLiteral("Sposta Appuntamenti"));
    m_popupSpostaAppuntamenti->setObjectName(QStringLiteral("PopupSpostaAppuntamenti"));
    setComponentClass(m_popupSpostaAppuntamenti, "TMenuItem");
    m_popupEliminaAppuntamenti =
        m_popupCalendario->addAction(QStringLiteral("Elimina Appuntamenti"));
    m_popupEliminaAppuntamenti->setObjectName(QStringLiteral("PopupEliminaAppuntamenti"));
    setComponentClass(m_popupEliminaAppuntamenti, "TMenuItem");
    // A right click or the menu key on the calendar; the menu acts on the selected day.
    griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point comes in grid coordinates; popup needs screen ones.
    connect(griglia, &QWidget::customContextMenuRequested, this, [this, griglia](const QPoint& p) {
        m_popupCalendario->popup(griglia->mapToGlobal(p));
    });
    // Each handler runs inside eseguiProtetto with the calendar's window, like the copy entries
    // below.
    connect(m_popupSpostaAppuntamenti, &QAction::triggered, this,
            [this] { eseguiProtetto(finestra(), [this] { PopupSpostaAppuntamentiClick(); }); });
    connect(m_popupEliminaAppuntamenti, &QAction::triggered, this,
            [this] { eseguiProtetto(finestra(), [this] { PopupEliminaAppuntamentiClick(); }); });

    connect(giorni.PopupSpostaAppuntamento(), &QAction::triggered, this,
            [this] { eseguiProtetto(finestra(), [this] { PopupSpostaAppuntamentoClick(); }); });
    // This rebuilds the menu on every later change; the call that follows fills it once now.
    connect(&categorie, &TCategorieAppunti::cambiate, this,
            &TOperazioniAgenda::AggiornaMenuCopiaIn);
    AggiornaMenuCopiaIn();
    giorni.setMenuListaAttivo(true);
}

QWidget* TOperazioniAgenda::finestra() const
{
    // Message boxes and protected calls use the calendar's top-level window as their parent.
    return m_calendario.GrigliaCalendario()->window();
}

void TOperazioniAgenda::AggiornaMenuCopiaIn()
{
    QMenu* menu = m_giorni.PopupCopiaIn();
    const QList<QAction*> vecchie = menu->actions();
    // removeAction does not free an action, so each one is deleted too; otherwise every rebuild
    // would leave the old entries alive.
    for (auto it = vecchie.rbegin(); it != vecchie.rend(); ++it) {
        menu->removeAction(*it);
        delete *it;
    }
    for (const QString& nome : m_categorie.Nomi()) {
        // "&" in a name is shown as itself, not as a shortcut.
        QAction* voce = menu->addAction(QString(nome).replace(u'&', QStringLiteral("&&")));
        setComponentClass(voce, "TMenuItem");
        // The real name, not the escaped caption, reaches PopupItemClick.
        connect(voce, &QAction::triggered, this, [this, nome] {
            eseguiProtetto(finestra(), [this, &nome] { PopupItemClick(nome); });
        });
    }
}

bool TOperazioniAgenda::SpostaAppuntamento(std::int32_t giornoVecchio, std::int32_t oraVecchia,
                                           std::int32_t giornoNuovo, std::int32_t oraNuova,
                                           bool mostra)
{
    TMemTable& t = m_tabelle.agenda;
    // The new place is checked first, so moving an appointment onto its own day and time is
    // refused as already taken.
    if (TrovaAppuntamento(t, giornoNuovo, oraNuova)) {
        if (mostra)
            platform::errorBox(agenda::MsgGiaPresenti, finestra());
        return false;
    }
    // The old place is looked up last, right before the deletion below acts on the current record.
    if (!TrovaAppuntamento(t, giornoVecchio, oraVecchia)) {
        if (mostra)
            platform::errorBox(
                QStringLiteral("L'appuntamento selezionato non esiste o non è valido."),
                finestra());
        return false;
    }
    // Everything the appointment holds is kept aside: a failure once it has left the agenda
    // puts it back as it was.
    const std::vector<agenda::TValoreCampo> valori = agenda::valoriRecord(t);
    t.Delete();
    try {
        t.Append();
        agenda::scriviRecord(valori, t);
        // The day goes in as a day number and the time as a fraction of a day: 10:30 is 37800000 /
        // 86400000 = 0.4375.
        t.FieldByName(campi::Giorno).SetAsDateTime(giornoNuovo);
        t.FieldByName(campi::Ora).SetAsDateTime(double(oraNuova) / datetime::MSecsPerDay);
        t.Post();
    } catch (...) {
        t.Cancel();
        t.Append();
        agenda::scriviRecord(valori, t);
        t.Post();
        throw;
    }
    return true;
}

bool TOperazioniAgenda::SpostaAppuntamenti(std::int32_t giornoVecchio, std::int32_t giornoNuovo)
{
    TMemTable& t = m_tabelle.agenda;
    TMemTable& sposta = m_tabelle.sposta;
    // The day is copied into the scratch table because each move deletes from and appends to the
    // agenda table, which would upset a scan of that same table.
    sposta.EmptyTable();
    if (agenda::posizionaGiorno(t, giornoVecchio)) {
        const agenda::TCampiAgenda campi(t);
        for (; !t.Eof() && campi.giorno() == giornoVecchio; t.Next()) {
            sposta.Append();
            agenda::scriviRecord(agenda::valoriRecord(t), sposta);
            sposta.Post();
        }
    }
    bool tutti = true;
    const TField& ora = sposta.FieldByName(campi::Ora);
    for (sposta.First(); !sposta.Eof(); sposta.Next()) {
        // Each time serves as both the old and the new time; a move that fails shows no message
        // and only clears the result.
        const std::int32_t msecs = datetime::timeMsecs(ora.AsDateTime());
        if (!SpostaAppuntamento(giornoVecchio, msecs, giornoNuovo, msecs, false))
            tutti = false;
    }
    return tutti;
}

void TOperazioniAgenda::salvaEAggiorna()
{
    // When the save throws, the lists are still refreshed from the table before the error goes on.
    try {
        if (m_agganci.SalvaAgenda)
            m_agganci.SalvaAgenda();
    } catch (...) {
        if (m_agganci.AggiornaListaAppuntamenti)
            m_agganci.AggiornaListaAppuntamenti();
        if (m_agganci.AggiornaListaScadenze)
            m_agganci.AggiornaListaScadenze();
        throw;
    }
    if (m_agganci.AggiornaListaAppuntamenti)
        m_agganci.AggiornaListaAppuntamenti();
    if (m_agganci.AggiornaListaScadenze)
        m_agganci.AggiornaListaScadenze();
}

void TOperazioniAgenda::PopupSpostaAppuntamentoClick()
{
    // The appointment to move is the panel's: its time must be one before anything is asked.
    if (!m_modifica.IsTimeValid(m_modifica.EditOra(), true) || !m_agganci.ChiediData)
        return;
    // The date dialog opens with the panel's time in its time field.
    const std::optional<TScelta> scelta = m_agganci.ChiediData(true, m_modifica.EditOra()->Text());
    if (!scelta)
        return;
    // The old place comes from the panel's date and time fields, not from the list's selection.
    const std::int32_t giorno = datetime::dayNumber(m_modifica.EditData()->date());
    const std::int32_t ora = datetime::timeMsecs(regional::strToTime(m_modifica.EditOra()->Text()));
    SpostaAppuntamento(giorno, ora, datetime::dateDay(scelta->data),
                       datetime::timeMsecs(scelta->ora), true);
    salvaEAggiorna();
}

void TOperazioniAgenda::PopupSpostaAppuntamentiClick()
{
    if (!m_agganci.ChiediData)
        return;
    const std::optional<TScelta> scelta = m_agganci.ChiediData(false, QString());
    if (!scelta)
        return;
    // The source day is the calendar's selected day.
    SpostaAppuntamenti(datetime::dayNumber(m_calendario.giorno()), datetime::dateDay(scelta->data));
    salvaEAggiorna();
}

void TOperazioniAgenda::PopupEliminaAppuntamentiClick()
{
    const QDate giorno = m_calendario.giorno();
    if (messageBox(QStringLiteral("Sicuri di voler eliminare tutti gli appuntamenti del ") +
                       regional::dateToStr(datetime::fromQDate(giorno)) + u'?',
                   QStringLiteral("Conferma eliminazione"), MsgIcon::Question, MsgButtons::YesNo,
                   finestra()) != MsgResult::Yes)
        return;
    TMemTable& t = m_tabelle.agenda;
    const std::int32_t numero = datetime::dayNumber(giorno);
    // Each pass deletes one record of the day. With three appointments there are three deletions,
    // and the fourth search finds nothing.
    while (agenda::posizionaGiorno(t, numero))
        t.Delete();
    salvaEAggiorna();
}

void TOperazioniAgenda::PopupItemClick(const QString& categoria)
{
    const QString file = TCategorieAppunti::File(categoria);
    // A category with no file gets only a warning; nothing is appended.
    if (!QFileInfo(file).isFile()) {
        messageBox(QStringLiteral("Impossibile esportare nella categoria specificata."),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, finestra());
        return;
    }
    TMemTable& appunti = m_tabelle.appunti;
    // The whole category is loaded, the note is appended, and the whole table is written back to
    // the same file.
    TCategorieAppunti::Carica(appunti, file, m_tabelle.formato);
    appunti.Append();
    try {
        appunti.FieldByName(campi::Data)
            .SetAsDateTime(datetime::dayNumber(m_modifica.EditData()->date()));
        appunti.FieldByName(campi::Commento).SetAsString(m_modifica.EditCommento()->text());
        appunti.FieldByName(campi::Descrizione)
            .SetAsString(m_modifica.EditDescrizione()->toPlainText());
        appunti.FieldByName(campi::Priorita).SetAsInteger(0);
        appunti.Post();
    } catch (...) {
        appunti.Cancel();
        throw;
    }
    appunti.SaveToFileViaFormat(file, &m_tabelle.formato);
}
