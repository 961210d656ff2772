// The program itself, as the organiser's tool bar button starts it: built into the program
// folder as DeViv/Brasko, it reads its settings beside itself and shows the news.
#include "tests/newsviewer/BraskoFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

class ProgrammaTest : public BraskoTest
{
};

TEST_F(ProgrammaTest, TheViewerBesideTheOrganiserShowsTheNewsWithItsPictures)
{
    EXPECT_EQ(QFileInfo(QStringLiteral(BRASKO_EXECUTABLE)).absoluteFilePath(),
              QFileInfo(QStringLiteral(TARVO_PROGRAM_DIR "/DeViv/Brasko")).absoluteFilePath());

    // A program folder of its own, as the organiser's is laid out.
    const QString cartella = folder() + QStringLiteral("/Tarvo/DeViv/");
    QDir().mkpath(cartella + QStringLiteral("Config"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(BRASKO_EXECUTABLE), cartella + QStringLiteral("Brasko")));
    QFile config(cartella + QStringLiteral("Config/Config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[News]\r\nAddress=" + server().indirizzo(QStringLiteral("corvane.txt")).toUtf8() +
                 "\r\n");
    config.close();

    QProcess brasko;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    brasko.setProcessEnvironment(ambiente);
    brasko.setWorkingDirectory(folder());
    brasko.start(cartella + QStringLiteral("Brasko"), {});
    ASSERT_TRUE(brasko.waitForStarted(10000));
    const bool mostrata = QTest::qWaitFor(
        [&] { return server().quante(QStringLiteral("/immagini/su.gif")) == 1; }, 30000);
    const bool attiva = brasko.state() == QProcess::Running;
    brasko.kill();
    brasko.waitForFinished(5000);

    EXPECT_TRUE(mostrata) << brasko.readAllStandardError().toStdString();
    EXPECT_TRUE(attiva);
    EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("Scaricati/corvane.txt")));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/corvane.txt")));
}

} // namespace
