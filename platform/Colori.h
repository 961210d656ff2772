#pragma once

#include <QColor>

class QLabel;
class QWidget;

// The colours shared by the panels of every window, and the title strip they draw.
namespace platform::colori {

QColor bordoPannello();
QColor titoloChiaro();
QColor titoloScuro();
QColor sfondoLavoro();

// Fills the widget with the title strip's soft vertical gradient (from its paint event).
void dipingiStrisciaTitolo(QWidget* widget);
// White bold text, as it stands on a title strip.
void testoDelTitolo(QLabel* label);

} // namespace platform::colori
