/*
 * Implements the shared helpers of the tool tests. A runner starts the built tarvo-table as a
 * child process and collects its exit state and both output streams. Three fixture tables are
 * filled through the record store's append, set and post calls. Two writers save a table with the
 * same binary format settings the tool's loader uses. Tests build a table here, save it to the
 * test folder, then run the tool on it.
 */
#include "tests/tools/ToolFixtures.h"

#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Membinarystreamformat.h"

#include <QBuffer>
#include <QProcess>
#include <optional>

ToolResult runTarvoTable(const QStringList& args)
{
    QProcess process;
    // TARVO_TABLE_PROGRAM is a string macro holding the program's path.
    process.start(QStringLiteral(TARVO_TABLE_PROGRAM), args);
    ToolResult result;
    // The tool gets 120000 ms; a run that fails to start or to end in time is killed and waited
    // on, and the default result is returned: finished false, exit code -1, no output.
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash gives CrashExit, so finished stays false even though an exit code is still read.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

namespace {

// A missing optional or null text leaves that field unset, so the row keeps a null there; an empty
// text is a set value, which the CSV export quotes as "" unlike a null.
void addAppointment(TMemTable& t, const std::optional<TDateTime>& giorno,
                    const std::optional<TDateTime>& ora, const char* commento,
                    const char* descrizione, std::optional<int> importanza, const char* preavviso,
                    std::optional<bool> inviaMail, const char* mail)
{
    t.Append();
    if (giorno)
        t.FieldByName("Giorno").SetAsDateTime(*giorno);
    if (ora)
        t.FieldByName("Ora").SetAsDateTime(*ora);
    const auto setText = [&t](const char* field, const char* text) {
        if (text)
            t.FieldByName(field).SetAsString(QString::fromUtf8(text));
    };
    setText("Commento", commento);
    setText("Descrizione", descrizione);
    if (importanza)
        t.FieldByName("Importanza").SetAsInteger(*importanza);
    setText("Preavviso", preavviso);
    if (inviaMail)
        t.FieldByName("InviaMail").SetAsBoolean(*inviaMail);
    setText("Mail", mail);
    // Post commits the appended row; without it the values would not be stored as a record.
    t.Post();
}

} // namespace

std::unique_ptr<TMemTable> agendaTable()
{
    auto t = std::make_unique<TMemTable>(QStringLiteral("TabellaAgenda"));
    schemi::definisciAgenda(*t);
    t->Open();
    using datetime::encodeDate;
    using datetime::encodeTime;
    // Day 26 is added first, and day 25's two rows come as 9:30 before 8:05, so a sort on
    // Giorno;Ora reorders both pairs.
    addAppointment(*t, encodeDate(2004, 12, 26), encodeTime(17, 45, 30), "Saldi in centro",
                   "Sconto del 50% sul \"cappotto\"\r\nseconda riga\tfine \\ ok", 0, nullptr, false,
                   nullptr);
    addAppointment(*t, encodeDate(2004, 12, 25), encodeTime(9, 30), "Natale",
                   "Pranzo dalla nonna: è tradizione, costa 20 €", 2, "00.15", true,
                   "mario.rossi@example.it");
    addAppointment(*t, encodeDate(2004, 12, 25), encodeTime(8, 5), "", "a\x01z", 1, "", false, "");
    addAppointment(*t, std::nullopt, std::nullopt, "Senza data", nullptr, std::nullopt, nullptr,
                   std::nullopt, nullptr);
    return t;
}

std::unique_ptr<TMemTable> contactsTable()
{
    auto t = std::make_unique<TMemTable>(QStringLiteral("TabellaRubrica"));
    schemi::definisciRubrica(*t);
    t->Open();
    // "BETA" and "beta" differ only in case: distinct for the unique index, equal when a sort
    // ignores case.
    const char* people[][3] = {{"Zeta", "Zanardi", "Zeno"},
                               {"BETA", "Rossi", "Anna"},
                               {"alfa", "Rossi", "Mario"},
                               {"beta", "Bianchi", "Luca"}};
    // Each row of people splits into its three texts; all three columns are set for every contact.
    for (const auto& [denominazione, cognome, nome] : people) {
        t->Append();
        t->FieldByName("Denominazione").SetAsString(QString::fromUtf8(denominazione));
        t->FieldByName("Cognome").SetAsString(QString::fromUtf8(cognome));
        t->FieldByName("Nome").SetAsString(QString::fromUtf8(nome));
        t->Post();
    }
    return t;
}

std::unique_ptr<TMemTable> otherTypesTable()
{
    auto t = std::make_unique<TMemTable>(QStringLiteral("Altro"));
    t->AddFieldDef("Prezzo", ftCurrency);
    t->AddFieldDef("Peso", ftFloat);
    t->AddFieldDef("Quando", ftDateTime);
    t->AddFieldDef("Quantita", ftSmallint);
    t->AddFieldDef("Testo", ftMemo);
    t->Open();
    t->Append();
    // 12.3456 has four decimals, exactly what a currency field held in ten-thousandths keeps.
    t->FieldByName("Prezzo").SetAsFloat(12.3456);
    t->FieldByName("Peso").SetAsFloat(1.0 / 3.0);
    // Adding 0.5 gives the date value a fractional part of one half.
    t->FieldByName("Quando").SetAsDateTime(datetime::encodeDate(2004, 12, 25) + 0.5);
    t->FieldByName("Quantita").SetAsInteger(-5);
    t->FieldByName("Testo").SetAsString(QStringLiteral("riga uno\nriga due"));
    t->Post();
    // The second row leaves Quando, Quantita and Testo unset to cover nulls of those types, and
    // uses a negative amount below one and a very large double.
    t->Append();
    t->FieldByName("Prezzo").SetAsFloat(-0.5);
    t->FieldByName("Peso").SetAsFloat(1e300);
    t->Post();
    return t;
}

void saveTable(TMemTable& table, const QString& path)
{
    // Same format settings as loadTable in the tool, so files written here are read back with
    // matching options.
    TBinaryStreamFormat format(schemi::impostazioniSaveFormat());
    table.SaveToFileViaFormat(path, &format);
}

QByteArray tableFileBytes(TMemTable& table)
{
    // QBuffer writes into bytes, so the returned array holds what saveTable would put in a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryStreamFormat format(schemi::impostazioniSaveFormat());
    table.SaveToStreamViaFormat(buffer, &format);
    return bytes;
}
