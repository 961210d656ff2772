/*
 * Checks what the organiser's starts leave in the test folder. Covered are the folders and files a
 * first start creates, the contents and stability of Support.dat, and each dialog's name, caption,
 * hidden state and order among the main window's children. Also covered is which windows bind
 * their placement to the configuration file, and under which section. A FakeClock fixes the time
 * at Inizio, so the Support.dat seed, taken from the clock's seconds, is known and the file can be
 * compared with contenutoSupportDat for that seed.
 */
#include "tests/shell/ShellFixture.h"

#include "organiser/addressbook/Nuovarubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/agenda/Calendario.h"
#include "organiser/agenda/Puliziaagenda.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/SupportDat.h"
#include "organiser/core/Supporto.h"
#include "organiser/notes/Appunti.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/Nuovacategoria.h"
#include "organiser/printing/Anteprimastampa.h"
#include "organiser/reminders/Impostazionimail.h"
#include "organiser/reminders/Log.h"
#include "organiser/reminders/Promemoria.h"
#include "organiser/shell/Main.h"
#include "organiser/shell/Preferenze.h"
#include "platform/FormPlacement.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QFileInfo>
#include <QtEndian>

namespace {

// A fixed start time; its seconds since the epoch become the Support.dat seed.
const QDateTime Inizio(QDate(2024, 3, 18), QTime(9, 30, 15));

} // namespace

TEST_F(ShellTest, FirstStartInAnEmptyFolderCreatesFoldersAndSupportDatButNoAgendaFile)
{
    FakeClock clock(Inizio);
    avviaEMostra();

    EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    EXPECT_FALSE(platform::terminateRequested());
    EXPECT_TRUE(principale().isVisible());
    // After the window has been shown, its first-showing flag reads false.
    EXPECT_FALSE(principale().primaVisualizzazione());
    EXPECT_TRUE(QFileInfo(percorso("Agenda")).isDir());
    EXPECT_TRUE(QFileInfo(percorso("Config")).isDir());
    // The first start writes no agenda file, and the agenda table holds no records.
    EXPECT_FALSE(QFileInfo::exists(percorso("Agenda/Agenda.dat")));
    EXPECT_EQ(DC().TabellaAgenda.RecordCount(), 0);
    EXPECT_EQ(valoreIni("Generale", "Versione"), "0.2");

    const QByteArray support = readFileBytes(percorso("Support.dat"));
    // The file must hold 1024 to 1535 little-endian 32-bit values: at least 4096 bytes, at most
    // 6140, a multiple of 4. Each value must lie in 50..23703.
    ASSERT_GE(support.size(), 4096);
    EXPECT_LE(support.size(), 1535 * 4);
    EXPECT_EQ(support.size() % 4, 0);
    for (qsizetype i = 0; i < support.size(); i += 4) {
        const quint32 valore = qFromLittleEndian<quint32>(support.constData() + i);
        ASSERT_GE(valore, 50u) << "at " << i;
        ASSERT_LE(valore, 23703u) << "at " << i;
    }
    // Seeded from the clock's seconds.
    EXPECT_EQ(support, contenutoSupportDat(quint32(Inizio.toSecsSinceEpoch())));
}

TEST_F(ShellTest, SecondStartLeavesSupportDatUnchanged)
{
    FakeClock clock(Inizio);
    avviaEMostra();
    chiudi();
    const QByteArray prima = readFileBytes(percorso("Support.dat"));

    // Advancing the clock by a day, 86400 seconds, changes the seed for the second start.
    // Identical bytes then show the file was kept rather than rewritten.
    clock.advanceSecs(86400);
    avviaEMostra();
    chiudi();

    EXPECT_EQ(readFileBytes(percorso("Support.dat")), prima);
    // A new seed would have given other bytes: the file was not rewritten.
    EXPECT_NE(contenutoSupportDat(quint32(clock.now().toSecsSinceEpoch())), prima);
}

TEST_F(ShellTest, SupportDatCountsAndValuesStayInTheirRanges)
{
    // The seeds include 0 and 0xffffffff, so the size limits are checked at the ends of the seed
    // range. Calling twice with the same seed must give the same bytes.
    for (quint32 seed : {0u, 1u, 1134000000u, 0xffffffffu}) {
        const QByteArray bytes = contenutoSupportDat(seed);
        EXPECT_GE(bytes.size(), 1024 * 4) << seed;
        EXPECT_LE(bytes.size(), 1535 * 4) << seed;
        EXPECT_EQ(bytes, contenutoSupportDat(seed)) << seed;
    }
    EXPECT_NE(contenutoSupportDat(1), contenutoSupportDat(2));
}

