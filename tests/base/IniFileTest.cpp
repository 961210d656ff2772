/*
 * Tests TIniFile on files in a temporary folder, checking both the values it reads and the exact
 * bytes each write leaves on disk. Reading a missing file returns the caller's defaults and
 * creates nothing. Names match without case, and each write reaches the disk at once in
 * Windows-1252 with CRLF line ends, keeping every untouched line. A write that cannot reach its
 * file raises EIniFileException and creates nothing.
 */
#include "base/IniFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Throws.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

class IniFileTest : public TempFolderTest
{
protected:
    QString iniPath() const { return filePath(QStringLiteral("Tarvo.ini")); }
    QByteArray onDisk() const { return readFileBytes(iniPath()); }
    // A failed ASSERT here leaves only the helper, so the calling test goes on.
    void writeByHand(const QByteArray& bytes) { ASSERT_TRUE(writeFileBytes(iniPath(), bytes)); }
};

TEST_F(IniFileTest, MissingFileReadsAsTheCallersDefaults)
{
    const TIniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString("Generale", "Versione", "0.0.0"), "0.0.0");
    EXPECT_EQ(ini.ReadInteger("Generale", "MailCorpo", -1), -1);
    EXPECT_TRUE(ini.ReadBool("Preferenze", "Aiuti", true));
    EXPECT_FALSE(ini.ReadBool("Preferenze", "Aiuti", false));
    EXPECT_FALSE(ini.SectionExists("Generale"));
    EXPECT_FALSE(ini.ValueExists("Generale", "Versione"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Reading alone must not create the file.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndKeepTheCaseFirstWritten)
{
    TIniFile ini(iniPath());
    ini.WriteString("Generale", "Versione", "0.1");
    // The second write, in other case, updates the same key. The file keeps the spelling of the
    // first write.
    ini.WriteString("GENERALE", "versione", "0.2");

    EXPECT_EQ(ini.ReadString("generale", "VERSIONE", ""), "0.2");
    EXPECT_EQ(onDisk(), "[Generale]\r\nVersione=0.2\r\n");
}

TEST_F(IniFileTest, WritesBooleansAsOneAndZeroAndIntegersInDecimal)
{
    TIniFile ini(iniPath());
    ini.WriteBool("Preferenze", "Promemoria", true);
    ini.WriteBool("Preferenze", "Aiuti", false);
    ini.WriteInteger("Generale", "MailCorpo", -1);

    // Sections appear in the order first written, and each appended section is preceded by a blank
    // line.
    EXPECT_EQ(onDisk(), "[Preferenze]\r\nPromemoria=1\r\nAiuti=0\r\n"
                        "\r\n[Generale]\r\nMailCorpo=-1\r\n");
    EXPECT_TRUE(ini.ReadBool("Preferenze", "Promemoria", false));
    EXPECT_FALSE(ini.ReadBool("Preferenze", "Aiuti", true));
}

struct NumberCase
{
    const char* stored;
    // An empty optional means the text is not a whole number, so the default comes back.
    std::optional<int> number; // nothing: not a whole number, the default comes back
};

class IniNumberTest : public IniFileTest, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(IniNumberTest, ReadsWholeNumbersAndGivesTheDefaultForAnythingElse)
{
    const NumberCase c = GetParam();
    writeByHand(QByteArray("[S]\r\nK=") + c.stored + "\r\n");
    const TIniFile ini(iniPath());

    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.number.value_or(-99));
    // ReadBool follows ReadInteger: any nonzero number is true, and text that is not a number,
    // even "true", gives the default.
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.number ? *c.number != 0 : true);
    EXPECT_EQ(ini.ReadBool("S", "K", false), c.number ? *c.number != 0 : false);
}

// Hex is accepted with 0x or $ and wraps into 32 bits, so $FFFFFFFF reads as -1. Decimal
// 2147483648 overflows and is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, IniNumberTest,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"1", 1}, NumberCase{"2", 2},
                      NumberCase{"-7", -7}, NumberCase{"+5", 5}, NumberCase{"  42  ", 42},
                      NumberCase{"0x1F", 31}, NumberCase{"$FFFFFFFF", -1},
                      NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", {}},
                      NumberCase{"", {}}, NumberCase{"abc", {}}, NumberCase{"true", {}},
                      NumberCase{"1.5", {}}, NumberCase{"12abc", {}}, NumberCase{"- 3", {}}));

TEST_F(IniFileTest, StoresWindows1252BytesWithCrLf)
{
    TIniFile ini(iniPath());
    ini.WriteString("Rubrica", "Città", "Forlì €");

    // Each accented letter and the euro sign is stored as one byte, not a UTF-8 sequence.
    // Case-free lookup also covers the accented capital.
    EXPECT_EQ(onDisk(), "[Rubrica]\r\nCitt\xE0=Forl\xEC \x80\r\n");
    EXPECT_EQ(ini.ReadString("RUBRICA", "CITTÀ", ""), "Forlì €");
}

