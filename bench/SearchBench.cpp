// tarvo-bench-search: the search of the tool bar's field over 100,000 appointments, 10,000
// notes in ten categories and 10,000 contacts in four address books, with the real engine
// reading the real files (offscreen). Each figure is a median; the goal is no visible pause,
// under about 100 ms from Enter to the results listed.
//
//   tarvo-bench-search [--appointments 100000] [--notes 10000] [--contacts 10000]

#include "bench/AgendaData.h"
#include "bench/TarvoSide.h"
#include "bench/Timing.h"

#include "base/Cp1252.h"
#include "base/DateTime.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Rubriche.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/ricerca/MotoreRicerca.h"
#include "organiser/ricerca/Ricerca.h"
#include "platform/FormPlacement.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Warm searches are repeated Runs times; ColdRuns is used where each run builds a new engine or
// changes the data.
constexpr int Runs = 9;
constexpr int ColdRuns = 5;
constexpr double GoalSeconds = 0.100;
// Notes are spread over Categories files and contacts over Books files, by index modulo the file
// count.
constexpr int Categories = 10;
constexpr int Books = 4;

// Takes the value after the first occurrence of name; a non-numeric value becomes 0, and a name
// given as the last argument is ignored.
std::size_t option(int argc, char** argv, const char* name, std::size_t fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::size_t(QString::fromLocal8Bit(argv[i + 1]).toULongLong());
    return fallback;
}

void report(const char* what, double seconds)
{
    std::printf("  %-52s %8.1f ms   %s\n", what, seconds * 1000,
                seconds < GoalSeconds ? "ok" : "OVER THE GOAL");
}

// Several names, cities and note words carry accented letters; "università" in NoteWords is what
// the "UNIVERSITA" query is meant to find.
const char* const Surnames[] = {"Rossi",    "Bianchi", "Ferrari",  "Esposito", "Romano",
                                "Colombo",  "Ricci",   "Marino",   "Greco",    "Bruno",
                                "Gallo",    "Conti",   "De Luca",  "Mancini",  "Costa",
                                "Giordano", "Rizzo",   "Lombardi", "Moretti",  "Barbieri"};
const char* const Names[] = {"Mario", "Giulia", "Luca",   "Francesca", "Marco",   "Chiara",
                             "Paolo", "Élodie", "Andrea", "Nicolò",    "Sara",    "Niccolò",
                             "Anna",  "Davide", "Elena",  "Simone",    "Martina", "Fabrizio"};
const char* const Cities[] = {"Milano",  "Roma",    "Forlì",  "Napoli", "Torino",  "Cantù",
                              "Bologna", "Firenze", "Genova", "Bari",   "Palermo", "Aosta"};
const char* const NoteWords[] = {"chiamare",   "dopo",     "le",         "diciotto", "università",
                                 "perché",     "ufficio",  "compleanno", "regalo",   "città",
                                 "preventivo", "caffè",    "lunedì",     "fattura",  "conferma",
                                 "riunione",   "progetto", "scadenza",   "cortile",  "garage"};

// N comes from the array type, so the modulo always keeps the index inside the list.
template <std::size_t N> const char* pick(const char* const (&list)[N], std::mt19937_64& rng)
{
    return list[rng() % N];
}

// count must be at least 1, since first() is read. The first word gets a capital and the sentence
// a full stop, e.g. "Regalo dopo caffè.".
QString words(std::mt19937_64& rng, int count)
{
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QString::fromUtf8(pick(NoteWords, rng));
    w.first()[0] = w.first()[0].toUpper();
    return w.join(u' ') + u'.';
}

// Category c gets notes c, c+10, c+20 and so on, so 10,000 notes give 1,000 per file. Each file is
// saved as Appunti/CategoriaN.ctg in the settings' binary format.
void writeNotes(std::size_t count, std::mt19937_64& rng)
{
    QDir().mkpath(platform::programFolder() + QStringLiteral("/Appunti"));
    TBinaryStreamFormat formato(schemi::impostazioniSaveFormat());
    for (int c = 0; c < Categories; ++c) {
        TMemTable t(QStringLiteral("Note"));
        schemi::definisciAppunti(t);
        t.Open();
        for (std::size_t i = c; i < count; i += Categories) {
            t.Append();
            t.FieldByName(campi::Data)
                .SetAsDateTime(datetime::encodeDate(2020, 1, 1) + double(rng() % 2000));
            t.FieldByName(campi::Commento).SetAsString(words(rng, 4));
            t.FieldByName(campi::Descrizione).SetAsString(words(rng, 25) + u'\n' + words(rng, 10));
            t.FieldByName(campi::Priorita).SetAsInteger(int(rng() % 10));
            t.Post();
        }
        t.SaveToFileViaFormat(platform::programFolder() +
                                  QStringLiteral("/Appunti/Categoria%1.ctg").arg(c),
                              &formato);
    }
}

