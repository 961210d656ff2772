// The page in the view: its pictures, read as what they are; its links, handed to the desktop
// (the scripted shell) or not; the address under the pointer; a form's button.
#include "tests/newsviewer/BraskoFixture.h"

#include "newsviewer/Supporto.h"
#include "platform/Shell.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

class PaginaTest : public BraskoTest
{
protected:
    QString conServer(const char* testo)
    {
        return QString::fromUtf8(testo).replace(QStringLiteral("{server}"), server().indirizzo());
    }

    // The pictures the page shows, by the address it writes (blanks around it dropped).
    QHash<QString, QImage> immaginiMostrate()
    {
        QHash<QString, QImage> immagini;
        QTextDocument* documento = vista().document();
        for (QTextBlock b = documento->begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (const QTextFormat formato = f.fragment().charFormat();
                    formato.isImageFormat()) {
                    const QString nome = formato.toImageFormat().name();
                    immagini.insert(nome.trimmed(),
                                    documento->resource(QTextDocument::ImageResource, QUrl(nome))
                                        .value<QImage>());
                }
        return immagini;
    }
};

TEST_F(PaginaTest, PicturesAreShownAsWhatTheyAreWhateverTheirName)
{
    elencoNews(QStringLiteral("corvane.txt"));
    apri();

    const QHash<QString, QImage> mostrate = immaginiMostrate();
    for (const sito::Immagine& immagine : sito::immaginiNovita()) {
        const QString src = conServer(immagine.src).trimmed();
        SCOPED_TRACE(src.toStdString());
        ASSERT_TRUE(mostrate.contains(src));
        if (immagine.misura.isEmpty())
            EXPECT_EQ(mostrate[src], platform::THtmlLite::missingImage());
        else
            EXPECT_EQ(mostrate[src].size(), immagine.misura);
    }
    // Joined with the page's address as a browser joins them.
    EXPECT_EQ(server().quante(QStringLiteral("/img/radice.gif")), 1);
    EXPECT_EQ(server().quante(QStringLiteral("/immagini/su.gif")), 1);
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/img/spazi.png")), 1);
    // The missing one is in the log; the damaged one came and is simply not shown.
    EXPECT_TRUE(finestra().ListaMessaggi().contains(QStringLiteral("Codice Errore   = 404")));
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/img/rotto.gif")), 1);
}

TEST_F(PaginaTest, APageAskingForTooManyPicturesGetsTheRestShownAsMissing)
{
    elencoNews(QStringLiteral("molte.txt"));
    crea().setLimitiImmagini(5, brasko::MaxByteImmaginiPagina);
    finestra().show();
    ASSERT_TRUE(attendi());

    const QHash<QString, QImage> mostrate = immaginiMostrate();
    ASSERT_EQ(mostrate.size(), 12);
    int scaricate = 0;
    for (const QImage& immagine : mostrate)
        scaricate += immagine != platform::THtmlLite::missingImage();
    EXPECT_EQ(scaricate, 5);
    // Those beyond were never asked for.
    int richieste = 0;
    for (const QString& riga : server().richieste())
        richieste += riga.startsWith(QStringLiteral("GET /pagine/img/punto.bmp?n="));
    EXPECT_EQ(richieste, 5);
}

TEST_F(PaginaTest, PicturesStopOnceAPageHasDownloadedItsShareOfBytes)
{
    elencoNews(QStringLiteral("molte.txt"));
    // Each picture is a few dozen bytes: the share is spent after the first.
    crea().setLimitiImmagini(brasko::MaxImmaginiPagina, 1);
    finestra().show();
    ASSERT_TRUE(attendi());

    int scaricate = 0;
    for (const QImage& immagine : immaginiMostrate())
        scaricate += immagine != platform::THtmlLite::missingImage();
    EXPECT_EQ(scaricate, 1);
}

TEST_F(PaginaTest, OnlyWebAndMailLinksReachTheDesktopAbsolute)
{
    elencoNews(QStringLiteral("collegamenti.txt"));
    apri();

    for (const sito::Collegamento& collegamento : sito::collegamenti()) {
        SCOPED_TRACE(collegamento.href);
        platform::ShellScript::opened().clear();
        clicca(QString::fromUtf8(collegamento.testo));
        const QString atteso = conServer(collegamento.aperto);
        EXPECT_EQ(platform::ShellScript::opened(),
                  atteso.isEmpty() ? QStringList() : QStringList{atteso});
    }
    // A link is opened outside; the view keeps its page.
    EXPECT_TRUE(testoPagina().contains(QStringLiteral("Esterno")));
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/prodotti.htm")), 0);
}

TEST_F(PaginaTest, TheKeyboardReachesAndOpensALink)
{
    elencoNews(QStringLiteral("collegamenti.txt"));
    apri();
    vista().setFocus();

    QTest::keyClick(&vista(), Qt::Key_Tab);
    QTest::keyClick(&vista(), Qt::Key_Tab);
    QTest::keyClick(&vista(), Qt::Key_Return);

    EXPECT_EQ(platform::ShellScript::opened(), QStringList{"mailto:info@corvane.example"});
}

TEST_F(PaginaTest, TheStatusBarShowsTheAddressUnderThePointer)
{
    elencoNews(QStringLiteral("collegamenti.txt"));
    apri();
    EXPECT_EQ(etichettaUrl(), "No url");

    spostaSu(QStringLiteral("Accanto"));
    EXPECT_EQ(etichettaUrl(), server().indirizzo(QStringLiteral("pagine/prodotti.htm")));
    spostaSu(QStringLiteral("Posta"));
    EXPECT_EQ(etichettaUrl(), "mailto:info@corvane.example");
    // Off the links: the folder of the page.
    QTest::mouseMove(vista().viewport(),
                     QPoint(vista().viewport()->width() - 5, vista().viewport()->height() - 5));
    EXPECT_EQ(etichettaUrl(), server().indirizzo(QStringLiteral("pagine/")));
}

TEST_F(PaginaTest, AFormsButtonShowsWhatItWouldRun)
{
    elencoNews(QStringLiteral("collegamenti.txt"));
    apri();

    clicca(QStringLiteral("Prova"));

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, "alert(\"Ciao\")");
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(platform::ShellScript::opened().isEmpty());
}

} // namespace
