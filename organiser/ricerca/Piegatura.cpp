#include "organiser/ricerca/Piegatura.h"

#include "base/Cp1252.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>

namespace ricerca {

namespace {

// What a letter or sign (already without marks, case folded) is written as for the search.
// Decomposition leaves these whole; they stand for plain letters in everyday writing.
QStringView sostituto(char32_t c)
{
    switch (c) {
    case U'\0':
    case U'\t':
    case U'\r':
        return u" ";
    case U'ß':
        return u"ss";
    case U'æ':
        return u"ae";
    case U'œ':
        return u"oe";
    case U'ø':
        return u"o";
    case U'ð':
    case U'đ':
        return u"d";
    case U'þ':
        return u"th";
    case U'ł':
        return u"l";
    case U'ı':
        return u"i";
    case U'‘':
    case U'’':
    case U'‚':
    case U'‛':
    case U'′':
        return u"'";
    case U'“':
    case U'”':
    case U'„':
    case U'″':
    case U'«':
    case U'»':
        return u"\"";
    case U'‐':
    case U'‒':
    case U'–':
    case U'—':
    case U'−':
        return u"-";
    default:
        return {};
    }
}

bool segno(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Every stored byte folded once, as UTF-8; most fold to one byte, kept apart for speed.
struct TTabellaCp1252
{
    std::array<std::string, 256> piegato;
    std::array<char, 256> unByte;
    std::array<bool, 256> semplice;
    std::array<std::uint8_t, 256> lunghezza;
};

const TTabellaCp1252& tabellaCp1252()
{
    static const TTabellaCp1252 tabella = [] {
        TTabellaCp1252 t;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QByteArray utf8 = piega(cp1252::toUnicode(QByteArrayView(&byte, 1))).toUtf8();
            t.piegato[std::size_t(b)].assign(utf8.constData(), std::size_t(utf8.size()));
            t.semplice[std::size_t(b)] = utf8.size() == 1;
            t.lunghezza[std::size_t(b)] = std::uint8_t(utf8.size());
            t.unByte[std::size_t(b)] = utf8.isEmpty() ? ' ' : utf8.front();
        }
        return t;
    }();
    return tabella;
}

// One pass: decomposition, marks dropped, case folding, the stand-ins above.
QString passo(QStringView testo)
{
    const QString scomposto = testo.toString().normalized(QString::NormalizationForm_KD);
    QString piegato;
    piegato.reserve(scomposto.size());
    for (const char32_t c : scomposto.toUcs4()) {
        if (segno(c))
            continue;
        const char32_t minuscola = QChar::toCaseFolded(c);
        const QStringView altro = sostituto(minuscola);
        if (!altro.isNull())
            piegato += altro;
        else
            piegato += QString::fromUcs4(&minuscola, 1);
    }
    return piegato;
}

} // namespace

QString piega(QStringView testo)
{
    // A second pass for the rare lower case that decomposes again ("İ" folds to "i" with a
    // dot above), so that the result folds to itself.
    return passo(passo(testo));
}

void piegaCp1252(std::string_view byte, std::string& piegato)
{
    // This runs over every stored text: one byte each, written in place, until a byte that
    // folds longer (rare: "€", "ß", "…") makes room for the rest.
    const TTabellaCp1252& t = tabellaCp1252();
    const std::size_t inizio = piegato.size();
    piegato.resize(inizio + byte.size());
    char* const base = piegato.data() + inizio;
    char* scritto = base;
    const auto* b = reinterpret_cast<const unsigned char*>(byte.data());
    const auto* const fine = b + byte.size();
    for (; b != fine && t.semplice[*b]; ++b)
        *scritto++ = t.unByte[*b];
    if (b == fine)
        return;
    std::size_t resto = 0;
    for (const auto* c = b; c != fine; ++c)
        resto += t.lunghezza[*c];
    const std::size_t fatti = std::size_t(scritto - base);
    piegato.resize(inizio + fatti + resto);
    scritto = piegato.data() + inizio + fatti;
    for (; b != fine; ++b)
        scritto = std::copy(t.piegato[*b].begin(), t.piegato[*b].end(), scritto);
}

std::size_t lunghezzaPiegata(unsigned char byte)
{
    return tabellaCp1252().piegato[byte].size();
}

} // namespace ricerca
