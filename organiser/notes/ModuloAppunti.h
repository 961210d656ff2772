#pragma once

#include "organiser/core/Modulo.h"
#include "organiser/notes/Appunti.h"

#include <functional>

class IPrincipale;
class TContesto;
class TFormAppuntiCategoria;
class TFormNuovaCategoria;

namespace notes {

// The notes as a module of the organiser: the categories window with its editor and the
// dialog that names a new category. The categories' names reach the other modules through
// the context's Categorie, and so does the open category.
class TModuloAppunti : public TModulo
{
public:
    TModuloAppunti(TContesto& contesto, IPrincipale& principale);
    ~TModuloAppunti() override;

    QString nome() const override { return QStringLiteral("notes"); }
    std::vector<TFinestra> finestre() override;

    void BtnCategorieClick();
    // The category's editor with the note of that row (in the editor's order) chosen
    // (TContesto::MostraAppunto).
    void MostraAppunto(const QString& categoria, int riga);

    TFormAppunti* formAppunti() const { return m_formAppunti; }
    TFormAppuntiCategoria* formAppuntiCategoria() const { return m_formAppuntiCategoria; }
    TFormNuovaCategoria* formNuovaCategoria() const { return m_formNuovaCategoria; }

private:
    void NuovaCategoria();
    // The category in its editor, on that row when there is one.
    void ApriCategoria(const QString& nome, int riga = -1);

    TContesto& m_contesto;
    TFormAppunti::TAgganci m_agganci;
    std::function<void()> m_aggiornaLista;
    TFormAppunti* m_formAppunti = nullptr;
    TFormAppuntiCategoria* m_formAppuntiCategoria = nullptr;
    TFormNuovaCategoria* m_formNuovaCategoria = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace notes
