/*
 * Checks how the organiser starts when note files with the ".ctg" extension sit in the Appunti
 * folder and the stamp in Config/Tarvo.ini is missing or not "0.2". The parameterised test queues
 * the message-box answer before starting. With Ok, the note files go, the stamp is written and a
 * second start asks nothing. With Cancel, the program end is recorded with code 0 and the files
 * and configuration stay as they were. The other tests cover a start with no note files, the
 * current stamp, the removal of the old about-box section, and the state values that
 * ReadVersionState returns.
 */
#include "tests/shell/ShellFixture.h"

#include "base/IniFile.h"
#include "organiser/core/Supporto.h"
#include "organiser/shell/Main.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The whole text is compared, so any change to the program's wording must be made here as well.
const QString Domanda = QStringLiteral(
    "I file appunti della versione precedente non sono compatibili. E' necessario eliminarli.");

// Gives only the plain files directly in the folder, sorted by name, so the result can be compared
// with a fixed list whatever order the directory lists them in.
QStringList fileAppunti(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// One start-up case: the stamp written before the start, if any, and the answer the scripted
// message box gives.
struct CasoAggiornamento
{
    const char* name;
    const char* versione; // nullptr: no stamp at all
    platform::MsgResult risposta;
};

// Failure messages name the case.
inline void PrintTo(const CasoAggiornamento& c, std::ostream* os)
{
    *os << c.name;
}

class UpgradeQuestionTest : public ShellTest,
                            public ::testing::WithParamInterface<CasoAggiornamento>
{
};

TEST_P(UpgradeQuestionTest, AsksOnceWhenOldNoteFilesExist)
{
    const CasoAggiornamento caso = GetParam();
    if (caso.versione)
        scriviIni("Generale", "Versione", caso.versione);
    // The two note files differ in the case of their extension, and the text file is not a note
    // file, so the test also checks which names count as note files.
    creaFile("Appunti/lavoro.ctg", "vecchio");
    creaFile("Appunti/Casa.CTG", "vecchio");
    creaFile("Appunti/leggimi.txt", "resta");
    // The answer must be queued before the start, because the question is asked while avviaEMostra
    // runs.
    platform::MessageBoxScript::setNextAnswer(caso.risposta);

    avviaEMostra();

    // A fatal assertion, so the elements below are never indexed on an empty list; the failure
    // output prints every box that was shown.
    ASSERT_EQ(messaggi().size(), 1) << testiMessaggi().join('\n').toStdString();
    EXPECT_EQ(messaggi()[0].text, Domanda);
    EXPECT_EQ(messaggi()[0].caption, "Aggiorna versione");
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::OkCancel);

    const QString versioneAttesa = caso.versione ? caso.versione : "<none>";
    if (caso.risposta == platform::MsgResult::Ok) {
        // Both ".ctg" and ".CTG" files are removed, while "leggimi.txt" is kept.
        EXPECT_EQ(fileAppunti(percorso("Appunti")), QStringList({"leggimi.txt"}));
        EXPECT_EQ(valoreIni("Generale", "Versione"), "0.2");
        EXPECT_FALSE(platform::terminateRequested());
        // Asked once: the next start goes straight on.
        chiudi();
        // Clears the recorded boxes, so the check after the second start counts only that start's
        // messages.
        platform::MessageBoxScript::clear();
        avviaEMostra();
        EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    } else {
        EXPECT_EQ(fileAppunti(percorso("Appunti")),
                  QStringList({"Casa.CTG", "lavoro.ctg", "leggimi.txt"}));
        // Cancel ends the program: the end is recorded through the test switches, not carried out,
        // with exit code 0.
        EXPECT_TRUE(platform::terminateRequested());
        EXPECT_EQ(platform::terminateExitCode(), 0);
        chiudi();
        // Nothing written: the question comes again at the next start.
        EXPECT_EQ(valoreIni("Generale", "Versione"), versioneAttesa);
        // The main window's placement key is also missing, so nothing at all was saved to the
        // configuration after Cancel.
        EXPECT_EQ(valoreIni("FormMainTarvo", "Maximized"), "<none>");
    }
}

// Builds all four combinations of a missing or "0.1" stamp with Ok or Cancel; each case's name
// becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Startup, UpgradeQuestionTest,
    ::testing::Values(CasoAggiornamento{"NoStampOk", nullptr, platform::MsgResult::Ok},
                      CasoAggiornamento{"NoStampCancel", nullptr, platform::MsgResult::Cancel},
                      CasoAggiornamento{"OtherStampOk", "0.1", platform::MsgResult::Ok},
                      CasoAggiornamento{"OtherStampCancel", "0.1", platform::MsgResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, NewInstallationWithoutNoteFilesIsNotAsked)
{
    // The first pass has no Appunti folder at all, and the second has one that holds only a
    // non-note file; neither start may ask.
    for (bool conCartella : {false, true}) {
        if (conCartella)
            creaFile("Appunti/leggimi.txt", "non e' una categoria");
        avviaEMostra();
        EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
        EXPECT_FALSE(platform::terminateRequested());
        EXPECT_EQ(valoreIni("Generale", "Versione"), "0.2");
        chiudi();
        // Removes the configuration, so the second pass also starts without a stamp, as a new
        // installation does.
        QFile::remove(percorso("Config/Tarvo.ini"));
    }
}

TEST_F(ShellTest, CurrentStampIsNotAskedAndKeepsTheNotes)
{
    scriviIni("Generale", "Versione", "0.2");
    creaFile("Appunti/lavoro.ctg", "attuale");
    avviaEMostra();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(percorso("Appunti/lavoro.ctg")));
}

// There is no stamp here, so the start performs the upgrade: the FormAboutBox section goes, while
// keys in other sections keep their values.
TEST_F(ShellTest, UpgradeErasesTheSectionLeftByOlderAboutBoxes)
{
    scriviIni("FormAboutBox", "Left", "10");
    scriviIni("FormAboutBox", "Top", "20");
    scriviIni("Preferenze", "Aiuti", "1");
    avviaEMostra();
    // The file is read directly, because valoreIni can tell that a key is missing but not that a
    // whole section is missing.
    const TIniFile ini(percorso("Config/Tarvo.ini"));
    EXPECT_FALSE(ini.SectionExists("FormAboutBox"));
    EXPECT_EQ(valoreIni("Preferenze", "Aiuti"), "1");
    EXPECT_EQ(valoreIni("Generale", "Versione"), "0.2");
}

TEST_F(ShellTest, VersionStateTellsOwnMissingAndOtherStamps)
{
    const struct
    {
        const char* versione;
        int stato;
    } casi[] = {{nullptr, 1}, {"0.0.0", 1}, {"0.2", 0}, {"0.1", 2}, {"", 2}, {"0.2.0", 2}};
    for (const auto& caso : casi) {
        // Each case starts with no configuration file, so a null versione really means that no
        // stamp exists.
        QFile::remove(percorso("Config/Tarvo.ini"));
        if (caso.versione)
            scriviIni("Generale", "Versione", caso.versione);
        EXPECT_EQ(ReadVersionState(), caso.stato) << (caso.versione ? caso.versione : "none");
    }
}
