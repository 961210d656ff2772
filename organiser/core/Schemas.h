#pragma once

#include "organiser/recordstore/Customstreamformat.h"
#include "organiser/recordstore/Memtable.h"

#include <QString>

// The organiser's tables as its files hold them: the field names, the schema of every table
// of the data module and the settings of the two format objects. Everything that makes,
// reads or checks one of these tables (the data module, the table tool, the benchmarks, the
// tests) takes them from here.

// Field names, shared by the tables that have a field of that name.
namespace campi {
// The appointments (TabellaAgenda, TabellaSpostaAppuntamenti, TabellaAgendaAusiliaria).
inline const QString Giorno = QStringLiteral("Giorno");
inline const QString Ora = QStringLiteral("Ora");
inline const QString Commento = QStringLiteral("Commento");
inline const QString Descrizione = QStringLiteral("Descrizione");
inline const QString Importanza = QStringLiteral("Importanza");
inline const QString Preavviso = QStringLiteral("Preavviso");
inline const QString InviaMail = QStringLiteral("InviaMail");
inline const QString Mail = QStringLiteral("Mail");
// The notes (TabellaAppunti, TabellaAppuntiAusiliaria), with Commento and Descrizione.
inline const QString Data = QStringLiteral("Data");
inline const QString Priorita = QStringLiteral("Priorita");
// The contacts (TabellaRubrica).
inline const QString Denominazione = QStringLiteral("Denominazione");
inline const QString Cognome = QStringLiteral("Cognome");
inline const QString Nome = QStringLiteral("Nome");
inline const QString CodiceFiscale = QStringLiteral("CodiceFiscale");
inline const QString PartitaIVA = QStringLiteral("PartitaIVA");
inline const QString Indirizzo = QStringLiteral("Indirizzo");
inline const QString Citta = QStringLiteral("Citta");
inline const QString Provincia = QStringLiteral("Provincia");
inline const QString CAP = QStringLiteral("CAP");
inline const QString Nazione = QStringLiteral("Nazione");
inline const QString Cellulare1 = QStringLiteral("Cellulare1");
inline const QString Cellulare2 = QStringLiteral("Cellulare2");
inline const QString TelefonoCasa = QStringLiteral("TelefonoCasa");
inline const QString TelefonoUfficio = QStringLiteral("TelefonoUfficio");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Mail1 = QStringLiteral("Mail1");
inline const QString Mail2 = QStringLiteral("Mail2");
inline const QString Grado = QStringLiteral("Grado");
inline const QString Note = QStringLiteral("Note");
} // namespace campi

namespace schemi {

// The order the appointments are kept in once loaded, and that of a printed day.
inline const QString OrdineAgenda = QStringLiteral("Giorno;Ora");
inline const QString OrdineAgendaAusiliaria = QStringLiteral("Ora");
// The contacts' unique index.
inline const QString IndiceRubrica = QStringLiteral("TabellaRubricaIndexDenominazione");

// Each gives a closed table, with no fields yet, the fields (and indexes and sort options)
// of its kind; the caller opens it.
// An appointment: TabellaAgenda and TabellaSpostaAppuntamenti.
void definisciAgenda(TMemTable& table);
// The appointments of a printed day: Ora, Commento and a longer Descrizione.
void definisciAgendaAusiliaria(TMemTable& table);
// A note: TabellaAppunti and TabellaAppuntiAusiliaria.
void definisciAppunti(TMemTable& table);
// A contact, with the unique index on Denominazione and case-insensitive sorting.
void definisciRubrica(TMemTable& table);

// SaveFormat: the settings every data file is written and read with.
TStreamFormatSettings impostazioniSaveFormat();
// SaveFormatCSV: the settings of the CSV exports (data fields and a header; the CSV writer
// quotes every value with the double quote, separates with commas and writes "True" and
// "False").
TStreamFormatSettings impostazioniSaveFormatCSV();

} // namespace schemi
