/*
 * Runs two copies of the built organiser from one fresh temporary folder. The second, started
 * while the first is running, must exit normally with code 0, print the already-active message on
 * standard error, and leave the folder contents and the first process as they were. CopiaDiTarvo
 * copies the executable into its own folder and gives both runs the same environment. That
 * environment uses the offscreen platform, a private runtime folder, automatic answers and no leak
 * detection.
 */
#include "tests/shell/ShellFixture.h"

#include "tests/support/QtPrinters.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The organiser's folder is its executable's: each run gets a copy of the program.
class CopiaDiTarvo
{
public:
    CopiaDiTarvo()
    {
        m_programma = m_cartella.filePath("Tarvo");
        // m_pronta stays false if the copy or either permission change fails, and the test then
        // stops at its first assertion. The runtime folder is limited to its owner, which is the
        // access the XDG base directory rules ask of XDG_RUNTIME_DIR.
        m_pronta = QFile::copy(TARVO_EXECUTABLE, m_programma) &&
                   QFile(m_programma)
                       .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner) &&
                   QFile(m_runtime.path())
                       .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        m_ambiente = QProcessEnvironment::systemEnvironment();
        m_ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        m_ambiente.insert("XDG_RUNTIME_DIR", m_runtime.path());
        m_ambiente.insert("TARVO_AUTO_ANSWER", "1");
        m_ambiente.insert("ASAN_OPTIONS", "detect_leaks=0");
    }

    bool pronta() const { return m_pronta; }
    QString cartella() const { return m_cartella.path(); }

    void avvia(QProcess& process) const
    {
        process.setProcessEnvironment(m_ambiente);
        process.setWorkingDirectory(m_cartella.path());
        process.start(m_programma, {});
    }

private:
    QTemporaryDir m_cartella;
    QTemporaryDir m_runtime;
    QString m_programma;
    QProcessEnvironment m_ambiente;
    bool m_pronta = false;
};

} // namespace

TEST(SecondInstanceTest, IsRefusedWithExitCodeZeroAndChangesNothingOnDisk)
{
    CopiaDiTarvo tarvo;
    ASSERT_TRUE(tarvo.pronta());

    QProcess primo;
    tarvo.avvia(primo);
    ASSERT_TRUE(primo.waitForStarted());
    // The first instance is up once its first showing has stamped the configuration.
    const QString config = tarvo.cartella() + "/Config/Tarvo.ini";
    QDeadlineTimer limite(120000);
    // Polls in 50 ms steps for up to 120 s. It stops when the configuration file appears, when the
    // first process stops, or when time runs out.
    while (!QFileInfo::exists(config) && primo.state() == QProcess::Running && !limite.hasExpired())
        primo.waitForFinished(50);
    ASSERT_EQ(primo.state(), QProcess::Running) << primo.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(config));
    // The folder is snapshotted only after the first instance is up, so any later change is the
    // second instance's doing.
    const auto prima = contenutoCartella(tarvo.cartella());

    QProcess secondo;
    tarvo.avvia(secondo);
    ASSERT_TRUE(secondo.waitForFinished(120000));
    const QString errori = QString::fromUtf8(secondo.readAllStandardError());

    EXPECT_EQ(secondo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(secondo.exitCode(), 0);
    EXPECT_TRUE(errori.contains("Applicazione già attiva: Un'istanza dell'applicazione è già "
                                "attiva. E' possibile che l'applicazione compaia minimizzata "
                                "nella tray bar."))
        << errori.toStdString();
    EXPECT_EQ(contenutoCartella(tarvo.cartella()), prima);
    EXPECT_EQ(primo.state(), QProcess::Running);

    // The first instance is killed and awaited at the end.
    primo.kill();
    primo.waitForFinished();
}
