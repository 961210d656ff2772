#pragma once

#include <QMargins>
#include <QSize>
#include <QString>
#include <initializer_list>

class QIcon;
class QLabel;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

// Components keep the component name and the class name their window was designed with
// ("Panel1", "TPanel"; "BtnStampa", "TSpeedButton"), so that language files and tests find
// them, and the texts of each kind. The factories below make the common kinds.
namespace platform {

void setComponentClass(QObject* component, const char* className);
const char* componentClass(const QObject* component);

// Names the component, records its class and hands it back.
template <class W> W* componente(W* component, const QString& name, const char* className)
{
    component->setObjectName(name);
    setComponentClass(component, className);
    return component;
}

// A plain panel (TPanel) that groups other components.
QWidget* pannello(QWidget* parent, const QString& name);
// A window's closing buttons: laid side by side in their own panel `gruppo`, which keeps to
// the right of the strip `striscia` with those margins around it.
void pulsantiADestra(QWidget* striscia, QWidget* gruppo, std::initializer_list<QWidget*> pulsanti,
                     const QMargins& margini);
// A label (TLabel) with its caption.
QLabel* etichetta(QWidget* parent, const QString& name, const QString& caption);
// A push button with a caption (TBitBtn).
QPushButton* pulsante(QWidget* parent, const QString& name, const QString& caption);
// A flat button showing only a picture, its hint as tool tip and accessible name: it raises
// when the pointer is over it, is reached with Tab and never takes the keyboard focus away from
// the fields when clicked.
QToolButton* pulsanteIcona(QWidget* parent, const QString& name, const char* className,
                           const QIcon& icon, const QString& hint, const QSize& size,
                           const QSize& iconSize = QSize(16, 16));
// A strip across the top of a window for picture buttons (TToolBar), which line up from the
// left.
QWidget* barraStrumenti(QWidget* parent, const QString& name);
// A picture button (TSpeedButton) at the end of such a strip, its hint as tool tip and
// accessible name.
QToolButton* pulsanteStrumento(QWidget* barra, const QString& name, const QIcon& icon,
                               const QString& hint);

} // namespace platform
