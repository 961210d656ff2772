/*
 * Builds the Qt widgets the windows are made of, each tagged with a class-name property that
 * componentClass reads back. It also lays out strips of buttons on the right and toolbars whose
 * buttons gather on the left. pulsanteStrumento expects a bar made by barraStrumenti.
 */
#include "platform/Components.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <set>
#include <string>

namespace {

constexpr const char* ClassProperty = "vclClass";

// componentClass() hands out plain C strings; keeping one copy of each name makes them live
// as long as the program.
const char* interned(const std::string& name)
{
    static std::set<std::string> names;
    // Each distinct name is stored once. A std::set never moves its nodes, so the c_str pointer
    // stays valid.
    return names.insert(name).first->c_str();
}

} // namespace

namespace platform {

void setComponentClass(QObject* component, const char* className)
{
    component->setProperty(ClassProperty, QString::fromLatin1(className));
}

const char* componentClass(const QObject* component)
{
    const QVariant value = component->property(ClassProperty);
    // A component that was never tagged gives an empty string.
    if (!value.isValid())
        return "";
    return interned(value.toString().toStdString());
}

void pulsantiADestra(QWidget* striscia, QWidget* gruppo, std::initializer_list<QWidget*> pulsanti,
                     const QMargins& margini)
{
    // The buttons sit side by side in the group with no margins. A stretch before the group pushes
    // it to the right edge of the strip.
    auto* fila = new QHBoxLayout(gruppo);
    fila->setContentsMargins(0, 0, 0, 0);
    for (QWidget* pulsante : pulsanti)
        fila->addWidget(pulsante);
    auto* layout = new QHBoxLayout(striscia);
    layout->setContentsMargins(margini);
    layout->addStretch(1);
    layout->addWidget(gruppo);
}

QWidget* pannello(QWidget* parent, const QString& name)
{
    return componente(new QWidget(parent), name, "TPanel");
}

QLabel* etichetta(QWidget* parent, const QString& name, const QString& caption)
{
    return componente(new QLabel(caption, parent), name, "TLabel");
}

QPushButton* pulsante(QWidget* parent, const QString& name, const QString& caption)
{
    return componente(new QPushButton(caption, parent), name, "TBitBtn");
}

QToolButton* pulsanteIcona(QWidget* parent, const QString& name, const char* className,
                           const QIcon& icon, const QString& hint, const QSize& size,
                           const QSize& iconSize)
{
    auto* button = componente(new QToolButton(parent), name, className);
    // A null icon leaves the button without one.
    if (!icon.isNull())
        button->setIcon(icon);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    // Reached with Tab, never taking the focus from a field when clicked.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(size);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        // A picture says nothing to a screen reader: the hint is its name.
        button->setAccessibleName(hint);
    }
    return button;
}

QWidget* barraStrumenti(QWidget* parent, const QString& name)
{
    QWidget* barra = pannello(parent, name);
    auto* layout = new QHBoxLayout(barra);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    // The stretch is the bar's last item, and every tool button is inserted before it.
    layout->addStretch(1);
    return barra;
}

QToolButton* pulsanteStrumento(QWidget* barra, const QString& name, const QIcon& icon,
                               const QString& hint)
{
    // A 32×32 button with a 24×24 icon, tagged "TSpeedButton".
    QToolButton* button =
        pulsanteIcona(barra, name, "TSpeedButton", icon, hint, QSize(32, 32), QSize(24, 24));
    // Before the stretch that keeps the buttons to the left.
    auto* layout = static_cast<QHBoxLayout*>(barra->layout());
    // count() - 1 is the stretch's index in a bar made by barraStrumenti.
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

} // namespace platform
