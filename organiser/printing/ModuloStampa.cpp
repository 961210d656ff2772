/*
 * Wires printing into the organiser. The constructor gives the preview's variables their sources,
 * registers the print and archive commands with the main window, and installs the notes and
 * address book print actions in the shared context; the destructor removes those two actions. The
 * preview window is created later, through the factory that finestre returns, and that factory
 * also hands the window to TStampe. Until then, the print commands have no preview to reach.
 */
#include "organiser/printing/ModuloStampa.h"

#include "base/DateTime.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"

namespace printing {

namespace {

// The calendar's day, or today when there is no agenda to have one.
QDate giornoSelezionato(const TContesto& contesto)
{
    return contesto.GiornoSelezionato ? contesto.GiornoSelezionato() : datetime::clockNow().date();
}

} // namespace

// m_variabili is declared before m_stampe, so it is built first and its GiornoSelezionato can be
// passed on. Both lambdas read the context when called, not at construction.
TModuloStampa::TModuloStampa(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto), m_variabili{
                                [&contesto] { return giornoSelezionato(contesto); },
                                [&contesto] { return contesto.Categorie.CategoriaCorrente(); }},
      m_stampe(contesto.DC.TabellaAgenda, contesto.DC.TabellaAgendaAusiliaria,
               m_variabili.GiornoSelezionato)
{
    m_stampe.setFinestra(principale.finestra());
    principale.suComando(QStringLiteral("BtnStampa"), [this] { m_stampe.StampaGiorno(); });
    contesto.StampaAppunti.imposta([this] { m_stampe.StampaAppunti(); });
    contesto.StampaRubrica.imposta([this] { m_stampe.StampaRubrica(); });
    QWidget* finestra = principale.finestra();
    principale.suComando(QStringLiteral("PopupEsportaArchivio"),
                         [this, finestra] { m_archivio.PopupEsportaArchivioClick(finestra); });
    principale.suComando(QStringLiteral("PopupImportaArchivio"),
                         [this, finestra] { m_archivio.PopupImportaArchivioClick(finestra); });
}

// The context's actions capture this module, so they are emptied before it is destroyed.
TModuloStampa::~TModuloStampa()
{
    m_contesto.StampaAppunti.imposta({});
    m_contesto.StampaRubrica.imposta({});
}

std::vector<TModulo::TFinestra> TModuloStampa::finestre()
{
    return {{QStringLiteral("FormAnteprimaStampa"),
             [this](QWidget* principale) -> std::unique_ptr<QWidget> {
                 TDC& dc = m_contesto.DC;
                 auto finestra = std::make_unique<TFormAnteprimaStampa>(
                     dc.TabellaAgendaAusiliaria, dc.TabellaAppunti, dc.TabellaRubrica, m_variabili,
                     principale);
                 // The caller owns the window; the module keeps only a pointer to it, shared with
                 // TStampe.
                 m_anteprima = finestra.get();
                 m_stampe.setAnteprima(m_anteprima);
                 return finestra;
             }}};
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloStampa>(contesto, principale);
}

} // namespace printing
