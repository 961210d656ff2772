#pragma once

#include "organiser/ricerca/Risultati.h"
#include "organiser/ricerca/TestiPiegati.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCustomStreamFormat;
class TMemTable;

namespace ricerca {

// Finds a text, letter case and accents ignored, in the appointments (Commento, Descrizione),
// in the notes of every category file and in every text field of the contacts of every
// address book file. The folded texts are kept between searches and built again only for a
// source that changed: the agenda table when its change count moved, a file when its size or
// modification time did. The category and book files are read into tables of the engine's
// own, never into the tables the windows work on.
class TMotoreRicerca
{
public:
    // How many results of each kind are made in full; the counts are always whole.
    static constexpr std::size_t MassimoPerTipo = 500;

    // `agenda` is the organiser's agenda table; the files are read with `formato`.
    TMotoreRicerca(TMemTable& agenda, TCustomStreamFormat& formato);
    ~TMotoreRicerca();

    // Nothing for a text of blanks.
    std::optional<TRisultati> Cerca(const QString& testo);
    // Reads and folds whatever changed, so that the next search has nothing to fold.
    void Prepara();
    // Whether a search now would find everything folded already.
    bool pronto() const;
    // Whether anything searched changed since the last search (another search would give
    // other results, or the same in other places).
    bool cambiato() const;

private:
    // A file of the notes or address book folder as it stood when it was read: its size and
    // modification time, and where the system tells them, its file number (a file saved
    // whole is a new file), so that a change within the clock's last tick is seen too.
    struct TImpronta
    {
        QString nome;
        QString percorso;
        std::int64_t dimensione = -1;
        std::int64_t modifica = 0;
        std::uint64_t numero = 0;
        bool operator==(const TImpronta&) const = default;
    };
    // The folded texts of one source with what each record needs to be shown.
    struct TFonte
    {
        explicit TFonte(int campi) : testi(campi) {}
        TImpronta impronta;
        // Why the file could not be read; empty when it was.
        QString errore;
        TTestiPiegati testi;
        // The appointments' and the notes' days, the appointments' times (-1: none).
        std::vector<std::int32_t> giorni;
        std::vector<std::int32_t> ore;
    };

    static std::vector<TImpronta> elenco(const QString& cartella, const QString& estensione);
    // The category files and the book files as they stand now.
    static std::vector<TImpronta> elencoAppunti();
    static std::vector<TImpronta> elencoRubriche();
    const TFonte& agenda();
    const TFonte& fileAppunti(const TImpronta& file);
    const TFonte& fileRubrica(const TImpronta& file);
    std::unique_ptr<TFonte> leggiAppunti(const TImpronta& file);
    std::unique_ptr<TFonte> leggiRubrica(const TImpronta& file);

    TMemTable& m_agenda;
    TCustomStreamFormat& m_formato;
    std::unique_ptr<TFonte> m_fonteAgenda;
    std::uint64_t m_conteggioAgenda = 0;
    std::map<QString, std::unique_ptr<TFonte>> m_appunti;
    std::map<QString, std::unique_ptr<TFonte>> m_rubriche;

    // What the last search looked at.
    std::uint64_t m_cercatoAgenda = 0;
    std::vector<TImpronta> m_cercatiAppunti;
    std::vector<TImpronta> m_cercateRubriche;
    bool m_cercato = false;
};

} // namespace ricerca
