/*
 * Names the organiser's files under the program folder and binds window placements to the
 * configuration file. It also reads, checks and writes the data version stamp kept under Versione
 * in the Generale section. Every configuration failure goes through ErroreConfigurazione, which
 * shows a message box and throws EFineProgramma(1) instead of returning. ReadVersionState,
 * UpgradeFromOldVersion and WriteVersion each open the configuration file afresh through TIniFile.
 */
#include "organiser/core/Supporto.h"

#include "base/IniFile.h"
#include "organiser/core/CategorieAppunti.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

using namespace platform;

namespace {

const QString SezioneGenerale = QStringLiteral("Generale");
const QString ChiaveVersione = QStringLiteral("Versione");
const QString NessunaVersione = QStringLiteral("0.0.0");

// A configuration file that exists must also be readable; a missing one is created by the
// first write.
bool configurazioneLeggibile(const QString& path)
{
    // A missing file passes, so a first run with no Tarvo.ini does not count as an error.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

QString percorsoProgramma(const QString& relative)
{
    return programPath(relative);
}

QString percorsoConfigurazione()
{
    return percorsoProgramma(QStringLiteral("Config/Tarvo.ini"));
}

void ErroreConfigurazione()
{
    messageBox(QStringLiteral("Impossibile caricare i file di configurazione"),
               QStringLiteral("Errore inizializzazione"), MsgIcon::Error);
    throw EFineProgramma(1);
}

TFormPlacement* AttachPlacement(QWidget* window)
{
    const QString config = percorsoConfigurazione();
    // Both the Config folder and the file must be usable before the placement is made; otherwise
    // the program ends here.
    if (!ensureFolder(percorsoProgramma(QStringLiteral("Config"))) ||
        !configurazioneLeggibile(config))
        ErroreConfigurazione();
    auto* placement = new TFormPlacement(window);
    placement->setObjectName(QStringLiteral("FormPlacement"));
    placement->setIniFileName(config);
    // The section comes from the window's objectName, so the caller has to set the name before
    // this call. Windows with the same name share one section.
    placement->setIniSection(window->objectName());
    return placement;
}

int ReadVersionState()
{
    const TIniFile ini(percorsoConfigurazione());
    // A missing key reads as 0.0.0, which gives state 1. Any stamp other than VersioneDati or
    // 0.0.0 gives state 2; for example, 0.1 gives 2.
    const QString versione = ini.ReadString(SezioneGenerale, ChiaveVersione, NessunaVersione);
    if (versione == VersioneDati)
        return 0;
    if (versione == NessunaVersione)
        return 1;
    return 2;
}

bool UpgradeFromOldVersion()
{
    TIniFile ini(percorsoConfigurazione());
    // Drops the saved section of FormAboutBox, if there is one, before anything else is checked.
    if (ini.SectionExists(QStringLiteral("FormAboutBox")))
        ini.EraseSection(QStringLiteral("FormAboutBox"));

    // Only note files of an older release are in the way; a new installation has none, and
    // asking a new user to delete what does not exist (or quit) would make no sense.
    const QDir appunti(TCategorieAppunti::Cartella());
    if (!appunti.exists())
        return true;
    // Only files ending in .ctg directly in the notes folder count as old note files.
    const QStringList vecchi = appunti.entryList({QStringLiteral("*.ctg")}, QDir::Files);
    if (vecchi.isEmpty())
        return true;

    const MsgResult risposta =
        messageBox(QStringLiteral("I file appunti della versione precedente non sono "
                                  "compatibili. E' necessario eliminarli."),
                   QStringLiteral("Aggiorna versione"), MsgIcon::Warning, MsgButtons::OkCancel);
    if (risposta != MsgResult::Ok)
        return false;
    // A file that cannot be removed is skipped without notice, and the upgrade still reports
    // success.
    for (const QString& nome : vecchi)
        QFile::remove(appunti.filePath(nome));
    return true;
}

void WriteVersion()
{
    try {
        TIniFile ini(percorsoConfigurazione());
        ini.WriteString(SezioneGenerale, ChiaveVersione, VersioneDati);
    } catch (const std::exception&) {
        ErroreConfigurazione();
    }
}
