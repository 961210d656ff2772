/*
 * Starts an external program through the platform process layer and waits for it without freezing
 * the organiser. RunProgram reports a failed start in a warning box. Wait polls the process every
 * 50 ms and keeps dispatching events in between.
 */
#include "organiser/shell/AvvioProgramma.h"

#include "platform/FineProgramma.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

using namespace platform;

std::optional<ProcessHandle> RunProgram(const QString& commandLine)
{
    QString errore;
    auto process = startProgram(commandLine, &errore);
    if (!process)
        messageBox(QStringLiteral("Trying to open \"%1\"\n%2").arg(commandLine, errore),
                   QStringLiteral("Error executing command"), MsgIcon::Warning);
    return process;
}

void Wait(const std::optional<ProcessHandle>& process, QWidget* window)
{
    // Without a handle or a positive pid there is nothing to wait for, and the cursor and window
    // are left untouched.
    if (!process || process->pid <= 0)
        return;
    // The guarded pointer turns null if the window is destroyed during processEvents, so
    // re-enabling never touches a deleted widget.
    QPointer<QWidget> finestra(window);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (finestra)
        finestra->setEnabled(false);
    // Reminders and redrawing go on while the other program runs; ending the organiser
    // meanwhile (from the tray) stops waiting.
    while (!waitForExit(*process, 50) && !terminateRequested())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (finestra)
        finestra->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
