/*
 * Sets up and drives the news viewer window for tests. A local web server is started on first
 * demand over a temporary site folder, and the site is then written into it: index files of
 * title=path lines, HTML pages, images of known sizes, and broken or missing files. Tests point
 * the viewer's configuration at an index through elencoNews, build or show the window with crea or
 * apri, and wait with attendi until it is idle. They reach its widgets by object name to read
 * tabs, titles and text, or to move the mouse over a piece of text and click it.
 */
#include "tests/newsviewer/BraskoFixture.h"

#include "base/IniFile.h"
#include "newsviewer/Supporto.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FindChild.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>

namespace {

// Upper bound for attendi, in milliseconds; after it the wait gives up and reports false.
constexpr int AttesaMs = 15000;

void scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile file(percorso);
    // An ASSERT_TRUE in a helper that returns void leaves only the helper on failure; the test
    // itself goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
    file.write(contenuto);
}

void immagine(const QString& percorso, QSize misura, QColor colore, const char* formato)
{
    // A single solid colour at the given size. The format is passed explicitly, so a file can be
    // saved in a format its extension does not name.
    QImage disegno(misura, QImage::Format_RGB32);
    disegno.fill(colore);
    QDir().mkpath(QFileInfo(percorso).path());
    ASSERT_TRUE(disegno.save(percorso, formato)) << percorso.toStdString();
}

void scriviSito(const QString& radice, const QString& server)
{
    const auto in = [&radice](const char* nome) { return radice + u'/' + QLatin1String(nome); };
    // Each index file lists one title=path entry per line. This one ends its lines with CR LF, LF
    // and a lone CR in turn.
    scrivi(in("corvane.txt"), "Novit\xc3\xa0=pagine/novita.htm\r\nProdotti=pagine/prodotti.htm\n"
                              "Contatti=pagine/contatti.htm\r");
    scrivi(in("lento.txt"),
           "Novit\xc3\xa0=pagine/novita.htm\nLento=/lento/1.5/pagine/prodotti.htm\n"
           "Contatti=pagine/contatti.htm\n");
    scrivi(in("collegamenti.txt"), "Collegamenti=pagine/collegamenti.htm\n");
    // The second entry points to assente.htm, a page that is never written.
    scrivi(in("guasto.txt"), "Buona=pagine/contatti.htm\nGuasta=pagine/assente.htm\n");
    // A folder entry, served by cartella/index.html, and a path whose escaped slashes spell parent
    // steps out of x/. evil.htm is written at the site root.
    scrivi(in("nomi.txt"), "Cartella=cartella/\nStrano=x/..%2F..%2Fevil.htm\n");
    scrivi(in("evil.htm"), "<html><body><p>Un nome strano</p></body></html>");
    scrivi(in("molte.txt"), "Molte=pagine/molte.htm\n");
    QByteArray molte = "<html><body><p>";
    // Twelve references to the same image, each with its own query string so that every one is a
    // separate address.
    for (int i = 0; i < 12; ++i)
        molte += "<img src=\"img/punto.bmp?n=" + QByteArray::number(i) + "\"> ";
    scrivi(in("pagine/molte.htm"), molte + "</p></body></html>");

    QByteArray novita = "<html><body><h1>Le novit&agrave;</h1><p>";
    for (const sito::Immagine& i : sito::immaginiNovita())
        novita += "<img src=\"" + QString::fromLatin1(i.src).replace("{server}", server).toUtf8() +
                  "\"> ";
    scrivi(in("pagine/novita.htm"), novita + "</p></body></html>");
    scrivi(in("pagine/prodotti.htm"),
           "<html><body><p>I prodotti <img src=\"img/punto.bmp\"></p></body></html>");
    scrivi(in("pagine/contatti.htm"), "<html><body><p>I contatti</p></body></html>");
    QByteArray pagina = "<html><body>";
    for (const sito::Collegamento& c : sito::collegamenti())
        pagina += QByteArray("<p><a href=\"") + c.href + "\">" + c.testo + "</a></p>";
    scrivi(in("pagine/collegamenti.htm"),
           pagina + "<p><input type=\"button\" value=\"Prova\" "
                    "onclick=\"alert(&quot;Ciao&quot;)\"></p></body></html>");
    scrivi(in("cartella/index.html"), "<html><body><p>Indice della cartella</p></body></html>");

    // Each image is written at the size immaginiNovita lists for it. finto.jpg holds PNG data, and
    // vera.JPG has an uppercase extension.
    immagine(in("pagine/img/punto.bmp"), {3, 5}, Qt::red, "BMP");
    scrivi(in("pagine/img/stella.gif"), gif({4, 3}, Qt::yellow));
    immagine(in("pagine/img/foto.jpeg"), {7, 4}, Qt::green, "JPEG");
    immagine(in("pagine/img/logo.png"), {6, 6}, Qt::blue, "PNG");
    immagine(in("pagine/img/finto.jpg"), {5, 2}, Qt::cyan, "PNG");
    immagine(in("pagine/img/vera.JPG"), {6, 3}, Qt::darkCyan, "JPEG");
    immagine(in("pagine/img/spazi.png"), {1, 7}, Qt::magenta, "PNG");
    // The root-relative and parent-relative sources resolve outside pagine, so their files go
    // under the site root.
    scrivi(in("img/radice.gif"), gif({2, 9}, Qt::darkRed));
    scrivi(in("immagini/su.gif"), gif({9, 2}, Qt::darkGreen));
    immagine(in("img/assoluta.bmp"), {8, 1}, Qt::darkBlue, "BMP");
    // Bytes that begin like a GIF header but hold no image; manca.gif is not written at all.
    scrivi(in("pagine/img/rotto.gif"), "GIF89a non \xe8 un'immagine");
}

} // namespace

