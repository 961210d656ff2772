/*
 * Lists a catalogue folder's files by extension, and strips the extension to get the name each
 * file stands for.
 */
#include "organiser/core/ElencoFile.h"

#include "base/RegionalSettings.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

QStringList fileConEstensione(const QString& cartella, const QString& estensione)
{
    QStringList nomi;
    for (const QString& nome : QDir(cartella).entryList(QDir::Files)) {
        if (nome.endsWith(estensione, Qt::CaseInsensitive))
            nomi << nome;
    }
    QCollator collazione(regional::locale());
    collazione.setCaseSensitivity(Qt::CaseInsensitive);
    // When the collator, ignoring case, calls two names equal, plain QString comparison breaks the
    // tie; so "Casa.ctg" always comes before "casa.ctg", since 'C' sorts before 'c'.
    std::stable_sort(nomi.begin(), nomi.end(), [&collazione](const QString& a, const QString& b) {
        const int confronto = collazione.compare(a, b);
        return confronto != 0 ? confronto < 0 : a < b;
    });
    return nomi;
}

QString nomeSenzaEstensione(const QString& nomeFile, const QString& estensione)
{
    qsizetype fine = nomeFile.indexOf(estensione.toUpper());
    if (fine < 0)
        fine = nomeFile.indexOf(estensione);
    return fine < 0 ? nomeFile : nomeFile.left(fine);
}
