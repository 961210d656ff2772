/*
 * Stores each text twice: folded in m_piegati with a NUL after it, and as stored in m_originali,
 * each with its start offsets. Text number n is field n % campi of record n / campi. aggiungi must
 * be called campi times per record, in field order. cerca sweeps m_piegati with trova, while testo
 * and riga go back to the stored bytes to show what was found.
 */
#include "organiser/ricerca/TestiPiegati.h"

#include "base/Cp1252.h"
#include "organiser/ricerca/Piegatura.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace ricerca {

// At least one field, so that the divisions by m_campi never divide by zero.
TTestiPiegati::TTestiPiegati(int campi) : m_campi(std::max(1, campi)) {}

void TTestiPiegati::riserva(std::size_t testi, std::size_t byte)
{
    // Folding hardly lengthens a text: a little more than the stored bytes, and the NULs.
    m_piegati.reserve(byte + byte / 32 + testi);
    m_originali.reserve(byte);
    m_iniziPiegati.reserve(testi);
    m_iniziOriginali.reserve(testi);
}

void TTestiPiegati::aggiungi(std::string_view originale)
{
    // Offsets are 32-bit: four gigabytes of text is far beyond any agenda.
    if (m_piegati.size() + originale.size() * 4 >= UINT32_MAX)
        throw std::length_error("testi da cercare troppo lunghi");
    m_iniziPiegati.push_back(std::uint32_t(m_piegati.size()));
    piegaCp1252(originale, m_piegati);
    m_piegati += '\0';
    m_iniziOriginali.push_back(std::uint32_t(m_originali.size()));
    m_originali.append(originale);
    if (++m_campo == m_campi) {
        m_campo = 0;
        ++m_record;
    }
}

std::size_t TTestiPiegati::trova(std::string_view ago, std::size_t da) const
{
    const char* inizio = m_piegati.data();
#ifdef Q_OS_UNIX
    // The C library's search is the fastest at hand over megabytes of text.
    const void* trovata = ::memmem(inizio + da, m_piegati.size() - da, ago.data(), ago.size());
    // The offset counts from the start of the whole buffer, not of the text it falls in.
    return trovata ? std::size_t(static_cast<const char*>(trovata) - inizio) : std::string::npos;
#else
    const char* fine = inizio + m_piegati.size();
    const char* trovata =
        std::search(inizio + da, fine, std::boyer_moore_horspool_searcher(ago.begin(), ago.end()));
    return trovata == fine ? std::string::npos : std::size_t(trovata - inizio);
#endif
}

std::string_view TTestiPiegati::originale(std::size_t testo) const
{
    const std::size_t inizio = m_iniziOriginali[testo];
    // A text ends where the next one begins, and the last one ends at the end of the buffer.
    const std::size_t fine =
        testo + 1 < m_iniziOriginali.size() ? m_iniziOriginali[testo + 1] : m_originali.size();
    return std::string_view(m_originali).substr(inizio, fine - inizio);
}

QString TTestiPiegati::testo(std::size_t record, int campo) const
{
    // E.g. with 4 fields, record 2 field 1 is text 9.
    const std::string_view byte = originale(record * std::size_t(m_campi) + std::size_t(campo));
    return cp1252::toUnicode(QByteArrayView(byte.data(), qsizetype(byte.size())));
}

QString TTestiPiegati::riga(const TTrovato& trovato, int larghezza) const
{
    const std::string_view byte =
        originale(trovato.record * std::size_t(m_campi) + std::size_t(trovato.campo));
    // The stored byte where the match begins: each byte folds to a known length.
    std::size_t inizioMatch = 0;
    // E.g. "Straße x" folds to "strasse x"; a match at folded offset 8 is reached at byte 7, since
    // "ß" counts 2.
    for (std::size_t piegati = 0; inizioMatch < byte.size(); ++inizioMatch) {
        piegati += lunghezzaPiegata(static_cast<unsigned char>(byte[inizioMatch]));
        if (piegati > trovato.posizione)
            break;
    }
    std::size_t inizioRiga = 0;
    if (inizioMatch > 0) {
        const std::size_t a = byte.rfind('\n', inizioMatch - 1);
        if (a != std::string_view::npos)
            inizioRiga = a + 1;
    }
    const std::size_t b = byte.find('\n', inizioMatch);
    const std::size_t fineRiga = b == std::string_view::npos ? byte.size() : b;
    const std::string_view scelta = byte.substr(inizioRiga, fineRiga - inizioRiga);
    QString testo = cp1252::toUnicode(QByteArrayView(scelta.data(), qsizetype(scelta.size())));

    const qsizetype match = qsizetype(inizioMatch - inizioRiga);
    const qsizetype prima = larghezza / 3;
    QString inizioTesto, fineTesto;
    qsizetype da = 0;
    // The start is cut only when the match would fall past the first third. E.g. with width 90, a
    // 200-character line with the match at 100 shows characters 70 to 159, with "…" at both ends.
    if (testo.size() > larghezza && match > prima) {
        da = std::min(match - prima, testo.size() - larghezza);
        inizioTesto = QStringLiteral("…");
    }
    if (testo.size() - da > larghezza)
        fineTesto = QStringLiteral("…");
    return inizioTesto + testo.mid(da, larghezza).trimmed() + fineTesto;
}

} // namespace ricerca
