/*
 * Builds the calendar, the editing panel, the day and seven-day views, the month view and the
 * deadlines list into the agenda area's panels, and ties them together. The editing panel is built
 * before the day views, which keep a reference to it, and receives their day list afterwards.
 * Handlers of the calendar's and the month view's signals run through eseguiProtetto on the area's
 * window. The module hooks in m_agganci may be empty, so each use checks them first.
 */
#include "organiser/agenda/VisteAgenda.h"

#include "base/DateTime.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/EditImportanza.h"
#include "organiser/agenda/ListaScadenze.h"
#include "organiser/agenda/PannelloModifica.h"
#include "organiser/agenda/VistaMese.h"
#include "organiser/agenda/VisteGiorni.h"
#include "platform/CCalendar.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/SectionListBox.h"

#include <QEvent>

TVisteAgenda::TVisteAgenda(TMemTable& agenda, TMailSettings& mailSettings,
                           const TAzione& impostaMail, IPromemoria* const& promemoria,
                           TAreaAgenda& area, QObject* parent)
    : QObject(parent), m_area(area)
{
    setObjectName(QStringLiteral("VisteAgenda"));
    m_calendario = new TCalendarioAgenda(area.PannelloCalendario()->Corpo(), this);
    m_modifica =
        new TPannelloModifica(agenda, mailSettings, impostaMail, area.PannelloModifica(), this);
    m_giorni = new TVisteGiorni(agenda, area, *m_modifica, this);
    m_mese = new TVistaMese(agenda, area.PannelloAgendaMensile(), this);
    m_scadenze = new TListaScadenze(agenda, promemoria, area.PannelloScadenze(), this);

    // The editing panel can be given the day list only once TVisteGiorni has created it.
    m_modifica->setListaGiornaliera(m_giorni->ListaGiornaliera());
    // Hooks for the editing panel: saving goes through the module's SalvaAgenda hook, read at call
    // time so setAgganci may come later; the other two refresh the shown view and the deadlines.
    m_modifica->setAgganci({[this] {
                                if (m_agganci.SalvaAgenda)
                                    m_agganci.SalvaAgenda();
                            },
                            [this] { AggiornaListaAppuntamenti(); },
                            [this] { AggiornaListaScadenze(); }});

    connect(m_calendario, &TCalendarioAgenda::change, this, [this] {
        platform::eseguiProtetto(m_area.window(), [this] { GrigliaCalendarioChange(); });
    });
    connect(m_mese, &TVistaMese::meseCambiato, this, [this] {
        platform::eseguiProtetto(m_area.window(), [this] { AggiornaListaAppuntamenti(); });
    });
    connect(m_mese, &TVistaMese::giornoScelto, this, [this](const QDate& giorno) {
        platform::eseguiProtetto(m_area.window(),
                                 [&] { CalendarioAppuntamentiMeseDblClick(giorno); });
    });
    // Area events reach eventFilter for language changes.
    m_area.installEventFilter(this);
}

TVisteAgenda::~TVisteAgenda() = default;

void TVisteAgenda::SincronizzaSelettori()
{
    m_calendario->SincronizzaSelettori();
}

void TVisteAgenda::AggiornaListaAppuntamenti()
{
    // The view chosen, whether or not the window is on screen (it may sit in the tray).
    switch (m_area.vista()) {
    case TVista::Giorno:
        m_giorni->AggiornaGiorno(m_calendario->giorno());
        break;
    case TVista::SetteGiorni:
        m_giorni->AggiornaSettimana(m_calendario->giorno());
        break;
    case TVista::Mese:
        m_mese->AggiornaListaAppuntamenti();
        break;
    }
}

void TVisteAgenda::PreparaModifica()
{
    // The importance picker on "Normale", then the day's first appointment chosen and loaded
    // into the panel (with its own importance) when the day has one.
    m_modifica->EditImportanza()->setCurrentIndex(0);
    platform::TSectionListBox* lista = m_giorni->ListaGiornaliera();
    // An empty day skips the selection; only the importance picker is reset.
    if (lista->SectionCount() > 0) {
        lista->SelectSection(0);
        m_giorni->ListaGiornalieraSectionClick(0);
    }
}

// All three view buttons just refresh; which view is filled comes from m_area.vista().
void TVisteAgenda::Btn1GClick()
{
    AggiornaListaAppuntamenti();
}

void TVisteAgenda::Btn7GClick()
{
    AggiornaListaAppuntamenti();
}

void TVisteAgenda::Btn1MClick()
{
    AggiornaListaAppuntamenti();
}

// In the month view a change of day goes through the Btn1GClick hook, which shows the day view and
// refreshes; without that hook, or in the other views, the shown view is refreshed here.
void TVisteAgenda::GrigliaCalendarioChange()
{
    m_calendario->SincronizzaSelettori();
    if (m_area.vista() == TVista::Mese && m_agganci.Btn1GClick)
        m_agganci.Btn1GClick();
    else
        AggiornaListaAppuntamenti();
}

void TVisteAgenda::VaiAOggi()
{
    m_calendario->GrigliaCalendario()->SetDate(datetime::clockNow().date());
}

void TVisteAgenda::AggiornaListaScadenze()
{
    m_scadenze->AggiornaListaScadenze();
}

// The calendar's label and the views' captions show days, whatever a language file loaded
// into them says.
bool TVisteAgenda::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_area && event->type() == QEvent::LanguageChange)
        platform::eseguiProtetto(m_area.window(), [this] {
            SincronizzaSelettori();
            AggiornaListaAppuntamenti();
        });
    return QObject::eventFilter(watched, event);
}

void TVisteAgenda::CalendarioAppuntamentiMeseDblClick(const QDate& giorno)
{
    // The day view is shown first; the date is set afterwards, with the grid's signals blocked.
    if (m_agganci.Btn1GClick)
        m_agganci.Btn1GClick();
    {
        // The change is run once below, whether or not the day moved.
        const QSignalBlocker blocco(m_calendario->GrigliaCalendario());
        m_calendario->GrigliaCalendario()->SetDate(giorno);
    }
    GrigliaCalendarioChange();
}
