/*
 * Wires the notes windows into the organiser. finestre() has the categories window, the category
 * editor and the new-category dialog created, and the module keeps a pointer to each. The main
 * window's commands and the context's MostraAppunto are routed to those windows. The categories
 * window calls back through m_agganci to open the new-category dialog or a category, and the
 * new-category dialog calls m_aggiornaLista to rebuild that window's list. Opening a category sets
 * the name, loads the file and then places the row, all before the editor's modal loop starts.
 */
#include "organiser/notes/ModuloAppunti.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/Nuovacategoria.h"

namespace notes {

// The hooks and the list refresher capture this, so the windows holding them must not call them
// after the module is gone.
TModuloAppunti::TModuloAppunti(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto), m_agganci{[this] { NuovaCategoria(); },
                                      [this](const QString& nome) { ApriCategoria(nome); }},
      m_aggiornaLista([this] {
          // The pointer stays null until the window has been made, and until then the refresh does
          // nothing.
          if (m_formAppunti)
              m_formAppunti->AggiornaListaCategorie();
      })
{
    // The toolbar button and the popup command both open the categories window.
    principale.suComando(QStringLiteral("BtnCategorie"), [this] { BtnCategorieClick(); });
    principale.suComando(QStringLiteral("PopupAppunti"), [this] { BtnCategorieClick(); });
    // Other modules reach the editor only through this context hook; the destructor empties it so
    // that no call reaches a destroyed module.
    contesto.MostraAppunto = [this](const QString& categoria, int riga) {
        MostraAppunto(categoria, riga);
    };
}

TModuloAppunti::~TModuloAppunti()
{
    m_contesto.MostraAppunto = {};
}

std::vector<TModulo::TFinestra> TModuloAppunti::finestre()
{
    // The editor and the new-category dialog share one TabellaAppunti and one SaveFormat, so
    // creating a category empties the table the editor works on.
    TDC& dc = m_contesto.DC;
    return {finestraDi<TFormAppunti>(QStringLiteral("FormAppunti"), &m_formAppunti,
                                     m_contesto.Categorie, m_agganci),
            finestraDi<TFormAppuntiCategoria>(QStringLiteral("FormAppuntiCategoria"),
                                              &m_formAppuntiCategoria, dc.TabellaAppunti,
                                              dc.TabellaAppuntiAusiliaria, dc.SaveFormat,
                                              m_contesto.Categorie, m_contesto.StampaAppunti),
            finestraDi<TFormNuovaCategoria>(QStringLiteral("FormNuovaCategoria"),
                                            &m_formNuovaCategoria, dc.TabellaAppunti, dc.SaveFormat,
                                            m_aggiornaLista)};
}

void TModuloAppunti::BtnCategorieClick()
{
    if (m_formAppunti)
        m_formAppunti->exec();
}

void TModuloAppunti::NuovaCategoria()
{
    if (m_formNuovaCategoria)
        m_formNuovaCategoria->exec();
}

void TModuloAppunti::ApriCategoria(const QString& nome, int riga)
{
    if (!m_formAppuntiCategoria)
        return;
    // The name must be set first, because CaricaCategoria reads the file of the current category.
    m_formAppuntiCategoria->SetCategoriaCorrente(nome);
    // A file that cannot be read stops here, with its message: the editor does not open.
    m_formAppuntiCategoria->CaricaCategoria();
    // The editor shows the notes table's current record as its chosen row.
    TMemTable& appunti = m_contesto.DC.TabellaAppunti;
    // A row out of range, including the default -1, leaves the cursor where the load put it: with
    // 3 notes, row 5 is ignored.
    if (riga >= 0 && riga < appunti.RecordCount())
        appunti.SetCursorPosition(riga);
    m_formAppuntiCategoria->exec();
}

void TModuloAppunti::MostraAppunto(const QString& categoria, int riga)
{
    // Already open (its own modal loop is running): it stays on what it shows.
    if (m_formAppuntiCategoria && !m_formAppuntiCategoria->isVisible())
        ApriCategoria(categoria, riga);
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloAppunti>(contesto, principale);
}

} // namespace notes
