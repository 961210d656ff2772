// Reading and writing language files: line ends, names, values and drop-down entries.
#include "base/TestiLingua.h"

#include <gtest/gtest.h>

namespace {

// One lookup: the file's bytes, the name asked for, and the value expected, which is std::nullopt
// when the name must not be found; nome becomes the test's name.
struct CasoLettura
{
    const char* nome;
    QByteArray contenuto;
    QString chiesto;
    std::optional<QString> atteso;
};

class Lettura : public testing::TestWithParam<CasoLettura>
{
};

TEST_P(Lettura, FindsTheValueOfAName)
{
    const CasoLettura& c = GetParam();
    // daByte parses the raw bytes and valore looks the name up, so each case covers decoding, line
    // splitting and name matching together.
    EXPECT_EQ(TTestiLingua::daByte(c.contenuto).valore(c.chiesto), c.atteso);
}

const QString Nome = QStringLiteral("FormLog.Conferma.Caption");

// The cases fix the reading rules. CR, LF and CRLF each end a line, and names match whatever their
// letter case, accented letters too. The first matching line wins. Only the first "=" splits the
// name from the value, and blanks stay part of both. Bytes are read as Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Righe, Lettura,
    testing::Values(
        CasoLettura{"CrLf", "a.b.Hint=x\r\nFormLog.Conferma.Caption=OK\r\n", Nome, "OK"},
        CasoLettura{"LfOnly", "a.b.Hint=x\nFormLog.Conferma.Caption=OK\n", Nome, "OK"},
        CasoLettura{"CrOnly", "a.b.Hint=x\rFormLog.Conferma.Caption=OK\r", Nome, "OK"},
        CasoLettura{"NoFinalLineEnd", "FormLog.Conferma.Caption=OK", Nome, "OK"},
        CasoLettura{"EmptyLinesBetween", "\r\n\r\n\nFormLog.Conferma.Caption=OK", Nome, "OK"},
        CasoLettura{"LetterCaseIgnored", "formlog.CONFERMA.caption=OK\r\n", Nome, "OK"},
        CasoLettura{"FirstLineWins", "FormLog.Conferma.Caption=Uno\r\nFORMLOG.Conferma.Caption=Due\r\n",
                    Nome, "Uno"},
        CasoLettura{"EqualsInTheValueKept", "FormLog.Conferma.Caption=a=b==c\r\n", Nome, "a=b==c"},
        CasoLettura{"EmptyValueIsAValue", "FormLog.Conferma.Caption=\r\n", Nome, QString()},
        CasoLettura{"BlanksKept", "FormLog.Conferma.Caption= OK \r\n", Nome, " OK "},
        CasoLettura{"LineWithoutEqualsSaysNothing", "FormLog.Conferma.Caption\r\n", Nome,
                    std::nullopt},
        CasoLettura{"BlankAroundTheNameIsPartOfIt", "FormLog.Conferma.Caption =OK\r\n", Nome,
                    std::nullopt},
        CasoLettura{"Windows1252", "FormLog.Conferma.Caption=Perch\xe9 \x80\r\n", Nome,
                    QStringLiteral("Perché €")},
        CasoLettura{"AccentedNameIgnoresCase", "F.\xc8.Caption=s\r\n",
                    QStringLiteral("f.è.caption"), "s"}),
    [](const testing::TestParamInfo<CasoLettura>& info) { return std::string(info.param.nome); });

TEST(Scrittura, WritesWindows1252LinesEachEndedByCrLf)
{
    const QByteArray byte = TTestiLingua::inByte(
        {QStringLiteral("FormLog.Conferma.Caption=Così"), QStringLiteral("F.C.Hint=a=b")});
    // Each line is encoded in Windows-1252 and ended by CRLF, the last one included, and any
    // further "=" in the value is written as it is.
    EXPECT_EQ(byte, QByteArray("FormLog.Conferma.Caption=Cos\xec\r\nF.C.Hint=a=b\r\n"));
}

TEST(Scrittura, ATextOfTwoLinesIsWrittenOverTwoAndReadBackAsItsFirst)
{
    // Every kind of line break inside a value is written as CRLF. The rest of the text therefore
    // becomes a line of its own, and reading keeps only the part before the break.
    for (const QString& a_capo : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        const QByteArray byte =
            TTestiLingua::inByte({QStringLiteral("F.L.Caption=Prima") + a_capo + "seconda"});
        EXPECT_EQ(byte, QByteArray("F.L.Caption=Prima\r\nseconda\r\n"));
        EXPECT_EQ(TTestiLingua::daByte(byte).valore("F.L.Caption"), QStringLiteral("Prima"));
    }
}

// One value and the drop-down entries it splits into; nome becomes the test's name.
struct CasoVoci
{
    const char* nome;
    QString valore;
    QStringList voci;
};

class Voci : public testing::TestWithParam<CasoVoci>
{
};

TEST_P(Voci, EachDollarEndsAnEntry)
{
    EXPECT_EQ(TTestiLingua::vociDaValore(GetParam().valore), GetParam().voci);
}

// Text after the last "$" is dropped, so a value without any "$" gives no entries, and two "$" in
// a row give an empty entry.
INSTANTIATE_TEST_SUITE_P(
    Valori, Voci,
    testing::Values(CasoVoci{"EmptyEntryInTheMiddle", "Uno$$Due$", {"Uno", "", "Due"}},
                    CasoVoci{"TextAfterTheLastDollarDropped", "Uno$Due", {"Uno"}},
                    CasoVoci{"EmptyThirdEntry", "Oggetto$Corpo$$", {"Oggetto", "Corpo", ""}},
                    CasoVoci{"NoValue", "", {}},
                    CasoVoci{"NoDollar", "Uno", {}}),
    [](const testing::TestParamInfo<CasoVoci>& info) { return std::string(info.param.nome); });

TEST(Voci, EntriesWrittenAndReadBackAreTheSame)
{
    const QStringList voci{"Uno", "", "Tre", ""};
    // valoreVoci ends every entry with "$", empty ones included, which is why splitting the result
    // gives the same four entries back.
    EXPECT_EQ(TTestiLingua::valoreVoci(voci), QStringLiteral("Uno$$Tre$$"));
    EXPECT_EQ(TTestiLingua::vociDaValore(TTestiLingua::valoreVoci(voci)), voci);
}

} // namespace
