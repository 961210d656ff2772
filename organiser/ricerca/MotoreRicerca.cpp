/*
 * Searches the agenda table, the note files and the address-book files for a folded text. Each
 * source is read once into a TFonte of folded texts and kept: the agenda until its ChangeCount
 * moves, and each file until its size, modification time or number differ. Cerca builds the
 * sources on demand, searches them and fills TRisultati, keeping at most MassimoPerTipo entries of
 * each kind. Prepara builds the same sources ahead of a search. pronto tells whether all of them
 * are current, and cambiato whether a new search could give different results.
 */
#include "organiser/ricerca/MotoreRicerca.h"

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/RegionalSettings.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/ElencoFile.h"
#include "organiser/core/Rubriche.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/ricerca/Piegatura.h"

#include <QFile>
#include <algorithm>
#include <limits>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <filesystem>
#endif

namespace ricerca {

namespace {

// Stands for a null day or time. As the smallest int32 it sorts before any real day.
constexpr std::int32_t SenzaValore = std::numeric_limits<std::int32_t>::min();

// The searched fields of a note and of an appointment, in this order.
const QString* const CampiTesto[] = {&campi::Commento, &campi::Descrizione};

// A contact's fields as the address book window labels them.
QString etichettaContatto(const QString& campo)
{
    // A field not listed keeps its own name as its label.
    static const std::map<QString, QString> etichette = {
        {campi::CodiceFiscale, QStringLiteral("Codice fiscale")},
        {campi::PartitaIVA, QStringLiteral("Partita IVA")},
        {campi::Citta, QStringLiteral("Città")},
        {campi::Cellulare1, QStringLiteral("Cellulare 1")},
        {campi::Cellulare2, QStringLiteral("Cellulare 2")},
        {campi::TelefonoCasa, QStringLiteral("Telefono casa")},
        {campi::TelefonoUfficio, QStringLiteral("Telefono ufficio")},
        {campi::Mail1, QStringLiteral("E-mail 1")},
        {campi::Mail2, QStringLiteral("E-mail 2")},
    };
    const auto e = etichette.find(campo);
    return e == etichette.end() ? campo : e->second;
}

// Every text field of a contact, in the schema's order.
const std::vector<QString>& campiContatto()
{
    // Built once from the schema. The position of a name here is the field number of that text in
    // an address-book source, which is how t.campo is turned back into a field name.
    static const std::vector<QString> nomi = [] {
        TMemTable modello;
        schemi::definisciRubrica(modello);
        std::vector<QString> n;
        for (const TFieldDef& d : modello.FieldDefs())
            if (d.DataType == ftString)
                n.push_back(d.Name);
        return n;
    }();
    return nomi;
}

int indiceContatto(const QString& campo)
{
    const auto& nomi = campiContatto();
    return int(std::find(nomi.begin(), nomi.end(), campo) - nomi.begin());
}

std::string_view byteDi(const TMemTable& t, std::uint32_t id, const TField* campo)
{
    // A missing field or a null value still yields an empty text, so every record adds the same
    // number of texts and the field numbers stay aligned.
    if (!campo || t.valueIsNull(id, campo->Index()))
        return {};
    return t.valueBytes(id, campo->Index());
}

std::int32_t interoDi(const TMemTable& t, std::uint32_t id, const TField* campo)
{
    if (!campo || t.valueIsNull(id, campo->Index()))
        return SenzaValore;
    return std::int32_t(t.valueInt(id, campo->Index()));
}

QString testoGiorno(std::int32_t giorno)
{
    return giorno == SenzaValore ? QString() : regional::dateToStr(TDateTime(giorno));
}

// The time as the agenda's lists write it: "9.30", "00.00" for none.
QString testoOra(std::int32_t msecs)
{
    if (msecs < 0)
        return QStringLiteral("00.00");
    // A fraction of a day: 9.30 is 34200000 / 86400000 = 0.3958.
    return regional::timeToShortStr(double(msecs) / datetime::MSecsPerDay);
}

// Parts of a result's line, those with no text left out.
QString unisci(const QStringList& parti)
{
    // Example: {"Casa", " ", " x "} gives "Casa - x".
    QStringList piene;
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty())
            piene << p.trimmed();
    return piene.join(QStringLiteral(" - "));
}

template <class I> void leggiImpronta(I& f)
{
#ifdef Q_OS_UNIX
    // If stat fails, the fingerprint keeps its defaults.
    struct stat s;
    if (::stat(QFile::encodeName(f.percorso).constData(), &s) != 0)
        return;
    f.dimensione = std::int64_t(s.st_size);
    // In nanoseconds, so a file rewritten within the same second with the same size is still seen
    // as changed.
    f.modifica = std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    // The inode number tells apart a file replaced under the same name.
    f.numero = std::uint64_t(s.st_ino);
#else
    const std::filesystem::path p(f.percorso.toStdWString());
    std::error_code errore;
    const auto dimensione = std::filesystem::file_size(p, errore);
    const auto modifica = std::filesystem::last_write_time(p, errore);
    if (errore)
        return;
    f.dimensione = std::int64_t(dimensione);
    f.modifica = modifica.time_since_epoch().count();
#endif
}

// The tables of the files are read whole and let go once their texts are folded.
template <class F> void perOgniRecord(const TMemTable& t, F&& f)
{
    const std::size_t n = t.orderedCount(true);
    for (std::size_t i = 0; i < n; ++i)
        f(t.orderedId(i, true));
}

// Room for the texts of every record of the table.
template <class Fonte, class Campi>
void riserva(Fonte& fonte, const TMemTable& t, const Campi& campi)
{
    // The total bytes are counted first, so the texts are reserved once: records times fields
    // entries and this many bytes.
    std::size_t byte = 0;
    perOgniRecord(t, [&](std::uint32_t id) {
        for (const TField* campo : campi)
            byte += byteDi(t, id, campo).size();
    });
    fonte.testi.riserva(t.orderedCount(true) * std::size(campi), byte);
}

} // namespace

