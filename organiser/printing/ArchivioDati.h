#pragma once

#include "platform/FileDialog.h"
#include "platform/Zip.h"

class QWidget;

// The archive of the data folders: "Agenda", "Rubrica" and "Appunti" packed into one ".aft"
// zip file, and restored from one, after which the program ends so that the next start reads
// the restored files.
class TArchivioDati
{
public:
    TArchivioDati();

    void PopupEsportaArchivioClick(QWidget* finestra);
    void PopupImportaArchivioClick(QWidget* finestra);

    platform::FileDialog& EsportaFileArchivio() { return m_esporta; }
    platform::FileDialog& ImportaFileArchivio() { return m_importa; }
    platform::TZipBuilder& ZipBuilder() { return m_zip; }

private:
    platform::FileDialog m_esporta;
    platform::FileDialog m_importa;
    platform::TZipBuilder m_zip;
};
