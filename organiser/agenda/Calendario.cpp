#include "organiser/agenda/Calendario.h"

#include "base/RegionalSettings.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/core/Supporto.h"
#include "platform/CCalendar.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"
#include "platform/TimeMaskEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::componente;

TFormCalendario::TFormCalendario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalendario"));
    setWindowTitle(QStringLiteral("Selezionare la data"));

    QWidget* corpo = platform::pannello(this, QStringLiteral("PannelloCalendario"));
    corpo->setFixedSize(262, 240);
    m_calendario = new TCalendarioAgenda(corpo, this);

    m_pannelloOra = componente(new QGroupBox(QStringLiteral("Ora"), this),
                               QStringLiteral("PannelloOra"), "TGroupBox");
    m_editOra = componente(new platform::TTimeMaskEdit(m_pannelloOra), QStringLiteral("EditOra"),
                           "TMaskEdit");
    m_editOra->setFixedWidth(m_editOra->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) +
                             24);
    m_editOra->setAlignment(Qt::AlignCenter);
    m_editOra->setAccessibleName(QStringLiteral("Ora"));
    auto* ora = new QHBoxLayout(m_pannelloOra);
    ora->setContentsMargins(10, 4, 10, 8);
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
    layout->addWidget(corpo);
    layout->addWidget(m_pannelloOra);
    layout->addWidget(pulsanti);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&Calendario(), &TCalendarioAgenda::change, this, [this] {
        platform::eseguiProtetto(this, [this] { GrigliaCalendarioChange(); });
    });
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
    const bool conOra = !m_pannelloOra->isHidden();
    std::optional<TDateTime> ora;
    if (conOra) {
        ora = regional::tryStrToTime(m_editOra->Text());
        if (!ora) {
            platform::messageBox(
                QStringLiteral("Il formato dell'orario in 'Ora' è incorretto"),
                QStringLiteral("Errore"), platform::MsgIcon::Error, platform::MsgButtons::Ok, this);
            m_editOra->setFocus();
            return;
        }
    }
    DataScelta = datetime::fromQDate(Calendario().giorno());
    if (ora)
        OraScelta = *ora;
    accept();
}
