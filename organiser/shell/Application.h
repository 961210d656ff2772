#pragma once

#include "organiser/core/Modulo.h"
#include "organiser/shell/Moduli.h"

#include <QApplication>
#include <memory>
#include <vector>

class TContesto;
class TDC;
class TFormMainTarvo;

// Everything the organiser makes at start-up: the shared context with the data module, the
// main window, the modules, then every module's window in the organiser's order, each once.
// Everything lives until the program ends and is destroyed in the reverse order. A start that
// cannot go on (a configuration error) raises platform::EFineProgramma once it has said why;
// the windows after it are not made and nothing is written.
class TApplicazione
{
public:
    explicit TApplicazione(const std::vector<TCreaModulo>& moduli = moduliOrganizzatore());
    ~TApplicazione();
    TApplicazione(const TApplicazione&) = delete;
    TApplicazione& operator=(const TApplicazione&) = delete;

    TContesto& contesto() { return *m_contesto; }
    TDC& DC();
    TFormMainTarvo& principale() { return *m_principale; }
    // A module's window by its name, or nothing when it was not made.
    QWidget* finestra(const QString& nome) const;
    // A module by its name, or nothing.
    TModulo* modulo(const QString& nome) const;

private:
    void creaFinestre();

    std::unique_ptr<TContesto> m_contesto;
    std::unique_ptr<TFormMainTarvo> m_principale;
    std::vector<std::unique_ptr<TModulo>> m_moduli;
    // Windows in creation order; destroyed from the last.
    std::vector<std::unique_ptr<QWidget>> m_finestre;
};

// The whole run: builds everything, shows the main window (whose first showing does the real
// start) and runs the message loop. Returns the program's exit code.
int eseguiTarvo();

// The organiser's application object: an error that no handler caught is shown in the
// standard error box, and only the action that raised it stops.
class TApplicationTarvo : public QApplication
{
public:
    TApplicationTarvo(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
