/*
 * Saves and restores a window's position, size and maximised state in an ini-file section.
 * TFormPlacement watches its window's events: the first Show restores the placement, while Hide
 * and Close save it, and so does destruction. Saving happens only after a restore, while the
 * program-wide switch allows it, and when both the ini path and the section are set. Errors while
 * saving are swallowed, since none of these moments has anyone to report to.
 */
#include "platform/FormPlacement.h"

#include "base/IniFile.h"
#include "platform/SulloSchermo.h"

#include <QEvent>
#include <QWidget>

namespace {

// Shared by every TFormPlacement; terminaSenzaSalvare turns it off.
bool g_savingEnabled = true;

const QString KeyLeft = QStringLiteral("Left");
const QString KeyTop = QStringLiteral("Top");
const QString KeyWidth = QStringLiteral("Width");
const QString KeyHeight = QStringLiteral("Height");
const QString KeyMaximized = QStringLiteral("Maximized");

} // namespace

namespace platform {

void setPlacementSavingEnabled(bool on)
{
    g_savingEnabled = on;
}

bool placementSavingEnabled()
{
    return g_savingEnabled;
}

// Made a child of the window, so it is deleted with the window and saves one last time then.
TFormPlacement::TFormPlacement(QWidget* window) : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
}

TFormPlacement::~TFormPlacement()
{
    saveQuietly();
}

void TFormPlacement::restoreFormPlacement()
{
    // Marked as restored even when nothing is read, so later hides still save the current
    // placement.
    m_restored = true;
    if (m_iniPath.isEmpty() || m_section.isEmpty())
        return;
    const TIniFile ini(m_iniPath);
    const QStringList keys = ini.ReadSection(m_section);
    // Keys match whatever their case, so sections written with other casing are still found.
    auto has = [&keys](const QString& key) { return keys.contains(key, Qt::CaseInsensitive); };

    // All four keys are needed; with only some of them the geometry stays as it is.
    if (has(KeyLeft) && has(KeyTop) && has(KeyWidth) && has(KeyHeight)) {
        const QRect stored(
            ini.ReadInteger(m_section, KeyLeft, 0), ini.ReadInteger(m_section, KeyTop, 0),
            ini.ReadInteger(m_section, KeyWidth, 0), ini.ReadInteger(m_section, KeyHeight, 0));
        // The size as stored (the window may not go below its smallest size), then the whole
        // window brought onto its screen: a stored place may lie on a screen that is gone.
        if (stored.width() > 0 && stored.height() > 0) {
            m_window->setGeometry(stored);
            tieniSulloSchermo(m_window);
        }
    }
    const bool maximized =
        has(KeyMaximized) ? ini.ReadBool(m_section, KeyMaximized, false) : m_defaultMaximized;
    if (maximized)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    else if (has(KeyMaximized))
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
}

void TFormPlacement::saveFormPlacement()
{
    // A window never shown has no place of its own yet.
    if (!g_savingEnabled || !m_restored || m_iniPath.isEmpty() || m_section.isEmpty())
        return;
    const bool maximized = m_window->windowState() & Qt::WindowMaximized;
    const QRect place =
        maximized || m_window->isMinimized() ? m_window->normalGeometry() : m_window->geometry();
    TIniFile ini(m_iniPath);
    // An invalid rectangle skips the position but still writes the maximised flag.
    if (place.isValid()) {
        ini.WriteInteger(m_section, KeyLeft, place.left());
        ini.WriteInteger(m_section, KeyTop, place.top());
        ini.WriteInteger(m_section, KeyWidth, place.width());
        ini.WriteInteger(m_section, KeyHeight, place.height());
    }
    ini.WriteBool(m_section, KeyMaximized, maximized);
}

void TFormPlacement::saveQuietly()
{
    // Hiding, closing and destruction have nobody to report to.
    try {
        // Only std::exception is caught; anything else still propagates.
        saveFormPlacement();
    } catch (const std::exception&) {
    }
}

bool TFormPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Only the first Show restores; later shows keep the window where it is.
            if (!m_restored)
                restoreFormPlacement();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            saveQuietly();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
