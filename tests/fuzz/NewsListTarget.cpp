// fuzz_newslist: the news viewer's reader of the news list, which comes from a web server. Each
// input is a list: whatever its bytes, the reader gives tabs whose titles hold no line end and
// no "=", whose addresses are not blank, one address per title (letter case aside), at most
// MaxVociNews of them, and the same tabs again when they are written out as a list themselves.

#include "newsviewer/ListaNews.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QHash>

namespace {

using brasko::TVoceNews;

bool soloSpazi(const QString& testo)
{
    for (const QChar c : testo)
        if (c.unicode() > u' ')
            return false;
    return true;
}

CheckOutcome checkNewsList(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<TVoceNews> voci = brasko::leggiListaNews(bytes);
    if (voci.size() > brasko::MaxVociNews)
        finding("more tabs than MaxVociNews");
    QHash<QString, QString> perTitolo;
    for (const TVoceNews& voce : voci) {
        if (voce.titolo.contains(u'\r') || voce.titolo.contains(u'\n') ||
            voce.titolo.contains(u'='))
            finding("a title holds a line end or \"=\"");
        if (voce.indirizzo.contains(u'\r') || voce.indirizzo.contains(u'\n'))
            finding("an address holds a line end");
        if (soloSpazi(voce.indirizzo))
            finding("a tab without an address");
        const auto primo = perTitolo.constFind(voce.titolo.toCaseFolded());
        if (primo == perTitolo.cend())
            perTitolo.insert(voce.titolo.toCaseFolded(), voce.indirizzo);
        else if (*primo != voce.indirizzo)
            finding("two tabs of one title show different pages");
    }
    // The tabs written as a list of their own (UTF-8, with the byte order mark the reader drops)
    // read back the same.
    QByteArray scritto = "\xef\xbb\xbf";
    for (const TVoceNews& voce : voci)
        scritto += (voce.titolo + u'=' + voce.indirizzo).toUtf8() + "\r\n";
    if (brasko::leggiListaNews(scritto) != voci)
        finding("the tabs written out as a list read back otherwise");
    CheckOutcome outcome;
    outcome.loaded = true;
    return outcome;
}

std::vector<SeedFile> seeds()
{
    return {
        {QStringLiteral("corvane.txt"),
         "Novit\xc3\xa0=pagine/novita.htm\r\nProdotti=pagine/prodotti.htm\r\n"
         "Contatti=http://www.corvane.example/contatti.htm\r\n"},
        {QStringLiteral("line-ends.txt"), "A=1.htm\rB=2.htm\nC=3.htm\r\n\r\nD=4.htm"},
        {QStringLiteral("lookups.txt"),
         "News=uno.htm\nNEWS=due.htm\nSenza uguale\n=radice.htm\nVuota=\nSpazi=  \n"},
        {QStringLiteral("windows-1252.txt"), "Novit\xe0 =  pagina.htm  \n\x80uro=e.htm\n"},
    };
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    static const ReplayTarget target{"fuzz_newslist", checkNewsList, seeds()};
    return target;
}
