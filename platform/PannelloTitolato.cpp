/*
 * Builds a titled panel from three widgets: the panel itself, which draws a one-pixel border
 * around everything; a fixed-height title strip painted with the shared gradient; and a body
 * filled with the working background colour. The strip's horizontal layout holds the caption,
 * stretched over the free width, so widgets added later through aggiungiAlTitolo line up at its
 * right end. Each of the panel, strip and caption gets the object name and component class passed
 * in.
 */
#include "platform/PannelloTitolato.h"

#include "platform/Colori.h"
#include "platform/Components.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace platform {

namespace {

// The strip behind a panel's caption, drawn as a soft vertical gradient.
class TStrisciaTitolo : public QWidget
{
public:
    explicit TStrisciaTitolo(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { colori::dipingiStrisciaTitolo(this); }
};

} // namespace

TPannelloTitolato::TPannelloTitolato(const QString& panelName, const QString& titleName,
                                     const QString& captionName, const QString& caption,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(panelName);
    setComponentClass(this, "TPanel");

    m_titolo = new TStrisciaTitolo(this);
    m_titolo->setObjectName(titleName);
    setComponentClass(m_titolo, "TPanel");
    // The strip stays 24 pixels high whatever it holds; the vertical layout gives all extra height
    // to the body.
    m_titolo->setFixedHeight(24);
    // Buttons on the dark strip show their light pictures on a light veil, not on the style's
    // own (white) hover box.
    m_titolo->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid transparent; border-radius: 3px; background: "
        "transparent; padding: 1px; }"
        "QToolButton:hover { background: rgba(255, 255, 255, 40); border-color: rgba(255, "
        "255, 255, 110); }"
        "QToolButton:pressed, QToolButton:checked { background: rgba(0, 0, 0, 50); }"));

    m_caption = new QLabel(caption, m_titolo);
    m_caption->setObjectName(captionName);
    setComponentClass(m_caption, "TLabel");
    colori::testoDelTitolo(m_caption);

    m_titoloLayout = new QHBoxLayout(m_titolo);
    m_titoloLayout->setContentsMargins(8, 0, 3, 0);
    m_titoloLayout->setSpacing(2);
    // The stretch of 1 pushes every later widget on the strip against its right edge.
    m_titoloLayout->addWidget(m_caption, 1);

    m_corpo = new QWidget(this);
    // Without autoFillBackground, the palette's Window colour set below would not be painted
    // behind the body.
    m_corpo->setAutoFillBackground(true);
    QPalette sfondo = m_corpo->palette();
    sfondo.setColor(QPalette::Window, colori::sfondoLavoro());
    m_corpo->setPalette(sfondo);

    auto* layout = new QVBoxLayout(this);
    // The one-pixel margins leave room for the border that paintEvent draws around the strip and
    // body.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_titolo);
    layout->addWidget(m_corpo, 1);
}

void TPannelloTitolato::aggiungiAlTitolo(QWidget* widget)
{
    widget->setParent(m_titolo);
    // Each widget is added after the ones before it, so the widgets sit left to right in the order
    // they were added, all to the right of the caption.
    m_titoloLayout->addWidget(widget);
}

void TPannelloTitolato::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(colori::bordoPannello());
    // The rectangle is shrunk by one pixel on the right and bottom so the outline stays inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
