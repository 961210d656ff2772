/*
 * Builds the tables and stream formats the record-store tests use, and the helpers that fill and
 * read them. Each make function creates a TMemTable, applies a definition from schemi (or inline
 * fields), and opens it, so it comes back active and empty. The add helpers run Append,
 * assignments, then Post; if Post throws, the record is left in insert state for the caller to
 * Cancel. columnText and recordIds walk with First and Next and leave the cursor at Eof.
 */
#include "tests/recordstore/Tables.h"

#include "organiser/core/Schemas.h"

std::unique_ptr<TMemTable> makeAgendaTable(const QString& name)
{
    auto table = std::make_unique<TMemTable>(name);
    schemi::definisciAgenda(*table);
    // Open comes after the definitions, because opening builds the indexes they declare.
    table->Open();
    return table;
}

std::unique_ptr<TMemTable> makeNotesTable(const QString& name)
{
    auto table = std::make_unique<TMemTable>(name);
    schemi::definisciAppunti(*table);
    table->Open();
    return table;
}

std::unique_ptr<TMemTable> makeContactsTable()
{
    auto table = std::make_unique<TMemTable>("TabellaRubrica");
    schemi::definisciRubrica(*table);
    table->Open();
    return table;
}

// The fields are defined inline here instead of coming from schemi.
std::unique_ptr<TMemTable> makeExampleTable()
{
    auto table = std::make_unique<TMemTable>("TabellaAppunti");
    table->AddFieldDef("Data", ftDate);
    table->AddFieldDef("Commento", ftString, 256);
    table->AddFieldDef("Priorita", ftInteger);
    table->Open();
    return table;
}

std::unique_ptr<TBinaryStreamFormat> makeSaveFormat()
{
    return std::make_unique<TBinaryStreamFormat>(schemi::impostazioniSaveFormat());
}

std::unique_ptr<TCSVStreamFormat> makeCsvFormat()
{
    return std::make_unique<TCSVStreamFormat>(schemi::impostazioniSaveFormatCSV());
}

void addAppointment(TMemTable& table, TDateTime giorno, TDateTime ora, const QString& commento)
{
    table.Append();
    table.FieldByName("Giorno").SetAsDateTime(giorno);
    table.FieldByName("Ora").SetAsDateTime(ora);
    table.FieldByName("Commento").SetAsString(commento);
    table.Post();
}

void addNote(TMemTable& table, TDateTime data, const QString& commento)
{
    table.Append();
    table.FieldByName("Data").SetAsDateTime(data);
    table.FieldByName("Commento").SetAsString(commento);
    table.Post();
}

void addContact(TMemTable& table, const QString& denominazione, const QString& cognome,
                const QString& nome)
{
    table.Append();
    table.FieldByName("Denominazione").SetAsString(denominazione);
    // An empty argument skips the assignment, so the field stays null rather than holding empty
    // text.
    if (!cognome.isEmpty())
        table.FieldByName("Cognome").SetAsString(cognome);
    if (!nome.isEmpty())
        table.FieldByName("Nome").SetAsString(nome);
    table.Post();
}

QStringList columnText(TMemTable& table, const QString& field)
{
    QStringList out;
    // This moves the table's cursor; a caller that needs its old position must reposition
    // afterwards.
    for (table.First(); !table.Eof(); table.Next())
        out << table.FieldByName(field).AsString();
    return out;
}

std::vector<int> recordIds(TMemTable& table)
{
    std::vector<int> out;
    // Ids come out in the order of the current index, not in insertion order.
    for (table.First(); !table.Eof(); table.Next())
        out.push_back(table.CurrentRecordId());
    return out;
}
