/*
 * Builds the date dialog from a shared calendar widget, a time field under its own title, and the
 * Annulla and Conferma buttons. The calendar's change signal and each showing of the dialog bring
 * its label and pickers in line with its day. Conferma reads the time only while the time panel is
 * not hidden, so MostraOra decides whether a confirmation also sets OraScelta; the caller reads
 * DataScelta and OraScelta after the dialog is accepted.
 */
#include "organiser/agenda/Calendario.h"

#include "base/RegionalSettings.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/core/Supporto.h"
#include "platform/CCalendar.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/TimeMaskEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::componente;
using platform::etichetta;
using platform::TPannelloTitolato;

TFormCalendario::TFormCalendario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalendario"));
    setWindowTitle(QStringLiteral("Selezionare la data"));

    // The calendar under its title, as in the main window.
    auto* calendario = new TPannelloTitolato(
        QStringLiteral("PannelloCalendario"), QStringLiteral("TitoloCalendario"),
        QStringLiteral("CaptionCalendario"), QStringLiteral("Calendario"), this);
    calendario->setFixedSize(262, 268);
    m_calendario = new TCalendarioAgenda(calendario->Corpo(), this);

    // The time under a title of its own; the panel is hidden when a whole day moves.
    auto* pannelloOra =
        new TPannelloTitolato(QStringLiteral("PannelloOra"), QStringLiteral("TitoloOra"),
                              QStringLiteral("Label3"), QStringLiteral("Orario"), this);
    m_pannelloOra = pannelloOra;
    QWidget* campoOra = componente(pannelloOra->Corpo(), QStringLiteral("Panel1"), "TPanel");
    QLabel* etichettaOra = etichetta(campoOra, QStringLiteral("Label4"), QStringLiteral("Ora"));
    m_editOra =
        componente(new platform::TTimeMaskEdit(campoOra), QStringLiteral("EditOra"), "TMaskEdit");
    // The edit is as wide as "00.00" in its own font plus room for its frame and margins, so it
    // shows a full time and no more.
    m_editOra->setFixedWidth(m_editOra->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) +
                             24);
    m_editOra->setAlignment(Qt::AlignCenter);
    etichettaOra->setBuddy(m_editOra);
    auto* ora = new QHBoxLayout(campoOra);
    ora->setContentsMargins(10, 6, 10, 6);
    ora->setSpacing(8);
    ora->addWidget(etichettaOra);
    ora->addWidget(m_editOra);
    ora->addStretch(1);

    QWidget* pulsanti = platform::pannello(this, QStringLiteral("PannelloPulsanti"));
    m_annulla = platform::pulsante(pulsanti, QStringLiteral("Annulla"), QStringLiteral("&Annulla"));
    m_conferma =
        platform::pulsante(pulsanti, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    m_conferma->setDefault(true);
    auto* riga = new QHBoxLayout(pulsanti);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addStretch(1);
    riga->addWidget(m_annulla);
    riga->addWidget(m_conferma);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(calendario);
    layout->addWidget(m_pannelloOra);
    layout->addWidget(pulsanti);
    // The dialog's size follows its contents, so it shrinks when MostraOra hides the time panel
    // and grows back when the panel is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&Calendario(), &TCalendarioAgenda::change, this,
            [this] { platform::eseguiProtetto(this, [this] { GrigliaCalendarioChange(); }); });
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_conferma, &QPushButton::clicked, this,
            [this] { platform::eseguiProtetto(this, [this] { ConfermaClick(); }); });

    AttachPlacement(this);
}

void TFormCalendario::MostraOra(bool mostra)
{
    m_pannelloOra->setVisible(mostra);
}

void TFormCalendario::showEvent(QShowEvent* event)
{
    // The label has no text until the first sync, so the pickers are synced before the dialog
    // appears; the grid takes the focus only after the base class has shown the window.
    GrigliaCalendarioChange();
    QDialog::showEvent(event);
    Calendario().GrigliaCalendario()->setFocus();
}

void TFormCalendario::GrigliaCalendarioChange()
{
    Calendario().SincronizzaSelettori();
}

void TFormCalendario::ConfermaClick()
{
    // isHidden reads the panel's own hidden flag, set by MostraOra, not whether the window around
    // it is on screen.
    const bool conOra = !m_pannelloOra->isHidden();
    std::optional<TDateTime> ora;
    if (conOra) {
        ora = regional::tryStrToTime(m_editOra->Text());
        // The time is checked before anything is stored, so a refused confirmation leaves both
        // DataScelta and OraScelta as they were.
        if (!ora) {
            platform::messageBox(QStringLiteral("Il formato dell'orario in 'Ora' è incorretto"),
                                 QStringLiteral("Errore"), platform::MsgIcon::Error,
                                 platform::MsgButtons::Ok, this);
            m_editOra->setFocus();
            return;
        }
    }
    DataScelta = datetime::fromQDate(Calendario().giorno());
    // With the panel hidden, OraScelta keeps whatever an earlier confirmation gave it, which is
    // zero at first.
    if (ora)
        OraScelta = *ora;
    accept();
}
