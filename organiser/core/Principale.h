#pragma once

#include <QString>
#include <functional>

class IStatoMail;
class QAbstractButton;
class QWidget;

// What a module may ask of the main window: the window itself (the parent of its dialogs and
// message boxes), the working area under the tool bar, and its commands. A command is the
// tool bar button, menu entry or tray entry of that component name ("BtnCategorie",
// "PopupAppunti"), or "TrayIcon" for a double-click on the tray icon and "Clock" for the tool
// bar clock's alarm at midnight. Each handler runs protected: an error is shown and the
// action stops.
class IPrincipale
{
public:
    virtual ~IPrincipale() = default;

    virtual QWidget* finestra() = 0;
    // Puts the module's widget in the working area, below the tool bar.
    virtual void impostaAreaLavoro(QWidget* area) = 0;
    // Runs `azione` whenever the command is used; raises EError for a name the main window
    // does not have.
    virtual void suComando(const QString& nome, std::function<void()> azione) = 0;
    // The tool bar button of that name, or nothing.
    virtual QAbstractButton* pulsante(const QString& nome) = 0;
    // Puts a module's widget in the tool bar, after the buttons and before the clock.
    virtual void aggiungiAllaBarra(QWidget* widget) = 0;
    // The mail sender's text and lights in the status bar.
    virtual IStatoMail& statoMail() = 0;
};