// Book b gets contacts b, b+4, b+8 and so on. The index i ends Denominazione, so names stay
// distinct even when surname and first name repeat.
void writeContacts(std::size_t count, std::mt19937_64& rng)
{
    QDir().mkpath(platform::programFolder() + QStringLiteral("/Rubrica"));
    TBinaryStreamFormat formato(schemi::impostazioniSaveFormat());
    for (int b = 0; b < Books; ++b) {
        TMemTable t(QStringLiteral("Rubrica"));
        schemi::definisciRubrica(t);
        t.Open();
        for (std::size_t i = b; i < count; i += Books) {
            const QString cognome = QString::fromUtf8(pick(Surnames, rng));
            const QString nome = QString::fromUtf8(pick(Names, rng));
            t.Append();
            t.FieldByName(campi::Denominazione)
                .SetAsString(QStringLiteral("%1 %2 %3").arg(cognome, nome).arg(i));
            t.FieldByName(campi::Cognome).SetAsString(cognome);
            t.FieldByName(campi::Nome).SetAsString(nome);
            t.FieldByName(campi::Indirizzo)
                .SetAsString(QStringLiteral("Via Roma %1").arg(rng() % 200));
            t.FieldByName(campi::Citta).SetAsString(QString::fromUtf8(pick(Cities, rng)));
            // CAP from 10000 to 99998, as rng() % 89999 gives 0 to 89998.
            t.FieldByName(campi::CAP).SetAsString(QStringLiteral("%1").arg(10000 + rng() % 89999));
            t.FieldByName(campi::Cellulare1)
                .SetAsString(QStringLiteral("333 %1").arg(rng() % 9999999));
            t.FieldByName(campi::TelefonoCasa)
                .SetAsString(QStringLiteral("02 %1").arg(rng() % 9999999));
            t.FieldByName(campi::Mail1)
                .SetAsString(QStringLiteral("%1.%2@example.it")
                                 .arg(nome.toLower(), cognome.toLower())
                                 .left(32));
            t.FieldByName(campi::Grado).SetAsInteger(int(rng() % 6));
            t.FieldByName(campi::Note).SetAsString(words(rng, 12));
            t.Post();
        }
        // Saved in the address book's order, as the address book always saves its books.
        t.SortOn(rubriche::Ordine, t.SortOptions());
        t.SaveToFileViaFormat(
            platform::programFolder() + QStringLiteral("/Rubrica/Rubrica%1.rbr").arg(b), &formato);
    }
}

