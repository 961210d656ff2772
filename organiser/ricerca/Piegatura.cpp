#include "organiser/ricerca/Piegatura.h"

#include "base/Cp1252.h"

#include <QByteArray>
#include <QList>
#include <array>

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

// Every stored byte folded once, as UTF-8.
const std::array<std::string, 256>& tabellaCp1252()
{
    static const std::array<std::string, 256> tabella = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QByteArray utf8 = piega(cp1252::toUnicode(QByteArrayView(&byte, 1))).toUtf8();
            t[std::size_t(b)].assign(utf8.constData(), std::size_t(utf8.size()));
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
    const auto& tabella = tabellaCp1252();
    for (const char b : byte)
        piegato += tabella[static_cast<unsigned char>(b)];
}

std::size_t lunghezzaPiegata(unsigned char byte)
{
    return tabellaCp1252()[byte].size();
}

} // namespace ricerca
