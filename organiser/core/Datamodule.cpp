/*
 * Builds the data module: each table gets its schema and is opened empty, except the notes
 * editor's scratch table, which gets its fields but stays closed; the two formats take their
 * settings from the schema helpers.
 */
#include "organiser/core/Datamodule.h"

#include "organiser/core/Schemas.h"

TDC::TDC(QObject* parent)
    : QObject(parent), SaveFormat(schemi::impostazioniSaveFormat()),
      SaveFormatCSV(schemi::impostazioniSaveFormatCSV())
{
    setObjectName(QStringLiteral("DC"));

    schemi::definisciAgenda(TabellaAgenda);
    TabellaAgenda.Open();

    schemi::definisciAgenda(TabellaSpostaAppuntamenti);
    TabellaSpostaAppuntamenti.Open();

    schemi::definisciAgendaAusiliaria(TabellaAgendaAusiliaria);
    TabellaAgendaAusiliaria.Open();

    schemi::definisciAppunti(TabellaAppunti);
    TabellaAppunti.Open();

    // Opened by the notes editor when it needs it.
    schemi::definisciAppunti(TabellaAppuntiAusiliaria);

    schemi::definisciRubrica(TabellaRubrica);
    TabellaRubrica.Open();
}

TDC::~TDC() = default;