TMotoreRicerca::TMotoreRicerca(TMemTable& agenda, TCustomStreamFormat& formato)
    : m_agenda(agenda), m_formato(formato)
{
}

TMotoreRicerca::~TMotoreRicerca() = default;

std::vector<TMotoreRicerca::TImpronta> TMotoreRicerca::elenco(const QString& cartella,
                                                              const QString& estensione)
{
    std::vector<TImpronta> file;
    for (const QString& nomeFile : fileConEstensione(cartella, estensione)) {
        // Only the files the organiser opens by their name: "Casa.ctg" is the category Casa,
        // but "Casa.CTG" would be listed as Casa and open a Casa.ctg that is not there.
        const QString nome = nomeSenzaEstensione(nomeFile, estensione);
        // The file name must end in exactly the extension, with the same case.
        if (nomeFile != nome + estensione)
            continue;
        TImpronta f;
        f.nome = nome;
        f.percorso = cartella + u'/' + nomeFile;
        leggiImpronta(f);
        file.push_back(std::move(f));
    }
    return file;
}

std::vector<TMotoreRicerca::TImpronta> TMotoreRicerca::elencoAppunti()
{
    return elenco(TCategorieAppunti::Cartella(), TCategorieAppunti::Estensione);
}

std::vector<TMotoreRicerca::TImpronta> TMotoreRicerca::elencoRubriche()
{
    return elenco(rubriche::Cartella(), rubriche::Estensione);
}

