/*
 * A fixed-height label registered as a TPanel component. Its paint fills the title strip before
 * QLabel draws the caption over it.
 */
#include "platform/TitoloPannello.h"

#include "platform/Colori.h"
#include "platform/Components.h"

namespace platform {

TTitoloPannello::TTitoloPannello(const QString& name, const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    componente(this, name, "TPanel");
    colori::testoDelTitolo(this);
    setFixedHeight(24);
    setContentsMargins(6, 0, 6, 0);
}

void TTitoloPannello::paintEvent(QPaintEvent* event)
{
    colori::dipingiStrisciaTitolo(this);
    QLabel::paintEvent(event);
}

} // namespace platform
