// The window with a real web server: the tabs of the news list, changing tab, refreshing, the
// earlier copy when a download fails, the message log, a slow download, and where downloads go.
#include "tests/newsviewer/BraskoFixture.h"

#include "platform/HttpCli.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FindChild.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Reads the whole file; a missing or unreadable file gives an empty array, so comparing it with a
// non-empty expected copy fails instead of throwing.
QByteArray contenuto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The five lines the message log starts with after a failed GET: a blank line, "GET Fallito!", the
// status code, the error text and another blank line. A code of 0 stands for a request that got no
// HTTP answer.
QStringList debugLine(int codice, const QString& testo)
{
    return {QString(), QStringLiteral("GET Fallito!"),
            QStringLiteral("Codice Errore   = %1").arg(codice), QStringLiteral("Errore = ") + testo,
            QString()};
}

// Clicks land at the centre of the tab's rectangle, the way a user would pick a tab.
class FinestraTest : public BraskoTest
{
protected:
    void cliccaScheda(int scheda)
    {
        QTest::mouseClick(&schede(), Qt::LeftButton, {}, schede().tabRect(scheda).center());
    }
};

TEST_F(FinestraTest, MakesATabPerEntryAndShowsTheFirstPageUnderTheInitialTitle)
{
    elencoNews(QStringLiteral("corvane.txt"));
    apri();

    EXPECT_EQ(finestra().windowTitle(), "Brasko Updater - Aggiornamenti Corvane");
    EXPECT_EQ(titoliSchede(), (QStringList{"Novità", "Prodotti", "Contatti"}));
    EXPECT_EQ(finestra().IndirizziPagine(),
              (QStringList{"pagine/novita.htm", "pagine/prodotti.htm", "pagine/contatti.htm"}));
    EXPECT_EQ(schede().currentIndex(), 0);
    // The leading blank is part of the expected title text.
    EXPECT_EQ(titoloPagina(), " Aggiornamenti Corvane");
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("Le novità")));
    EXPECT_EQ(finestra().PaginaCorrente(), server().indirizzo(QStringLiteral("pagine/novita.htm")));
    EXPECT_EQ(etichettaUrl(), "No url");
    // The log holds the received header lines with the "hdr>" prefix, so the 200 line shows the
    // list was really fetched over HTTP.
    EXPECT_TRUE(finestra().ListaMessaggi().contains(QStringLiteral("hdr>HTTP/1.0 200 OK")));
    EXPECT_TRUE(messaggi().isEmpty());
    // Every download under its own name, nothing half-written left behind.
    const QStringList scaricati =
        QDir(scaricato(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Listing with QDir::Hidden as well as QDir::Files, sorted by name, means any hidden partial
    // file left by a download would make this list differ.
    EXPECT_EQ(scaricati, (QStringList{"assoluta.bmp", "corvane.txt", "finto.jpg", "foto.jpeg",
                                      "logo.png", "novita.htm", "punto.bmp", "radice.gif",
                                      "rotto.gif", "spazi.png", "stella.gif", "su.gif",
                                      "vera.JPG"}));
}

TEST_F(FinestraTest, ChangingTabSetsTheTitleAndLoadsThatPage)
{
    elencoNews(QStringLiteral("corvane.txt"));
    apri();

    cliccaScheda(1);
    ASSERT_TRUE(attendi());
    EXPECT_EQ(titoloPagina(), " Prodotti");
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("I prodotti")));
    // One request for the page shows a tab change fetches its page once.
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/prodotti.htm")), 1);

    // The keyboard goes from tab to tab too.
    QTest::keyClick(&finestra(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(attendi());
    EXPECT_EQ(titoloPagina(), " Contatti");
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("I contatti")));
    // After two tab changes the list file has still been asked for only once: changing tab never
    // reloads the list.
    EXPECT_EQ(server().quante(QStringLiteral("/corvane.txt")), 1);
}

