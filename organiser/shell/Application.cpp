#include "organiser/shell/Application.h"

#include "organiser/core/Contesto.h"
#include "organiser/shell/Main.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/Protetto.h"

#include <QTimer>

TApplicazione::TApplicazione(const std::vector<TCreaModulo>& moduli)
{
    try {
        m_contesto = std::make_unique<TContesto>();
        m_principale = std::make_unique<TFormMainTarvo>(*m_contesto);
        for (TCreaModulo crea : moduli)
            m_moduli.push_back(crea(*m_contesto, *m_principale));
        creaFinestre();
        std::vector<TModulo*> elenco;
        for (const auto& modulo : m_moduli)
            elenco.push_back(modulo.get());
        m_principale->setModuli(std::move(elenco));
    } catch (...) {
        // A start that failed writes nothing, not even the placement of the windows made.
        platform::setPlacementSavingEnabled(false);
        throw;
    }
}

void TApplicazione::creaFinestre()
{
    // Every module's windows by name, then made in the organiser's order; the others after.
    std::vector<TModulo::TFinestra> daCreare;
    for (const auto& modulo : m_moduli)
        for (TModulo::TFinestra& f : modulo->finestre())
            daCreare.push_back(std::move(f));
    std::vector<const TModulo::TFinestra*> ordinate;
    for (const QString& nome : ordineFinestre())
        for (const TModulo::TFinestra& f : daCreare)
            if (f.nome == nome)
                ordinate.push_back(&f);
    for (const TModulo::TFinestra& f : daCreare)
        if (!ordineFinestre().contains(f.nome))
            ordinate.push_back(&f);

    // The windows belong to the main window, so that they stay above it and centre on it;
    // they are still destroyed here, before it.
    for (const TModulo::TFinestra* f : ordinate)
        m_finestre.push_back(f->crea(m_principale.get()));
}

TApplicazione::~TApplicazione()
{
    if (m_principale) {
        m_principale->setModuli({});
        m_principale->dimenticaComandi();
    }
    while (!m_finestre.empty())
        m_finestre.pop_back();
    while (!m_moduli.empty())
        m_moduli.pop_back();
    m_principale.reset();
    m_contesto.reset();
}

TDC& TApplicazione::DC()
{
    return m_contesto->DC;
}

QWidget* TApplicazione::finestra(const QString& nome) const
{
    for (const auto& f : m_finestre)
        if (f->objectName() == nome)
            return f.get();
    return nullptr;
}

TModulo* TApplicazione::modulo(const QString& nome) const
{
    for (const auto& m : m_moduli)
        if (m->nome() == nome)
            return m.get();
    return nullptr;
}

int eseguiTarvo()
{
    try {
        TApplicazione applicazione;
        // Ending the program leaves the message loop; the first showing runs inside it, so a
        // start that cannot go on ends it the same way.
        platform::setTerminateHandler([](int exitCode) { QCoreApplication::exit(exitCode); });
        QTimer::singleShot(0, &applicazione.principale(),
                           [&applicazione] { applicazione.principale().show(); });
        const int codice = QApplication::exec();
        platform::setTerminateHandler({});
        return codice;
    } catch (const platform::EFineProgramma& fine) {
        platform::setTerminateHandler({});
        return fine.exitCode();
    }
}

TApplicationTarvo::TApplicationTarvo(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplicationTarvo::notify(QObject* receiver, QEvent* event)
{
    bool risultato = false;
    platform::eseguiProtetto(nullptr, [&] { risultato = QApplication::notify(receiver, event); });
    return risultato;
}
