#pragma once

#include "organiser/core/EsportazioneCSV.h"

class QWidget;
class TDC;

// The agenda's file: "Agenda/Agenda.dat" loaded whole at the first showing, saved whole after
// every change, and exported as CSV.
class TArchivioAgenda
{
public:
    explicit TArchivioAgenda(TDC& dc);

    // Loads Agenda/Agenda.dat (creating the folder; a missing file leaves the agenda empty)
    // and puts TabellaAgenda and TabellaAgendaAusiliaria in their order. A file that does not
    // load raises the record store's error, and from then on nothing is saved over it.
    void CaricaAgenda();
    // Saves TabellaAgenda to Agenda/Agenda.dat, replacing the file.
    void SalvaAgenda();
    // Writes every appointment to a CSV file chosen in SaveDialog.
    void BtnEsportaCSVClick(QWidget* parent);
    // The export's save dialog, kept with the last name and filter.
    platform::FileDialog& SaveDialog() { return m_esportazione.SaveDialog(); }

private:
    TDC& m_dc;
    TEsportazioneCSV m_esportazione;
    bool m_nonCaricata = false;
};