TEST_F(IniFileTest, ReadsAndRewritesAFileOfTheWindowsRelease)
{
    // Lines starting with ';' are comments, not keys. Spaces around a key and its value are
    // trimmed, so the indented line reads as "Roma".
    const QByteArray before = "; Tarvo\r\n"
                              "[Generale]\r\n"
                              "Versione=0.2\r\n"
                              "  Citt\xE0  =  Roma  \r\n"
                              "\r\n"
                              "[FormMainTarvo]\r\n"
                              ";Left=1\r\n"
                              "Left=10\r\n";
    writeByHand(before);
    TIniFile ini(iniPath());

    EXPECT_EQ(ini.ReadString("generale", "città", ""), "Roma");
    EXPECT_FALSE(ini.ValueExists("FormMainTarvo", ";Left"));
    EXPECT_EQ(ini.ReadSection("FormMainTarvo"), QStringList{"Left"});
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Generale", "FormMainTarvo"}));

    // A new key joins the end of its own section; every other line stays as it was.
    ini.WriteString("Generale", "SmtpHost", "posta.example.it");
    // An existing key is rewritten in place. A new key goes after the last key of its section,
    // before the blank line, so other lines stay as they were.
    ini.WriteInteger("formmaintarvo", "left", 20);
    EXPECT_EQ(onDisk(), "; Tarvo\r\n"
                        "[Generale]\r\n"
                        "Versione=0.2\r\n"
                        "  Citt\xE0  =  Roma  \r\n"
                        "SmtpHost=posta.example.it\r\n"
                        "\r\n"
                        "[FormMainTarvo]\r\n"
                        ";Left=1\r\n"
                        "Left=20\r\n");
}

TEST_F(IniFileTest, ReadsLineFeedOnlyFilesAndWritesThemBackWithCrLf)
{
    // The last line has no line end. After a write, every line is written back ending in CRLF.
    writeByHand("[Preferenze]\nAiuti=0\nPromemoria=1");
    TIniFile ini(iniPath());

    EXPECT_FALSE(ini.ReadBool("Preferenze", "Aiuti", true));
    EXPECT_TRUE(ini.ReadBool("Preferenze", "Promemoria", false));
    ini.WriteBool("Preferenze", "Aiuti", true);
    EXPECT_EQ(onDisk(), "[Preferenze]\r\nAiuti=1\r\nPromemoria=1\r\n");
}

TEST_F(IniFileTest, EmptyValueIsAValueNotTheDefault)
{
    writeByHand("[Generale]\r\nSmtpPass=\r\n");
    const TIniFile ini(iniPath());

    // A key present with an empty value returns "", not the default.
    EXPECT_EQ(ini.ReadString("Generale", "SmtpPass", "x"), "");
    EXPECT_TRUE(ini.ValueExists("Generale", "SmtpPass"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyTouchOnlyWhatTheyName)
{
    writeByHand("[Generale]\r\nVersione=0.1\r\n\r\n[FormAboutBox]\r\nLeft=1\r\nTop=2\r\n"
                "[Preferenze]\r\nAiuti=1\r\nPromemoria=0\r\n");
    TIniFile ini(iniPath());
    ASSERT_TRUE(ini.SectionExists("formaboutbox"));

    // Erasing removes the header and its keys up to the next header. The blank line before it
    // stays, now above Preferenze. Names that do not exist are ignored without error.
    ini.EraseSection("FORMABOUTBOX");
    ini.DeleteKey("preferenze", "AIUTI");
    ini.EraseSection("Assente");
    ini.DeleteKey("Generale", "Assente");

    EXPECT_FALSE(ini.SectionExists("FormAboutBox"));
    EXPECT_FALSE(ini.ValueExists("Preferenze", "Aiuti"));
    EXPECT_EQ(onDisk(), "[Generale]\r\nVersione=0.1\r\n\r\n[Preferenze]\r\nPromemoria=0\r\n");
}

TEST_F(IniFileTest, CreatesAMissingFolderOneLevelDeep)
{
    const QString path = filePath("Config/Tarvo.ini");
    // Only one missing folder level, which the write creates.
    TIniFile(path).WriteString("Generale", "Versione", "0.2");

    EXPECT_EQ(TIniFile(path).ReadString("Generale", "Versione", ""), "0.2");
}

TEST_F(IniFileTest, WriteThatCannotReachItsFileRaises)
{
    // Two missing levels, and a folder that is really a file: neither can be made.
    ASSERT_TRUE(writeFileBytes(filePath("Config"), "not a folder"));
    // "Dati/Config" is two missing levels, and "Config" is a file. Each write must raise with the
    // path in its message and leave reads at their default.
    for (const QString& path : {filePath("Dati/Config/Tarvo.ini"), filePath("Config/Tarvo.ini")}) {
        SCOPED_TRACE(path.toStdString());
        TIniFile ini(path);
        EXPECT_TRUE(failsWith<EIniFileException>(
            [&] { ini.WriteBool("Preferenze", "Aiuti", true); }, "Unable to write to " + path));
        EXPECT_TRUE(ini.ReadBool("Preferenze", "Aiuti", true));
    }
    // A failed write must create no folders and leave the blocking file's bytes unchanged.
    EXPECT_FALSE(QFileInfo::exists(filePath("Dati")));
    EXPECT_EQ(readFileBytes(filePath("Config")), "not a folder");
}

} // namespace
