// Brasko: the news viewer, started by the organiser's tool bar button with no arguments.
#include "newsviewer/Mainbrasko.h"
#include "platform/Applicazione.h"
#include "platform/FineProgramma.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"
#include "platform/SvgImages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The name only: a display name would be added to every window's caption ("Errore —
    // Brasko"), and each window's caption is its own.
    QApplication::setApplicationName(QStringLiteral("Brasko"));
    QApplication::setWindowIcon(platform::svgIcon(QStringLiteral(":/brasko/icons/brasko.svg"),
                                                  QColor(), {16, 22, 24, 32, 48, 64}));
    platform::setProgramFolder(QCoreApplication::applicationDirPath());
    platform::impostaApplicazione(app);

    // An error that escapes the start is shown, and the program ends with 1.
    int codice = 1;
    platform::eseguiProtetto(nullptr, [&codice] {
        TFormBrasko finestra;
        platform::setTerminateHandler([](int uscita) { QCoreApplication::exit(uscita); });
        finestra.show();
        codice = QApplication::exec();
    });
    platform::setTerminateHandler({});
    return codice;
}
