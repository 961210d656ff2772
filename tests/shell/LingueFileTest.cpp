// The language files the organiser ships: the designed Italian texts, written by the organiser
// itself, and the English translation.
#include "tests/shell/LingueFixture.h"

#include "organiser/shell/Preferenze.h"
#include "tests/support/FindChild.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>

namespace {

QString sorgente(const char* nome)
{
    return QDir(QStringLiteral(TARVO_LANGS_SOURCE)).filePath(QString::fromLatin1(nome));
}

// The names of a file's lines, in order.
QStringList nomi(const QStringList& righe)
{
    QStringList elenco;
    for (const QString& riga : righe)
        elenco << riga.left(riga.indexOf(u'='));
    return elenco;
}

} // namespace

class LingueSpediteTest : public LingueTest
{
protected:
    // The shipped file into the program folder's Langs/.
    void copia(const char* nome)
    {
        scriviLingua(QString::fromLatin1(nome), readFileBytes(sorgente(nome) + ".lng"));
    }
};

// The Italian file is what the organiser writes of itself, all windows made and none shown
// yet. Run with TARVO_SCRIVI_ITALIANO=1 to write the file anew after a designed text changed.
TEST_F(LingueSpediteTest, ItalianoIsWhatTheOrganiserWritesOfItselfAtStart)
{
    avvia();
    const QByteArray scritto = salva("Italiano");
    if (qEnvironmentVariableIsSet("TARVO_SCRIVI_ITALIANO")) {
        ASSERT_TRUE(writeFileBytes(sorgente("Italiano.lng"), scritto));
        GTEST_SKIP() << "Italiano.lng written";
    }
    EXPECT_EQ(righeDi(readFileBytes(sorgente("Italiano.lng"))), righeDi(scritto));
    EXPECT_EQ(readFileBytes(sorgente("Italiano.lng")), scritto);
}

TEST_F(LingueSpediteTest, EnglishNamesEveryTextItalianoNamesAndNoOther)
{
    const QStringList italiano = righeDi(readFileBytes(sorgente("Italiano.lng")));
    const QStringList english = righeDi(readFileBytes(sorgente("English.lng")));
    ASSERT_FALSE(italiano.isEmpty());
    EXPECT_EQ(nomi(english), nomi(italiano));
    EXPECT_TRUE(readFileBytes(sorgente("English.lng")).endsWith("\r\n"));
    EXPECT_EQ(readFileBytes(sorgente("English.lng")).count("\r\n"),
              readFileBytes(sorgente("English.lng")).count('\n'));
}

// Every line of the English file reaches its text: writing the texts after loading it gives
// its lines back, but for the lists' lost choice and the address book's title, which names the
// open book. (The days the agenda writes into its labels meanwhile are no lines of the file.)
TEST_F(LingueSpediteTest, EnglishReachesEveryTextItNames)
{
    copia("English");
    avvia();
    lingue().CaricaLingua("English");

    const QStringList english = righeDi(leggiLingua("English"));
    const auto esclusa = [&](const QString& riga) {
        return riga.startsWith("FormRubrica.CaptionNomeRubrica.") ||
               !nomi(english).contains(riga.left(riga.indexOf(u'=')));
    };
    QStringList attese = senzaScelte(english);
    attese.removeIf(esclusa);
    QStringList scritte = righeDi(salva("Verifica"));
    scritte.removeIf(esclusa);
    EXPECT_EQ(scritte, attese);
}

TEST_F(LingueSpediteTest, ItalianoAfterEnglishPutsBackEveryText)
{
    copia("English");
    copia("Italiano");
    avviaEMostra();
    const QStringList prima = testi();

    lingue().CaricaLingua("English");
    ASSERT_NE(testi(), senzaScelte(prima));
    lingue().CaricaLingua("Italiano");

    EXPECT_EQ(testi(), senzaScelte(prima));
}

TEST_F(LingueSpediteTest, ThePreferenceBoxesKeepTheirItalianCaptions)
{
    copia("English");
    avvia();
    lingue().CaricaLingua("English");

    EXPECT_EQ(preferenze().CheckPromemoria()->text(), "Visualizza promemoria appuntamento");
    EXPECT_EQ(preferenze().CheckMinimizzaChiusura()->text(),
              "Minimizza in chiusura (non chiudere applicazione)");
    EXPECT_EQ(preferenze().CheckAiuti()->text(), "Visualizza aiuti e suggerimenti popup");
    // The rest of the dialog speaks English.
    EXPECT_EQ(findChildNamed<QAbstractButton>(&preferenze(), "PulsanteConferma")->text(),
              "Confirm");
    EXPECT_EQ(findChildNamed<QLabel>(&preferenze(), "Panel1")->text(), " Preferences");
}
