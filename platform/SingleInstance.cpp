/*
 * Allows one running copy of a program per user and desktop by holding a lock file in the runtime
 * folder. Once it holds the lock, it listens on a local server whose name comes from the same key.
 * The key joins the program, user and display names, with every character outside letters, digits,
 * dot, underscore and hyphen replaced by "_". acquire may be called again while the lock is held.
 * release, also run by the destructor, closes the server before it drops the lock.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString userName()
{
    // Falls back to the numeric user id on Unix when no name variable is set.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return QStringLiteral("user");
#endif
}

QString desktopName()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("console");
}

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

namespace platform {

TSingleInstance::TSingleInstance(const QString& programName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    m_key = QStringList{programName, userName(), desktopName()}.join(u'-');
    m_key.replace(unsafe, QStringLiteral("_"));
}

TSingleInstance::~TSingleInstance()
{
    release();
}

bool TSingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a dead owner makes a lock stale, however old it is.
    m_lock->setStaleLockTime(0);
    // A wait of 0 makes tryLock return at once when another live process holds the lock.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // Only the lock holder gets here, so a socket left behind by a dead owner is removed before
    // listening.
    QLocalServer::removeServer(serverName());
    m_server = std::make_unique<QLocalServer>();
    m_server->listen(serverName());
    return true;
}

void TSingleInstance::release()
{
    m_server.reset();
    m_lock.reset();
}

QString TSingleInstance::lockPath() const
{
    return runtimeFolder() + u'/' + m_key + QStringLiteral(".lock");
}

QString TSingleInstance::serverName() const
{
    return runtimeFolder() + u'/' + m_key + QStringLiteral(".socket");
}

} // namespace platform
