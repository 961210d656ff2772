#pragma once

#include <QString>

class QWidget;
namespace platform {
class TFormPlacement;
}

// Paths, the configuration file and the small services around it that the whole organiser
// uses.

// The program folder followed by a relative path written with "/" ("Agenda/Agenda.dat"):
// the one way the organiser names its files.
QString percorsoProgramma(const QString& relative);
// Config/Tarvo.ini under the program folder.
QString percorsoConfigurazione();

// The data layout this organiser writes into "Versione" of "Generale".
inline const QString VersioneDati = QStringLiteral("0.2");

// Binds the window's saved placement to the section named after the window in the
// configuration file. On failure shows the configuration error and ends the program
// (platform::EFineProgramma).
platform::TFormPlacement* AttachPlacement(QWidget* window);

// 0: the stamp is this program's; 1: there is no stamp; 2: another program's stamp.
int ReadVersionState();
// Clears what older versions left behind; false when the user chose to quit instead.
bool UpgradeFromOldVersion();
// Stamps the configuration with VersioneDati; on failure the configuration error ends the
// program.
void WriteVersion();

// "Impossibile caricare i file di configurazione", then the program ends
// (platform::EFineProgramma).
[[noreturn]] void ErroreConfigurazione();
