#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ricerca {

// The texts of a set of records, kept as stored and folded, in two long buffers: searching
// them is one sweep over the folded buffer, with nothing to fold again. Every record has the
// same number of texts (its searched fields, in a fixed order).
class TTestiPiegati
{
public:
    explicit TTestiPiegati(int campi);

    int campi() const { return m_campi; }
    std::size_t record() const { return m_record; }
    // Room for that many texts of that many stored bytes in all, made once rather than
    // grown text by text.
    void riserva(std::size_t testi, std::size_t byte);
    // The next text of the current record, as stored (Windows-1252); after `campi` texts the
    // next record begins.
    void aggiungi(std::string_view originale);

    // A record that holds the text looked for: the first of its fields that does, and where
    // the match begins in that field's folded text.
    struct TTrovato
    {
        std::size_t record;
        int campo;
        std::size_t posizione;
    };

    // Calls trovato(TTrovato) once for each record, in order, whose texts hold `ago` (folded,
    // UTF-8, not empty).
    template <class F> void cerca(std::string_view ago, F&& trovato) const;

    // The stored text of a record's field, as Unicode.
    QString testo(std::size_t record, int campo) const;
    // The line of the field's stored text where a match begins, without surrounding blanks;
    // a long line is cut to about `larghezza` characters around the match, marked with "…".
    QString riga(const TTrovato& trovato, int larghezza = 90) const;

private:
    std::string_view originale(std::size_t testo) const;
    // Where the first occurrence of `ago` in the folded texts at or after `da` begins, or npos.
    std::size_t trova(std::string_view ago, std::size_t da) const;

    int m_campi;
    std::size_t m_record = 0;
    int m_campo = 0;
    // The folded texts one after the other, each followed by a NUL (which no folded text
    // holds, so that no match runs from one text into the next).
    std::string m_piegati;
    std::vector<std::uint32_t> m_iniziPiegati;
    std::string m_originali;
    std::vector<std::uint32_t> m_iniziOriginali;
};

template <class F> void TTestiPiegati::cerca(std::string_view ago, F&& trovato) const
{
    if (ago.empty())
        return;
    const std::size_t testi = m_iniziPiegati.size();
    std::size_t da = 0;
    for (;;) {
        const std::size_t p = trova(ago, da);
        if (p == std::string::npos)
            return;
        // The text the match is in: the last that begins at or before it.
        auto dopo = std::upper_bound(m_iniziPiegati.begin(), m_iniziPiegati.end(), p);
        const std::size_t testo = std::size_t(dopo - m_iniziPiegati.begin()) - 1;
        const std::size_t record = testo / std::size_t(m_campi);
        trovato(TTrovato{record, int(testo % std::size_t(m_campi)), p - m_iniziPiegati[testo]});
        // One result per record: go on from the next record's first text.
        const std::size_t prossimo = (record + 1) * std::size_t(m_campi);
        if (prossimo >= testi)
            return;
        da = m_iniziPiegati[prossimo];
    }
}

} // namespace ricerca
