// tarvo-bench: the record store on agendas of 100,000 and 1,000,000 appointments, each figure
// beside SQLite's doing the same work, with the goals the store is held to.
//
//   tarvo-bench [--sizes 100000,1000000]

#include "bench/AgendaData.h"
#include "bench/CsvExport.h"
#include "bench/PeakMemory.h"
#include "bench/Report.h"
#include "bench/SqliteSide.h"
#include "bench/TarvoSide.h"

#include "organiser/recordstore/Memtable.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace {

// Takes the median of the times and the call count of the first run; an empty list gives 0 calls.
PerCall medianOf(const std::vector<PerCall>& runs)
{
    std::vector<double> seconds;
    for (const PerCall& r : runs)
        seconds.push_back(r.seconds);
    return {median(seconds), runs.empty() ? 0 : runs.front().calls};
}

// Days picked at random among those that have appointments.
std::vector<std::int32_t> randomDays(const Agenda& agenda, std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<std::int32_t> days;
    for (std::size_t i = 0; i < n; ++i)
        days.push_back(agenda.days[rng() % agenda.days.size()]);
    return days;
}

std::vector<std::int32_t> randomMonthStarts(const Agenda& agenda, std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    // Starts are drawn only from the first span entries, so 30 entries follow each one; with 400
    // days the span is 370, and with 30 or fewer every start is days[0].
    const std::size_t span = agenda.days.size() > 30 ? agenda.days.size() - 30 : 1;
    std::vector<std::int32_t> starts;
    for (std::size_t i = 0; i < n; ++i)
        starts.push_back(agenda.days[rng() % span]);
    return starts;
}

void agree(SizeResult& r, const char* what, std::size_t ours, std::size_t theirs)
{
    // A problem line is added only when the two counts differ.
    if (ours != theirs)
        r.problems.push_back(std::string(what) + ": Tarvo " + std::to_string(ours) + ", SQLite " +
                             std::to_string(theirs));
}

