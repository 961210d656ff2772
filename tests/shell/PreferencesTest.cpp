/*
 * Tests the preferences dialog: its texts, how its three check boxes are filled from the
 * [Preferenze] section of the configuration, and what Conferma and Annulla leave behind. A missing
 * key reads as checked, a stored 0 as unchecked, and the stored value 7 as checked. conPreferenze
 * opens the dialog through the main menu's PopupPreferenze action and runs a callback while the
 * dialog is modal, so each test acts on the live dialog and then finds it closed.
 */
#include "tests/shell/ShellFixture.h"

#include "organiser/core/Contesto.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Preferenze.h"
#include "platform/Hints.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// Holds the three check boxes' states as one value. The defaulted == lets a single EXPECT_EQ
// compare all three at once.
struct Segni
{
    bool promemoria;
    bool minimizza;
    bool aiuti;
    bool operator==(const Segni&) const = default;
};

Segni segni(const TFormPreferenze& p)
{
    return {p.CheckPromemoria()->isChecked(), p.CheckMinimizzaChiusura()->isChecked(),
            p.CheckAiuti()->isChecked()};
}

// googletest finds this printer by argument-dependent lookup in the same namespace, so a failure
// shows all three flags.
void PrintTo(const Segni& s, std::ostream* os)
{
    *os << "{" << s.promemoria << ", " << s.minimizza << ", " << s.aiuti << "}";
}

} // namespace

class PreferencesTest : public ShellTest
{
protected:
    // Opens the dialog from the main menu and lets the action work on it.
    void conPreferenze(std::function<void(TFormPreferenze&)> action)
    {
        bool aperta = false;
        // The answer is registered before trigger(). The test then expects the callback to have
        // run by the time trigger() returns.
        answerNextModal([&](QWidget* modal) {
            aperta = true;
            action(*static_cast<TFormPreferenze*>(modal));
        });
        findChildNamed<QAction>(&principale(), "PopupPreferenze")->trigger();
        EXPECT_TRUE(aperta);
        // Whichever button the callback clicked, the dialog must be hidden again afterwards.
        EXPECT_FALSE(preferenze().isVisible());
    }
};

TEST_F(PreferencesTest, DialogShowsItsCaptionTitleBoxesAndButtons)
{
    avvia();
    EXPECT_EQ(preferenze().windowTitle(), "Imposta Preferenze");
    EXPECT_EQ(findChildNamed<QLabel>(&preferenze(), "Panel1")->text(), " Preferenze");
    EXPECT_EQ(preferenze().CheckPromemoria()->text(), "Visualizza promemoria appuntamento");
    EXPECT_EQ(preferenze().CheckMinimizzaChiusura()->text(),
              "Minimizza in chiusura (non chiudere applicazione)");
    EXPECT_EQ(preferenze().CheckAiuti()->text(), "Visualizza aiuti e suggerimenti popup");
    EXPECT_EQ(findChildNamed<QPushButton>(&preferenze(), "PulsanteConferma")->text(), "Conferma");
    EXPECT_EQ(findChildNamed<QPushButton>(&preferenze(), "PulsanteAnnulla")->text(), "Annulla");
}

TEST_F(PreferencesTest, FirstStartShowsWhatLaterStartsReadForMissingKeys)
{
    avvia();
    EXPECT_EQ(segni(preferenze()), (Segni{true, true, true}));
}

TEST_F(PreferencesTest, StoredValuesMarkTheBoxes)
{
    scriviIni("Preferenze", "Promemoria", "0");
    scriviIni("Preferenze", "MinimizzaChiusura", "1");
    // 7 is neither 0 nor 1; the test expects it to mark the box.
    scriviIni("Preferenze", "Aiuti", "7");
    avvia();
    EXPECT_EQ(segni(preferenze()), (Segni{false, true, true}));
}

TEST_F(PreferencesTest, ConfermaWritesTheThreeKeysAndTurnsHintsOnAtOnce)
{
    scriviIni("Preferenze", "Aiuti", "0");
    avviaEMostra();
    // Aiuti stored as 0 leaves hints off after the start. Checking the box and confirming must
    // turn them on without a restart.
    ASSERT_FALSE(platform::hintsEnabled());

    conPreferenze([](TFormPreferenze& p) {
        p.CheckAiuti()->setChecked(true);
        p.CheckPromemoria()->setChecked(false);
        findChildNamed<QPushButton>(&p, "PulsanteConferma")->click();
    });

    EXPECT_TRUE(platform::hintsEnabled());
    EXPECT_EQ(valoreIni("Preferenze", "Aiuti"), "1");
    EXPECT_EQ(valoreIni("Preferenze", "Promemoria"), "0");
    EXPECT_EQ(valoreIni("Preferenze", "MinimizzaChiusura"), "1");
}

TEST_F(PreferencesTest, AnnullaWritesNothingButTheMarksStayUntilTheEnd)
{
    avviaEMostra();

    conPreferenze([](TFormPreferenze& p) {
        p.CheckPromemoria()->setChecked(false);
        p.CheckAiuti()->setChecked(false);
        findChildNamed<QPushButton>(&p, "PulsanteAnnulla")->click();
    });

    for (const char* key : {"Promemoria", "MinimizzaChiusura", "Aiuti"})
        EXPECT_EQ(valoreIni("Preferenze", key), "<none>") << key;
    // Although nothing was written, the boxes keep the marks made in the dialog. The in-memory
    // preferences match those marks, while hints stay on.
    EXPECT_EQ(segni(preferenze()), (Segni{false, true, false}));
    // What the rest of the program reads, with no window open.
    EXPECT_FALSE(contesto().Preferenze.Promemoria);
    EXPECT_TRUE(contesto().Preferenze.MinimizzaChiusura);
    EXPECT_FALSE(contesto().Preferenze.Aiuti);
    EXPECT_TRUE(platform::hintsEnabled());

    // The next start reads the stored values again.
    chiudi();
    avvia();
    // The restart reads the keys again; with none stored, all three boxes are checked.
    EXPECT_EQ(segni(preferenze()), (Segni{true, true, true}));
}

TEST_F(PreferencesTest, ConfermaWritesNothingWhileThereIsNoConfigurationFile)
{
    avvia();
    // A start alone writes no configuration file. The slot is then called directly, with no modal
    // dialog.
    ASSERT_FALSE(QFileInfo::exists(percorso("Config/Tarvo.ini")));
    preferenze().CheckAiuti()->setChecked(false);
    preferenze().PulsanteConfermaClick();
    EXPECT_FALSE(QFileInfo::exists(percorso("Config/Tarvo.ini")));
    // With no file, the click neither writes one nor turns hints off.
    EXPECT_TRUE(platform::hintsEnabled());
}
