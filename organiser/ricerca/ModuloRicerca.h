#pragma once

#include "organiser/core/Modulo.h"
#include "organiser/ricerca/MotoreRicerca.h"
#include "organiser/ricerca/Ricerca.h"

#include <QObject>

class IPrincipale;
class QLineEdit;
class TContesto;

namespace ricerca {

// Search as a module of the organiser: the field "Cerca" in the main window's tool bar (Ctrl+F
// reaches it, Enter searches), the window of the results, and opening a result where it
// lives through the actions the agenda, the notes and the address book offer in the context.
class TModuloRicerca : public TModulo
{
public:
    TModuloRicerca(TContesto& contesto, IPrincipale& principale);

    QString nome() const override { return QStringLiteral("ricerca"); }
    std::vector<TFinestra> finestre() override;

    // Enter in the field: searches its text and shows the results; a text of blanks does
    // nothing.
    void EditCercaReturn();
    // Ctrl+F: the field with its text selected, in the main window brought in front.
    void ScorciatoiaCerca();

    QLineEdit* EditCerca() const { return m_editCerca; }
    TFormRicerca* formRicerca() const { return m_formRicerca; }
    TMotoreRicerca& motore() { return m_motore; }

private:
    void Apri(const TRisultato& risultato);

    // The context of every connection the module makes to widgets it does not own.
    QObject m_ancora;
    TContesto& m_contesto;
    IPrincipale& m_principale;
    TMotoreRicerca m_motore;
    TFormRicerca::TAgganci m_agganci;
    QLineEdit* m_editCerca;
    TFormRicerca* m_formRicerca = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace ricerca
