#include "organiser/shell/Application.h"
#include "organiser/shell/Icons.h"
#include "platform/Applicazione.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv)
{
    TApplicationTarvo app(argc, argv);
    // The name only: a display name would be added to every window's caption ("Errore —
    // Tarvo"), and each window's caption is its own.
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    QApplication::setWindowIcon(iconaTarvo(QStringLiteral("tarvo")));
    // The program ends when the user says so, not when its last window hides into the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProgramFolder(QCoreApplication::applicationDirPath());
    platform::impostaApplicazione(app);

    platform::TSingleInstance istanza(QStringLiteral("Tarvo"));
    if (!istanza.acquire()) {
        platform::messageBox(QStringLiteral("Un'istanza dell'applicazione è già attiva. E' "
                                            "possibile che l'applicazione compaia minimizzata "
                                            "nella tray bar."),
                             QStringLiteral("Applicazione già attiva"),
                             platform::MsgIcon::Information);
        return 0;
    }

    // An error that escapes the whole run is shown, and the program ends with 1.
    int codice = 1;
    platform::eseguiProtetto(nullptr, [&codice] { codice = eseguiTarvo(); });
    return codice;
}
