#include "newsviewer/Indirizzi.h"

namespace {

bool web(const QString& schema)
{
    return schema == u"http" || schema == u"https";
}

} // namespace

namespace brasko {

QUrl indirizzoAssoluto(const QUrl& base, const QString& indirizzo)
{
    // As a browser reads an address: control characters and blanks at its ends go, and tabs
    // and line breaks within it.
    QString testo;
    for (const QChar c : indirizzo)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            testo += c;
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio].unicode() <= u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1].unicode() <= u' ')
        --fine;
    testo = testo.mid(inizio, fine - inizio);
    const QString schema = QUrl(testo).scheme();
    if (schema.isEmpty() ? web(base.scheme()) : web(schema))
        testo.replace(u'\\', u'/');
    return base.resolved(QUrl(testo));
}

QUrl cartellaIndirizzo(const QUrl& indirizzo)
{
    return indirizzo.resolved(QUrl(QStringLiteral(".")));
}

bool apribileDalDesktop(const QUrl& indirizzo)
{
    const QString schema = indirizzo.scheme();
    if (web(schema))
        return !indirizzo.host().isEmpty();
    return schema == u"mailto" && !indirizzo.path().isEmpty();
}

} // namespace brasko
