#include "organiser/ricerca/ModuloRicerca.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Principale.h"
#include "platform/CampoArchiviato.h"
#include "platform/Protetto.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace ricerca {

TModuloRicerca::TModuloRicerca(TContesto& contesto, IPrincipale& principale)
    : m_contesto(contesto), m_principale(principale),
      m_motore(contesto.DC.TabellaAgenda, contesto.DC.SaveFormat),
      m_agganci{[this](const QString& testo) { return m_motore.Cerca(testo); },
                [this] { return m_motore.cambiato(); },
                [this](const TRisultato& risultato) { Apri(risultato); }}
{
    m_editCerca = new QLineEdit;
    m_editCerca->setObjectName(QStringLiteral("EditCerca"));
    m_editCerca->setPlaceholderText(QStringLiteral("Cerca"));
    m_editCerca->setAccessibleName(QStringLiteral("Cerca"));
    m_editCerca->setToolTip(QStringLiteral("Cerca negli appuntamenti, negli appunti e nei "
                                           "contatti (Ctrl+F). Invio avvia la ricerca."));
    m_editCerca->setClearButtonEnabled(true);
    // The clear button is a control of its own: named, and reached with Tab like any other
    // (Esc in the field clears it as well).
    for (QToolButton* pulsante : m_editCerca->findChildren<QToolButton*>()) {
        pulsante->setAccessibleName(QStringLiteral("Cancella la ricerca"));
        pulsante->setToolTip(QStringLiteral("Cancella la ricerca"));
        pulsante->setFocusPolicy(Qt::TabFocus);
    }
    auto* cancella = new QShortcut(QKeySequence(Qt::Key_Escape), m_editCerca, m_editCerca,
                                   &QLineEdit::clear, Qt::WidgetShortcut);
    cancella->setObjectName(QStringLiteral("ScorciatoiaCancella"));
    m_editCerca->setFixedWidth(200);
    // What is searched is stored text: a character no file can hold could never be found.
    platform::campoArchiviato(m_editCerca);
    principale.aggiungiAllaBarra(m_editCerca);

    // The field and the main window outlive the module: what they start reaches the module
    // only while it lives.
    QObject* ancora = &m_ancora;
    QWidget* finestra = principale.finestra();
    QObject::connect(m_editCerca, &QLineEdit::returnPressed, ancora, [this, finestra] {
        platform::eseguiProtetto(finestra, [this] { EditCercaReturn(); });
    });
    // Whoever comes to the field is about to search: the texts are folded while the words
    // are typed, not once Enter is pressed.
    QObject::connect(qApp, &QApplication::focusChanged, ancora,
                     [this, finestra](QWidget*, QWidget* ora) {
                         if (ora == m_editCerca)
                             QTimer::singleShot(0, &m_ancora, [this, finestra] {
                                 platform::eseguiProtetto(finestra, [this] { m_motore.Prepara(); });
                             });
                     });
    auto* scorciatoia = new QShortcut(QKeySequence::Find, finestra);
    scorciatoia->setObjectName(QStringLiteral("ScorciatoiaCerca"));
    QObject::connect(scorciatoia, &QShortcut::activated, ancora, [this] { ScorciatoiaCerca(); });
}

std::vector<TModulo::TFinestra> TModuloRicerca::finestre()
{
    return {finestraDi<TFormRicerca>(QStringLiteral("FormRicerca"), &m_formRicerca, m_agganci)};
}

void TModuloRicerca::EditCercaReturn()
{
    const std::optional<TRisultati> risultati = m_motore.Cerca(m_editCerca->text());
    if (!risultati || !m_formRicerca)
        return;
    m_formRicerca->Mostra(*risultati);
}

void TModuloRicerca::ScorciatoiaCerca()
{
    QWidget* finestra = m_principale.finestra();
    finestra->activateWindow();
    m_editCerca->setFocus(Qt::ShortcutFocusReason);
    m_editCerca->selectAll();
}

void TModuloRicerca::Apri(const TRisultato& risultato)
{
    switch (risultato.tipo) {
    case TTipo::Appuntamento:
        if (m_contesto.MostraAppuntamento) {
            // The agenda is in the main window, under this one: the results step aside, and
            // Enter in the field brings them back.
            if (m_formRicerca)
                m_formRicerca->hide();
            m_contesto.MostraAppuntamento(risultato.giorno, risultato.ora);
        }
        break;
    case TTipo::Appunto:
        if (m_contesto.MostraAppunto)
            m_contesto.MostraAppunto(risultato.contenitore, risultato.posizione);
        break;
    case TTipo::Contatto:
        if (m_contesto.MostraContatto)
            m_contesto.MostraContatto(risultato.contenitore, risultato.denominazione);
        break;
    }
}

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale)
{
    return std::make_unique<TModuloRicerca>(contesto, principale);
}

} // namespace ricerca
