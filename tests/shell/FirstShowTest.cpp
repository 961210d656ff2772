/*
 * Covers how the agenda behaves at start-up: loading and sorting, saving, damaged files, the first
 * showing and hints. fileAgenda builds an agenda file's bytes in memory through a private TDC's
 * table and save format. erroreCaricamento loads bytes the same way and returns the store's
 * EStoreError message, which the damaged-file cases expect the program to show. The showing tests
 * swap the agenda's views for a RegistroViste between avvia and show, so only the showing's calls
 * are logged, in order.
 */
#include "tests/shell/ShellFixture.h"

#include "base/DateTime.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/StoreErrors.h"
#include "organiser/shell/Main.h"
#include "platform/Hints.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace {

struct Appuntamento
{
    QDate giorno;
    QTime ora;
    const char* commento;
};

QByteArray fileAgenda(const std::vector<Appuntamento>& appuntamenti)
{
    // The TDC is private, so the running program's tables are untouched and only the saved bytes
    // leave.
    TDC dc;
    TMemTable& t = dc.TabellaAgenda;
    for (const auto& a : appuntamenti) {
        t.Append();
        t.FieldByName("Giorno").SetAsDateTime(datetime::fromQDate(a.giorno));
        t.FieldByName("Ora").SetAsDateTime(datetime::encodeTime(a.ora.hour(), a.ora.minute()));
        t.FieldByName("Commento").SetAsString(QString::fromUtf8(a.commento));
        t.FieldByName("Importanza").SetAsInteger(0);
        t.Post();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Saving into a QBuffer gives bytes that can be written with creaFile or cut short for the
    // truncated case.
    t.SaveToStreamViaFormat(buffer, &dc.SaveFormat);
    return buffer.data();
}

QStringList commenti(TMemTable& table)
{
    QStringList list;
    // The table is walked from its first record in its current order, so the list shows the sort
    // the program applied.
    for (table.First(); !table.Eof(); table.Next())
        list << table.FieldByName("Commento").AsString();
    return list;
}

// The record store's own error for these bytes.
QString erroreCaricamento(const QByteArray& bytes)
{
    TDC dc;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        // Only EStoreError is caught. An empty return means the bytes loaded, which the damaged
        // cases reject.
        dc.TabellaAgenda.LoadFromStreamViaFormat(buffer, &dc.SaveFormat);
    } catch (const EStoreError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST_F(ShellTest, AgendaFileIsLoadedAndSortedByDayAndTime)
{
    // The file is written out of order: the earliest day comes second, and on 2 May 14.00 comes
    // before 9.30. The expected order primo, mattina, pomeriggio therefore needs sorting by day
    // and then by time.
    const QByteArray bytes = fileAgenda({{QDate(2024, 5, 2), QTime(14, 0), "pomeriggio"},
                                         {QDate(2024, 5, 1), QTime(9, 0), "primo"},
                                         {QDate(2024, 5, 2), QTime(9, 30), "mattina"}});
    creaFile("Agenda/Agenda.dat", bytes);
    avviaEMostra();

    EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    EXPECT_EQ(commenti(DC().TabellaAgenda), QStringList({"primo", "mattina", "pomeriggio"}));
    // Starting reads the agenda; it never writes it.
    EXPECT_EQ(readFileBytes(percorso("Agenda/Agenda.dat")), bytes);
}

TEST_F(ShellTest, SalvaAgendaWritesTheWholeTableAndRecreatesItsFolder)
{
    avviaEMostra();
    TMemTable& tabella = DC().TabellaAgenda;
    tabella.Append();
    tabella.FieldByName("Giorno").SetAsDateTime(datetime::encodeDate(2024, 6, 1));
    tabella.FieldByName("Commento").SetAsString("dentista");
    tabella.Post();
    // The folder is removed after the record is posted, so SalvaAgenda has to recreate Agenda
    // before writing.
    ASSERT_TRUE(QDir(percorso("Agenda")).removeRecursively());

    agenda().archivio().SalvaAgenda();

    TDC letto;
    // A fresh TDC reads the file back, so the check is on the disk contents, not on the program's
    // table.
    letto.TabellaAgenda.LoadFromFileViaFormat(percorso("Agenda/Agenda.dat"), &letto.SaveFormat);
    EXPECT_EQ(commenti(letto.TabellaAgenda), QStringList({"dentista"}));
}

struct FileDanneggiato
{
    const char* name;
    QByteArray bytes;
};

// Failure messages name the case.
inline void PrintTo(const FileDanneggiato& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedAgendaTest : public ShellTest, public ::testing::WithParamInterface<FileDanneggiato>
{
};

TEST_P(DamagedAgendaTest, IsRefusedWithTheStoreErrorAndNothingIsWritten)
{
    const QByteArray bytes = GetParam().bytes;
    // The expected text comes from the store for the same bytes. An empty text means the bytes
    // load cleanly, so the case stops there.
    const QString errore = erroreCaricamento(bytes);
    ASSERT_FALSE(errore.isEmpty());
    creaFile("Agenda/Agenda.dat", bytes);

    avviaEMostra();

    ASSERT_EQ(messaggi().size(), 1) << testiMessaggi().join('\n').toStdString();
    EXPECT_TRUE(messaggi()[0].text.startsWith(errore)) << messaggi()[0].text.toStdString();
    // The shown text may add at most one character after the store's message.
    EXPECT_LE(messaggi()[0].text.size(), errore.size() + 1);
    EXPECT_EQ(messaggi()[0].caption, "Tarvo");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_NE(platform::terminateExitCode(), 0);

    // Whatever a later save would find in memory, the file that failed to load stays.
    agenda().archivio().SalvaAgenda();
    chiudi();
    EXPECT_EQ(readFileBytes(percorso("Agenda/Agenda.dat")), bytes);
    EXPECT_EQ(valoreIni("FormMainTarvo", "Maximized"), "<none>");
}

INSTANTIATE_TEST_SUITE_P(
    Startup, DamagedAgendaTest,
    ::testing::Values(FileDanneggiato{"NotATable", QByteArray("questo non e' un file di tabella")},
                      FileDanneggiato{"Truncated",
                                      fileAgenda({{QDate(2024, 5, 1), QTime(9, 0), "primo"},
                                                  {QDate(2024, 5, 2), QTime(10, 0), "secondo"}})
                                          .chopped(9)},
                      FileDanneggiato{"Empty", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, FirstShowingAsksTheAgendaForItsViewsInOrder)
{
    QStringList registro;
    RegistroViste viste(registro);
    avvia();
    // The views are swapped after avvia and before the first show, so only that showing's calls
    // reach the log.
    agenda().sostituisciViste(&viste);
    principale().show();

    EXPECT_EQ(registro,
              QStringList({"SincronizzaSelettori", "AggiornaListaAppuntamenti", "PreparaModifica",
                           "Btn1GClick", "GrigliaCalendarioChange", "AggiornaListaScadenze"}));
}

TEST_F(ShellTest, LaterShowingsReloadNothing)
{
    QStringList registro;
    RegistroViste viste(registro);
    avvia();
    agenda().sostituisciViste(&viste);
    principale().show();
    // The log is cleared and a new agenda file written after the first showing, so a reload on a
    // later show would appear.
    registro.clear();
    creaFile("Agenda/Agenda.dat", fileAgenda({{QDate(2024, 5, 1), QTime(9, 0), "nuovo"}}));

    principale().hide();
    principale().show();

    EXPECT_TRUE(registro.isEmpty()) << registro.join(' ').toStdString();
    // The table stays empty, which shows the new file was not read when the window was shown
    // again.
    EXPECT_EQ(DC().TabellaAgenda.RecordCount(), 0);
}

TEST_F(ShellTest, HintsFollowTheStoredHelpPreference)
{
    for (const char* aiuti : {"0", "1"}) {
        // Each round writes its settings before its own start.
        scriviIni("Generale", "Versione", "0.2");
        scriviIni("Preferenze", "Aiuti", aiuti);
        // Hints are first set to the opposite of the stored preference. The check therefore shows
        // that the start applied the stored value.
        platform::setHintsEnabled(QByteArray(aiuti) == "0");
        avviaEMostra();
        EXPECT_EQ(platform::hintsEnabled(), QByteArray(aiuti) == "1") << aiuti;
        chiudi();
    }
}
