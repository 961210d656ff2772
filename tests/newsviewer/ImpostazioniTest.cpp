// The viewer's settings: the proxy in "Config.ini" and its dialog, the placement in
// "Appearance.ini", and what happens when either file cannot be used.
#include "tests/newsviewer/BraskoFixture.h"

#include "base/IniFile.h"
#include "newsviewer/Impostazioni.h"
#include "newsviewer/Supporto.h"
#include "platform/FineProgramma.h"
#include "platform/HttpCli.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Both values are text, since the dialog and the HTTP client keep the port as typed.
struct Proxy
{
    QString indirizzo;
    QString porta;
};

class ImpostazioniTest : public BraskoTest
{
protected:
    // Opens the dialog; shows what it holds, types `nuovo` when given and closes it with
    // "Conferma" or, without `nuovo`, with Esc.
    Proxy impostazioni(std::optional<Proxy> nuovo = std::nullopt)
    {
        Proxy mostrato;
        // The dialog handler is registered before the click that opens the dialog. It fills
        // mostrato, which is captured by reference, and the assertion inside returns only from the
        // lambda.
        answerNextModal([&](QWidget* finestra) {
            auto* dialogo = qobject_cast<TFormImpostazioni*>(finestra);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), "Impostazioni");
            EXPECT_EQ(
                findChildNamed<QTabWidget>(dialogo, QStringLiteral("PageControl1"))->tabText(0),
                "Proxy");
            // The values are read as the dialog shows them on opening, before anything is typed.
            mostrato = {dialogo->EditIndirizzoProxy->text(), dialogo->EditPortaProxy->text()};
            if (!nuovo) {
                QTest::keyClick(dialogo, Qt::Key_Escape);
                return;
            }
            dialogo->EditIndirizzoProxy->setText(nuovo->indirizzo);
            dialogo->EditPortaProxy->setText(nuovo->porta);
            findChildNamed<QPushButton>(dialogo, QStringLiteral("BtnConferma"))->click();
        });
        findChildNamed<QToolButton>(&finestra(), QStringLiteral("BtnImpostazioni"))->click();
        return mostrato;
    }

    // The proxy the window's HTTP client holds now, which may differ from what the file stores.
    Proxy inUso() { return {finestra().HttpClient().Proxy(), finestra().HttpClient().ProxyPort()}; }

    static TIniFile config() { return TIniFile(brasko::fileConfig()); }
};

// The equality operator and PrintTo let gtest compare Proxy values and print both sides when they
// differ.
bool operator==(const Proxy& a, const Proxy& b)
{
    return a.indirizzo == b.indirizzo && a.porta == b.porta;
}

void PrintTo(const Proxy& p, std::ostream* os)
{
    *os << '"' << p.indirizzo.toStdString() << "\" : \"" << p.porta.toStdString() << '"';
}

