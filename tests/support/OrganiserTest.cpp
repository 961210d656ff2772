/*
 * The test fixture owns at most one TApplicazione at a time through m_app, starting it, giving
 * access to its parts, and destroying it. It also offers helpers for files and configuration keys
 * under the program folder, and for the message boxes the scripted switches record. A start that
 * ends the program leaves m_app empty, and the accessors then throw.
 */
#include "tests/support/OrganiserTest.h"

#include "base/IniFile.h"
#include "organiser/core/Contesto.h"
#include "organiser/shell/Main.h"
#include "platform/FineProgramma.h"
#include "tests/support/FileBytes.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

void OrganiserTest::SetUp()
{
    ProgramFolderTest::SetUp();
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvo"));
}

void OrganiserTest::TearDown()
{
    // The organiser is destroyed before the base fixture resets the test switches, so its shutdown
    // still runs against the scripted platform.
    chiudi();
    ProgramFolderTest::TearDown();
}

void OrganiserTest::avvia(const std::vector<TCreaModulo>& moduli)
{
    // Any earlier instance goes first, so a restart reads what the previous one wrote at its end.
    chiudi();
    try {
        m_app = std::make_unique<TApplicazione>(moduli);
    } catch (const platform::EFineProgramma& fine) {
        platform::Terminate(fine.exitCode());
    }
}

void OrganiserTest::avviaEMostra(const std::vector<TCreaModulo>& moduli)
{
    avvia(moduli);
    // A fatal assertion here returns only from this helper; the calling test goes on, so
    // principale() is not reached on a failed start.
    ASSERT_TRUE(avviato());
    principale().show();
}

void OrganiserTest::chiudi()
{
    m_app.reset();
}

TApplicazione& OrganiserTest::app()
{
    // Throwing instead of dereferencing null makes the test fail with a message.
    if (!m_app)
        throw std::runtime_error("the organiser is not running");
    return *m_app;
}

TContesto& OrganiserTest::contesto()
{
    return app().contesto();
}

TDC& OrganiserTest::DC()
{
    return app().DC();
}

TFormMainTarvo& OrganiserTest::principale()
{
    return app().principale();
}

QWidget* OrganiserTest::finestra(const char* nome)
{
    return app().finestra(QString::fromLatin1(nome));
}

void OrganiserTest::creaFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = percorso(relative);
    // Makes the parent folders, so paths such as "Appunti/x.ctg" work in a fresh program folder.
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeFileBytes(path, bytes)) << path.toStdString();
}

QString OrganiserTest::valoreIni(const QString& section, const QString& key) const
{
    const TIniFile ini(percorso(QStringLiteral("Config/Tarvo.ini")));
    return ini.ReadString(section, key, QStringLiteral("<none>"));
}

void OrganiserTest::scriviIni(const QString& section, const QString& key, const QString& value)
{
    TIniFile ini(percorso(QStringLiteral("Config/Tarvo.ini")));
    ini.WriteString(section, key, value);
}

QList<platform::RecordedMessage>& OrganiserTest::messaggi()
{
    return platform::MessageBoxScript::recorded();
}

QStringList OrganiserTest::testiMessaggi()
{
    QStringList testi;
    for (const auto& m : messaggi())
        testi << m.caption + QStringLiteral(": ") + m.text;
    return testi;
}

QStringList OrganiserTest::prendiMessaggi()
{
    const QStringList testi = testiMessaggi();
    messaggi().clear();
    return testi;
}

// Folders are listed too, with a trailing "/" and empty bytes, so empty folders show in the map;
// hidden files are included, and each key is relative to the given folder.
std::map<QString, QByteArray> contenutoCartella(const QString& folder)
{
    std::map<QString, QByteArray> files;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        files[base.relativeFilePath(path) + (info.isDir() ? QStringLiteral("/") : QString())] =
            info.isDir() ? QByteArray() : readFileBytes(path);
    }
    return files;
}
