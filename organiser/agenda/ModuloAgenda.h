#pragma once

#include "organiser/agenda/AgendaViews.h"
#include "organiser/agenda/ArchivioAgenda.h"
#include "organiser/core/Modulo.h"

#include <functional>
#include <memory>

class IPrincipale;
class QDate;
class QDialog;
class QTime;
class TAreaAgenda;
class TCalendariAgenda;
class TFormCalendario;
class TOperazioniAgenda;
class TContesto;
class TVisteAgenda;
enum class TVista;

namespace agenda {

// The agenda as a module of the organiser: its working area in the main window with the
// calendar, the views and the editing panel; its file; the view buttons, the CSV export, the
// tray's double-click and the midnight clock; moving, deleting and copying from the list and
// calendar menus, with the date dialog; the clean-up dialog.
class TModuloAgenda : public TModulo
{
public:
    TModuloAgenda(TContesto& contesto, IPrincipale& principale);
    ~TModuloAgenda() override;

    QString nome() const override { return QStringLiteral("agenda"); }
    std::vector<TFinestra> finestre() override;
    // Loads the agenda, fills the views on the day view, selects the first entry and builds
    // today's list with its reminders.
    void primaVisualizzazione() override;

    TAreaAgenda& area() const { return *m_area; }
    TVisteAgenda& viste() const { return *m_visteAgenda; }
    TArchivioAgenda& archivio() { return m_archivio; }
    TOperazioniAgenda& operazioni() const { return *m_operazioni; }
    TCalendariAgenda& calendari() const { return *m_calendari; }
    // Tests put a recorder in the views' place to see what the module asks of them.
    void sostituisciViste(IAgendaViews* viste);

    void Btn1GClick();
    void Btn7GClick();
    void Btn1MClick();
    void TrayIconDblClick();
    void ClockAlarm();
    void PopupPuliziaAgendaClick();
    // The day in the day view with the appointment at that time chosen and loaded into the
    // editing panel, the main window in front (TContesto::MostraAppuntamento).
    void MostraAppuntamento(const QDate& giorno, const QTime& ora);

private:
    void mostraVista(TVista vista, const char* pulsante);

    TContesto& m_contesto;
    IPrincipale& m_principale;
    TArchivioAgenda m_archivio;
    TAreaAgenda* m_area;
    std::unique_ptr<TVisteAgenda> m_visteAgenda;
    IAgendaViews* m_viste;
    std::unique_ptr<TOperazioniAgenda> m_operazioni;
    // What the clean-up dialog runs once it has deleted.
    std::function<void()> m_salvaEAggiorna;
    // The iCalendar export and import, under "&Opzioni".
    std::unique_ptr<TCalendariAgenda> m_calendari;
    TFormCalendario* m_formCalendario = nullptr;
    QDialog* m_formPuliziaAgenda = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace agenda