TEST_F(ImpostazioniTest, FirstRunGoesDirectAndCancellingWritesNothing)
{
    crea();
    // With no settings file, the viewer goes direct, with an empty address and port "80".
    EXPECT_EQ(inUso(), (Proxy{"", "80"}));

    EXPECT_EQ(impostazioni(), (Proxy{"", "80"}));

    EXPECT_EQ(inUso(), (Proxy{"", "80"}));
    // Closing with Esc creates no settings file.
    EXPECT_FALSE(QFile::exists(brasko::fileConfig()));
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(ImpostazioniTest, ConfirmingWritesBothKeysAndTheDialogShowsTheValuesInUse)
{
    crea();
    impostazioni(Proxy{" proxy.casa ", "3128"});

    EXPECT_EQ(inUso(), (Proxy{" proxy.casa ", "3128"}));
    // The file stores the address without its blanks, while the client keeps it as typed, "
    // proxy.casa ".
    EXPECT_EQ(config().ReadString("Proxy", "Address", "?"), "proxy.casa");
    EXPECT_EQ(config().ReadString("Proxy", "Port", "?"), "3128");
    // Shown again as typed, for the rest of the run.
    EXPECT_EQ(impostazioni(), (Proxy{" proxy.casa ", "3128"}));
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(ImpostazioniTest, AnEmptyAddressTurnsTheProxyOffAndIsStored)
{
    scriviIni(QStringLiteral("Config.ini"), "Proxy", "Address", "127.0.0.1");
    scriviIni(QStringLiteral("Config.ini"), "Proxy", "Port", "3128");
    crea();
    EXPECT_EQ(inUso(), (Proxy{"127.0.0.1", "3128"}));

    impostazioni(Proxy{"", "3128"});

    EXPECT_EQ(inUso(), (Proxy{"", "3128"}));
    // The address key is written even when empty, so it differs from a missing key.
    EXPECT_TRUE(config().ValueExists("Proxy", "Address"));
    EXPECT_EQ(config().ReadString("Proxy", "Address", "?"), "");
}

TEST_F(ImpostazioniTest, AFileWithOnlyTheAddressGivesAnEmptyPort)
{
    scriviIni(QStringLiteral("Config.ini"), "Proxy", "Address", "proxy.casa");
    crea();
    // A missing port key gives an empty port, not the "80" used when there is no file.
    EXPECT_EQ(inUso(), (Proxy{"proxy.casa", ""}));
}

TEST_F(ImpostazioniTest, AnUnreadableFileIsReportedAndTheViewerStartsWithoutProxy)
{
    // A folder at the file's path makes the file impossible to read, and later to write.
    QDir().mkpath(brasko::fileConfig()); // a folder where the file should be
    crea();

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, "Impossibile caricare il file di configurazione");
    EXPECT_EQ(messaggi()[0].caption, "Errore caricamento");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    // After the load error the defaults are in use.
    EXPECT_EQ(inUso(), (Proxy{"", "80"}));
}

TEST_F(ImpostazioniTest, AnUnwritableFileIsReportedAndTheNewValuesStayInUse)
{
    QDir().mkpath(brasko::fileConfig());
    crea();
    // Clears the load error reported by crea, so only the save error is counted below.
    platform::MessageBoxScript::clear();

    impostazioni(Proxy{"127.0.0.1", "3128"});

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, "Impossibile salvare il file di configurazione");
    EXPECT_EQ(messaggi()[0].caption, "Errore salvataggio");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    // The values typed in the dialog are used even though saving them failed.
    EXPECT_EQ(inUso(), (Proxy{"127.0.0.1", "3128"}));
}

TEST_F(ImpostazioniTest, AnUnusablePlacementFileEndsTheProgramBeforeTheWindowShows)
{
    // A plain file named Config takes the place of the settings folder, so the placement file can
    // be neither read nor written.
    QFile file(folder() + QStringLiteral("/Config")); // a file where the folder should be
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The window's creation ends the program with EFineProgramma after showing one error box.
    EXPECT_THROW(crea(), platform::EFineProgramma);

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, "Impossibile salvare o caricare le impostazioni visuali");
    EXPECT_EQ(messaggi()[0].caption, "Errore inizializzazione");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
}

TEST_F(ImpostazioniTest, ThePlacementIsKeptInAppearanceIni)
{
    // Nothing to download: the list is asked of a port nobody listens on.
    elencoNews(QStringLiteral("http://127.0.0.1:%1/corvane.txt").arg(portaChiusa()));
    crea().show();
    finestra().setGeometry(100, 80, 700, 500);
    // Closing the window writes its placement to the appearance file.
    finestra().close();

    const TIniFile aspetto(brasko::fileAspetto());
    EXPECT_EQ(aspetto.ReadInteger("FormBrasko", "Left", -1), 100);
    EXPECT_EQ(aspetto.ReadInteger("FormBrasko", "Width", -1), 700);

    // A new window reads the placement back and takes the same geometry.
    crea().show();
    EXPECT_EQ(finestra().geometry(), QRect(100, 80, 700, 500));
}

} // namespace
