// The notice mail as it goes on the wire: header values a modern server takes (non-ASCII
// subjects as encoded words, no line break from the user's text inside a header), the body in
// quoted-printable when it is not plain ASCII, CR LF line ends and every leading dot doubled.
#include "platform/SmtpMessaggio.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::intestazioneCodificata;
using platform::testoSmtp;
using platform::TSmtpMessaggio;

namespace {

struct Intestazione
{
    const char* nome;
    QString valore;
    QByteArray atteso;
};

class IntestazioneTest : public ::testing::TestWithParam<Intestazione>
{
};

TEST_P(IntestazioneTest, IsWrittenAsAServerReadsIt)
{
    EXPECT_EQ(intestazioneCodificata(GetParam().valore, QStringLiteral("iso-8859-1")),
              GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, IntestazioneTest,
    ::testing::Values(
        Intestazione{"Ascii", QStringLiteral("9.30.00:Riunione"), "9.30.00:Riunione"},
        Intestazione{"Latin1", QStringLiteral("9.30.00:Caffè"),
                     "=?iso-8859-1?B?" + QStringLiteral("9.30.00:Caffè").toLatin1().toBase64() +
                         "?="},
        // The euro sign is not in ISO 8859-1: the text goes in UTF-8.
        Intestazione{"OutsideLatin1", QStringLiteral("€ 10"),
                     "=?utf-8?B?" + QStringLiteral("€ 10").toUtf8().toBase64() + "?="},
        // A description of several lines as the subject stays one header.
        Intestazione{"LineBreaks", QStringLiteral("prima\r\nseconda\nterza"),
                     "prima seconda terza"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(SmtpMessaggioTest, ALongSubjectIsFoldedIntoWordsOfWholeCharacters)
{
    const QString lungo = QString(120, u'è');
    const QByteArray scritto = intestazioneCodificata(lungo, QStringLiteral("iso-8859-1"));
    const QList<QByteArray> righe = scritto.split('\n');
    ASSERT_GT(righe.size(), 1);
    QByteArray decodificato;
    for (QByteArray riga : righe) {
        riga = riga.trimmed();
        EXPECT_LE(riga.size(), 75);
        ASSERT_TRUE(riga.startsWith("=?iso-8859-1?B?") && riga.endsWith("?="));
        decodificato += QByteArray::fromBase64(riga.mid(15, riga.size() - 17));
    }
    EXPECT_EQ(QString::fromLatin1(decodificato), lungo);
}

TEST(SmtpMessaggioTest, TheBodyOfPlainTextIsSentAsItIsWithLeadingDotsDoubled)
{
    TSmtpMessaggio m;
    m.mittente = QStringLiteral("io@example.it");
    m.from = m.mittente;
    m.to = QStringLiteral("tu@example.it");
    m.subject = QStringLiteral("Prova");
    m.righe = {QStringLiteral("."), QStringLiteral("..due"), QStringLiteral("a\nb")};
    const QByteArray testo = testoSmtp(m, QDateTime(QDate(2024, 5, 16), QTime(9, 30), Qt::UTC));
    EXPECT_TRUE(testo.startsWith("Date: Thu, 16 May 2024 09:30:00 +0000\r\n"));
    EXPECT_TRUE(testo.endsWith("\r\n\r\n..\r\n...due\r\na\r\nb\r\n.\r\n"));
    // No bare line feed anywhere.
    EXPECT_FALSE(
        QString::fromLatin1(testo).contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

TEST(SmtpMessaggioTest, ABodyWithAccentsGoesInQuotedPrintable)
{
    TSmtpMessaggio m;
    m.mittente = QStringLiteral("io@example.it");
    m.righe = {QStringLiteral("Caffè = ristretto "), QString(100, u'a')};
    const QByteArray testo = testoSmtp(m, QDateTime::currentDateTime());
    EXPECT_TRUE(testo.contains("Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"));
    EXPECT_TRUE(testo.contains("Content-Transfer-Encoding: quoted-printable\r\n"));
    // The trailing blank and "=" are encoded; the long line is cut with soft breaks.
    EXPECT_TRUE(testo.contains("\r\nCaff=E8 =3D ristretto=20\r\n"));
    EXPECT_TRUE(testo.contains("\r\n" + QByteArray(75, 'a') + "=\r\n" + QByteArray(25, 'a') +
                               "\r\n"));
}

} // namespace
