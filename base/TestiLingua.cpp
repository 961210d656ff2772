/*
 * Holds the texts of a language file as a map from case-folded name to value, built by scanning
 * the decoded Windows-1252 text line by line. inByte writes lines back in the same encoding.
 * valoreVoci and vociDaValore turn a list of entries into a '$'-terminated value and back.
 */
#include "base/TestiLingua.h"

#include "base/Cp1252.h"

TTestiLingua TTestiLingua::daByte(const QByteArray& contenuto)
{
    TTestiLingua testi;
    const QString testo = cp1252::toUnicode(contenuto);
    qsizetype inizio = 0;
    const qsizetype fine = testo.size();
    while (inizio < fine) {
        qsizetype a = inizio;
        while (a < fine && testo[a] != u'\r' && testo[a] != u'\n')
            ++a;
        const QStringView riga = QStringView(testo).mid(inizio, a - inizio);
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale >= 0) {
            // Names are case-folded but not trimmed, so blanks around a name are part of it; the
            // first line with a given name wins.
            const QString nome = riga.left(uguale).toString().toCaseFolded();
            if (!testi.m_valori.contains(nome))
                testi.m_valori.insert(nome, riga.mid(uguale + 1).toString());
        }
        // CR LF is one line end; a lone CR or LF is one too.
        if (a < fine && testo[a] == u'\r' && a + 1 < fine && testo[a + 1] == u'\n')
            ++a;
        // Moves one step past the line end; after CR LF, a already points at the LF, so both
        // characters are skipped.
        inizio = a + 1;
    }
    return testi;
}

std::optional<QString> TTestiLingua::valore(const QString& nome) const
{
    // Looks up with the same case folding used when reading, so "MAIN.OK.Caption" finds
    // "main.ok.caption".
    const auto trovato = m_valori.constFind(nome.toCaseFolded());
    if (trovato == m_valori.constEnd())
        return std::nullopt;
    return *trovato;
}

QByteArray TTestiLingua::inByte(const QStringList& righe)
{
    QString testo;
    for (const QString& riga : righe) {
        // Line breaks inside a text become the file's own.
        QString r = riga;
        // CR LF and lone CR become LF first, and only then does LF become CR LF, so an existing CR
        // LF does not turn into CR CR LF.
        r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        r.replace(u'\r', u'\n');
        r.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        testo += r;
        testo += QStringLiteral("\r\n");
    }
    return cp1252::fromUnicode(testo);
}

QString TTestiLingua::valoreVoci(const QStringList& voci)
{
    QString valore;
    for (const QString& voce : voci)
        valore += voce + u'$';
    return valore;
}

QStringList TTestiLingua::vociDaValore(const QString& valore)
{
    QStringList voci;
    QString voce;
    for (const QChar c : valore) {
        if (c == u'$') {
            // Each '$' closes an entry, empty ones included: "a$$b" gives "a" and "", and the
            // trailing "b" is dropped.
            voci << voce;
            voce.clear();
        } else {
            voce += c;
        }
    }
    return voci;
}
