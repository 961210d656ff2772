// The news list as the viewer reads it: line ends, the first "=", the title looked up without
// regard to case, blanks kept, and the lines that give no tab.
#include "newsviewer/ListaNews.h"

#include <gtest/gtest.h>

using brasko::TVoceNews;

namespace {

// A named list text and the tabs expected from it, in order.
struct CasoLista
{
    const char* nome;
    QByteArray testo;
    QList<TVoceNews> voci;
};

// Builds `quante` lines of the form "VoceI=pI.htm"; voci below gives the tabs they should produce.
QByteArray righe(int quante)
{
    QByteArray testo;
    for (int i = 0; i < quante; ++i)
        testo += "Voce" + QByteArray::number(i) + "=p" + QByteArray::number(i) + ".htm\n";
    return testo;
}

QList<TVoceNews> voci(int quante)
{
    QList<TVoceNews> risultato;
    for (int i = 0; i < quante; ++i)
        risultato.append({QStringLiteral("Voce%1").arg(i), QStringLiteral("p%1.htm").arg(i)});
    return risultato;
}

TEST(ListaNewsTest, GivesTheTabsOfTheLines)
{
    // Each tab's address is looked up by its title. So "NEWS" gets the address of the first
    // "News", and a line with no "=" has the empty title, which finds the line "=pagina.htm" when
    // one exists. A title whose first line has no address gives no tab. Bytes that are not UTF-8
    // are read as Windows-1252, a byte order mark is skipped, and 150 lines give 100 tabs.
    const CasoLista casi[] = {
        {"TwoPages",
         "Novit\xc3\xa0=pagine/novita.htm\r\nProdotti=pagine/prodotti.htm",
         {{"Novità", "pagine/novita.htm"}, {"Prodotti", "pagine/prodotti.htm"}}},
        {"EveryLineEnd",
         "A=1.htm\rB=2.htm\nC=3.htm\r\nD=4.htm\r\r\nE=5.htm\n",
         {{"A", "1.htm"}, {"B", "2.htm"}, {"C", "3.htm"}, {"D", "4.htm"}, {"E", "5.htm"}}},
        {"FirstEqualsSplits", "Cerca=cerca.php?a=b=c", {{"Cerca", "cerca.php?a=b=c"}}},
        {"LinesWithoutAnAddress",
         "Vuota=\nSpazi=  \t \nSenza uguale\n\nBuona=x.htm",
         {{"Buona", "x.htm"}}},
        {"LineWithoutEqualsTakesTheLineStartingWithEquals",
         "Senza uguale\n=pagina.htm",
         {{"", "pagina.htm"}, {"", "pagina.htm"}}},
        {"TitlesDifferingInCaseShowTheFirstPage",
         "News=uno.htm\nNEWS=due.htm",
         {{"News", "uno.htm"}, {"NEWS", "uno.htm"}}},
        {"FirstLineOfATitleWinsEvenWhenEmpty", "Doppio=\nDoppio=x.htm", {}},
        {"BlanksKept",
         "Novit\xc3\xa0 =x.htm\n  Spazi  =  y.htm  ",
         {{"Novità ", "x.htm"}, {"  Spazi  ", "  y.htm  "}}},
        {"Windows1252", "Novit\xe0=x.htm\n\x80uro=e.htm", {{"Novità", "x.htm"}, {"€uro", "e.htm"}}},
        {"ByteOrderMark",
         "\xef\xbb\xbf"
         "A=x.htm",
         {{"A", "x.htm"}}},
        {"Nothing", "", {}},
        {"AtMostAHundredTabs", righe(150), voci(100)}};
    for (const CasoLista& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QList<TVoceNews> voci = brasko::leggiListaNews(caso.testo);
        ASSERT_EQ(voci.size(), caso.voci.size());
        // Comparing field by field with the index shows which tab differs.
        for (qsizetype i = 0; i < voci.size(); ++i) {
            EXPECT_EQ(voci[i].titolo, caso.voci[i].titolo) << i;
            EXPECT_EQ(voci[i].indirizzo, caso.voci[i].indirizzo) << i;
        }
    }
}

} // namespace