// Counts top-level group rows plus their direct children, one level deep only.
int rows(const QTreeWidget& list)
{
    int n = list.topLevelItemCount();
    for (int g = 0; g < list.topLevelItemCount(); ++g)
        n += list.topLevelItem(g)->childCount();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t appointments = option(argc, argv, "--appointments", 100000);
    const std::size_t notes = option(argc, argv, "--notes", 10000);
    const std::size_t contacts = option(argc, argv, "--contacts", 10000);

    QTemporaryDir folder;
    // The notes and address books are written under this temporary folder, which QTemporaryDir
    // removes when it goes out of scope.
    platform::setProgramFolder(folder.path());
    platform::setPlacementSavingEnabled(false);
    std::fprintf(stderr, "generating");
    // The agenda keeps its own size-based seed, so changing the appointment count leaves notes and
    // contacts alone. Notes and contacts share this generator, though, so a different note count
    // shifts every contact drawn after the notes.
    std::mt19937_64 rng(20240516);
    const Agenda agenda = makeAgenda(appointments, 20041225 + appointments);
    auto table = tarvoside::makeTable(agenda);
    // Sorted once here, before any engine is built on the table.
    tarvoside::sort(*table);
    writeNotes(notes, rng);
    writeContacts(contacts, rng);
    std::fprintf(stderr, ", searching\n");

    TBinaryStreamFormat formato(schemi::impostazioniSaveFormat());
    std::printf("Tarvo search, %zu appointments, %zu notes in %d categories, %zu contacts in %d "
                "books (offscreen, steady clock, median of %d)\n",
                appointments, notes, Categories, contacts, Books, Runs);

    // Cold: a new engine each time, every text read and folded.
    std::vector<double> cold;
    std::size_t found = 0;
    // Each cold run builds a fresh engine on the same table, so nothing folded by an earlier run
    // is reused; found keeps the last count for the check at the end.
    for (int run = 0; run < ColdRuns; ++run) {
        ricerca::TMotoreRicerca engine(*table, formato);
        cold.push_back(timeOnce([&] { found = engine.Cerca(QStringLiteral("rossi"))->totale(); }));
    }
    report("first search, nothing folded yet (\"rossi\")", median(cold));
    // What the field does as it takes the focus, while the words are typed; then Enter.
    std::vector<double> preparing, afterFocus;
    // Splits the cold cost: Prepara is timed alone, then the first search on the same, prepared
    // engine.
    for (int run = 0; run < ColdRuns; ++run) {
        ricerca::TMotoreRicerca engine(*table, formato);
        preparing.push_back(timeOnce([&] { engine.Prepara(); }));
        afterFocus.push_back(timeOnce([&] { (void)engine.Cerca(QStringLiteral("rossi")); }));
    }
    report("  of which folding, done as the field takes the focus", median(preparing));
    report("first search once the field had the focus", median(afterFocus));

    // The warm engine is primed with one throwaway search, so the timed queries below start with
    // the texts already folded.
    ricerca::TMotoreRicerca engine(*table, formato);
    (void)engine.Cerca(QStringLiteral("x"));
    struct Query
    {
        const char* label;
        const char* text;
    };
    const Query queries[] = {
        {"later search, a name (\"rossi\")", "rossi"},
        {"later search, accents ignored (\"UNIVERSITA\")", "UNIVERSITA"},
        {"later search, a longer text (\"relazione trimestrale\")", "relazione trimestrale"},
        {"later search, nothing found (\"zanzara\")", "zanzara"},
        {"later search, found almost everywhere (\"a\")", "a"},
    };
    std::vector<double> all;
    for (const Query& q : queries) {
        std::vector<double> times;
        std::size_t total = 0;
        // total is overwritten by every run, so the label shows the count of the last run.
        for (int run = 0; run < Runs; ++run)
            times.push_back(
                timeOnce([&] { total = engine.Cerca(QString::fromUtf8(q.text))->totale(); }));
        // Every run of every query is pooled, so the overall figure is a median over 5 × 9 = 45
        // times.
        all.insert(all.end(), times.begin(), times.end());
        report(
            qPrintable(QStringLiteral("%1, %2 found").arg(QString::fromUtf8(q.label)).arg(total)),
            median(times));
    }
    report("later searches, all of the above", median(all));

    // One change, then the next search: the agenda's texts folded again, or one file read.
    std::vector<double> afterAgenda;
    // Each run appends an appointment dated encodeDate(2030, 1, 1) plus run, with only a comment,
    // then times the next search on the same engine.
    for (int run = 0; run < ColdRuns; ++run) {
        table->Append();
        table->FieldByName(campi::Giorno).SetAsDateTime(datetime::encodeDate(2030, 1, 1) + run);
        table->FieldByName(campi::Commento).SetAsString(QStringLiteral("Nuovo appuntamento"));
        table->Post();
        afterAgenda.push_back(timeOnce([&] { (void)engine.Cerca(QStringLiteral("rossi")); }));
    }
    report("search after an appointment was added", median(afterAgenda));
    std::vector<double> afterFile;
    for (int run = 0; run < ColdRuns; ++run) {
        // Each run loads category 0, appends a note that has only a comment, and saves the file
        // back before the timed search, so the file grows by one note per run.
        TMemTable t(QStringLiteral("Note"));
        const QString file = platform::programFolder() + QStringLiteral("/Appunti/Categoria0.ctg");
        t.LoadFromFileViaFormat(file, &formato);
        t.Append();
        t.FieldByName(campi::Commento).SetAsString(QStringLiteral("Nota %1").arg(run));
        t.Post();
        t.SaveToFileViaFormat(file, &formato);
        afterFile.push_back(timeOnce([&] { (void)engine.Cerca(QStringLiteral("rossi")); }));
    }
    report("search after a category file was saved", median(afterFile));

    // What a person waits for: Enter, the search, the results listed and drawn.
    TFormRicerca::TAgganci agganci;
    // One search window, refilled by every run and drawn after each fill.
    TFormRicerca window(agganci);
    // Only two queries are drawn here: the name search and "a", the one labelled as found almost
    // everywhere.
    for (const Query& q : {queries[0], queries[4]}) {
        std::vector<double> times;
        for (int run = 0; run < Runs; ++run)
            times.push_back(timeOnce([&] {
                window.Mostra(*engine.Cerca(QString::fromUtf8(q.text)));
                QCoreApplication::processEvents();
                window.repaint();
            }));
        // Rows are counted after the last run: groups plus their children.
        report(qPrintable(QStringLiteral("Enter to results drawn (\"%1\", %2 rows)")
                              .arg(QString::fromUtf8(q.text))
                              .arg(rows(*window.ListaRisultati()))),
               median(times));
    }
    // Only the cold search's count is checked; zero prints a problem, but the exit code stays 0.
    if (found == 0)
        std::printf("  problem: \"rossi\" found nothing\n");
    std::printf("Goal: every search under %.0f ms, no visible pause.\n", GoalSeconds * 1000);
    return 0;
}