TEST_F(FinestraTest, RefreshLoadsTheShownPageAndItsPicturesAgainButNotTheList)
{
    elencoNews(QStringLiteral("corvane.txt"));
    apri();
    cliccaScheda(1);
    ASSERT_TRUE(attendi());
    // The picture is used by both novita.htm and prodotti.htm, so two requests are expected before
    // the refresh.
    ASSERT_EQ(server().quante(QStringLiteral("/pagine/img/punto.bmp")), 2);

    findChildNamed<QToolButton>(&finestra(), QStringLiteral("BtnRefresh"))->click();
    ASSERT_TRUE(attendi());

    EXPECT_EQ(server().quante(QStringLiteral("/pagine/prodotti.htm")), 2);
    // The refresh fetches the picture again, giving a third request, while the list stays at one
    // request.
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/img/punto.bmp")), 3);
    EXPECT_EQ(server().quante(QStringLiteral("/corvane.txt")), 1);
    // The view holds the refreshed picture at its real size of 3 by 5 pixels.
    EXPECT_EQ(vista().image(QStringLiteral("img/punto.bmp")).size(), QSize(3, 5));
    // The history holds one entry, the shown page, so a refresh does not add a second one.
    EXPECT_EQ(finestra().ListaCronologia(),
              QStringList{server().indirizzo(QStringLiteral("pagine/prodotti.htm"))});
}

// One case of a list download that fails while an earlier copy exists on disk.
struct CasoCopia
{
    const char* nome;
    // The expected status code is 0 when no HTTP answer came, as with a refused connection.
    const char* elenco; // "{chiusa}": a port nothing listens on
    int codice;
    const char* errore;
};

TEST_F(FinestraTest, WhenTheListCannotBeFetchedTheEarlierCopyIsUsedAndKeptWhole)
{
    const CasoCopia casi[] = {{"NotFound", "assente/corvane.txt", 404, "File not found"},
                              {"ErrorPage", "errore/corvane.txt", 500, "Internal Server Error"},
                              {"Refused", "{chiusa}corvane.txt", 0, "Connessione non riuscita"}};
    // The copy is a one-line list whose only tab, "Vecchia", points to the absolute address of
    // prodotti.htm. Seeing that tab and that page proves the copy was read instead of the failed
    // download.
    const QByteArray copia =
        "Vecchia=" + server().indirizzo(QStringLiteral("pagine/prodotti.htm")).toUtf8();
    const QString chiusa = QStringLiteral("http://127.0.0.1:%1/").arg(portaChiusa());
    for (const CasoCopia& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The downloads folder may not exist yet in a new program folder, and QFile cannot create
        // a file in a missing folder.
        QDir().mkpath(scaricato(QString()));
        QFile file(scaricato(QStringLiteral("corvane.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(copia);
        file.close();
        elencoNews(QString::fromUtf8(caso.elenco).replace(QStringLiteral("{chiusa}"), chiusa));

        apri();

        EXPECT_EQ(titoliSchede(), QStringList{"Vecchia"});
        EXPECT_TRUE(testoPagina().contains(QStringLiteral("I prodotti")));
        // The copy is byte for byte unchanged, so a failed download never overwrites it.
        EXPECT_EQ(contenuto(scaricato(QStringLiteral("corvane.txt"))), copia);
        EXPECT_EQ(finestra().ListaMessaggi().mid(0, 5),
                  debugLine(caso.codice, QString::fromUtf8(caso.errore)));
        // No message box is shown, because the copy covers the failure and it is only written to
        // the log.
        EXPECT_TRUE(messaggi().isEmpty());
    }
}

TEST_F(FinestraTest, WithoutAnEarlierCopyTheFailureIsShownAndNothingIsWritten)
{
    elencoNews(QStringLiteral("assente/corvane.txt"));
    apri();

    // With no copy to fall back on, exactly one error box is shown; its text quotes the address
    // and the status.
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(messaggi()[0].text,
              "Impossibile scaricare \"" +
                  server().indirizzo(QStringLiteral("assente/corvane.txt")) +
                  "\" (404 File not found), e non ce n'è una copia scaricata in precedenza.");
    EXPECT_EQ(finestra().ListaMessaggi(), debugLine(404, QStringLiteral("File not found")));
    // The window still shows a single tab, but nothing was loaded into the page.
    EXPECT_EQ(titoliSchede(), QStringList{"Novità"});
    EXPECT_TRUE(testoPagina().isEmpty());
    // The failed list download leaves no file behind.
    EXPECT_FALSE(QFile::exists(scaricato(QStringLiteral("corvane.txt"))));
}

TEST_F(FinestraTest, APageThatCannotBeFetchedLeavesTheShownOne)
{
    elencoNews(QStringLiteral("guasto.txt"));
    apri();
    // The first tab of guasto.txt is the good page.
    ASSERT_TRUE(testoPagina().contains(QStringLiteral("I contatti")));

    cliccaScheda(1);
    ASSERT_TRUE(attendi());

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].text.startsWith(
        "Impossibile scaricare \"" + server().indirizzo(QStringLiteral("pagine/assente.htm"))));
    // The title follows the chosen tab even though its page could not be fetched, while the text
    // stays that of the page shown before.
    EXPECT_EQ(titoloPagina(), " Guasta");
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("I contatti")));
    // A page that could not be fetched is never written to the downloads folder.
    EXPECT_FALSE(QFile::exists(scaricato(QStringLiteral("assente.htm"))));
}

