#pragma once

#include "organiser/agenda/AgendaViews.h"

#include <QObject>
#include <functional>

class IPromemoria;
class TAreaAgenda;
class TAzione;
class TMailSettings;
class TMemTable;
class TCalendarioAgenda;
class TListaScadenze;
class TPannelloModifica;
class TVisteGiorni;
class TVistaMese;

// The agenda's views: the calendar, the three views and the editing panel, built into the
// agenda's working area and tied together. The agenda module reaches them through
// IAgendaViews; they reach the module through the hooks below.
class TVisteAgenda : public QObject, public IAgendaViews
{
    Q_OBJECT
public:
    struct TAgganci
    {
        // Writes TabellaAgenda to its file (SalvaAgenda).
        std::function<void()> SalvaAgenda;
        // The day view button: shows the day panel, puts the button down and refreshes.
        std::function<void()> Btn1GClick;
    };

    TVisteAgenda(TMemTable& agenda, TMailSettings& mailSettings, const TAzione& impostaMail,
                 IPromemoria* const& promemoria, TAreaAgenda& area, QObject* parent = nullptr);
    ~TVisteAgenda() override;

    void setAgganci(TAgganci agganci) { m_agganci = std::move(agganci); }

    TCalendarioAgenda& Calendario() const { return *m_calendario; }
    TVisteGiorni& Giorni() const { return *m_giorni; }
    TVistaMese& Mese() const { return *m_mese; }
    TPannelloModifica& Modifica() const { return *m_modifica; }
    TListaScadenze& Scadenze() const { return *m_scadenze; }

    void SincronizzaSelettori() override;
    void AggiornaListaAppuntamenti() override;
    void PreparaModifica() override;
    void Btn1GClick() override;
    void Btn7GClick() override;
    void Btn1MClick() override;
    void GrigliaCalendarioChange() override;
    void VaiAOggi() override;
    // Also what moving and cleaning up the agenda call once they have changed it.
    void AggiornaListaScadenze() override;

    void CalendarioAppuntamentiMeseDblClick(const QDate& giorno);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAreaAgenda& m_area;
    TAgganci m_agganci;
    TCalendarioAgenda* m_calendario;
    TPannelloModifica* m_modifica;
    TVisteGiorni* m_giorni;
    TVistaMese* m_mese;
    TListaScadenze* m_scadenze;
};
