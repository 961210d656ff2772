/*
 * Builds a repeatable synthetic agenda from a seed. The fixed Italian subjects and note fragments
 * are converted once into CP1252 bytes, and each keeps its UTF-8 original beside it. Days then run
 * from 1 January 2020, each filled with 200 to 400 appointments at distinct, sorted minutes; the
 * last day holds only what is left of the count. Each appointment draws an importance, a mail
 * flag, a subject, a two-to-four-fragment description, a notice and an address, all from one
 * generator. Every text field is filled in both encodings from the same source text.
 */
#include "bench/AgendaData.h"

#include "base/Cp1252.h"
#include "base/DateTime.h"

#include <QDate>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

const char* const Subjects[] = {
    "Riunione con il commercialista",
    "Dentista: controllo e pulizia",
    "Chiamare l'idraulico in mattinata",
    "Pranzo con i colleghi d'ufficio",
    "Consegna relazione trimestrale",
    "Appuntamento in banca per il mutuo",
    "Palestra: corso di pilates",
    "Ritirare il certificato medico",
    "Colloquio con gli insegnanti",
    "Revisione auto all'officina",
    "Cena di compleanno di Giulia",
    "Videochiamata con il fornitore",
    "Pagare la bolletta della luce",
    "Visita oculistica di controllo",
    "Assemblea di condominio",
    "Lezione di pianoforte di Marco",
    "Treno per Milano, binario 7",
    "Farmacia: ritirare le medicine",
    "Rinnovo carta d'identità",
    "Incontro con l'architetto",
    "Spesa al mercato rionale",
    "Riunione di reparto settimanale",
    "Corso di aggiornamento sicurezza",
    "Telefonare alla nonna Lucia",
    "Documenti per l'avvocato Ferri",
    "Portare il gatto dal veterinario",
    "Caffè con Stefano in centro",
    "Prova dell'abito per le nozze",
    "Scadenza pagamento F24",
    "Partita di calcetto al circolo",
};

const char* const Fragments[] = {
    "Portare con sé i documenti originali e una fotocopia.",
    "Ricordarsi di confermare l'orario il giorno prima.",
    "Il parcheggio è in via Garibaldi, dietro la chiesa.",
    "Chiedere il preventivo aggiornato e le condizioni di pagamento.",
    "Se piove prendere l'autobus 12 fino a piazza Duomo.",
    "Avvisare la segreteria in caso di ritardo: 02 4567 8910.",
    "Portare il portatile carico e l'alimentatore.",
    "Verificare che la fattura riporti la partita IVA corretta.",
    "Ingresso dal cortile interno, secondo piano a destra.",
    "Durata prevista un'ora e mezza; pranzo libero dopo.",
    "Preparare l'elenco delle domande già discusse al telefono.",
    "Costo indicativo 80 €, pagamento anche con carta.",
    "Passare prima dalla posta a spedire la raccomandata.",
    "Lasciare la macchina al garage di corso Vittorio.",
    "Chiedere a Paola se può accompagnare i bambini.",
    "Portare la chiavetta con le fotografie per la stampa.",
};

const char* const Notices[] = {"00.05", "00.15", "00.30", "01.00", "02.00"};
const char* const Mails[] = {"mario.rossi@example.it", "giulia.bianchi@example.it",
                             "studio.ferri@example.it", "l.esposito@example.it"};

// One sample text held twice, as CP1252 bytes and as the UTF-8 literal, so the paired fields of an
// appointment always come from the same source.
struct Text
{
    std::string cp1252, utf8;
};

Text text(const char* utf8)
{
    // The UTF-8 literal is decoded to a QString and then encoded to CP1252; the UTF-8 bytes are
    // kept unchanged.
    const QByteArray bytes = cp1252::fromUnicode(QString::fromUtf8(utf8));
    return {bytes.toStdString(), utf8};
}

} // namespace

Agenda makeAgenda(std::size_t count, std::uint64_t seed)
{
    // Every random choice comes from this one generator, so the order of the below() calls fixes
    // the output for a seed; adding or moving a draw changes every later row.
    std::mt19937_64 rng(seed);
    // Gives 0 to n-1 by modulo; n must be positive.
    const auto below = [&rng](int n) { return int(rng() % std::uint64_t(n)); };

    std::vector<Text> subjects, fragments;
    for (const char* s : Subjects)
        subjects.push_back(text(s));
    for (const char* f : Fragments)
        fragments.push_back(text(f));

    Agenda agenda;
    agenda.rows.reserve(count);
    // Day numbers advance by one per loop pass, and each pass adds at least one row, so
    // agenda.days is consecutive, with no gaps.
    std::int32_t day = datetime::dayNumber(QDate(2020, 1, 1));
    // Holds minutes 1 to 1439, so no appointment falls at midnight, and up to 1439 can fit in a
    // day; 400, the most drawn, always fits.
    std::vector<int> minutes(1439);
    while (agenda.rows.size() < count) {
        // Example: with 150 rows still missing and below(201) returning 80, today = min(280, 150)
        // = 150, so the last day ends exactly at count.
        const std::size_t today =
            std::min<std::size_t>(200 + std::size_t(below(201)), count - agenda.rows.size());
        // Distinct minutes of the day, 00.01 to 23.59.
        std::iota(minutes.begin(), minutes.end(), 1);
        // Partial Fisher-Yates shuffle: only the first `today` slots are drawn, each from the
        // not-yet-picked rest, giving distinct minutes without shuffling all 1439.
        for (std::size_t i = 0; i < today; ++i)
            std::swap(minutes[i], minutes[i + std::size_t(below(int(minutes.size() - i)))]);
        // Only the drawn prefix is sorted, so the rows of a day come out in time order and the
        // whole agenda is ordered by day, then time.
        std::sort(minutes.begin(), minutes.begin() + std::ptrdiff_t(today));
        agenda.days.push_back(day);
        for (std::size_t i = 0; i < today; ++i) {
            Appointment a;
            a.day = day;
            // Milliseconds since midnight: minute 90 gives 5,400,000, which is 01.30.
            a.msec = minutes[i] * 60000;
            const int roll = below(10);
            // Rolls 0-6 give 0, 7-8 give 1 and 9 gives 2: about 70, 20 and 10 percent.
            a.importanza = roll < 7 ? 0 : roll < 9 ? 1 : 2;
            // About one appointment in ten sends mail; only those get an address below.
            a.inviaMail = below(10) == 0;
            const Text& subject = subjects[std::size_t(below(int(subjects.size())))];
            a.commento = subject.cp1252;
            a.commentoUtf8 = subject.utf8;
            // Separators are added to both strings together, so the two descriptions always hold
            // the same fragments in the same order.
            for (int n = 2 + below(3); n > 0; --n) {
                const Text& f = fragments[std::size_t(below(int(fragments.size())))];
                if (!a.descrizione.empty()) {
                    a.descrizione += ' ';
                    a.descrizioneUtf8 += ' ';
                }
                a.descrizione += f.cp1252;
                a.descrizioneUtf8 += f.utf8;
            }
            // One in three has no notice; the others take one of the five fixed times.
            a.preavviso = below(3) == 0 ? "" : Notices[below(5)];
            a.mail = a.inviaMail ? Mails[below(4)] : "";
            agenda.rows.push_back(std::move(a));
        }
        ++day;
    }
    return agenda;
}
