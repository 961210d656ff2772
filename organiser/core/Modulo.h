#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IPrincipale;
class QWidget;
class TContesto;

// One subsystem of the organiser, as the shell sees it. A module is made once the main window
// exists: it builds its part of the main window and binds its commands there (IPrincipale),
// offers its windows, loads its tables on the main window's first showing and saves them
// after every change. It reaches other modules only through the shared context.
class TModulo
{
public:
    // A window of the module and how to make it under the main window.
    struct TFinestra
    {
        QString nome;
        std::function<std::unique_ptr<QWidget>(QWidget* principale)> crea;
    };

    virtual ~TModulo() = default;

    // The module's name, for the rare caller that looks for one module ("agenda").
    virtual QString nome() const = 0;
    // The windows it owns; the shell makes them in the organiser's order and keeps them until
    // the program ends.
    virtual std::vector<TFinestra> finestre() { return {}; }
    // The main window's first showing: load the tables and fill the views. An error that
    // escapes ends the start.
    virtual void primaVisualizzazione() {}
};

// A window of class W, made under the main window with the given arguments (kept by
// reference, then the parent), and remembered in *ricorda when one is given.
template <class W, class Slot, class... Argomenti>
TModulo::TFinestra finestraDi(const QString& nome, Slot** ricorda, Argomenti&... argomenti)
{
    return {nome, [ricorda, &argomenti...](QWidget* principale) -> std::unique_ptr<QWidget> {
                auto finestra = std::make_unique<W>(argomenti..., principale);
                if (ricorda)
                    *ricorda = finestra.get();
                return finestra;
            }};
}

template <class W> TModulo::TFinestra finestraDi(const QString& nome)
{
    return finestraDi<W, W>(nome, nullptr);
}

// How the shell makes a module: one line per module in its list.
using TCreaModulo = std::unique_ptr<TModulo> (*)(TContesto& contesto, IPrincipale& principale);
