// How texts are compared: letter case and accents ignored on both sides, and the line shown
// where a match was found.
#include "organiser/ricerca/Piegatura.h"
#include "base/Cp1252.h"
#include "organiser/ricerca/TestiPiegati.h"

#include <gtest/gtest.h>

namespace {

using ricerca::piega;

// One case of the folding: a text as typed and the UTF-8 it must fold to.
struct Piegato
{
    const char* testo;
    const char* atteso;
};

class PiegaturaDi : public ::testing::TestWithParam<Piegato>
{
};

TEST_P(PiegaturaDi, LasciaLeLettereSenzaSegniEMinuscole)
{
    // Both sides are turned into std::string, so the UTF-8 bytes are compared exactly and a
    // failure prints them.
    EXPECT_EQ(piega(QString::fromUtf8(GetParam().testo)).toStdString(), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(Piegatura, PiegaturaDi,
                         ::testing::Values(Piegato{"Università", "universita"},
                                           Piegato{"PERCHÉ", "perche"}, Piegato{"èéêëÈÉ", "eeeeee"},
                                           Piegato{"Forlì", "forli"}, Piegato{"Straße", "strasse"},
                                           Piegato{"STRAẞE", "strasse"},
                                           Piegato{"Ærø Œuvre", "aero oeuvre"}, Piegato{"Ça", "ca"},
                                           Piegato{"İstanbul", "istanbul"}, Piegato{"ﬁne", "fine"},
                                           Piegato{"l’ora “giusta” – sì", "l'ora \"giusta\" - si"},
                                           // A mark typed apart from its letter goes too.
                                           Piegato{"e\xcc\x81", "e"},
                                           Piegato{"½ €", "1\xe2\x81\x84"
                                                          "2 €"}),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

// Stored texts fold byte by byte through a table; every byte must fold as the whole text
// would, or a stored text could never be found by what a person types.
TEST(Piegatura, OgniByteArchiviatoSiPiegaComeIlTestoIntero)
{
    // Byte values 1 to 255, each once, in one string, so one call goes through the whole table; 0
    // is left out.
    std::string tutti;
    for (int b = 1; b < 256; ++b)
        tutti += char(b);
    std::string piegato;
    // Folds the raw bytes through the byte table; piegato receives UTF-8, as the comparison below
    // reads it.
    ricerca::piegaCp1252(tutti, piegato);
    // The same bytes are decoded as Windows-1252 and then folded by the Unicode path, which must
    // give the same text.
    const QString unicode =
        cp1252::toUnicode(QByteArrayView(tutti.data(), qsizetype(tutti.size())));
    EXPECT_EQ(QString::fromUtf8(piegato), piega(unicode));
    // lunghezzaPiegata gives the folded length in bytes for each byte. The sum over all bytes must
    // equal the length of the folded string, or the lengths and the folded bytes would drift
    // apart.
    std::size_t somma = 0;
    for (const char b : tutti)
        somma += ricerca::lunghezzaPiegata(static_cast<unsigned char>(b));
    EXPECT_EQ(somma, piegato.size());
}

// Three records of two texts each, as stored bytes.
class TestiPiegatiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Six texts added in order fill three records of two fields. Record 0 is "Riunione" and
        // the two-line "Relazione" text, record 1 is "Cena" and "Da Mario", and record 2 is both
        // "Università".
        for (const char* t : {"Riunione", "Relazione\nper l'UNIVERSITÀ di Bologna", "Cena",
                              "Da Mario\nPortare il vino", "Università", "Università"}) {
            // Stored as Windows-1252 bytes, while the needle below is already folded UTF-8.
            const QByteArray byte = cp1252::fromUnicode(QString::fromUtf8(t));
            testi.aggiungi(std::string_view(byte.constData(), std::size_t(byte.size())));
        }
    }
    std::vector<ricerca::TTestiPiegati::TTrovato> cerca(const char* testo)
    {
        const QByteArray ago = piega(QString::fromUtf8(testo)).toUtf8();
        std::vector<ricerca::TTestiPiegati::TTrovato> trovati;
        testi.cerca(std::string_view(ago.constData(), std::size_t(ago.size())),
                    [&](const auto& t) { trovati.push_back(t); });
        return trovati;
    }
    // 2 texts make one record, so each record is filled by two aggiungi calls in turn.
    ricerca::TTestiPiegati testi{2};
};

TEST_F(TestiPiegatiTest, UnRecordTrovatoUnaVoltaNelPrimoCampoCheLoContiene)
{
    // Record 2 holds the word in both fields but is reported once, in field 0; record 1 has no
    // match.
    const auto trovati = cerca("università");
    ASSERT_EQ(trovati.size(), 2u);
    EXPECT_EQ(trovati[0].record, 0u);
    EXPECT_EQ(trovati[0].campo, 1);
    EXPECT_EQ(trovati[1].record, 2u);
    EXPECT_EQ(trovati[1].campo, 0);
    // riga gives only the line of the field that matched, with its own case and accents.
    EXPECT_EQ(testi.riga(trovati[0]), QStringLiteral("per l'UNIVERSITÀ di Bologna"));
    EXPECT_EQ(testi.riga(trovati[1]), QStringLiteral("Università"));
}

TEST_F(TestiPiegatiTest, UnTestoNonProsegueNelCampoSeguente)
{
    // "Riunione" ends where "Relazione" begins: no match runs across them.
    EXPECT_TRUE(cerca("riunionerelazione").empty());
    // "vino" ends record 1 and "univ" opens record 2, so a match cannot span two records either.
    EXPECT_TRUE(cerca("vino\nuniv").empty());
    // "Cena" fills a whole field and is found once.
    EXPECT_EQ(cerca("cena").size(), 1u);
}

TEST(TestiPiegati, UnaRigaLungaSiTagliaIntornoAlTestoTrovato)
{
    ricerca::TTestiPiegati testi(1);
    // 200 'a', "Città" and 200 'b' make one line of 405 characters.
    const std::string lunga = std::string(200, 'a') + "Città" + std::string(200, 'b');
    const QByteArray byte = cp1252::fromUnicode(QString::fromStdString(lunga));
    testi.aggiungi(std::string_view(byte.constData(), std::size_t(byte.size())));
    const QByteArray ago = piega(u"CITTA").toUtf8();
    std::vector<ricerca::TTestiPiegati::TTrovato> trovati;
    testi.cerca(std::string_view(ago.constData(), std::size_t(ago.size())),
                [&](const auto& t) { trovati.push_back(t); });
    ASSERT_EQ(trovati.size(), 1u);
    // With a width of 60 the line is cut on both sides of the match, and each cut is marked with
    // an ellipsis; 62 leaves room for the 60 characters and the two marks.
    const QString riga = testi.riga(trovati[0], 60);
    EXPECT_TRUE(riga.startsWith(u'…')) << riga.toStdString();
    EXPECT_TRUE(riga.endsWith(u'…')) << riga.toStdString();
    EXPECT_TRUE(riga.contains(QStringLiteral("aaaaCittàbbbb"))) << riga.toStdString();
    EXPECT_LE(riga.size(), 62);
}

} // namespace
