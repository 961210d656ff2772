#include "organiser/printing/ArchivioDati.h"

#include "platform/FineProgramma.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace {

const QString FiltroArchivi = QStringLiteral("File archivio (*.aft)|*.AFT");

} // namespace

TArchivioDati::TArchivioDati() : m_esporta(FiltroArchivi), m_importa(FiltroArchivi)
{
    m_esporta.setTitle(QStringLiteral("Esporta Archivio"));
    m_esporta.setDefaultExt(QStringLiteral("aft"));
    // An open dialog only adds the extension to a name typed without one.
    m_importa.setDefaultExt(QStringLiteral("aft"));
    // Files that are packed already gain nothing from compression.
    m_zip.setStoreSuffixes({QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("z"),
                            QStringLiteral("zip"), QStringLiteral("zoo"), QStringLiteral("arc"),
                            QStringLiteral("lzh"), QStringLiteral("arj"), QStringLiteral("taz"),
                            QStringLiteral("tgz"), QStringLiteral("lha")});
}

void TArchivioDati::PopupEsportaArchivioClick(QWidget* finestra)
{
    if (!m_esporta.executeSave(finestra))
        return;
    m_zip.setRootDir(platform::programFolder());
    m_zip.setZipFileName(m_esporta.fileName());
    m_zip.FSpecArgs() = {QStringLiteral("Agenda\\"), QStringLiteral("Rubrica\\"),
                         QStringLiteral("Appunti\\")};
    try {
        m_zip.Add();
    } catch (const platform::EZipError&) {
        platform::errorBox(QStringLiteral("Impossibile esportare l'archivio."), finestra);
    }
}

void TArchivioDati::PopupImportaArchivioClick(QWidget* finestra)
{
    if (!m_importa.executeOpen(finestra))
        return;
    m_zip.setZipFileName(m_importa.fileName());
    m_zip.FSpecArgs().clear();
    m_zip.setExtrBaseDir(platform::programFolder());
    try {
        m_zip.Extract();
    } catch (const platform::EZipError&) {
        platform::errorBox(QStringLiteral("Impossibile importare l'archivio."), finestra);
        return;
    }
    platform::messageBox(QStringLiteral("Archivio importato. E' necessario riavvare il programma."),
                         QStringLiteral("Importazione archivio"), platform::MsgIcon::Information,
                         platform::MsgButtons::Ok, finestra);
    // The tables are on disk already; nothing is written on the way out, so the next start
    // reads what the archive held.
    platform::terminaSenzaSalvare(0);
}
