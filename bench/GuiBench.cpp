// tarvo-bench-gui: the agenda's views on a loaded agenda of 1,000,000 appointments, filled
// by the real widgets on the offscreen platform. Each figure is the median of several
// refreshes; the goal is no visible pause, under about 100 ms.
//
//   tarvo-bench-gui [--size 1000000]

#include "bench/AgendaData.h"
#include "bench/TarvoSide.h"
#include "bench/Timing.h"
#include "organiser/recordstore/Memtable.h"

#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/VistaMese.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/agenda/VisteGiorni.h"
#include "organiser/core/Azione.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/MailSettings.h"
#include "organiser/core/Schemas.h"
#include "platform/CCalendar.h"
#include "platform/SectionListBox.h"
#include "platform/StringsCalendar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int Runs = 9;
constexpr double GoalSeconds = 0.100;

// Only a value right after --size counts, and --size as the last argument is ignored. A
// non-numeric value gives 0, which main rejects with the usage text; without the flag the size is
// 1,000,000.
std::size_t parseSize(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--size") == 0)
            return std::size_t(QString::fromLocal8Bit(argv[i + 1]).toULongLong());
    return 1000000;
}

// The day with the most appointments.
std::int32_t busiestDay(const Agenda& agenda, std::size_t* count)
{
    std::map<std::int32_t, std::size_t> perDay;
    for (const Appointment& a : agenda.rows)
        ++perDay[a.day];
    // Starts from the first generated day, so the agenda must not be empty. Ties keep the earliest
    // day, because the map iterates days in ascending order and only a strictly larger count
    // replaces best.
    std::int32_t best = agenda.days.front();
    for (const auto& [day, n] : perDay)
        if (n > perDay[best])
            best = day;
    *count = perDay[best];
    return best;
}

// Median seconds of `Runs` calls of fill, each followed by what a person waits for: the
// events the fill queued (the lists lay themselves out once, afterwards) and the repaint.
template <typename F> double medianRefresh(QWidget& window, F&& fill)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run)
        times.push_back(timeOnce([&] {
            fill();
            QCoreApplication::processEvents();
            // repaint() paints at once rather than scheduling a paint, so the drawing falls inside
            // the timed span.
            window.repaint();
        }));
    return median(times);
}

void report(const char* what, double seconds)
{
    // A figure of 100 ms or more is marked as over the goal; times print in milliseconds with one
    // decimal.
    std::printf("  %-44s %8.1f ms   %s\n", what, seconds * 1000,
                seconds < GoalSeconds ? "ok" : "OVER THE GOAL");
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is already set, so the bench runs without a display while an
    // explicit QT_QPA_PLATFORM still wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t size = parseSize(argc, argv);
    if (size == 0) {
        std::fprintf(stderr, "usage: tarvo-bench-gui [--size 1000000]\n");
        return 2;
    }

    // The agenda file written and loaded as the organiser does at its first showing.
    std::fprintf(stderr, "%zu appointments: generating", size);
    // The seed grows with the size, so each size gets its own agenda, repeatable from run to run;
    // the search bench uses the same formula.
    const Agenda agenda = makeAgenda(size, 20041225 + size);
    std::size_t busyCount = 0;
    const std::int32_t busy = busiestDay(agenda, &busyCount);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Agenda.dat"));
    {
        // table goes out of scope at the end of this block, before the saved file is loaded back
        // into the data module.
        auto table = tarvoside::makeTable(agenda);
        tarvoside::save(*table, file);
    }
    std::fprintf(stderr, ", loading");
    TDC dc;
    // Loaded through the data module's save format, then sorted on schemi::OrdineAgenda before any
    // view reads it.
    dc.TabellaAgenda.LoadFromFileViaFormat(file, &dc.SaveFormat);
    dc.TabellaAgenda.SortOn(schemi::OrdineAgenda, dc.TabellaAgenda.SortOptions());
    TMailSettings mailSettings;
    TAzione impostaMail;

    std::fprintf(stderr, ", views\n");
    QWidget window;
    auto* area = new TAreaAgenda(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window.resize(1366, 740);
    window.show();
    // No reminders: the views alone are measured.
    IPromemoria* const promemoria = nullptr;
    TVisteAgenda viste(dc.TabellaAgenda, mailSettings, impostaMail, promemoria, *area);
    // Only the second hook of the pair is set; it switches the area to the day view and calls
    // Btn1GClick.
    viste.setAgganci({{}, [&] {
                          area->mostraVista(TVista::Giorno);
                          viste.Btn1GClick();
                      }});

    // Calendar set to the busiest day, so the day view is timed on the day with the most entries.
    const QDate day = datetime::dateOfDay(busy);
    viste.Calendario().GrigliaCalendario()->SetDate(day);
    platform::TSectionListBox* list = viste.Giorni().ListaGiornaliera();

    std::printf("Tarvo agenda views, %zu appointments on %zu days (offscreen, steady clock, "
                "median of %d)\n",
                size, agenda.days.size(), Runs);
    area->mostraVista(TVista::Giorno);
    const double dayView = medianRefresh(window, [&] { viste.AggiornaListaAppuntamenti(); });
    // Read after the timed runs, from the list the last day refresh filled.
    const QString sections = QString::number(list->SectionCount());
    report(qPrintable(QStringLiteral("day view, busiest day (%1 entries)").arg(sections)), dayView);

    // The same scan without the list, to tell the table's share from the widget's.
    std::vector<double> scans;
    // Times the table side alone: each run positions on the busy day and reads every entry until
    // the day number changes. A run whose positioning fails times only that lookup.
    for (int run = 0; run < Runs; ++run)
        scans.push_back(timeOnce([&] {
            TMemTable& t = dc.TabellaAgenda;
            if (!agenda::posizionaGiorno(t, busy))
                return;
            const agenda::TCampiAgenda campi(t);
            for (; !t.Eof() && campi.giorno() == busy; t.Next())
                (void)campi.voce(true);
        }));
    report("  of which reading its entries from the table", median(scans));

    area->mostraVista(TVista::SetteGiorni);
    const double weekView = medianRefresh(window, [&] { viste.AggiornaListaAppuntamenti(); });
    report("seven-day view around it", weekView);

    area->mostraVista(TVista::Mese);
    // The month calendar is pointed at the busiest day's month before its refreshes are timed.
    viste.Mese().CalendarioAppuntamentiMese()->SetYearMonth(day.year(), day.month());
    const double monthView = medianRefresh(window, [&] { viste.AggiornaListaAppuntamenti(); });
    report("month of counts around it", monthView);

    // Sanity checks after timing: the day list must hold one section per appointment of that day,
    // and the month cell's first line must read "N appuntamenti."; a mismatch prints a problem,
    // but the exit code stays 0.
    if (std::size_t(list->SectionCount()) != busyCount)
        std::printf("  problem: the day list holds %d entries, the day has %zu\n",
                    list->SectionCount(), busyCount);
    const QString total = viste.Mese().CalendarioAppuntamentiMese()->Lines(day.day()).value(0);
    if (total != QStringLiteral("%1 appuntamenti.").arg(busyCount))
        std::printf("  problem: the month table says \"%s\" for that day\n", qPrintable(total));
    std::printf("Goal: every refresh under %.0f ms, no visible pause.\n", GoalSeconds * 1000);
    return 0;
}