TEST_F(FinestraTest, TheWindowStaysLiveDuringASlowDownload)
{
    elencoNews(QStringLiteral("lento.txt"));
    apri();

    // The second page takes 1.5 seconds; meanwhile the user chooses the third.
    bool inCorso = false;
    QString titoloIntanto;
    // The timer fires 300 ms after the click below, while the 1.5-second download is still
    // running. It records whether the client is busy, picks the third tab and reads the title at
    // once, without waiting for any download.
    QTimer::singleShot(300, &finestra(), [&] {
        inCorso = finestra().HttpClient().busy();
        cliccaScheda(2);
        titoloIntanto = titoloPagina();
    });
    cliccaScheda(1);
    ASSERT_TRUE(attendi());

    EXPECT_TRUE(inCorso);
    // The title changes as soon as the tab is chosen, not when its page arrives.
    EXPECT_EQ(titoloIntanto, " Contatti");
    // The slow page came whole, then the one chosen last.
    EXPECT_EQ(server().quante(QStringLiteral("/lento/1.5/pagine/prodotti.htm")), 1);
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/contatti.htm")), 1);
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("I contatti")));
    EXPECT_TRUE(QFile::exists(scaricato(QStringLiteral("prodotti.htm"))));
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(FinestraTest, DownloadsGoToTheViewersFolderUnderPlainNames)
{
    // Wherever the viewer runs from.
    QTemporaryDir altrove;
    const QString prima = QDir::currentPath();
    // An empty temporary folder becomes the working directory, so any download written relative to
    // it would show up there and fail the check below.
    QDir::setCurrent(altrove.path());
    elencoNews(QStringLiteral("nomi.txt"));
    apri();
    QTest::mouseClick(&schede(), Qt::LeftButton, {}, schede().tabRect(1).center());
    ASSERT_TRUE(attendi());
    // The working directory is put back before the checks.
    QDir::setCurrent(prima);

    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("Un nome strano")));
    const QStringList scaricati = QDir(scaricato(QString())).entryList(QDir::Files, QDir::Name);
    // The name with "../" in it is flattened into a plain file name, and the name ending in "/" is
    // saved as "document.htm".
    EXPECT_EQ(scaricati, (QStringList{"_.._.._evil.htm", "document.htm", "nomi.txt"}));
    EXPECT_TRUE(QDir(altrove.path()).isEmpty());
    // Nothing else is created in the program folder besides the settings folder and the downloads
    // folder.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Config", "Scaricati"}));
}

} // namespace