const TMotoreRicerca::TFonte& TMotoreRicerca::agenda()
{
    // Any change to the agenda rebuilds its whole source, and until then the same one is returned.
    if (m_fonteAgenda && m_conteggioAgenda == m_agenda.ChangeCount())
        return *m_fonteAgenda;
    // The 2 matches the two texts each record adds, Commento as field 0 and Descrizione as field
    // 1.
    auto fonte = std::make_unique<TFonte>(2);
    const TMemTable& t = m_agenda;
    const TField* giorno = m_agenda.FindField(campi::Giorno);
    const TField* ora = m_agenda.FindField(campi::Ora);
    const TField* testi[] = {m_agenda.FindField(campi::Commento),
                             m_agenda.FindField(campi::Descrizione)};
    // An inactive table or one without a Giorno field gives an empty source. It is cached under
    // the current count, so it is not rebuilt until the table changes.
    if (t.Active() && giorno) {
        // In day and time order, whatever order the table is in now.
        struct TVoce
        {
            std::int32_t giorno, ora;
            std::uint32_t id;
        };
        // Only the sort keys and the record id are moved, and the texts are read after sorting.
        std::vector<TVoce> voci;
        voci.reserve(t.orderedCount(true));
        std::size_t byte = 0;
        perOgniRecord(t, [&](std::uint32_t id) {
            voci.push_back({interoDi(t, id, giorno), interoDi(t, id, ora), id});
            for (const TField* campo : testi)
                byte += byteDi(t, id, campo).size();
        });
        fonte->testi.riserva(voci.size() * std::size(testi), byte);
        const auto prima = [](const TVoce& a, const TVoce& b) {
            return a.giorno != b.giorno ? a.giorno < b.giorno : a.ora < b.ora;
        };
        // The agenda keeps itself sorted so; sorting is for a table in another order.
        if (!std::is_sorted(voci.begin(), voci.end(), prima))
            std::stable_sort(voci.begin(), voci.end(), prima);
        fonte->giorni.reserve(voci.size());
        fonte->ore.reserve(voci.size());
        for (const TVoce& v : voci) {
            fonte->giorni.push_back(v.giorno);
            // A null time is stored as -1, which testoOra writes as "00.00" and Cerca turns into
            // midnight.
            fonte->ore.push_back(v.ora == SenzaValore ? -1 : v.ora);
            for (const TField* campo : testi)
                fonte->testi.aggiungi(byteDi(t, v.id, campo));
        }
    }
    m_fonteAgenda = std::move(fonte);
    m_conteggioAgenda = m_agenda.ChangeCount();
    return *m_fonteAgenda;
}

std::unique_ptr<TMotoreRicerca::TFonte> TMotoreRicerca::leggiAppunti(const TImpronta& file)
{
    // On a read error the source carries only its message. It is cached like any other, so the
    // file is not read again until its fingerprint changes.
    auto fonte = std::make_unique<TFonte>(2);
    fonte->impronta = file;
    TMemTable t(QStringLiteral("RicercaAppunti"));
    try {
        // The notes editor's own reading: the same rows, in the same order.
        TCategorieAppunti::Carica(t, file.percorso, m_formato);
    } catch (const EError& e) {
        fonte->errore = e.Message();
        return fonte;
    }
    const TField* data = t.FindField(campi::Data);
    // The order of CampiTesto, so t.campo indexes it when a note is found.
    const TField* testi[] = {t.FindField(*CampiTesto[0]), t.FindField(*CampiTesto[1])};
    riserva(*fonte, t, testi);
    perOgniRecord(t, [&](std::uint32_t id) {
        // One day for each record, read as the notes editor reads it, so t.record is the note's
        // position in its category.
        fonte->giorni.push_back(interoDi(t, id, data));
        for (const TField* campo : testi)
            fonte->testi.aggiungi(byteDi(t, id, campo));
    });
    return fonte;
}

std::unique_ptr<TMotoreRicerca::TFonte> TMotoreRicerca::leggiRubrica(const TImpronta& file)
{
    const auto& nomi = campiContatto();
    auto fonte = std::make_unique<TFonte>(int(nomi.size()));
    fonte->impronta = file;
    TMemTable t(QStringLiteral("RicercaRubrica"));
    schemi::definisciRubrica(t);
    // The table is opened with the schema before loading, and after loading it is checked that
    // every text field is still there as a string.
    t.Open();
    std::vector<const TField*> campi;
    try {
        // In the address book's order, as the address book reads it.
        rubriche::Carica(t, file.percorso, m_formato);
        for (const QString& nome : nomi) {
            const TField* campo = t.FindField(nome);
            // A file without a contact's text fields is no address book.
            if (!campo || campo->DataType() != ftString)
                throw EError(QString());
            campi.push_back(campo);
        }
    } catch (const EError&) {
        fonte->errore = QStringLiteral("Impossibile leggere il file \"%1\": è danneggiato o non "
                                       "contiene una rubrica")
                            .arg(file.nome + rubriche::Estensione);
        return fonte;
    }
    riserva(*fonte, t, campi);
    perOgniRecord(t, [&](std::uint32_t id) {
        for (const TField* campo : campi)
            fonte->testi.aggiungi(byteDi(t, id, campo));
    });
    return fonte;
}

