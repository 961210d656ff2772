/*
 * A dialog that edits three user preferences. Each check box writes into the shared TPreferenze
 * object as soon as it is toggled, so a reader of those fields sees the change at once. Conferma
 * saves the preferences and re-applies the hint setting only when the configuration file already
 * exists, and closes the dialog either way. Annulla only closes it. FormCreate copies the stored
 * values into the boxes.
 */
#include "organiser/shell/Preferenze.h"

#include "organiser/core/PreferenzeUtente.h"
#include "organiser/core/Supporto.h"
#include "platform/Components.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"
#include "platform/TitoloPannello.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

TFormPreferenze::TFormPreferenze(TPreferenze& preferenze, QWidget* parent)
    : QDialog(parent), m_preferenze(preferenze)
{
    setObjectName(QStringLiteral("FormPreferenze"));
    setWindowTitle(QStringLiteral("Imposta Preferenze"));

    auto* titolo = new platform::TTitoloPannello(QStringLiteral("Panel1"),
                                                 QStringLiteral(" Preferenze"), this);

    QWidget* caselle = pannello(this, QStringLiteral("Panel5"));
    m_checkPromemoria =
        new QCheckBox(QStringLiteral("Visualizza promemoria appuntamento"), caselle);
    m_checkPromemoria->setObjectName(QStringLiteral("CheckPromemoria"));
    m_checkMinimizzaChiusura =
        new QCheckBox(QStringLiteral("Minimizza in chiusura (non chiudere applicazione)"), caselle);
    m_checkMinimizzaChiusura->setObjectName(QStringLiteral("CheckMinimizzaChiusura"));
    m_checkAiuti = new QCheckBox(QStringLiteral("Visualizza aiuti e suggerimenti popup"), caselle);
    m_checkAiuti->setObjectName(QStringLiteral("CheckAiuti"));
    auto* caselleLayout = new QVBoxLayout(caselle);
    caselleLayout->setContentsMargins(16, 14, 16, 14);
    caselleLayout->setSpacing(10);
    caselleLayout->addWidget(m_checkPromemoria);
    caselleLayout->addWidget(m_checkMinimizzaChiusura);
    caselleLayout->addWidget(m_checkAiuti);

    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    QWidget* allinea = pannello(pulsanti, QStringLiteral("Panel8"));
    m_pulsanteAnnulla =
        pulsante(allinea, QStringLiteral("PulsanteAnnulla"), QStringLiteral("Annulla"));
    m_pulsanteAnnulla->setMinimumWidth(90);
    m_pulsanteConferma =
        pulsante(allinea, QStringLiteral("PulsanteConferma"), QStringLiteral("Conferma"));
    m_pulsanteConferma->setMinimumWidth(90);
    // Enter confirms.
    m_pulsanteConferma->setDefault(true);
    pulsantiADestra(pulsanti, allinea, {m_pulsanteAnnulla, m_pulsanteConferma},
                    QMargins(10, 6, 10, 10));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titolo);
    layout->addWidget(caselle);
    layout->addWidget(pulsanti);
    // The dialog takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pulsanteConferma, &QPushButton::clicked, this,
            &TFormPreferenze::PulsanteConfermaClick);
    connect(m_pulsanteAnnulla, &QPushButton::clicked, this, &TFormPreferenze::PulsanteAnnullaClick);

    // The main window reads MinimizzaChiusura from the same object when it closes, so this toggle
    // affects the next close.
    connect(m_checkPromemoria, &QCheckBox::toggled, this,
            [this](bool marcata) { m_preferenze.Promemoria = marcata; });
    connect(m_checkMinimizzaChiusura, &QCheckBox::toggled, this,
            [this](bool marcata) { m_preferenze.MinimizzaChiusura = marcata; });
    connect(m_checkAiuti, &QCheckBox::toggled, this,
            [this](bool marcata) { m_preferenze.Aiuti = marcata; });

    // The placement is attached before the boxes are filled.
    AttachPlacement(this);
    FormCreate();
}

void TFormPreferenze::FormCreate()
{
    // setChecked emits toggled only when the state changes, and then it writes back the same value
    // it read.
    m_checkPromemoria->setChecked(m_preferenze.Promemoria);
    m_checkMinimizzaChiusura->setChecked(m_preferenze.MinimizzaChiusura);
    m_checkAiuti->setChecked(m_preferenze.Aiuti);
}

void TFormPreferenze::PulsanteConfermaClick()
{
    if (QFileInfo::exists(percorsoConfigurazione())) {
        // An error from saving is handled by eseguiProtetto. The hint setting is still applied and
        // the dialog still closes.
        eseguiProtetto(this, [this] { m_preferenze.salva(); });
        setHintsEnabled(m_preferenze.Aiuti);
    }
    accept();
}

void TFormPreferenze::PulsanteAnnullaClick()
{
    // exec, as called in PopupPreferenzeClick, returns Rejected.
    reject();
}
