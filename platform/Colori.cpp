/*
 * Gives the panel colours shared across windows and paints the title strip: a vertical gradient
 * with bold white text on it.
 */
#include "platform/Colori.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace platform::colori {

QColor bordoPannello()
{
    return QColor(0x9d, 0xae, 0xc6);
}

QColor titoloChiaro()
{
    return QColor(0x5b, 0x8b, 0xc9);
}

QColor titoloScuro()
{
    return QColor(0x2f, 0x5c, 0x99);
}

QColor sfondoLavoro()
{
    return QColor(0xfb, 0xfc, 0xfe);
}

void dipingiStrisciaTitolo(QWidget* widget)
{
    QPainter painter(widget);
    // The gradient runs from the top to the bottom edge, lighter at the top and darker at the
    // bottom.
    QLinearGradient gradiente(0, 0, 0, widget->height());
    gradiente.setColorAt(0, titoloChiaro());
    gradiente.setColorAt(1, titoloScuro());
    painter.fillRect(widget->rect(), gradiente);
}

void testoDelTitolo(QLabel* label)
{
    QFont grassetto = label->font();
    grassetto.setBold(true);
    label->setFont(grassetto);
    QPalette bianco = label->palette();
    bianco.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(bianco);
}

} // namespace platform::colori
