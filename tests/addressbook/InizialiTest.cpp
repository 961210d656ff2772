// The letter tab a name is listed under: plain letters in either case, accented forms under
// their letter, everything else under "#".
#include "organiser/addressbook/Iniziali.h"

#include <gtest/gtest.h>

namespace {

// One case: a name and the tab caption it must fall under, both UTF-8 literals.
struct Iniziale
{
    const char* denominazione;
    const char* scheda;
};

// When a case fails, gtest prints it by its name alone.
void PrintTo(const Iniziale& i, std::ostream* os)
{
    *os << '"' << i.denominazione << '"';
}

class InizialiTest : public ::testing::TestWithParam<Iniziale>
{
};

TEST_P(InizialiTest, ListsTheNameUnderItsTab)
{
    EXPECT_EQ(addressbook::schedaDi(QString::fromUtf8(GetParam().denominazione)),
              QString::fromUtf8(GetParam().scheda));
}

// Beyond plain and accented letters, ligatures and ß go under their first letter, while a leading
// space, the empty name, "ª", "Þ" and "€" all fall under "#".
INSTANTIATE_TEST_SUITE_P(
    Schede, InizialiTest,
    ::testing::Values(Iniziale{"Rossi", "R"}, Iniziale{"rossi", "R"}, Iniziale{"Zeta", "Z"},
                      Iniziale{"a", "A"}, Iniziale{"Élise", "E"}, Iniziale{"élise", "E"},
                      Iniziale{"Èrcole", "E"}, Iniziale{"Çelik", "C"}, Iniziale{"ñandu", "N"},
                      Iniziale{"Öztürk", "O"}, Iniziale{"Ÿves", "Y"}, Iniziale{"Šimun", "S"},
                      Iniziale{"žana", "Z"}, Iniziale{"Øresund", "O"}, Iniziale{"æble", "A"},
                      Iniziale{"Œuvre", "O"}, Iniziale{"ßtraße", "S"}, Iniziale{"Ðuro", "D"},
                      Iniziale{"3 Ponti srl", "#"}, Iniziale{"@Casa", "#"},
                      Iniziale{"\"Da Mario\"", "#"}, Iniziale{" Rossi", "#"}, Iniziale{"", "#"},
                      Iniziale{"ª classe", "#"}, Iniziale{"Þór", "#"}, Iniziale{"€uro", "#"}));

TEST(SchedeTest, AreTheTwentySixLettersThenTheRest)
{
    const QStringList schede = addressbook::schede();
    // The 26 letters A to Z in order, then "#" as the 27th tab, so index 20 is "U" and index 25 is
    // "Z".
    ASSERT_EQ(schede.size(), 27);
    EXPECT_EQ(schede.front(), "A");
    EXPECT_EQ(schede[20], "U");
    EXPECT_EQ(schede[25], "Z");
    EXPECT_EQ(schede.back(), "#");
}

} // namespace
