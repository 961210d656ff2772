// The protection of the stored SMTP password: the installation key from the SHA-1 of
// Support.dat, the cipher twice, and what the earlier release stored for a known installation,
// so that a configuration carried over with its Support.dat keeps working.
#include "organiser/core/SupportDat.h"
#include "organiser/reminders/PasswordSmtp.h"
#include "organiser/reminders/SecHash.h"
#include "organiser/reminders/SimpleCrypt.h"
#include "tests/support/ProgramFolderTest.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

class PasswordTest : public ProgramFolderTest
{
protected:
    void supportDat(const QByteArray& contenuto)
    {
        QFile file(percorsoSupportDat());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
};

struct Chiave
{
    const char* nome;
    QByteArray contenuto;
    const char* attesa;
};

// n bytes of (7i + 3) mod 251: a file of a real Support.dat's size, spanning many blocks.
QByteArray datiFormula(int n)
{
    QByteArray dati(n, '\0');
    for (int i = 0; i < n; ++i)
        dati[i] = char((7 * i + 3) % 251);
    return dati;
}

class ChiaveTest : public PasswordTest, public ::testing::WithParamInterface<Chiave>
{
};

// The expected keys are worked out by hand from the published SHA-1 digests of these texts:
// characters 3 to 18 of H1 H2 B H3, B being the first four bytes of the final padded block
// read little-endian.
TEST_P(ChiaveTest, TheInstallationKeyComesFromTheHashOfSupportDat)
{
    supportDat(GetParam().contenuto);
    EXPECT_EQ(MakeSupportKey(), QByteArray(GetParam().attesa));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, ChiaveTest,
    ::testing::Values(
        // SHA-1("abc") = A9993E36 4706816A BA3E2571 7850C26C 9CD0D89D; one block, which starts
        // with "abc" and the 0x80 of the padding: B = 80636261.
        // 4706816A BA3E2571 80636261 7850C26C -> 06816ABA3E257180
        Chiave{"Abc", QByteArrayLiteral("abc"), "06816ABA3E257180"},
        // SHA-1("") = DA39A3EE 5E6B4B0D 3255BFEF 95601890 AFD80709; the only block is the
        // padding: B = 00000080.
        Chiave{"Empty", QByteArray(), "6B4B0D3255BFEF00"},
        // 56 bytes leave no room for the length: a second block of zeros and the length
        // carries it, so B = 0. SHA-1 = 84983E44 1C3BD26E BAAE4AA1 F95129E5 E54670F1.
        Chiave{"LengthInAnExtraBlock",
               QByteArrayLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
               "3BD26EBAAE4AA100"},
        // The size of a real Support.dat: 4100 bytes, (7i + 3) mod 251, whose last four bytes
        // open the final block, so B is them read little-endian: 524B443D. SHA-1 = CEA55A0B
        // 1079D8C9 23E2BB66 AAE49166 3F0EC91C.
        Chiave{"TailInTheFinalBlock", datiFormula(4100), "79D8C923E2BB6652"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PasswordTest, WithoutSupportDatTheKeyCannotBeMadeAndTheBusyPointerGoesBack)
{
    try {
        MakeSupportKey();
        ADD_FAILURE() << "no error";
    } catch (const ESecHashException& e) {
        EXPECT_EQ(e.Message(), "File not found !");
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// What the earlier release stored beside a Support.dat holding "abc".
TEST_F(PasswordTest, AKnownInstallationStoresWhatTheEarlierReleaseStored)
{
    supportDat("abc");
    const QByteArray chiave = MakeSupportKey();
    EXPECT_EQ(cifraPassword(QStringLiteral("segreto"), chiave), "ejgnhdgcghjdblogokkbafahgcoe");
    EXPECT_EQ(cifraPassword(QStringLiteral("a"), chiave), "eklf");
    // Windows-1252 bytes: è is E8, the euro sign 80.
    EXPECT_EQ(cifraPassword(QStringLiteral("Caffè€"), chiave), "einnnjjmllofpnobjdidggdf");
    EXPECT_EQ(decifraPasswordMemorizzata(QStringLiteral("einnnjjmllofpnobjdidggdf")),
              QStringLiteral("Caffè€"));
}

// The same beside a Support.dat of a real size, worked out from the key above.
TEST_F(PasswordTest, AKnownMultiBlockInstallationStoresWhatTheEarlierReleaseStored)
{
    supportDat(datiFormula(4100));
    EXPECT_EQ(cifraPassword(QStringLiteral("segreto"), MakeSupportKey()),
              "mmddnabnppcipmkefkbldnlchjjb");
    EXPECT_EQ(decifraPasswordMemorizzata(QStringLiteral("mmddnabnppcipmkefkbldnlchjjb")),
              QStringLiteral("segreto"));
}

class PasswordRoundTripTest : public PasswordTest, public ::testing::WithParamInterface<QString>
{
};

TEST_P(PasswordRoundTripTest, NBytesAreStoredAs4NLettersAndReadBack)
{
    supportDat(contenutoSupportDat(7));
    const QString password = GetParam();
    const QString memorizzata = cifraPassword(password, MakeSupportKey());
    EXPECT_EQ(memorizzata.size(), 4 * password.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-p]*$")).match(memorizzata).hasMatch());
    EXPECT_EQ(decifraPasswordMemorizzata(memorizzata), password);
    // The same password again gives the same text.
    EXPECT_EQ(cifraPassword(password, MakeSupportKey()), memorizzata);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordRoundTripTest,
                         ::testing::Values(QString(), QStringLiteral("x"),
                                           QStringLiteral("una password più lunga di sedici"),
                                           QStringLiteral("àèéìòù€ß"), QString(8250, u'z')));

TEST_F(PasswordTest, TwoInstallationsStoreTheSamePasswordDifferently)
{
    supportDat(contenutoSupportDat(1));
    const QString prima = cifraPassword(QStringLiteral("segreto"), MakeSupportKey());
    supportDat(contenutoSupportDat(2));
    const QString seconda = cifraPassword(QStringLiteral("segreto"), MakeSupportKey());
    EXPECT_NE(prima, seconda);
    // Beside another Support.dat the stored text deciphers without error, to a wrong password.
    EXPECT_NE(decifraPasswordMemorizzata(prima), QStringLiteral("segreto"));
}

TEST_F(PasswordTest, OnlyCharacters3To18OfTheHexTextMakeTheKey)
{
    TStatoHash stato;
    stato.H = {0x11111111, 0xABCDEF01, 0x23456789, 0x98765432, 0x22222222};
    stato.ultimoBlocco = QByteArray::fromHex("78563412") + QByteArray(60, '\0');
    // ABCDEF01 23456789 12345678 98765432: H1's first two digits, B's last six and all of H3
    // stay out.
    EXPECT_EQ(chiaveDaHash(stato), "CDEF012345678912");
}

struct Memorizzata
{
    const char* nome;
    QString testo;
    QString attesa;
};

class MemorizzataTest : public PasswordTest, public ::testing::WithParamInterface<Memorizzata>
{
};

TEST_P(MemorizzataTest, AHandEditedValueIsReadSafely)
{
    supportDat("abc");
    EXPECT_EQ(decifraPasswordMemorizzata(GetParam().testo), GetParam().attesa);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MemorizzataTest,
    ::testing::Values(
        Memorizzata{"OddLastLetterIgnored", QStringLiteral("ejgnhdgcghjdblogokkbafahgcoea"),
                    QStringLiteral("segreto")},
        Memorizzata{"BlanksAround", QStringLiteral(" eklf "), QStringLiteral("a")},
        // Not a text this program wrote: no bytes of it reach the server.
        Memorizzata{"OtherLetters", QStringLiteral("ejgnhdgcghjdblogokkbafahgcoz"), QString()},
        Memorizzata{"PlainPassword", QStringLiteral("Segreto1"), QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(SimpleCryptTest, EachCallStartsAfresh)
{
    TSimpleCrypt crypt;
    const QByteArray a = crypt.EncryptText("chiave", "testo");
    crypt.EncryptText("altra", "altro testo");
    EXPECT_EQ(crypt.EncryptText("chiave", "testo"), a);
    EXPECT_EQ(crypt.DecryptText("chiave", a), "testo");
}

} // namespace
