/*
 * Gives each kind of organiser table its field definitions and builds the two stream format
 * settings. Each definisci function adds fields, in a fixed order, to a TMemTable passed in by
 * reference. Only definisciRubrica also adds an index and sort options. Each settings function
 * builds a fresh TStreamFormatSettings by value on every call.
 */
#include "organiser/core/Schemas.h"

namespace schemi {

void definisciAgenda(TMemTable& table)
{
    table.AddFieldDef(campi::Giorno, ftDate);
    table.AddFieldDef(campi::Ora, ftTime);
    table.AddFieldDef(campi::Commento, ftString, 256);
    table.AddFieldDef(campi::Descrizione, ftString, 1024);
    table.AddFieldDef(campi::Importanza, ftInteger);
    // Preavviso is kept as a short text of at most five characters, not as a time.
    table.AddFieldDef(campi::Preavviso, ftString, 5);
    table.AddFieldDef(campi::InviaMail, ftBoolean);
    table.AddFieldDef(campi::Mail, ftString, 32);
}

void definisciAgendaAusiliaria(TMemTable& table)
{
    table.AddFieldDef(campi::Ora, ftTime);
    table.AddFieldDef(campi::Commento, ftString, 256);
    // Descrizione here is 2048 characters, twice the 1024 of the appointment table; Ora and
    // Commento keep the same types and sizes.
    table.AddFieldDef(campi::Descrizione, ftString, 2048);
}

void definisciAppunti(TMemTable& table)
{
    table.AddFieldDef(campi::Data, ftDate);
    table.AddFieldDef(campi::Commento, ftString, 256);
    table.AddFieldDef(campi::Descrizione, ftString, 1024);
    table.AddFieldDef(campi::Priorita, ftInteger);
}

void definisciRubrica(TMemTable& table)
{
    // Each entry keeps a reference to one of the campi name constants, which live for the whole
    // program, together with the length of its text field.
    const struct
    {
        const QString& name;
        int size;
    } testi[] = {{campi::Denominazione, 64},
                 {campi::Cognome, 32},
                 {campi::Nome, 32},
                 {campi::CodiceFiscale, 16},
                 {campi::PartitaIVA, 16},
                 {campi::Indirizzo, 32},
                 {campi::Citta, 32},
                 {campi::Provincia, 2},
                 {campi::CAP, 5},
                 {campi::Nazione, 16},
                 {campi::Cellulare1, 16},
                 {campi::Cellulare2, 16},
                 {campi::TelefonoCasa, 16},
                 {campi::TelefonoUfficio, 16},
                 {campi::Fax, 16},
                 {campi::Mail1, 32},
                 {campi::Mail2, 32}};
    // Fields are added in the array's order, so Denominazione is the first field, and Grado and
    // Note follow all seventeen text fields.
    for (const auto& t : testi)
        table.AddFieldDef(t.name, ftString, t.size);
    table.AddFieldDef(campi::Grado, ftInteger);
    table.AddFieldDef(campi::Note, ftString, 2048);
    // The index is named by IndiceRubrica and covers Denominazione alone, marked both primary and
    // unique.
    table.IndexDefs().push_back(
        {IndiceRubrica, campi::Denominazione, TIndexOptions{ixPrimary, ixUnique}});
    table.SetSortOptions({mtcoCaseInsensitive});
}

TStreamFormatSettings impostazioniSaveFormat()
{
    TStreamFormatSettings s;
    // Every setting is a pair of flags; this saving format assigns eleven of them.
    s.sfUsingIndex = {true, false};
    s.sfData = {true, true};
    s.sfNonVisible = {true, true};
    s.sfBlobs = {true, true};
    s.sfDef = {true, true};
    s.sfIndexDef = {true, true};
    s.sfFiltered = {true, false};
    s.sfIgnoreRange = {true, false};
    s.sfIgnoreMasterDetail = {true, false};
    s.sfFieldKind = {true, false};
    s.sfFromStart = {false, true};
    return s;
}

TStreamFormatSettings impostazioniSaveFormatCSV()
{
    // Only these five settings are assigned. The rest (definitions, index definitions, blobs, and
    // the using-index, filtered and field-kind settings) keep the values TStreamFormatSettings
    // starts with.
    TStreamFormatSettings s;
    s.sfData = {true, true};
    s.sfNonVisible = {true, true};
    s.sfIgnoreRange = {true, false};
    s.sfIgnoreMasterDetail = {true, false};
    s.sfFromStart = {false, true};
    return s;
}

} // namespace schemi
