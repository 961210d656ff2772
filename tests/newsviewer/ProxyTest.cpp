// Downloads through a real proxy (tinyproxy on loopback), as the settings ask.
#include "tests/newsviewer/BraskoFixture.h"

#include "platform/HttpCli.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Each test gets its own tinyproxy and a Config.ini that points the viewer at it. m_proxy is
// declared after m_cartella, so it is destroyed first: the proxy is stopped before its folder is
// removed.
class ProxyTest : public BraskoTest
{
protected:
    void SetUp() override
    {
        BraskoTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body.
        ASSERT_TRUE(m_proxy.avvia(m_cartella.path()));
        // Address and port go into the Proxy section before any test opens the viewer, so the
        // first download already goes through the proxy.
        scriviIni(QStringLiteral("Config.ini"), "Proxy", "Address", "127.0.0.1");
        scriviIni(QStringLiteral("Config.ini"), "Proxy", "Port", QString::number(m_proxy.porta()));
    }

    // The server's requests that came through the proxy.
    qsizetype perIlProxy()
    {
        qsizetype n = 0;
        for (const QString& riga : server().richieste())
            n += riga.section(QStringLiteral(" | "), 3, 3).contains(QStringLiteral("tinyproxy"));
        return n;
    }

    QTemporaryDir m_cartella;
    TProxy m_proxy;
};

TEST_F(ProxyTest, TheListThePagesAndThePicturesComeThroughTheProxy)
{
    elencoNews(QStringLiteral("corvane.txt"));
    apri();

    EXPECT_EQ(titoliSchede(), (QStringList{"Novità", "Prodotti", "Contatti"}));
    EXPECT_EQ(vista().image(QStringLiteral("img/stella.gif")).size(), QSize(4, 3));
    const QString registro = m_proxy.registro();
    for (const char* percorso : {"corvane.txt", "pagine/novita.htm", "pagine/img/stella.gif"})
        EXPECT_TRUE(registro.contains("GET " + server().indirizzo(QString::fromLatin1(percorso))))
            << percorso << '\n'
            << registro.toStdString();
    // Every request the server logged came through the proxy; a direct one would lack tinyproxy in
    // its Via field.
    EXPECT_EQ(perIlProxy(), server().richieste().size());
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(ProxyTest, AProxyTurnedOffGoesDirectFromTheNextDownload)
{
    elencoNews(QStringLiteral("collegamenti.txt"));
    apri();
    const qsizetype prima = perIlProxy();
    // Precondition: so far every request went through the proxy, so prima is also the total.
    ASSERT_EQ(prima, server().richieste().size());

    // Registered before the settings button opens the dialog: the handler empties the proxy
    // address and confirms.
    answerNextModal([](QWidget* dialogo) {
        findChildNamed<QLineEdit>(dialogo, QStringLiteral("EditIndirizzoProxy"))->clear();
        findChildNamed<QPushButton>(dialogo, QStringLiteral("BtnConferma"))->click();
    });
    findChildNamed<QToolButton>(&finestra(), QStringLiteral("BtnImpostazioni"))->click();
    // Saving the settings alone starts no download.
    EXPECT_EQ(server().richieste().size(), prima); // nothing again at once
    findChildNamed<QToolButton>(&finestra(), QStringLiteral("BtnRefresh"))->click();
    ASSERT_TRUE(attendi());

    // Two fetches of the page: one at opening through the proxy and one from the refresh.
    // perIlProxy staying at prima shows the second went direct.
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/collegamenti.htm")), 2);
    EXPECT_EQ(perIlProxy(), prima);
}

} // namespace
