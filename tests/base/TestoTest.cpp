#include "base/Testo.h"
#include "base/Cp1252.h"

#include <gtest/gtest.h>

namespace {

struct TrimCase
{
    const char* nome;
    QString testo;
    QString atteso;
};

class TrimTest : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(TrimTest, TakesBlanksAndControlCharactersOffBothEndsOnly)
{
    EXPECT_EQ(stringhe::trim(GetParam().testo), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Testi, TrimTest,
    ::testing::Values(
        TrimCase{"Vuoto", QString(), QString()},
        TrimCase{"SoloSpazi", QStringLiteral(" \t\r\n "), QString()},
        TrimCase{"DentroRestano", QStringLiteral("  a  b\tc \r\n"), QStringLiteral("a  b\tc")},
        TrimCase{"Controlli",
                 QString::fromUtf8("\x01\x1f"
                                   "x"
                                   "\x7f"),
                 QString::fromUtf8("x\x7f")},
        TrimCase{"NulAiBordi", QString(QChar(0)) + u'x' + QChar(0), QStringLiteral("x")},
        // A no-break space is a character of the text, as in the Windows release.
        TrimCase{"SpazioIndivisibile", QString::fromUtf8("\u00a0x\u00a0"),
                 QString::fromUtf8("\u00a0x\u00a0")}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.nome; });

struct SostituzioniCase
{
    const char* nome;
    QString testo;
    QString atteso;
    int sostituiti;
};

class WithReplacementsTest : public ::testing::TestWithParam<SostituzioniCase>
{
};

// What a stored text will hold, said before it is stored: one "?" per character lost.
TEST_P(WithReplacementsTest, PutsOneQuestionMarkForEachCharacterWindows1252Lacks)
{
    int sostituiti = 1; // counted on from what is there
    EXPECT_EQ(cp1252::withReplacements(GetParam().testo, sostituiti), GetParam().atteso);
    EXPECT_EQ(sostituiti, 1 + GetParam().sostituiti);
}

INSTANTIATE_TEST_SUITE_P(
    Testi, WithReplacementsTest,
    ::testing::Values(
        SostituzioniCase{"TuttoTenuto", QString::fromUtf8("Forlì € “sì” ?"),
                         QString::fromUtf8("Forlì € “sì” ?"), 0},
        SostituzioniCase{"Greco", QString::fromUtf8("αβ x"), QStringLiteral("?? x"), 2},
        // A character outside the 16-bit range is one character, one "?".
        SostituzioniCase{"FuoriDalPianoBase", QString::fromUtf8("a😀b"), QStringLiteral("a?b"), 1},
        SostituzioniCase{"SurrogatoSolo", QString(QChar(0xD800)) + u'x', QStringLiteral("?x"), 1},
        SostituzioniCase{"Nul", QString(QChar(0)) + u'x', QStringLiteral("?x"), 1}),
    [](const ::testing::TestParamInfo<SostituzioniCase>& info) { return info.param.nome; });

} // namespace
