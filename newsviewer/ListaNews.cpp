/*
 * Turns the downloaded bytes of the news list into at most MaxVociNews entries. The bytes are
 * decoded and split into lines, and the lines are read twice: first to map each case-folded title
 * to the address of its first line with "=", then to give every line the address its own title
 * maps to.
 */
#include "newsviewer/ListaNews.h"

#include "base/Cp1252.h"
#include "base/Testo.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace {

QString testo(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decodificato = utf8.decode(bytes);
    // The decoder flags an error after any invalid sequence, so one bad byte anywhere sends the
    // whole text to Windows-1252.
    return utf8.hasError() ? cp1252::toUnicode(bytes) : decodificato;
}

QStringList righe(const QString& testo)
{
    QStringList risultato;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != u'\r' && testo[i] != u'\n')
            continue;
        risultato << testo.mid(inizio, i - inizio);
        // CR followed by LF is one break, so "a\r\nb" gives two lines rather than three with an
        // empty one between.
        if (testo[i] == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
            ++i;
        inizio = i + 1;
    }
    // A text ending in a break adds no empty last line, though empty lines within it are kept.
    if (inizio < testo.size())
        risultato << testo.mid(inizio);
    return risultato;
}

} // namespace

namespace brasko {

QList<TVoceNews> leggiListaNews(const QByteArray& bytes)
{
    const QStringList linee = righe(testo(bytes));
    // The first address of each title, letter case aside.
    QHash<QString, QString> indirizzi;
    for (const QString& linea : linee) {
        const qsizetype uguale = linea.indexOf(u'=');
        const QString chiave = linea.left(uguale).toCaseFolded();
        if (uguale >= 0 && !indirizzi.contains(chiave))
            indirizzi.insert(chiave, linea.mid(uguale + 1));
    }
    QList<TVoceNews> voci;
    for (const QString& linea : linee) {
        const qsizetype uguale = linea.indexOf(u'=');
        // A line without "=" gets the empty title, the same key as lines that start with "=".
        const QString titolo = uguale < 0 ? QString() : linea.left(uguale);
        const QString indirizzo = indirizzi.value(titolo.toCaseFolded());
        if (stringhe::trim(indirizzo).isEmpty())
            continue;
        voci.append({titolo, indirizzo});
        if (voci.size() == MaxVociNews)
            break;
    }
    return voci;
}

} // namespace brasko
