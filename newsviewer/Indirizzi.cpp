#include "newsviewer/Indirizzi.h"

#include "base/Testo.h"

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
    testo = stringhe::trim(testo);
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
