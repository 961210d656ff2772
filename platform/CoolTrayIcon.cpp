/*
 * Puts an icon with its own context menu in the desktop tray and hides the owner window there when
 * the owner is minimised. The constructor creates the tray icon only if a tray exists, and always
 * installs this object as an event filter on the owner. On each minimise, eventFilter records
 * whether the window was maximised and queues hideToTray for after the event. restoreOwner shows
 * the window again in that recorded state. A double-click on the icon only emits doubleClicked;
 * the window does not come back by itself.
 */
#include "platform/CoolTrayIcon.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace platform {

TCoolTrayIcon::TCoolTrayIcon(QWidget* owner, const QIcon& icon, const QString& tip)
    : QObject(owner), m_owner(owner), m_menu(new QMenu)
{
    if (trayAvailable()) {
        m_tray = new QSystemTrayIcon(icon, this);
        m_tray->setToolTip(tip);
        m_tray->setContextMenu(m_menu);
        connect(m_tray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick)
                        emit doubleClicked();
                });
        m_tray->show();
    }
    m_owner->installEventFilter(this);
}

TCoolTrayIcon::~TCoolTrayIcon()
{
    // The tray icon goes first, so it never refers to a menu that is already deleted.
    delete m_tray;
    delete m_menu;
}

bool TCoolTrayIcon::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TCoolTrayIcon::visible() const
{
    return m_tray && m_tray->isVisible();
}

bool TCoolTrayIcon::hideToTray()
{
    // m_tray is null when there was no tray at construction, and the tray is checked again in case
    // it has since gone, so the window is never hidden with no way back.
    if (!m_tray || !trayAvailable())
        return false;
    m_owner->hide();
    return true;
}

void TCoolTrayIcon::restoreOwner()
{
    if (m_wasMaximized)
        m_owner->showMaximized();
    else
        m_owner->showNormal();
    m_owner->raise();
    m_owner->activateWindow();
}

bool TCoolTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::WindowStateChange &&
        m_owner->isMinimized()) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Maximised and then minimised: oldState still holds Maximized, so restoreOwner shows the
        // window maximised again.
        m_wasMaximized = (change->oldState() & Qt::WindowMaximized) ||
                         (m_owner->windowState() & Qt::WindowMaximized);
        // Hiding while the window manager is still minimising the window confuses some of
        // them: do it once this event is over.
        if (m_tray && trayAvailable())
            QTimer::singleShot(0, this, [this] {
                // The user may have restored the window before this queued call runs.
                if (m_owner->isMinimized())
                    hideToTray();
            });
    }
    // The event is never consumed, so the owner still gets it.
    return QObject::eventFilter(watched, event);
}

} // namespace platform