namespace sito {

const std::vector<Immagine>& immaginiNovita()
{
    // The sources as they appear in pagine/novita.htm, each with the size its file is written at.
    // The last two have an empty size: one names no file and one names an unreadable file.
    static const std::vector<Immagine> immagini = {
        {"img/punto.bmp", {3, 5}},      {"img/stella.gif", {4, 3}},
        {"img/foto.jpeg", {7, 4}},      {"img/logo.png", {6, 6}},
        {"img/finto.jpg", {5, 2}},      {"img/vera.JPG", {6, 3}},
        {"/img/radice.gif", {2, 9}},
        {"../immagini/su.gif", {9, 2}}, {"{server}img/assoluta.bmp", {8, 1}},
        {" img/spazi.png ", {1, 7}},    {"img/manca.gif", {}},
        {"img/rotto.gif", {}},
    };
    return immagini;
}

const std::vector<Collegamento>& collegamenti()
{
    // Each entry holds an href, its link text and that href resolved against
    // pagine/collegamenti.htm, with {server} standing for the server's address. The file:,
    // javascript: and ftp: links have an empty third value.
    static const std::vector<Collegamento> tutti = {
        {"http://esterno.example/pagina.htm", "Esterno", "http://esterno.example/pagina.htm"},
        {"mailto:info@corvane.example", "Posta", "mailto:info@corvane.example"},
        {"prodotti.htm", "Accanto", "{server}pagine/prodotti.htm"},
        {"../su.htm", "Sopra", "{server}su.htm"},
        {"/radice.htm", "Radice", "{server}radice.htm"},
        {"sotto/pagina.htm?a=1&amp;b=2#fine", "Query",
         "{server}pagine/sotto/pagina.htm?a=1&b=2#fine"},
        {"#capitolo", "Capitolo", "{server}pagine/collegamenti.htm#capitolo"},
        {" HTTPS://Esterno.example/x ", "Maiuscole", "https://esterno.example/x"},
        {"cartella\\pagina.htm", "Rovescia", "{server}pagine/cartella/pagina.htm"},
        {"file:///etc/passwd", "File", ""},
        {"javascript:alert(1)", "Programma", ""},
        {"ftp://esterno.example/f", "Ftp", ""},
    };
    return tutti;
}

} // namespace sito

QByteArray gif(QSize misura, QColor colore)
{
    QByteArray b("GIF89a");
    // Sixteen-bit values are appended low byte first: a width of 300 gives 0x2C, then 0x01.
    const auto parola = [&b](int v) { b += char(v & 0xff), b += char(v >> 8); };
    const auto rgb = [&b](QColor c) {
        b += char(c.red()), b += char(c.green()), b += char(c.blue());
    };
    parola(misura.width());
    parola(misura.height());
    b += char(0x80); // a global table of two colours
    b += char(0);
    b += char(0);
    rgb(colore);
    rgb(Qt::white);
    b += ',';
    parola(0);
    parola(0);
    parola(misura.width());
    parola(misura.height());
    b += char(0);
    b += char(2); // the smallest LZW code size
    // Codes of three bits, a clear code (4) before every two pixels so that the table never
    // grows past them; 5 ends the data.
    QByteArray dati;
    unsigned accumulo = 0;
    int bit = 0;
    // Codes are packed least significant bit first, and each whole byte is emitted once eight bits
    // are pending. With codes 4, 0, 4, the third push reaches nine bits, emits 0x04 and keeps one
    // bit.
    const auto codice = [&](unsigned c) {
        accumulo |= c << bit;
        for (bit += 3; bit >= 8; bit -= 8, accumulo >>= 8)
            dati += char(accumulo & 0xff);
    };
    for (int p = 0; p < misura.width() * misura.height(); ++p) {
        if (p % 2 == 0)
            codice(4);
        codice(0);
    }
    codice(5);
    if (bit > 0)
        dati += char(accumulo & 0xff);
    // The code stream goes out in sub-blocks of at most 255 bytes, each preceded by its length;
    // the zero byte after them ends the image data.
    for (qsizetype i = 0; i < dati.size(); i += 255) {
        const QByteArray blocco = dati.mid(i, 255);
        b += char(blocco.size());
        b += blocco;
    }
    b += char(0);
    b += ';';
    return b;
}