const TMotoreRicerca::TFonte& TMotoreRicerca::fileAppunti(const TImpronta& file)
{
    // operator[] makes an empty entry for a new path, which is then filled. An entry whose
    // fingerprint no longer matches is read again.
    std::unique_ptr<TFonte>& fonte = m_appunti[file.percorso];
    if (!fonte || !(fonte->impronta == file))
        fonte = leggiAppunti(file);
    return *fonte;
}

const TMotoreRicerca::TFonte& TMotoreRicerca::fileRubrica(const TImpronta& file)
{
    std::unique_ptr<TFonte>& fonte = m_rubriche[file.percorso];
    if (!fonte || !(fonte->impronta == file))
        fonte = leggiRubrica(file);
    return *fonte;
}

std::optional<TRisultati> TMotoreRicerca::Cerca(const QString& testo)
{
    TRisultati r;
    r.testo = testo.trimmed();
    // Trimming before and after folding. A text of blanks, or one that folds to nothing, gives no
    // results at all instead of an empty list.
    const QByteArray piegato = piega(r.testo).trimmed().toUtf8();
    if (piegato.isEmpty())
        return std::nullopt;
    const std::string_view ago(piegato.constData(), std::size_t(piegato.size()));

    const TFonte& a = agenda();
    // Recorded for cambiato, which compares it with the table's count now.
    m_cercatoAgenda = m_conteggioAgenda;
    a.testi.cerca(ago, [&](const TTestiPiegati::TTrovato& t) {
        // totale keeps counting past the limit. With a limit of 100 and 130 matches, totale is 130
        // while voci holds the first 100.
        if (++r.appuntamenti.totale > MassimoPerTipo)
            return;
        TRisultato v;
        v.tipo = TTipo::Appuntamento;
        const std::int32_t giorno = a.giorni[t.record];
        const std::int32_t ora = a.ore[t.record];
        // The line reads as day, time and the trimmed Commento, whichever field matched.
        v.voce = testoGiorno(giorno) + u' ' + testoOra(ora) + QStringLiteral(" - ") +
                 a.testi.testo(t.record, 0).trimmed();
        v.campo = *CampiTesto[t.campo];
        v.trovato = a.testi.riga(t);
        v.giorno = datetime::dateOfDay(giorno);
        // A missing time (-1) opens the day at midnight.
        v.ora = QTime::fromMSecsSinceStartOfDay(std::max(0, ora));
        r.appuntamenti.voci.push_back(std::move(v));
    });

    // The files, in the order of the categories window and of the book menu; those gone
    // since the last search are forgotten.
    const auto cercaNeiFile = [&](const std::vector<TImpronta>& file, auto leggi,
                                  std::map<QString, std::unique_ptr<TFonte>>& cache, auto trovato) {
        for (const TImpronta& f : file) {
            // Calls fileAppunti or fileRubrica. The reference lives in the cache, which is pruned
            // only after the loop.
            const TFonte& fonte = (this->*leggi)(f);
            if (!fonte.errore.isEmpty()) {
                r.nonLetti << fonte.errore;
                continue;
            }
            fonte.testi.cerca(ago, [&](const TTestiPiegati::TTrovato& t) { trovato(fonte, t); });
        }
        // Entries are kept only for files in this listing, so a deleted or renamed file stops
        // holding its texts.
        std::erase_if(cache, [&file](const auto& voce) {
            return std::none_of(file.begin(), file.end(),
                                [&voce](const TImpronta& f) { return f.percorso == voce.first; });
        });
    };

    // Kept with its fingerprints, so cambiato can tell whether the files have changed since this
    // search.
    m_cercatiAppunti = elencoAppunti();
    cercaNeiFile(m_cercatiAppunti, &TMotoreRicerca::fileAppunti, m_appunti,
                 [&](const TFonte& fonte, const TTestiPiegati::TTrovato& t) {
                     if (++r.appunti.totale > MassimoPerTipo)
                         return;
                     TRisultato v;
                     v.tipo = TTipo::Appunto;
                     v.voce = unisci({fonte.impronta.nome, testoGiorno(fonte.giorni[t.record]),
                                      fonte.testi.testo(t.record, 0)});
                     v.campo = *CampiTesto[t.campo];
                     v.trovato = fonte.testi.riga(t);
                     v.contenitore = fonte.impronta.nome;
                     // The record's place in the category's read order, the same order the notes
                     // editor uses.
                     v.posizione = int(t.record);
                     r.appunti.voci.push_back(std::move(v));
                 });

    m_cercateRubriche = elencoRubriche();
    // Field numbers in an address-book source, taken from campiContatto.
    const int denominazione = indiceContatto(campi::Denominazione);
    const int cognome = indiceContatto(campi::Cognome);
    const int nome = indiceContatto(campi::Nome);
    cercaNeiFile(m_cercateRubriche, &TMotoreRicerca::fileRubrica, m_rubriche,
                 [&](const TFonte& fonte, const TTestiPiegati::TTrovato& t) {
                     if (++r.contatti.totale > MassimoPerTipo)
                         return;
                     TRisultato v;
                     v.tipo = TTipo::Contatto;
                     v.denominazione = fonte.testi.testo(t.record, denominazione);
                     QString chi = v.denominazione.trimmed();
                     // With no Denominazione, surname and name are joined with a space. A contact
                     // with none of the three is shown as "(senza denominazione)".
                     if (chi.isEmpty())
                         chi = unisci({fonte.testi.testo(t.record, cognome),
                                       fonte.testi.testo(t.record, nome)})
                                   .replace(QStringLiteral(" - "), QStringLiteral(" "));
                     v.voce = fonte.impronta.nome + QStringLiteral(" - ") +
                              (chi.isEmpty() ? QStringLiteral("(senza denominazione)") : chi);
                     // t.campo is a field number in the address-book source, turned back into the
                     // schema name and then into the window's label.
                     v.campo = etichettaContatto(campiContatto()[std::size_t(t.campo)]);
                     v.trovato = fonte.testi.riga(t);
                     v.contenitore = fonte.impronta.nome;
                     r.contatti.voci.push_back(std::move(v));
                 });
    // From now on, cambiato compares against what this search saw.
    m_cercato = true;
    return r;
}

