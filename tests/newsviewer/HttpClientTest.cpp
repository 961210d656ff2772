// The HTTP client against a real web server on loopback: the request it sends, redirections,
// and every way a request fails.
#include "platform/HttpCli.h"
#include "tests/newsviewer/BraskoFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using platform::THttpCli;

namespace {

// The result is a failure by default, so a request that never signals its end counts as failed.
struct Esito
{
    bool riuscito = false;
    QByteArray corpo;
};

class HttpClientTest : public BraskoTest
{
protected:
    // One request with the client, its body kept in memory.
    Esito scarica(THttpCli& client, const QString& indirizzo)
    {
        // The body is kept in memory instead of a file, so it can be compared with the site's
        // file.
        QBuffer corpo;
        corpo.open(QIODevice::WriteOnly);
        std::optional<bool> fine;
        // The connections are tied to this local object, so they are dropped when scarica returns.
        // Their lambdas, which refer to locals of this call, can then never run later on the same
        // client.
        QObject contesto;
        // The stream is handed over only when the document begins, so it receives just that
        // document's body.
        QObject::connect(&client, &THttpCli::DocBegin, &contesto,
                         [&] { client.setRcvdStream(&corpo); });
        QObject::connect(&client, &THttpCli::RequestDone, &contesto,
                         [&](bool riuscito) { fine = riuscito; });
        client.setURL(indirizzo);
        client.Get();
        // Waits up to 15 seconds. If the request never ends, fine stays empty and the result
        // counts as a failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fine.has_value(); }, 15000));
        return {fine.value_or(false), corpo.data()};
    }

