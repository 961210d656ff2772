#include "base/Testo.h"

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

} // namespace