SizeResult measure(std::size_t appointments, const QString& folder)
{
    SizeResult r;
    r.appointments = appointments;
    // The larger sizes get fewer repeated runs.
    r.runs = appointments > 200000 ? 3 : 5;
    // Slow searches on the big table stop after this much time per run.
    const double budget = 2.0;
    const std::string tablePath = QDir(folder).filePath("Agenda.dat").toStdString();
    const std::string dbPath = QDir(folder).filePath("agenda.sqlite").toStdString();

    std::fprintf(stderr, "%zu appointments: generating", appointments);
    // The seed depends on the size, so each size gets its own agenda, the same on every run of the
    // program.
    const Agenda agenda = makeAgenda(appointments, 20041225 + appointments);
    r.days = agenda.days.size();

    std::fprintf(stderr, ", Tarvo");
    std::unique_ptr<TMemTable> table;
    r.build = timeOnce([&] { table = tarvoside::makeTable(agenda); });
    std::vector<double> saves, loads, sorts, loadSorts;
    // Every save overwrites the same file; its size is read after the last one.
    for (int run = 0; run < r.runs; ++run)
        saves.push_back(
            timeOnce([&] { tarvoside::save(*table, QString::fromStdString(tablePath)); }));
    // The built table is freed, so each load below starts without it.
    table.reset();
    r.save = median(saves);
    r.fileBytes = std::uint64_t(QFileInfo(QString::fromStdString(tablePath)).size());
    for (int run = 0; run < r.runs; ++run) {
        // The previous copy is freed before each load, so only one table is in memory; the table
        // loaded and sorted in the last run stays for the searches.
        table.reset();
        const double load =
            timeOnce([&] { table = tarvoside::load(QString::fromStdString(tablePath)); });
        const double sort = timeOnce([&] { tarvoside::sort(*table); });
        loads.push_back(load);
        sorts.push_back(sort);
        loadSorts.push_back(load + sort);
    }
    r.load = median(loads);
    r.sort = median(sorts);
    r.loadSort = median(loadSorts);
    // The record count check applies to the table loaded in the last run.
    if (std::size_t(table->RecordCount()) != appointments)
        r.problems.push_back("the loaded table holds " + std::to_string(table->RecordCount()) +
                             " records");

    std::vector<PerCall> locates, fills, months;
    std::size_t misses = 0, fillRecords = 0, monthRecords = 0;
    for (int run = 0; run < r.runs; ++run) {
        // The run index is the seed. Each tarvoside search sets its counter to zero first, so
        // misses, fillRecords and monthRecords hold only the last run's figures.
        locates.push_back(tarvoside::locate(*table, agenda, 10000, budget, run, &misses));
        fills.push_back(
            tarvoside::fillDays(*table, randomDays(agenda, 1000, run), budget, &fillRecords));
        months.push_back(tarvoside::countMonths(*table, randomMonthStarts(agenda, 50, run), budget,
                                                &monthRecords));
    }
    r.locate = medianOf(locates);
    r.dayFill = medianOf(fills);
    r.month = medianOf(months);
    if (misses)
        r.problems.push_back(std::to_string(misses) + " existing keys not found by Locate");
    // The table is freed before the memory figures, which are measured in child processes: an idle
    // one and one that loads and sorts the saved file.
    table.reset();

    std::fprintf(stderr, ", memory");
    r.peakIdle = childPeakBytes(idleChild());
    r.peakLoadSort = childPeakBytes(loadAndSortChild(tablePath));

    std::fprintf(stderr, ", SQLite");
    std::vector<double> inserts, reads;
    for (int run = 0; run < r.runs; ++run)
        inserts.push_back(timeOnce([&] { sqliteside::insert(agenda, dbPath); }));
    r.insert = median(inserts);
    r.databaseBytes = std::uint64_t(QFileInfo(QString::fromStdString(dbPath)).size());
    for (int run = 0; run < r.runs; ++run)
        reads.push_back(timeOnce([&] { (void)sqliteside::readOrdered(dbPath); }));
    r.orderedRead = median(reads);
    {
        sqliteside::Connection db(dbPath);
        std::vector<PerCall> sqlLocates, sqlFills, sqlMonths;
        std::size_t sqlMisses = 0, sqlFillRecords = 0, sqlMonthRecords = 0;
        // The same seeds as above: the same keys, days and months on both sides.
        for (int run = 0; run < r.runs; ++run) {
            // These use the same seeds as above: the same keys, days and months on both sides.
            sqlLocates.push_back(db.locate(agenda, 10000, budget, run, &sqlMisses));
            sqlFills.push_back(db.fillDays(randomDays(agenda, 1000, run), budget, &sqlFillRecords));
            sqlMonths.push_back(
                db.countMonths(randomMonthStarts(agenda, 50, run), budget, &sqlMonthRecords));
        }
        r.sqlLocate = medianOf(sqlLocates);
        r.sqlDayFill = medianOf(sqlFills);
        r.sqlMonth = medianOf(sqlMonths);
        if (sqlMisses)
            r.problems.push_back(std::to_string(sqlMisses) + " keys not found by SQLite");
        // Compared only when both sides got through the same calls in the last run.
        if (fills.back().calls == sqlFills.back().calls)
            agree(r, "records in the day lists", fillRecords, sqlFillRecords);
        if (months.back().calls == sqlMonths.back().calls)
            agree(r, "records counted in the months", monthRecords, sqlMonthRecords);
    }
    // Taken after the Connection block has ended, so that connection is already closed.
    r.peakSqliteRead = childPeakBytes(sqliteReadChild(dbPath));

    std::fprintf(stderr, ", CSV");
    const QString csvOut = QDir(folder).filePath(QStringLiteral("export.csv"));
    std::vector<double> csvs, sqlCsvs;
    for (int run = 0; run < r.runs; ++run) {
        csvs.push_back(csvexport::tarvoTable(QString::fromStdString(tablePath), csvOut));
        sqlCsvs.push_back(csvexport::sqliteCli(QString::fromStdString(dbPath), csvOut));
    }
    // A negative time from any run makes the whole figure -1 instead of a median.
    r.csvExport = *std::min_element(csvs.begin(), csvs.end()) < 0 ? -1 : median(csvs);
    r.sqlCsvExport = *std::min_element(sqlCsvs.begin(), sqlCsvs.end()) < 0 ? -1 : median(sqlCsvs);
    std::fprintf(stderr, ", done\n");
    return r;
}

std::vector<std::size_t> parseSizes(int argc, char** argv)
{
    std::vector<std::size_t> sizes = {100000, 1000000};
    // A --sizes with no value after it is ignored, and a later --sizes replaces an earlier one.
    // Entries that do not parse or are zero are dropped, so "5000,x,0" gives {5000}; if nothing is
    // left, main prints the usage line.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") != 0)
            continue;
        sizes.clear();
        for (const QString& s : QString::fromLocal8Bit(argv[i + 1]).split(u','))
            if (s.toULongLong() > 0)
                sizes.push_back(std::size_t(s.toULongLong()));
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    // A result of 0 or more means this process runs one of the child commands; it returns before
    // the launcher or the temporary folder are set up.
    const int child = runChildCommand(argc, argv);
    if (child >= 0)
        return child;
    // The launcher is started before any measuring, which later starts the memory children.
    startChildLauncher();
    const std::vector<std::size_t> sizes = parseSizes(argc, argv);
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: tarvo-bench [--sizes 100000,1000000]\n");
        return 2;
    }

    // The temporary folder and every file written in it are removed when folder goes out of scope
    // at the end of main.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const auto start = BenchClock::now();
    std::vector<SizeResult> results;
    for (std::size_t n : sizes)
        results.push_back(measure(n, folder.path()));

    std::printf("Tarvo record store against SQLite %s (steady clock, %u cores)\n",
                sqliteside::version().c_str(), std::thread::hardware_concurrency());
    for (const SizeResult& r : results)
        printSize(r);
    printGoals(results);
    std::printf("\nWhole run %.0f s\n", secondsSince(start));
    return 0;
}
