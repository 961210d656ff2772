#pragma once

#include <QWidget>
#include <array>

namespace platform {
class TPannelloTitolato;
}

enum class TVista
{
    Giorno,
    SetteGiorni,
    Mese
};

// The agenda's working area in the main window: on the left the calendar above the list of
// today's appointments; on the right the day or seven-day view above the editing panel, or
// the month view covering both. The agenda's parts fill the panels; this frame only lays them
// out.
class TAreaAgenda : public QWidget
{
    Q_OBJECT
public:
    explicit TAreaAgenda(QWidget* parent = nullptr);

    QWidget* PannelloSinistro() const { return m_sinistro; }
    platform::TPannelloTitolato* PannelloCalendario() const { return m_calendario; }
    platform::TPannelloTitolato* PannelloScadenze() const { return m_scadenze; }
    QWidget* PannelloDestro() const { return m_destro; }
    platform::TPannelloTitolato* PannelloAgendaGiornaliera() const { return m_giornaliera; }
    QWidget* PannelloAgendaSettimanale() const { return m_settimanale; }
    // The component names of the seven columns' parts, Monday first ("Lunedi" gives
    // "PannelloLunedi", "ListaLunedi").
    static QString nomeColonna(int index);
    // The seven columns, PannelloLunedi to PannelloDomenica.
    platform::TPannelloTitolato* ColonnaSettimana(int index) const { return m_colonne.at(index); }
    platform::TPannelloTitolato* PannelloAgendaMensile() const { return m_mensile; }
    platform::TPannelloTitolato* PannelloModifica() const { return m_modifica; }

    // Shows the panel of a view where it belongs and hides the other two.
    void mostraVista(TVista vista);
    TVista vista() const { return m_vista; }

private:
    QWidget* m_sinistro;
    platform::TPannelloTitolato* m_calendario;
    platform::TPannelloTitolato* m_scadenze;
    QWidget* m_destro;
    platform::TPannelloTitolato* m_giornaliera;
    QWidget* m_settimanale;
    std::array<platform::TPannelloTitolato*, 7> m_colonne{};
    platform::TPannelloTitolato* m_mensile;
    platform::TPannelloTitolato* m_modifica;
    TVista m_vista = TVista::Giorno;
};
