/*
 * Builds the main window's button bar. Each button and panel gets an object name, so the main
 * window can find the buttons and turn their clicks or toggles into commands. The three view
 * buttons form an exclusive group. The language button opens a menu that TLingue fills, and the
 * clock's alarm is set to midnight. The layout ends in a stretch and the clock, and modules'
 * widgets are inserted before that stretch.
 */
#include "organiser/shell/PannelloPulsanti.h"

#include "organiser/shell/Icons.h"
#include "platform/Colori.h"
#include "platform/Components.h"
#include "platform/RxClock.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// Every button is 36×34 with a 24×24 icon, unless it is resized afterwards.
QToolButton* pulsante(QWidget* parent, const char* name, const char* className, const QString& icon,
                      const QString& hint)
{
    return platform::pulsanteIcona(parent, QString::fromLatin1(name), className, iconaTarvo(icon),
                                   hint, QSize(36, 34), QSize(24, 24));
}

// A thin engraved line between groups of buttons.
class TSeparatore : public QWidget
{
public:
    TSeparatore(QWidget* parent, const char* name) : QWidget(parent)
    {
        platform::componente(this, QString::fromLatin1(name), "TPanel");
        // Matches the 28-pixel height that the buttons' 34 leaves after the bar's 3-pixel top and
        // bottom margins.
        setFixedSize(9, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        // A dark line at x=4 and a light one at x=5 run from y=2 to height−3, which is 2 to 25 at
        // the fixed height of 28.
        painter.drawLine(4, 2, 4, height() - 3);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(5, 2, 5, height() - 3);
    }
};

} // namespace

TPannelloPulsanti::TPannelloPulsanti(QWidget* parent) : QWidget(parent)
{
    platform::componente(this, QStringLiteral("PannelloPulsanti"), "TPanel");

    m_btnStampa = pulsante(this, "BtnStampa", "TSpeedButton", QStringLiteral("stampa"),
                           QStringLiteral("Stampa gli appuntamenti del giorno corrntemente "
                                          "selezionato."));
    m_btnCategorie = pulsante(this, "BtnCategorie", "TSpeedButton", QStringLiteral("categorie"),
                              QStringLiteral("Visualizza la finestra di gestione delle "
                                             "categorie di appunti."));
    m_btnRubrica = pulsante(this, "BtnRubrica", "TSpeedButton", QStringLiteral("rubrica"),
                            QStringLiteral("Visualizza la rubrica."));
    m_btn1G = pulsante(this, "Btn1G", "TSpeedButton", QStringLiteral("giorno"),
                       QStringLiteral("Passa alla visualizzazione per singolo giorno. "));
    m_btn7G = pulsante(this, "Btn7G", "TSpeedButton", QStringLiteral("settimana"),
                       QStringLiteral("Passa alla visualizzazione per sette giorni."));
    m_btn1M = pulsante(this, "Btn1M", "TSpeedButton", QStringLiteral("mese"),
                       QStringLiteral("Passa alla visualizzazione per mese."));
    m_btnEsportaCSV = pulsante(this, "BtnEsportaCSV", "TSpeedButton", QStringLiteral("esportacsv"),
                               QStringLiteral("Esporta in un file CSV."));
    m_btnLinguaggi = pulsante(this, "BtnLinguaggi", "TRxSpeedButton", QStringLiteral("lingue"),
                              QStringLiteral("Visualizza lista lingue."));
    m_btnUpdater = pulsante(this, "BtnUpdater", "TRxSpeedButton", QStringLiteral("updater"),
                            QStringLiteral("Visualizza aggiornamenti e novità dei programmi "
                                           "Corvane."));

    // One view button is always down.
    auto* viste = new QButtonGroup(this);
    // In an exclusive group, checking one button raises the other, and clicking the one that is
    // down leaves it down.
    viste->setExclusive(true);
    for (QToolButton* button : {m_btn1G, m_btn7G, m_btn1M}) {
        button->setCheckable(true);
        viste->addButton(button);
    }
    // This is set before the main window connects toggled, so no view command runs during
    // construction.
    m_btn1G->setChecked(true);

    // The button is the menu's parent, so the menu goes with the button.
    m_popupLinguaggi = new QMenu(m_btnLinguaggi);
    m_popupLinguaggi->setObjectName(QStringLiteral("PopupLinguaggi"));
    m_btnLinguaggi->setMenu(m_popupLinguaggi);
    // A press on any part of the button opens the menu immediately.
    m_btnLinguaggi->setPopupMode(QToolButton::InstantPopup);
    // Wider than the 36 pixels of the other buttons.
    m_btnLinguaggi->setFixedSize(46, 34);

    m_clock = new platform::TRxClock(this);
    m_clock->setObjectName(QStringLiteral("Clock"));
    // With the alarm at 0:00 enabled, the main window's "Clock" handlers run at midnight.
    m_clock->setAlarmTime(QTime(0, 0));
    m_clock->setAlarmEnabled(true);
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setMinimumWidth(90);
    QFont grande = m_clock->font();
    // The font becomes 1.35 times larger, so 9 points becomes 12.15.
    grande.setPointSizeF(grande.pointSizeF() * 1.35);
    grande.setBold(true);
    m_clock->setFont(grande);
    QPalette colore = m_clock->palette();
    colore.setColor(QPalette::WindowText, platform::colori::titoloScuro());
    m_clock->setPalette(colore);

    auto* layout = m_layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 10, 3);
    layout->setSpacing(1);
    layout->addWidget(m_btnStampa);
    layout->addWidget(new TSeparatore(this, "Panel5"));
    layout->addWidget(m_btnCategorie);
    layout->addWidget(m_btnRubrica);
    layout->addWidget(new TSeparatore(this, "Panel10"));
    layout->addWidget(m_btn1G);
    layout->addWidget(m_btn7G);
    layout->addWidget(m_btn1M);
    layout->addWidget(new TSeparatore(this, "Panel11"));
    layout->addWidget(m_btnEsportaCSV);
    layout->addWidget(new TSeparatore(this, "Panel12"));
    layout->addWidget(m_btnLinguaggi);
    layout->addWidget(m_btnUpdater);
    // The stretch takes the spare width and keeps the clock at the right end.
    layout->addStretch(1);
    layout->addWidget(m_clock);
}

void TPannelloPulsanti::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    // The last pixel row draws a separating line under the bar.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void TPannelloPulsanti::aggiungi(QWidget* widget)
{
    widget->setParent(this);
    // Before the stretch that keeps the clock at the right end.
    m_layout->insertWidget(m_layout->indexOf(m_clock) - 1, widget);
}
