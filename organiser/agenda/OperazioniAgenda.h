#pragma once

#include "base/DateTime.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class TCalendarioAgenda;
class TCategorieAppunti;
class TCustomStreamFormat;
class TMemTable;
class TPannelloModifica;
class TVisteGiorni;

// What the agenda does beyond the editing panel, from the list menu and the calendar menu:
// moving the panel's appointment to another day and time, moving or deleting every
// appointment of the selected day, and copying the panel's appointment into a note category.
// Each change of the agenda ends with the file saved, the view refreshed and today's list
// with its reminders rebuilt.
class TOperazioniAgenda : public QObject
{
    Q_OBJECT
public:
    // A day and time confirmed in the date dialog.
    struct TScelta
    {
        TDateTime data = 0;
        TDateTime ora = 0;
    };

    struct TTabelle
    {
        TMemTable& agenda;
        // Holds the day's appointments while they are moved one by one.
        TMemTable& sposta;
        // A note category while a note is added to it.
        TMemTable& appunti;
        TCustomStreamFormat& formato;
    };

    struct TAgganci
    {
        std::function<void()> SalvaAgenda;
        std::function<void()> AggiornaListaAppuntamenti;
        std::function<void()> AggiornaListaScadenze;
        // The date dialog, with its time panel holding `ora` or without it; nothing when
        // cancelled.
        std::function<std::optional<TScelta>(bool conOra, const QString& ora)> ChiediData;
    };

    TOperazioniAgenda(TTabelle tabelle, const TCategorieAppunti& categorie,
                      TPannelloModifica& modifica, TCalendarioAgenda& calendario,
                      TVisteGiorni& giorni, QObject* parent = nullptr);

    void setAgganci(TAgganci agganci) { m_agganci = std::move(agganci); }

    QMenu* PopupCalendario() const { return m_popupCalendario; }
    QAction* PopupSpostaAppuntamenti() const { return m_popupSpostaAppuntamenti; }
    QAction* PopupEliminaAppuntamenti() const { return m_popupEliminaAppuntamenti; }

    // Moves the appointment on (old day, old time) to (new day, new time), with everything
    // else it holds; refused when the new place is taken or the old one empty (saying why
    // when `mostra`). Nothing is saved here. Times are milliseconds of the day.
    bool SpostaAppuntamento(std::int32_t giornoVecchio, std::int32_t oraVecchia,
                            std::int32_t giornoNuovo, std::int32_t oraNuova, bool mostra);
    // Moves every appointment of a day to another, each at its own time; one whose time is
    // taken there stays. True when all moved.
    bool SpostaAppuntamenti(std::int32_t giornoVecchio, std::int32_t giornoNuovo);

    void PopupSpostaAppuntamentoClick();
    void PopupSpostaAppuntamentiClick();
    void PopupEliminaAppuntamentiClick();
    // Adds the panel's appointment as a note of the category.
    void PopupItemClick(const QString& categoria);
    // The "Copia In" menu: one entry per note category.
    void AggiornaMenuCopiaIn();

    // Saves the agenda, refreshes the view and rebuilds today's list; the last two also when
    // the file could not be written, whose error then goes on to the caller.
    void salvaEAggiorna();

private:
    QWidget* finestra() const;

    TTabelle m_tabelle;
    const TCategorieAppunti& m_categorie;
    TPannelloModifica& m_modifica;
    TCalendarioAgenda& m_calendario;
    TVisteGiorni& m_giorni;
    TAgganci m_agganci;
    QMenu* m_popupCalendario;
    QAction* m_popupSpostaAppuntamenti;
    QAction* m_popupEliminaAppuntamenti;
};