// Builds or refreshes every source Cerca would use and discards them, so the next search finds
// them cached.
void TMotoreRicerca::Prepara()
{
    agenda();
    for (const TImpronta& f : elencoAppunti())
        fileAppunti(f);
    for (const TImpronta& f : elencoRubriche())
        fileRubrica(f);
}

// True only when the agenda source matches the table's count and every listed file has a cached
// source with the same fingerprint. Cached files no longer listed do not count against it.
bool TMotoreRicerca::pronto() const
{
    const auto inCache = [](const std::map<QString, std::unique_ptr<TFonte>>& cache,
                            const std::vector<TImpronta>& file) {
        return std::all_of(file.begin(), file.end(), [&cache](const TImpronta& f) {
            const auto c = cache.find(f.percorso);
            return c != cache.end() && c->second->impronta == f;
        });
    };
    return m_fonteAgenda && m_conteggioAgenda == m_agenda.ChangeCount() &&
           inCache(m_appunti, elencoAppunti()) && inCache(m_rubriche, elencoRubriche());
}

// True before the first search, after any agenda change, or when a file listing differs from the
// one last searched in names, paths, sizes, times or numbers. Each call lists both folders again.
bool TMotoreRicerca::cambiato() const
{
    return !m_cercato || m_cercatoAgenda != m_agenda.ChangeCount() ||
           m_cercatiAppunti != elencoAppunti() || m_cercateRubriche != elencoRubriche();
}

} // namespace ricerca