    // A file of the site as the server holds it.
    QByteArray file(const QString& percorso)
    {
        // Starting the server writes the site at its first use, so the file exists before it is
        // read.
        server();
        QFile f(sito() + percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(HttpClientTest, SendsTheFixedRequestAndReadsTheAnswer)
{
    THttpCli client;
    const Esito esito = scarica(client, server().indirizzo(QStringLiteral("pagine/novita.htm")));

    ASSERT_TRUE(esito.riuscito) << client.ErrorText().toStdString();
    EXPECT_EQ(esito.corpo, file(QStringLiteral("pagine/novita.htm")));
    EXPECT_EQ(client.StatusCode(), 200);
    EXPECT_EQ(client.ReasonPhrase(), "OK");
    EXPECT_EQ(client.ContentType(), "text/html");
    EXPECT_EQ(client.DocName(), "novita.htm");
    ASSERT_FALSE(client.RcvdHeader().isEmpty());
    EXPECT_EQ(client.RcvdHeader().first(), "HTTP/1.0 200 OK");
    EXPECT_TRUE(client.RcvdHeader().contains(QStringLiteral("Content-type: text/html")))
        << client.RcvdHeader().join(u'\n').toStdString();
    // Method, path and version; agent; accept; no proxy on the way; no cache control.
    EXPECT_EQ(server().richieste(),
              QStringList{"GET /pagine/novita.htm HTTP/1.0 | Mozilla/3.0 (compatible) | "
                          "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */* |  | "});
}

TEST_F(HttpClientTest, FollowsRedirectionsAndNamesTheDocumentAfterTheAddressAskedFor)
{
    THttpCli client;
    const Esito esito =
        scarica(client, server().indirizzo(QStringLiteral("rinvio/pagine/prodotti.htm")));

    ASSERT_TRUE(esito.riuscito) << client.ErrorText().toStdString();
    EXPECT_EQ(esito.corpo, file(QStringLiteral("pagine/prodotti.htm")));
    EXPECT_EQ(client.RcvdHeader().first(), "HTTP/1.0 200 OK");
    EXPECT_EQ(client.DocName(), "prodotti.htm");
    // The final page was requested once, through the redirection. Its name comes from the address
    // asked for, not from the redirected one.
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/prodotti.htm")), 1);
}

TEST_F(HttpClientTest, RefusesASecondRequestWhileBusyAndFinishesTheFirst)
{
    THttpCli client;
    QBuffer corpo;
    corpo.open(QIODevice::WriteOnly);
    std::optional<bool> fine;
    // These connections have no context object; they last as long as the client, a local of this
    // test, so the locals they use outlive them.
    QObject::connect(&client, &THttpCli::DocBegin, [&] { client.setRcvdStream(&corpo); });
    QObject::connect(&client, &THttpCli::RequestDone, [&](bool riuscito) { fine = riuscito; });
    client.setURL(server().indirizzo(QStringLiteral("lento/0.3/pagine/contatti.htm")));
    client.Get();

    client.setURL(server().indirizzo(QStringLiteral("pagine/novita.htm")));
    // A second Get while the slow one runs throws. Below, no request for its address ever reaches
    // the server.
    EXPECT_THROW(client.Get(), platform::EHttpException);

    ASSERT_TRUE(QTest::qWaitFor([&] { return fine.has_value(); }, 15000));
    EXPECT_TRUE(*fine) << client.ErrorText().toStdString();
    EXPECT_EQ(corpo.data(), file(QStringLiteral("pagine/contatti.htm")));
    EXPECT_EQ(server().quante(QStringLiteral("/pagine/novita.htm")), 0);
}

// One way a request can fail, with the status code and the start of the error text it must end
// with.
struct CasoGuasto
{
    const char* nome;
    const char* indirizzo; // "{server}" and "{chiusa}": the server's address, a closed port's
    int codice;
    const char* errore; // how ErrorText begins
};

TEST_F(HttpClientTest, EveryFailureEndsTheRequestWithItsReason)
{
    const CasoGuasto casi[] = {
        {"NotFound", "{server}assente.htm", 404, "File not found"},
        {"ServerError", "{server}errore/pagina.htm", 500, "Internal Server Error"},
        {"TooLarge", "{server}grande.htm", 200, "Documento troppo grande"},
        {"AnnouncedTooLarge", "{server}dichiarato-grande.htm", 200, "Documento troppo grande"},
        {"Silent", "{server}lento/3/pagine/novita.htm", 0, "Tempo scaduto"},
        {"RedirectionToAFile", "{server}rinvio-a/file:///etc/passwd", 302,
         "Rinvio a un indirizzo non ammesso"},
        {"Refused", "{chiusa}corvane.txt", 0, "Connessione non riuscita"},
        {"LocalFile", "file:///etc/passwd", 0, "Indirizzo non valido"},
        {"OtherScheme", "ftp://127.0.0.1/corvane.txt", 0, "Indirizzo non valido"}};
    const QString chiusa = QStringLiteral("http://127.0.0.1:%1/").arg(portaChiusa());
    for (const CasoGuasto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        THttpCli client;
        // A short timeout, so the "Silent" case, whose answer comes only after 3 seconds, ends as
        // a timeout.
        client.setTimeout(500);
        const Esito esito =
            scarica(client, QString::fromUtf8(caso.indirizzo)
                                .replace(QStringLiteral("{server}"), server().indirizzo())
                                .replace(QStringLiteral("{chiusa}"), chiusa));
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(client.StatusCode(), caso.codice);
        EXPECT_TRUE(client.ErrorText().startsWith(QString::fromUtf8(caso.errore)))
            << client.ErrorText().toStdString();
        // Even a document that is too large leaves at most the default maximum size in the body.
        EXPECT_LE(esito.corpo.size(), THttpCli::DefaultMaxDocumentSize);
    }
}

TEST_F(HttpClientTest, AProxyPortThatIsNoNumberFailsTheRequest)
{
    THttpCli client;
    client.setProxy(QStringLiteral("127.0.0.1"));
    client.setProxyPort(QStringLiteral("ottanta"));
    const Esito esito = scarica(client, server().indirizzo(QStringLiteral("corvane.txt")));

    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(client.ErrorText(), "Porta del proxy non valida: \"ottanta\"");
    // Nothing reaches the server: the port text is rejected before any connection is made.
    EXPECT_TRUE(server().richieste().isEmpty());
}

} // namespace
