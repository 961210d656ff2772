/*
 * Keeps windows within a screen's available area: tieniSulloSchermo shrinks a window if it is too
 * large and then moves its frame inside the area. tieniOgniFinestraSulloSchermo installs an
 * application-wide filter that does this on every Show of a real window.
 */
#include "platform/SulloSchermo.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

QScreen* schermoDi(const QWidget* window)
{
    // The screen under the window's centre comes first; the window's own screen and then the
    // primary screen are the fallbacks.
    if (QScreen* sotto = QGuiApplication::screenAt(window->geometry().center()))
        return sotto;
    if (QScreen* proprio = window->screen())
        return proprio;
    return QGuiApplication::primaryScreen();
}

// Shows of real windows (not menus, tool tips or other pop-ups) move them onto their screen.
class TGuardiano : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType tipo = widget->windowType();
            if (widget->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip &&
                tipo != Qt::SplashScreen)
                platform::tieniSulloSchermo(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace platform {

void tieniSulloSchermo(QWidget* window)
{
    const QScreen* schermo = schermoDi(window);
    if (!schermo || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = schermo->availableGeometry();
    // The frame around the window, once a window manager has given it one.
    const QRect cornice = window->frameGeometry();
    // The margins are zero until a window manager has framed the window.
    const QMargins bordi(window->geometry().left() - cornice.left(),
                         window->geometry().top() - cornice.top(),
                         cornice.right() - window->geometry().right(),
                         cornice.bottom() - window->geometry().bottom());
    const QSize spazio = area.size().shrunkBy(bordi);
    QSize dimensione = window->size();
    if (dimensione.width() > spazio.width() || dimensione.height() > spazio.height()) {
        // The window never shrinks below minimumSize, so it can still overflow; the clamp below
        // then pins its top-left corner.
        dimensione = dimensione.boundedTo(spazio).expandedTo(window->minimumSize());
        window->resize(dimensione);
    }
    QRect fuori = window->frameGeometry();
    fuori.setSize(window->size().grownBy(bordi));
    QPoint angolo = fuori.topLeft();
    // Example: in an area 1920 wide, an 800-wide frame at x 1500 moves to 1120; a frame wider than
    // the area goes to the area's left edge.
    angolo.setX(qMax(area.left(), qMin(angolo.x(), area.right() + 1 - fuori.width())));
    angolo.setY(qMax(area.top(), qMin(angolo.y(), area.bottom() + 1 - fuori.height())));
    if (angolo != fuori.topLeft())
        window->move(angolo);
}

void tieniOgniFinestraSulloSchermo(QApplication& application)
{
    // The static pointer installs the filter only once; the filter is a child of the application
    // and is deleted with it.
    static TGuardiano* guardiano = nullptr;
    if (!guardiano) {
        guardiano = new TGuardiano(&application);
        application.installEventFilter(guardiano);
    }
}

} // namespace platform