void BraskoTest::TearDown()
{
    // The window is released before the server, and both before the base class's teardown runs.
    m_finestra.reset();
    m_server.reset();
    ProgramFolderTest::TearDown();
}

TServerWeb& BraskoTest::server()
{
    if (!m_server) {
        m_server = std::make_unique<TServerWeb>();
        // The site is written only after the server has started, because the news page's sources
        // need its address.
        if (!m_server->avvia(m_sito.path(), m_sito.filePath(QStringLiteral("richieste.log"))))
            throw std::runtime_error("no web server");
        scriviSito(m_sito.path(), m_server->indirizzo());
    }
    return *m_server;
}

void BraskoTest::elencoNews(const QString& percorso)
{
    const QString indirizzo =
        percorso.contains(QStringLiteral("://")) ? percorso : server().indirizzo(percorso);
    scriviIni(QStringLiteral("Config.ini"), QStringLiteral("News"), QStringLiteral("Address"),
              indirizzo);
}

void BraskoTest::scriviIni(const QString& file, const QString& sezione, const QString& chiave,
                           const QString& valore)
{
    TIniFile(brasko::cartellaConfig() + file).WriteString(sezione, chiave, valore);
}

TFormBrasko& BraskoTest::crea()
{
    // The previous window is destroyed before the new one is built, so at most one is alive and
    // every lookup searches the newest.
    m_finestra.reset();
    m_finestra = std::make_unique<TFormBrasko>();
    return *m_finestra;
}

TFormBrasko& BraskoTest::apri()
{
    crea().show();
    // EXPECT rather than ASSERT: a timeout is recorded, but the window is returned anyway.
    EXPECT_TRUE(attendi());
    return *m_finestra;
}

bool BraskoTest::attendi()
{
    // Idle means the window is not busy and its view has no image pending; both must hold at the
    // same moment.
    return QTest::qWaitFor(
        [this] { return !m_finestra->occupato() && vista().pendingImages() == 0; }, AttesaMs);
}

platform::THtmlLite& BraskoTest::vista()
{
    return *findChildNamed<platform::THtmlLite>(m_finestra.get(), QStringLiteral("HtmlView"));
}

QTabBar& BraskoTest::schede()
{
    return *findChildNamed<QTabBar>(m_finestra.get(), QStringLiteral("Tabs"));
}

QStringList BraskoTest::titoliSchede()
{
    QStringList titoli;
    for (int i = 0; i < schede().count(); ++i)
        titoli << schede().tabText(i);
    return titoli;
}

QString BraskoTest::titoloPagina()
{
    return findChildNamed<QLabel>(m_finestra.get(), QStringLiteral("TitoloPagina"))->text();
}

QString BraskoTest::testoPagina()
{
    return vista().toPlainText();
}

QString BraskoTest::etichettaUrl()
{
    return findChildNamed<QLabel>(m_finestra.get(), QStringLiteral("LabelUrl"))->text();
}

QString BraskoTest::scaricato(const QString& nome) const
{
    return brasko::cartellaScaricati() + nome;
}

QPoint BraskoTest::puntoDi(const QString& testo)
{
    const QTextCursor trovato = vista().document()->find(testo);
    EXPECT_FALSE(trovato.isNull()) << testo.toStdString();
    QTextCursor mezzo(vista().document());
    // Aims at the middle of the first match: a match over positions 10 to 20 puts the cursor at
    // 15, and the centre of that cursor's rectangle is the point the mouse helpers use.
    mezzo.setPosition((trovato.selectionStart() + trovato.selectionEnd()) / 2);
    return vista().cursorRect(mezzo).center();
}

void BraskoTest::spostaSu(const QString& testo)
{
    QTest::mouseMove(vista().viewport(), puntoDi(testo));
}

void BraskoTest::clicca(const QString& testo)
{
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, puntoDi(testo));
}
