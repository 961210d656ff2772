/*
 * Binds the agenda to the organiser's main window. The constructor installs the working area,
 * builds the views, the operations and the iCalendar import and export, puts two callbacks into
 * the shared context and ties each command name to a handler. The hooks are lambdas that capture
 * this, and view work goes through m_viste, which starts on the owned views and which
 * sostituisciViste can redirect. The dialog pointers stay null until the slots handed out by
 * finestre() are filled, so the date dialog hook and the clean-up command do nothing before then.
 * primaVisualizzazione then loads the file and fills everything.
 */
#include "organiser/agenda/ModuloAgenda.h"

#include "base/DateTime.h"
#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/CalendariAgenda.h"
#include "organiser/agenda/Calendario.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/OperazioniAgenda.h"
#include "organiser/agenda/Puliziaagenda.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/agenda/VisteGiorni.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "platform/CCalendar.h"
#include "platform/MessageBox.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QAbstractButton>

namespace agenda {

TModuloAgenda::TModuloAgenda(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto), m_principale(principale), m_archivio(contesto.DC),
      m_area(new TAreaAgenda)
{
    // The area goes to the main window first; the views are then built on *m_area.
    principale.impostaAreaLavoro(m_area);
    m_visteAgenda =
        std::make_unique<TVisteAgenda>(contesto.DC.TabellaAgenda, contesto.MailSettings,
                                       contesto.ImpostaMail, contesto.Promemoria, *m_area);
    // Both context callbacks capture this, which is why the destructor resets them.
    contesto.GiornoSelezionato = [this] { return m_visteAgenda->Calendario().giorno(); };
    contesto.MostraAppuntamento = [this](const QDate& giorno, const QTime& ora) {
        MostraAppuntamento(giorno, ora);
    };
    // The views' day-view hook goes through the module's own Btn1GClick, so the area and its
    // button follow the views.
    m_visteAgenda->setAgganci({[this] { m_archivio.SalvaAgenda(); }, [this] { Btn1GClick(); }});
    // Every refresh below goes through this pointer, not m_visteAgenda.
    m_viste = m_visteAgenda.get();

    TDC& dc = contesto.DC;
    // The operations get the owned views' panel, calendar and day lists directly, whatever m_viste
    // points to.
    m_operazioni = std::make_unique<TOperazioniAgenda>(
        TOperazioniAgenda::TTabelle{dc.TabellaAgenda, dc.TabellaSpostaAppuntamenti,
                                    dc.TabellaAppunti, dc.SaveFormat},
        contesto.Categorie, m_visteAgenda->Modifica(), m_visteAgenda->Calendario(),
        m_visteAgenda->Giorni());
    m_operazioni->setAgganci(
        {[this] { m_archivio.SalvaAgenda(); }, [this] { m_viste->AggiornaListaAppuntamenti(); },
         [this] { m_viste->AggiornaListaScadenze(); },
         [this](bool conOra, const QString& ora) -> std::optional<TOperazioniAgenda::TScelta> {
             // Until the dialog has been created, a move asks nothing and returns no choice.
             if (!m_formCalendario)
                 return std::nullopt;
             m_formCalendario->MostraOra(conOra);
             // Only a single appointment's move passes a time; a whole day keeps each
             // appointment's own time.
             if (conOra)
                 m_formCalendario->EditOra()->SetText(ora);
             if (m_formCalendario->exec() != QDialog::Accepted)
                 return std::nullopt;
             return TOperazioniAgenda::TScelta{m_formCalendario->DataScelta,
                                               m_formCalendario->OraScelta};
         }});
    // The clean-up dialog and the iCalendar import and export both receive this one function.
    m_salvaEAggiorna = [this] { m_operazioni->salvaEAggiorna(); };

    principale.suComando(QStringLiteral("Btn1G"), [this] { Btn1GClick(); });
    principale.suComando(QStringLiteral("Btn7G"), [this] { Btn7GClick(); });
    principale.suComando(QStringLiteral("Btn1M"), [this] { Btn1MClick(); });
    principale.suComando(QStringLiteral("BtnEsportaCSV"),
                         [this] { m_archivio.BtnEsportaCSVClick(m_principale.finestra()); });
    principale.suComando(QStringLiteral("TrayIcon"), [this] { TrayIconDblClick(); });
    principale.suComando(QStringLiteral("Clock"), [this] { ClockAlarm(); });
    principale.suComando(QStringLiteral("PopupPuliziaAgenda"),
                         [this] { PopupPuliziaAgendaClick(); });
    // Built after m_salvaEAggiorna has been set, since it receives it.
    m_calendari = std::make_unique<TCalendariAgenda>(dc.TabellaAgenda, m_salvaEAggiorna);
    principale.suComando(QStringLiteral("PopupEsportaCalendario"), [this] {
        m_calendari->PopupEsportaCalendarioClick(m_principale.finestra());
    });
    principale.suComando(QStringLiteral("PopupImportaCalendario"), [this] {
        m_calendari->PopupImportaCalendarioClick(m_principale.finestra());
    });
}

TModuloAgenda::~TModuloAgenda()
{
    // The context outlives this object; empty functions keep it from calling into a destroyed
    // module.
    m_contesto.GiornoSelezionato = {};
    m_contesto.MostraAppuntamento = {};
}

// Each entry carries the address of a dialog pointer that the caller fills in when it creates the
// dialog.
std::vector<TModulo::TFinestra> TModuloAgenda::finestre()
{
    return {
        finestraDi<TFormCalendario>(QStringLiteral("FormCalendario"), &m_formCalendario),
        finestraDi<TFormPuliziaAgenda>(QStringLiteral("FormPuliziaAgenda"), &m_formPuliziaAgenda,
                                       m_contesto.DC.TabellaAgenda, m_salvaEAggiorna)};
}

void TModuloAgenda::primaVisualizzazione()
{
    // The table is loaded before any view or list reads it; today's list is rebuilt last.
    m_archivio.CaricaAgenda();
    m_viste->SincronizzaSelettori();
    m_viste->AggiornaListaAppuntamenti();
    m_viste->PreparaModifica();
    Btn1GClick();
    m_viste->GrigliaCalendarioChange();
    m_viste->AggiornaListaScadenze();
}

void TModuloAgenda::sostituisciViste(IAgendaViews* viste)
{
    // A null pointer puts the owned views back.
    m_viste = viste ? viste : m_visteAgenda.get();
}

void TModuloAgenda::mostraVista(TVista vista, const char* pulsante)
{
    m_area->mostraVista(vista);
    // The button goes down quietly: it is its own command that is running.
    if (QAbstractButton* giu = m_principale.pulsante(QString::fromLatin1(pulsante))) {
        // The blocker lasts until the end of the block and releases the button's signals after
        // setChecked.
        const QSignalBlocker quieto(giu);
        giu->setChecked(true);
    }
}

void TModuloAgenda::Btn1GClick()
{
    mostraVista(TVista::Giorno, "Btn1G");
    // The area switches first, then the views fill it; the same order holds for the week and the
    // month.
    m_viste->Btn1GClick();
}

void TModuloAgenda::Btn7GClick()
{
    mostraVista(TVista::SetteGiorni, "Btn7G");
    m_viste->Btn7GClick();
}

void TModuloAgenda::Btn1MClick()
{
    mostraVista(TVista::Mese, "Btn1M");
    m_viste->Btn1MClick();
}

void TModuloAgenda::TrayIconDblClick()
{
    // Only the appointment list is refreshed; today's list is left as it is.
    m_viste->VaiAOggi();
    m_viste->AggiornaListaAppuntamenti();
}

void TModuloAgenda::ClockAlarm()
{
    m_viste->AggiornaListaScadenze();
}

void TModuloAgenda::PopupPuliziaAgendaClick()
{
    if (m_formPuliziaAgenda)
        m_formPuliziaAgenda->exec();
}

void TModuloAgenda::MostraAppuntamento(const QDate& giorno, const QTime& ora)
{
    // The date is set before switching to the day view, so that the view opens on that day.
    m_visteAgenda->Calendario().GrigliaCalendario()->SetDate(giorno);
    Btn1GClick();
    TVisteGiorni& giorni = m_visteAgenda->Giorni();
    QWidget* finestra = m_principale.finestra();
    finestra->show();
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    finestra->setWindowState(finestra->windowState() & ~Qt::WindowMinimized);
    finestra->raise();
    finestra->activateWindow();
    // The daily list takes focus before the choice, so the chosen entry shows as the focused one.
    giorni.ListaGiornaliera()->setFocus(Qt::OtherFocusReason);
    // The time goes as milliseconds of the day: 09:30 gives 34200000.
    if (!giorni.ScegliAppuntamento(datetime::dayNumber(giorno), ora.msecsSinceStartOfDay()))
        platform::messageBox(QStringLiteral("L'appuntamento cercato non è più in agenda."),
                             QStringLiteral("Attenzione!"), platform::MsgIcon::Warning,
                             platform::MsgButtons::Ok, finestra);
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloAgenda>(contesto, principale);
}

} // namespace agenda
