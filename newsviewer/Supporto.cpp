/*
 * Locates the viewer's files under the program's folder and moves settings between them and the
 * running program. Paths are built with programPath. The proxy goes between the [Proxy] section of
 * Config.ini and the HTTP client, the news list's address is read from [News], and Appearance.ini
 * is bound to the window's placement, which ends the program when that file cannot be used.
 */
#include "newsviewer/Supporto.h"

#include "base/IniFile.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/HttpCli.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

using namespace platform;

namespace {

const QString SezioneProxy = QStringLiteral("Proxy");
// The same "Address" key is read in both the [Proxy] and the [News] section.
const QString ChiaveIndirizzo = QStringLiteral("Address");
const QString ChiavePorta = QStringLiteral("Port");
const QString SezioneNews = QStringLiteral("News");

// A file that exists but cannot be read as a file.
bool illeggibile(const QString& percorso)
{
    QFile file(percorso);
    // A missing file is not counted as unreadable here; callers check for absence on their own.
    return file.exists() && !file.open(QIODevice::ReadOnly);
}

} // namespace

namespace brasko {

QString cartellaConfig()
{
    return programPath(QStringLiteral("Config/"));
}

QString fileConfig()
{
    return cartellaConfig() + QStringLiteral("Config.ini");
}

QString fileAspetto()
{
    return cartellaConfig() + QStringLiteral("Appearance.ini");
}

QString cartellaScaricati()
{
    return programPath(QStringLiteral("Scaricati/"));
}

QString indirizzoNews()
{
    const QString indirizzo =
        TIniFile(fileConfig()).ReadString(SezioneNews, ChiaveIndirizzo, QString());
    // An empty value, whether the key is missing or blank, falls back to the built-in address.
    return indirizzo.isEmpty() ? IndirizzoNewsPredefinito : indirizzo;
}

} // namespace brasko

void LoadProxyData(THttpCli& client, QWidget* parent)
{
    const QString percorso = brasko::fileConfig();
    // Without the file the client keeps the values it already has.
    if (!QFileInfo::exists(percorso))
        return;
    if (illeggibile(percorso)) {
        messageBox(QStringLiteral("Impossibile caricare il file di configurazione"),
                   QStringLiteral("Errore caricamento"), MsgIcon::Error, MsgButtons::Ok, parent);
        return;
    }
    const TIniFile ini(percorso);
    client.setProxy(ini.ReadString(SezioneProxy, ChiaveIndirizzo, QString()));
    client.setProxyPort(ini.ReadString(SezioneProxy, ChiavePorta, QString()));
}

void SaveProxyData(const THttpCli& client, QWidget* parent)
{
    try {
        // The folder is made before TIniFile writes into it. When it cannot be made, an
        // EIniFileException naming it is thrown and ends in the same message as a failed write.
        if (!ensureFolder(brasko::cartellaConfig()))
            throw EIniFileException(brasko::cartellaConfig());
        TIniFile ini(brasko::fileConfig());
        ini.WriteString(SezioneProxy, ChiaveIndirizzo, client.Proxy());
        ini.WriteString(SezioneProxy, ChiavePorta, client.ProxyPort());
    } catch (const std::exception&) {
        messageBox(QStringLiteral("Impossibile salvare il file di configurazione"),
                   QStringLiteral("Errore salvataggio"), MsgIcon::Error, MsgButtons::Ok, parent);
    }
}

void AttachAppearance(QWidget* finestra, TFormPlacement& placement)
{
    const QString percorso = brasko::fileAspetto();
    // A missing file is accepted. A folder that cannot be made, a directory at the file's path, or
    // an existing file that cannot be opened all end the program.
    if (!ensureFolder(brasko::cartellaConfig()) || QFileInfo(percorso).isDir() ||
        illeggibile(percorso)) {
        messageBox(QStringLiteral("Impossibile salvare o caricare le impostazioni visuali"),
                   QStringLiteral("Errore inizializzazione"), MsgIcon::Error, MsgButtons::Ok,
                   finestra);
        throw EFineProgramma(1);
    }
    placement.setIniFileName(percorso);
    // Each window keeps its placement in its own section, named by objectName, which is
    // "FormBrasko" for the main window.
    placement.setIniSection(finestra->objectName());
}
