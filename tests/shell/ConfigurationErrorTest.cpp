/*
 * Starts the program with a configuration that cannot be loaded. One case makes Config a file. The
 * other puts a folder where the settings file should be. The snapshot is taken after the damage
 * and before the start. The test then expects one error message, a non-zero termination request,
 * an unfinished start and an unchanged folder after closing.
 */
#include "tests/shell/ShellFixture.h"

#include "organiser/core/Supporto.h"
#include "organiser/shell/Main.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>

struct ConfigurazioneGuasta
{
    const char* name;
    // The lambdas in the instantiation capture nothing, so they convert to this plain function
    // pointer.
    void (*prepara)(const QString& folder);
};

// Failure messages name the case.
inline void PrintTo(const ConfigurazioneGuasta& c, std::ostream* os)
{
    *os << c.name;
}

class ConfigurationErrorTest : public ShellTest,
                               public ::testing::WithParamInterface<ConfigurazioneGuasta>
{
};

TEST_P(ConfigurationErrorTest, EndsTheProgramWithOneMessageAndMakesNothingMore)
{
    GetParam().prepara(folder());
    // The snapshot follows prepara, so the broken entry is part of what must stay as it is.
    const auto prima = contenutoCartella(folder());

    avvia();

    ASSERT_EQ(messaggi().size(), 1) << testiMessaggi().join('\n').toStdString();
    EXPECT_EQ(messaggi()[0].text, "Impossibile caricare i file di configurazione");
    EXPECT_EQ(messaggi()[0].caption, "Errore inizializzazione");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_NE(platform::terminateExitCode(), 0);
    // Nothing after the main window is made (each window would say so again), and nothing is
    // written.
    EXPECT_FALSE(avviato());
    // Closing happens before the comparison, so nothing may be written even during shutdown.
    chiudi();
    EXPECT_EQ(contenutoCartella(folder()), prima);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, ConfigurationErrorTest,
    ::testing::Values(ConfigurazioneGuasta{"ConfigIsAFile",
                                           [](const QString& folder) {
                                               writeFileBytes(folder + "/Config",
                                                              "non una cartella");
                                           }},
                      ConfigurazioneGuasta{"ConfigurationFileIsUnreadable",
                                           [](const QString& folder) {
                                               // This makes the settings file's path exist as a
                                               // directory, which cannot be read as a file.
                                               QDir().mkpath(folder + "/Config/Tarvo.ini");
                                           }}),
    [](const auto& info) { return std::string(info.param.name); });
