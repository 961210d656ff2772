/*
 * Maps category names to files in the notes folder and back, and reads and writes category tables
 * through TCategorieAppunti and the table's stream format, so callers never build paths or open
 * files themselves.
 */
#include "organiser/notes/ArchivioAppunti.h"

#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/ElencoFile.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"

#include <QDir>
#include <QFileInfo>

namespace notes {

QString nomeDaFile(const QString& nomeFile)
{
    return nomeSenzaEstensione(nomeFile, TCategorieAppunti::Estensione);
}

QStringList fileCategorie()
{
    return fileConEstensione(TCategorieAppunti::Cartella(), TCategorieAppunti::Estensione);
}

QStringList nomiCategorie()
{
    QStringList nomi;
    for (const QString& file : fileCategorie())
        nomi << nomeDaFile(file);
    return nomi;
}

void caricaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato)
{
    TCategorieAppunti::Carica(tabella, percorso, formato);
}

void salvaCategoria(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato)
{
    const QString cartella = TCategorieAppunti::Cartella();
    // QDir::mkdir makes only the last level of the path, and its result is not looked at: a folder
    // that cannot be made shows up in the write that follows.
    if (!QFileInfo::exists(cartella))
        QDir().mkdir(cartella);
    tabella.SaveToFileViaFormat(percorso, &formato);
}

} // namespace notes
