/*
 * Builds the status bar as one stretching panel that holds a 14-pixel slot for the lights and the
 * mail status label, and implements the mail-status interface. LedColor shows the light matching
 * the colour. MostraStato records the sender's text and shows it. The recorded text is shown again
 * after a language change, because a language file rewrites MailMessage.
 */
#include "organiser/shell/BarraStato.h"

#include "organiser/shell/Icons.h"
#include "platform/Components.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

using platform::componente;
using platform::etichetta;
using platform::pannello;

namespace {

QLabel* led(QWidget* parent, const char* name, const QString& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(immagineTarvo(picture, QSize(14, 14)));
    label->setFixedSize(14, 14);
    return label;
}

} // namespace

TBarraStato::TBarraStato(QWidget* parent) : QStatusBar(parent)
{
    // Names the bar BarraStato with the type "TPanel", as the language table lists it.
    componente(this, QStringLiteral("BarraStato"), "TPanel");

    QWidget* stato = pannello(this, QStringLiteral("Panel7"));
    m_ledGreen = led(stato, "LedGreen", QStringLiteral("led-verde"));
    m_ledRed = led(stato, "LedRed", QStringLiteral("led-rosso"));
    m_ledYellow = led(stato, "LedYellow", QStringLiteral("led-giallo"));
    m_mailMessage =
        etichetta(stato, QStringLiteral("MailMessage"), QStringLiteral("Nessuna mail inviata"));

    auto* layout = new QHBoxLayout(stato);
    layout->setContentsMargins(6, 1, 6, 1);
    layout->setSpacing(6);
    // One slot for the three lights: whichever shows takes the same place.
    QWidget* luci = pannello(stato, QStringLiteral("Panel8"));
    luci->setFixedSize(14, 14);
    // Moving the three lights into the 14x14 slot at 0,0 makes them overlap, so only the visible
    // one is seen.
    for (QLabel* l : {m_ledGreen, m_ledRed, m_ledYellow}) {
        l->setParent(luci);
        l->move(0, 0);
    }
    layout->addWidget(luci);
    layout->addWidget(m_mailMessage);
    addWidget(stato, 1);

    // The bar starts with the green light.
    LedColor(Qt::green);
}

void TBarraStato::LedColor(const QColor& colour)
{
    // Colours are compared exactly; a colour other than these three hides all the lights.
    m_ledGreen->setVisible(colour == QColor(Qt::green));
    m_ledRed->setVisible(colour == QColor(Qt::red));
    m_ledYellow->setVisible(colour == QColor(Qt::yellow));
}

void TBarraStato::MostraStato(const QString& testo)
{
    m_stato = testo;
    m_mailMessage->setText(testo);
}

void TBarraStato::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    // A language file holds the text shown before any mail; what the sender said since stays.
    if (event->type() == QEvent::LanguageChange && m_stato)
        m_mailMessage->setText(*m_stato);
}
