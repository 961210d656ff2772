// Addresses: joining a page's own with those it holds, the local names of downloads, and which
// addresses the desktop is handed.
#include "newsviewer/Indirizzi.h"
#include "platform/HttpCli.h"

#include <gtest/gtest.h>

namespace {

// A page's own address, an address written in it, and the absolute address expected.
struct CasoIndirizzo
{
    const char* base;
    const char* indirizzo;
    const char* assoluto;
};

TEST(IndirizzoAssolutoTest, ResolvesAsBrowsersDo)
{
    const CasoIndirizzo casi[] = {
        {"http://h/d/p.htm", "img/a.gif", "http://h/d/img/a.gif"},
        {"http://h/d/p.htm", "/a.gif", "http://h/a.gif"},
        {"http://h/d/p.htm", "../a.gif", "http://h/a.gif"},
        {"http://h/d/e/p.htm", "./../a.gif", "http://h/d/a.gif"},
        {"http://h/d/p.htm", "//altro/a.gif", "http://altro/a.gif"},
        {"http://h/d/p.htm", " http://x/a.gif ", "http://x/a.gif"},
        {"http://h/d/p.htm", "HTTP://X/a.gif", "http://x/a.gif"},
        {"http://h/d/p.htm", "https://x/a.gif", "https://x/a.gif"},
        {"http://h/d/p.htm", "mailto:a@b.it", "mailto:a@b.it"},
        {"http://h/d/p.htm", "#sopra", "http://h/d/p.htm#sopra"},
        {"http://h/d/p.htm", "?q=1", "http://h/d/p.htm?q=1"},
        {"http://h/d/p.php?x=1/2", "a.gif", "http://h/d/a.gif"},
        {"http://h/d/p.htm", "img\\a.gif", "http://h/d/img/a.gif"},
        {"http://h/d/p.htm", "a b.gif", "http://h/d/a%20b.gif"},
        {"http://h/d/p.htm", "immagini/\nfoto.gif", "http://h/d/immagini/foto.gif"},
        {"http://h/d/", "", "http://h/d/"}};
    for (const CasoIndirizzo& caso : casi) {
        SCOPED_TRACE(std::string(caso.indirizzo) + " on " + caso.base);
        const QUrl assoluto = brasko::indirizzoAssoluto(QUrl(QString::fromUtf8(caso.base)),
                                                        QString::fromUtf8(caso.indirizzo));
        // The fully encoded text is compared, so the encoding of blanks is checked as well.
        EXPECT_EQ(assoluto.toString(QUrl::FullyEncoded).toStdString(), caso.assoluto);
    }
}

// An address, the content type it came with, and the local file name expected.
struct CasoNome
{
    const char* indirizzo;
    const char* tipo;
    const char* nome;
};

TEST(NomeDocumentoTest, IsAPlainFileNameAfterTheAddress)
{
    // An HTML type, matched regardless of case and ignoring what follows ";", gives ".htm", so
    // "setup.exe" becomes "setup.htm". "..%2F..%2Fevil.htm" decodes to "../../evil.htm"; its
    // slashes become "_" and its leading dot gets "_" in front, as with ".profile", giving
    // "_.._.._evil.htm". A path that is empty or ".." gives "document.htm".
    const CasoNome casi[] = {{"http://h/d/p.htm", "text/html", "p.htm"},
                             {"http://h/d/", "text/html", "document.htm"},
                             {"http://h", "", "document.htm"},
                             {"http://h/notizie", "text/html; charset=utf-8", "notizie.htm"},
                             {"http://h/notizie", "text/plain", "notizie"},
                             {"http://h/setup.exe", "TEXT/HTML", "setup.htm"},
                             {"http://h/setup.exe", "application/octet-stream", "setup.exe"},
                             {"http://h/p.php?id=3/4", "text/html", "p.php"},
                             {"http://h/novit%C3%A0.htm", "", "novità.htm"},
                             {"http://h/a/..%2F..%2Fevil.htm", "", "_.._.._evil.htm"},
                             {"http://h/a%5Cb%3A.gif", "", "a_b_.gif"},
                             {"http://h/%2E%2E", "text/html", "document.htm"},
                             {"http://h/.profile", "", "_.profile"},
                             {"http://h/x%00y%0A.txt", "", "x_y_.txt"}};
    for (const CasoNome& caso : casi) {
        SCOPED_TRACE(std::string(caso.indirizzo) + " as " + caso.tipo);
        const QString nome = platform::THttpCli::documentName(
            QUrl(QString::fromUtf8(caso.indirizzo)), QString::fromUtf8(caso.tipo));
        EXPECT_EQ(nome.toStdString(), caso.nome);
    }
}

TEST(NomeDocumentoTest, LongNamesAreCutToWhatFileSystemsTake)
{
    // 300 copies of "à" take 2 bytes each in UTF-8, 600 bytes in all, so the name is cut to at
    // most 200 bytes, keeping its start and its ".htm".
    const QString nome = platform::THttpCli::documentName(
        QUrl(QStringLiteral("http://h/") + QString(300, u'à') + QStringLiteral(".htm")), QString());
    EXPECT_LE(nome.toUtf8().size(), 200);
    EXPECT_TRUE(nome.startsWith(u'à'));
    EXPECT_TRUE(nome.endsWith(QStringLiteral(".htm")));
}

} // namespace
