/*
 * Runs the record store side of the benchmark on a TMemTable. It builds the agenda table from the
 * generated rows, saves and loads it in the binary format configured by
 * schemi::impostazioniSaveFormat, sorts it on schemi::OrdineAgenda, and times keyed lookups, day
 * lists and month counts. The search functions work through the table's current record: Locate
 * moves it, and fillDays and countMonths then walk forward with Next while Giorno stays on the
 * searched day. That walk finds all of a day's records only when they sit together, as after sort.
 * Keys and days are drawn the same way as on the SQLite side, so both do the same work.
 */
#include "bench/TarvoSide.h"

#include "organiser/core/Schemas.h"

#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memcsvstreamformat.h"
#include "organiser/recordstore/Memtable.h"

#include <random>

namespace tarvoside {

namespace {

// Ora is stored as a fraction of a day, so 43,200,000 ms becomes 0.5.
constexpr double MsecsPerDay = 86400000.0;

// One entry of the day view's list.
struct DayEntry
{
    TDateTime ora;
    QString commento, descrizione, preavviso, mail;
    int importanza;
    bool inviaMail;
};

} // namespace

std::unique_ptr<TMemTable> makeTable(const Agenda& agenda)
{
    auto t = std::make_unique<TMemTable>(QStringLiteral("TabellaAgenda"));
    schemi::definisciAgenda(*t);
    // The schema is defined and the table opened before the first Append.
    t->Open();
    // Fields are looked up once; each Set in the loop writes into the record opened by Append
    // until Post stores it.
    TField& giorno = t->FieldByName(campi::Giorno);
    TField& ora = t->FieldByName(campi::Ora);
    TField& commento = t->FieldByName(campi::Commento);
    TField& descrizione = t->FieldByName(campi::Descrizione);
    TField& importanza = t->FieldByName(campi::Importanza);
    TField& preavviso = t->FieldByName(campi::Preavviso);
    TField& inviaMail = t->FieldByName(campi::InviaMail);
    TField& mail = t->FieldByName(campi::Mail);
    // fromRawData does not copy; the array points into the agenda's string, which stays alive
    // through each Set call.
    const auto bytes = [](const std::string& s) {
        return QByteArray::fromRawData(s.data(), qsizetype(s.size()));
    };
    for (const Appointment& a : agenda.rows) {
        t->Append();
        giorno.SetAsDateTime(a.day);
        ora.SetAsDateTime(a.msec / MsecsPerDay);
        commento.SetAsBytes(bytes(a.commento));
        descrizione.SetAsBytes(bytes(a.descrizione));
        importanza.SetAsInteger(a.importanza);
        preavviso.SetAsBytes(bytes(a.preavviso));
        inviaMail.SetAsBoolean(a.inviaMail);
        mail.SetAsBytes(bytes(a.mail));
        t->Post();
    }
    return t;
}

void save(TMemTable& table, const QString& path)
{
    // Save and load build the format from the same settings, so a loaded file is read as it was
    // written.
    TBinaryStreamFormat format(schemi::impostazioniSaveFormat());
    table.SaveToFileViaFormat(path, &format);
}

std::unique_ptr<TMemTable> load(const QString& path)
{
    auto t = std::make_unique<TMemTable>(QStringLiteral("TabellaAgenda"));
    TBinaryStreamFormat format(schemi::impostazioniSaveFormat());
    t->LoadFromFileViaFormat(path, &format);
    return t;
}

void sort(TMemTable& table)
{
    table.SortOn(schemi::OrdineAgenda, table.SortOptions());
}

PerCall locate(TMemTable& table, const Agenda& agenda, std::size_t calls, double budget,
               std::uint64_t seed, std::size_t* misses)
{
    std::mt19937_64 rng(seed);
    std::vector<TVariant> keys;
    // Keys are built before timing, with the same generator, seed and draws as Connection::locate,
    // so both sides look up the same appointments.
    keys.reserve(calls);
    for (std::size_t i = 0; i < calls; ++i) {
        const Appointment& a = agenda.rows[rng() % agenda.rows.size()];
        // The key pairs the day with the time fraction, in the order of the two OrdineAgenda
        // fields.
        keys.push_back(TVariant::array(
            {TVariant::fromDateTime(a.day), TVariant::fromDateTime(a.msec / MsecsPerDay)}));
    }
    const QString fields = schemi::OrdineAgenda;
    *misses = 0;
    return timePerCall(calls, budget, [&](std::size_t i) {
        if (!table.Locate(fields, keys[i]))
            ++*misses;
    });
}

PerCall fillDays(TMemTable& table, const std::vector<std::int32_t>& days, double budget,
                 std::size_t* records)
{
    TField& giorno = table.FieldByName(campi::Giorno);
    TField& ora = table.FieldByName(campi::Ora);
    TField& commento = table.FieldByName(campi::Commento);
    TField& descrizione = table.FieldByName(campi::Descrizione);
    TField& importanza = table.FieldByName(campi::Importanza);
    TField& preavviso = table.FieldByName(campi::Preavviso);
    TField& inviaMail = table.FieldByName(campi::InviaMail);
    TField& mail = table.FieldByName(campi::Mail);
    const QString& field = campi::Giorno;
    std::vector<DayEntry> list;
    *records = 0;
    return timePerCall(days.size(), budget, [&](std::size_t i) {
        const std::int32_t day = days[i];
        list.clear();
        // Each call starts from the first record; if Locate finds no record for the day, the call
        // ends with an empty list and adds nothing.
        table.First();
        if (!table.Locate(field, TVariant::fromDateTime(day)))
            return;
        // dateDay reduces Giorno to its whole day; the walk stops at the first record of another
        // day or at the end of the table.
        while (!table.Eof() && datetime::dateDay(giorno.AsDateTime()) == day) {
            list.push_back({ora.AsDateTime(), commento.AsString(), descrizione.AsString(),
                            preavviso.AsString(), mail.AsString(), importanza.AsInteger(),
                            inviaMail.AsBoolean()});
            table.Next();
        }
        *records += list.size();
    });
}

PerCall countMonths(TMemTable& table, const std::vector<std::int32_t>& firstDays, double budget,
                    std::size_t* records)
{
    TField& giorno = table.FieldByName(campi::Giorno);
    TField& importanza = table.FieldByName(campi::Importanza);
    const QString& field = campi::Giorno;
    *records = 0;
    return timePerCall(firstDays.size(), budget, [&](std::size_t i) {
        // Counts are kept per importanza 0 to 2 and per day; a level outside that range is left
        // out of the array but still counted in records.
        int counts[3][31] = {};
        for (int d = 0; d < 30; ++d) {
            const std::int32_t day = firstDays[i] + d;
            table.First();
            if (!table.Locate(field, TVariant::fromDateTime(day)))
                continue;
            while (!table.Eof() && datetime::dateDay(giorno.AsDateTime()) == day) {
                const int level = importanza.AsInteger();
                if (level >= 0 && level < 3)
                    ++counts[level][d];
                ++*records;
                table.Next();
            }
        }
    });
}

} // namespace tarvoside