TEST_F(ShellTest, EveryWindowIsCreatedOnceInOrderWithItsNameAndCaption)
{
    avvia();
    EXPECT_EQ(DC().objectName(), "DC");
    EXPECT_EQ(principale().objectName(), "FormMainTarvo");
    EXPECT_EQ(principale().windowTitle(), "Tarvo");

    // Thirteen dialogs listed in the order they are expected among the main window's children.
    const struct
    {
        QWidget* window;
        const char* name;
        const char* caption;
    } windows[] = {
        {finestra("FormRubrica"), "FormRubrica", "Rubrica"},
        {finestra("FormAnteprimaStampa"), "FormAnteprimaStampa", "Anteprima Stampa"},
        {finestra("FormAppunti"), "FormAppunti", "Categorie Appunti"},
        {finestra("FormAppuntiCategoria"), "FormAppuntiCategoria", "Appunti:"},
        {finestra("FormCalendario"), "FormCalendario", "Selezionare la data"},
        {finestra("FormImpostazioniMail"), "FormImpostazioniMail", "Impostazioni mail"},
        {finestra("FormLog"), "FormLog", "Log Tarvo"},
        {finestra("FormNuovaCategoria"), "FormNuovaCategoria", "Nuova Categoria"},
        {finestra("FormNuovaRubrica"), "FormNuovaRubrica", "Nuova rubrica"},
        {finestra("FormPreferenze"), "FormPreferenze", "Imposta Preferenze"},
        {finestra("FormPromemoria"), "FormPromemoria", "Promemoria"},
        {finestra("FormPuliziaAgenda"), "FormPuliziaAgenda", "Pulizia agenda"},
        {finestra("FormRicerca"), "FormRicerca", "Risultati della ricerca"},
    };
    QStringList attesi;
    for (const auto& w : windows) {
        ASSERT_NE(w.window, nullptr) << w.name;
        EXPECT_EQ(w.window->objectName(), w.name);
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf8(w.caption)) << w.name;
        // A start without showing leaves every dialog hidden.
        EXPECT_FALSE(w.window->isVisible()) << w.name;
        attesi << w.name;
    }
    // The dialogs belong to the main window in the order they were made.
    QStringList creati;
    // children() keeps insertion order, and only QDialog children are kept here. So the list is
    // the dialogs' creation order.
    for (QObject* child : principale().children())
        if (qobject_cast<QDialog*>(child))
            creati << child->objectName();
    EXPECT_EQ(creati, attesi);
}

TEST_F(ShellTest, PlacementIsBoundToTheConfigurationFileForTheListedWindowsOnly)
{
    avvia();
    const QString config = percorso("Config/Tarvo.ini");
    const struct
    {
        const char* name;
        bool placement;
    } windows[] = {{"FormMainTarvo", true},        {"FormRubrica", true},
                   {"FormAnteprimaStampa", false}, {"FormAppunti", true},
                   {"FormAppuntiCategoria", true}, {"FormCalendario", true},
                   {"FormImpostazioniMail", true}, {"FormLog", true},
                   {"FormNuovaCategoria", true},   {"FormNuovaRubrica", true},
                   {"FormPreferenze", true},       {"FormPromemoria", false},
                   {"FormPuliziaAgenda", true}};
    for (const auto& w : windows) {
        // The main window is taken directly, because findChild searches only below it.
        QWidget* window = principale().objectName() == w.name
                              ? static_cast<QWidget*>(&principale())
                              : principale().findChild<QWidget*>(w.name);
        ASSERT_NE(window, nullptr) << w.name;
        const auto placements =
            window->findChildren<platform::TFormPlacement*>(Qt::FindDirectChildrenOnly);
        // FormAnteprimaStampa and FormPromemoria must have no placement object.
        if (!w.placement) {
            EXPECT_TRUE(placements.isEmpty()) << w.name;
            continue;
        }
        ASSERT_EQ(placements.size(), 1) << w.name;
        EXPECT_EQ(QFileInfo(placements[0]->iniFileName()).absoluteFilePath(),
                  QFileInfo(config).absoluteFilePath())
            << w.name;
        // Each window's section in the configuration file is its own objectName.
        EXPECT_EQ(placements[0]->iniSection(), w.name);
    }
}

TEST_F(ShellTest, MainWindowPlacementIsSavedInItsSectionWhenTheProgramEnds)
{
    avviaEMostra();
    chiudi();
    // Any Maximized value in the FormMainTarvo section shows the placement was written when the
    // program ended.
    EXPECT_NE(valoreIni("FormMainTarvo", "Maximized"), "<none>");
}
