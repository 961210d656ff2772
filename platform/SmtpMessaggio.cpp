#include "platform/SmtpMessaggio.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace platform {

namespace {

// RFC 5322 allows 998 characters a line; longer header values are written as folded words.
constexpr qsizetype RigaMassima = 998;
// Bytes of text in one encoded word: its base64 form and the charset fit a 78-character line
// with the header's name.
constexpr qsizetype ByteParola = 39;
// A quoted-printable line is cut (with a soft break) before it passes 76 characters.
constexpr qsizetype RigaQp = 75;

bool asciiStampabile(QStringView testo)
{
    for (QChar c : testo)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t'))
            return false;
    return true;
}

bool inLatin1(QStringView testo)
{
    for (QChar c : testo)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// A text in the given character set when it fits, otherwise in UTF-8; with the name used.
struct TTestoCodificato
{
    QByteArray byte;
    QByteArray charset;
};

bool eLatin1(const QString& charset)
{
    return charset.compare(QStringLiteral("iso-8859-1"), Qt::CaseInsensitive) == 0 ||
           charset.compare(QStringLiteral("latin1"), Qt::CaseInsensitive) == 0;
}

QByteArray nomeCharset(const QString& testo, const QString& charset)
{
    return eLatin1(charset) && inLatin1(testo) ? charset.toLatin1() : QByteArrayLiteral("utf-8");
}

QByteArray codifica(const QString& testo, const QByteArray& charset)
{
    return charset == "utf-8" ? testo.toUtf8() : testo.toLatin1();
}

// A header value on one line: a line break inside it would end the header there and start
// another, taken from the user's text.
QString suUnaRiga(QString valore)
{
    static const QRegularExpression interruzioni(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    valore.replace(interruzioni, QStringLiteral(" "));
    for (QChar& c : valore)
        if (c.unicode() < 32 && c != u'\t')
            c = u' ';
    return valore;
}

QStringList righeDelCorpo(const QStringList& righe)
{
    static const QRegularExpression fineRiga(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList tutte;
    for (const QString& riga : righe)
        tutte << riga.split(fineRiga);
    return tutte;
}

char cifraEsadecimale(int valore)
{
    return "0123456789ABCDEF"[valore & 15];
}

// One line of the body as quoted-printable lines, all but the last ending in a soft break.
QList<QByteArray> quotedPrintable(const QByteArray& riga)
{
    QList<QByteArray> fisiche;
    QByteArray corrente;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const auto b = static_cast<unsigned char>(riga[i]);
        const bool ultimo = i == riga.size() - 1;
        QByteArray pezzo;
        if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !ultimo))
            pezzo = QByteArray(1, char(b));
        else
            pezzo = QByteArray("=") + cifraEsadecimale(b >> 4) + cifraEsadecimale(b);
        if (corrente.size() + pezzo.size() > RigaQp) {
            fisiche << corrente + '=';
            corrente.clear();
        }
        corrente += pezzo;
    }
    fisiche << corrente;
    return fisiche;
}

// The domain of the sender's address, for the Message-ID; "localhost" without one.
QByteArray dominio(const QString& indirizzo)
{
    QString d = indirizzo.mid(indirizzo.lastIndexOf(u'@') + 1);
    d.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
    return indirizzo.contains(u'@') && !d.isEmpty() ? d.toLatin1() : QByteArrayLiteral("localhost");
}

// "Thu, 16 May 2024 09:30:00 +0200": the date of RFC 5322, with English names whatever the
// locale, and the zone as an offset from UTC.
QByteArray dataRfc5322(const QDateTime& adesso)
{
    static const char* const giorni[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const mesi[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = adesso.date();
    const QTime t = adesso.time();
    const int scarto = adesso.offsetFromUtc() / 60;
    const int assoluto = scarto < 0 ? -scarto : scarto;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1String(giorni[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(mesi[d.month() - 1]))
        .arg(d.year())
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(scarto < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(assoluto / 60, 2, 10, QLatin1Char('0'))
        .arg(assoluto % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

QByteArray intestazioneCodificata(const QString& valore, const QString& charset)
{
    const QString testo = suUnaRiga(valore);
    if (asciiStampabile(testo) && testo.size() <= RigaMassima - 20)
        return testo.toLatin1();
    const QByteArray nome = nomeCharset(testo, charset);
    QList<QByteArray> parole;
    QByteArray parola;
    // Whole characters only: a word never ends inside one.
    for (qsizetype i = 0; i < testo.size();) {
        const qsizetype lunghezza = testo.at(i).isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
        const QByteArray carattere = codifica(testo.mid(i, lunghezza), nome);
        if (parola.size() + carattere.size() > ByteParola) {
            parole << parola;
            parola.clear();
        }
        parola += carattere;
        i += lunghezza;
    }
    parole << parola;
    QByteArray risultato;
    for (const QByteArray& p : parole) {
        if (!risultato.isEmpty())
            risultato += "\r\n ";
        risultato += "=?" + nome + "?B?" + p.toBase64() + "?=";
    }
    return risultato;
}

QByteArray testoSmtp(const TSmtpMessaggio& messaggio, const QDateTime& adesso)
{
    const QStringList righe = righeDelCorpo(messaggio.righe);
    const QString corpo = righe.join(u'\n');
    const QByteArray charset = nomeCharset(corpo, messaggio.charset);
    bool setteBit = true;
    for (const QString& riga : righe)
        setteBit = setteBit && asciiStampabile(riga) && riga.size() <= RigaMassima;

    const QByteArray identificativo =
        QByteArray::number(adesso.toMSecsSinceEpoch()) + '.' +
        QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '@' +
        dominio(messaggio.mittente);

    QList<QByteArray> linee = {
        "Date: " + dataRfc5322(adesso),
        "From: " + intestazioneCodificata(messaggio.from, messaggio.charset),
        "To: " + intestazioneCodificata(messaggio.to, messaggio.charset),
        "Subject: " + intestazioneCodificata(messaggio.subject, messaggio.charset),
        "Message-ID: <" + identificativo + '>',
        "MIME-Version: 1.0",
        "Content-Type: text/plain; charset=\"" + charset + '"',
        "Content-Transfer-Encoding: " +
            (setteBit ? QByteArrayLiteral("7bit") : QByteArrayLiteral("quoted-printable")),
        QByteArray(),
    };
    for (const QString& riga : righe) {
        if (setteBit)
            linee << riga.toLatin1();
        else
            linee << quotedPrintable(codifica(riga, charset));
    }

    QByteArray testo;
    for (QByteArray& linea : linee) {
        // A line of a single "." would end the message early: every leading dot is doubled.
        if (linea.startsWith('.'))
            linea.prepend('.');
        testo += linea + "\r\n";
    }
    return testo + ".\r\n";
}

} // namespace platform
