// The archive of the data folders against real peers: what we export is read by unzip and
// Python's zipfile, what zip and Python write imports, and hostile or damaged archives are
// refused whole with nothing on disk changed.
#include "tests/printing/PrintingFixture.h"

#include "organiser/core/Contesto.h"
#include "organiser/core/Schemas.h"
#include "organiser/printing/ModuloStampa.h"
#include "organiser/shell/Main.h"
#include "platform/FileDialog.h"
#include "platform/FineProgramma.h"
#include "platform/Zip.h"
#include "tests/support/FileBytes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The message texts read back with prendiMessaggi; Importato is the single message after a
// successful import, which also asks the program to end.
const QString Importato = QStringLiteral(
    "Importazione archivio: Archivio importato. E' necessario riavvare il programma.");
const QString ImportazioneImpossibile = QStringLiteral("Errore: Impossibile importare l'archivio.");
const QString EsportazioneImpossibile = QStringLiteral("Errore: Impossibile esportare l'archivio.");

// Result of a child process: its exit code, and its standard output followed by its standard error
// in one string.
struct Esito
{
    int codice = -1;
    QString uscita;
};

// Runs a program and waits up to 30 seconds; the working directory is set only when cartella is
// not empty, otherwise the child inherits the test's own.
Esito esegui(const QString& programma, const QStringList& argomenti,
             const QString& cartella = QString())
{
    QProcess p;
    if (!cartella.isEmpty())
        p.setWorkingDirectory(cartella);
    p.start(programma, argomenti);
    // A timeout is recorded as a test failure, but the exit code and output are still returned as
    // they stand.
    if (!p.waitForFinished(30000))
        ADD_FAILURE() << programma.toStdString() << " did not end";
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Runs a Python script with the arguments; its output.
QString python(const char* script, const QStringList& argomenti = {})
{
    const Esito e =
        esegui(QStringLiteral("python3"),
               QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + argomenti);
    EXPECT_EQ(e.codice, 0) << e.uscita.toStdString();
    return e.uscita;
}

// Every entry as Python reads it, "name|size", sorted; the archive passes Python's own check
// of every CRC.
QStringList vociPython(const QString& archivio)
{
    const QString uscita = python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in sorted(z.infolist(), key=lambda i: i.filename):
        print(f"{i.filename}|{i.file_size}")
)",
                                  {archivio});
    // Each print ends with a newline, so SkipEmptyParts drops the empty piece after the last
    // entry.
    return uscita.split(u'\n', Qt::SkipEmptyParts);
}

// How an entry is kept: 0 stored, 8 deflated.
int compressione(const QString& archivio, const QString& voce)
{
    // Python prints the entry's compress_type; trimmed removes the newline so toInt can read it.
    return python("import sys, zipfile; "
                  "print(zipfile.ZipFile(sys.argv[1]).getinfo(sys.argv[2]).compress_type)",
                  {archivio, voce})
        .trimmed()
        .toInt();
}

QByteArray contenutoVoce(const QString& archivio, const QString& voce)
{
    // unzip -p writes the entry's bytes to standard output; they pass through a QString, so the
    // comparison suits text entries.
    const Esito e = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), archivio, voce});
    EXPECT_EQ(e.codice, 0) << e.uscita.toStdString();
    return e.uscita.toUtf8();
}

// Writes an archive with Python: each entry "name=text", "name/" for a folder, or
// "link:name=target" for a symbolic link.
void archivioPython(const QString& archivio, const QStringList& voci)
{
    // Plain entries split at the first "=", so the text may itself hold "=". Folder entries get
    // empty content. Link entries are marked as made on Unix with a symbolic-link file mode in the
    // upper 16 bits of the external attributes, and hold the target path as content.
    python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for voce in sys.argv[2:]:
        if voce.startswith("link:"):
            nome, bersaglio = voce[5:].split("=", 1)
            info = zipfile.ZipInfo(nome)
            info.create_system = 3
            info.external_attr = 0o120777 << 16
            z.writestr(info, bersaglio)
        elif voce.endswith("/"):
            z.writestr(zipfile.ZipInfo(voce), b"")
        else:
            nome, testo = voce.split("=", 1)
            z.writestr(nome, testo.encode())
)",
           QStringList{archivio} + voci);
}

} // namespace

// Archive tests on the printing fixture, with a temporary folder outside the program folder for
// the archive files.
class ArchiveTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // Without the temporary folder, no archive could be written outside the program folder.
        ASSERT_TRUE(m_fuori.isValid());
    }

    // Starts the organiser with the printing module only, through OrganiserTest, not
    // PrintingTest::avvia, which also loads the agenda module.
    void avvia() { OrganiserTest::avvia({&printing::creaModulo}); }

    // A place outside the program folder for the archives.
    QString fuori(const QString& nome) const { return m_fuori.filePath(nome); }

    // Finds the menu action by its object name among the menu bar's children and triggers it; a
    // missing action fails the test and ends the helper.
    void comando(const char* nome)
    {
        QAction* voce = principale().menuBar()->findChild<QAction*>(QString::fromLatin1(nome));
        ASSERT_NE(voce, nullptr) << nome;
        voce->trigger();
    }

    // Queues the file the next file dialog will return, then runs the export action; an empty name
    // is how the cancelling test stands for a cancelled dialog.
    void esporta(const QString& archivio)
    {
        platform::FileDialogScript::setNextChoice(archivio);
        comando("PopupEsportaArchivio");
    }

    // Same as esporta, for the import action.
    void importa(const QString& archivio)
    {
        platform::FileDialogScript::setNextChoice(archivio);
        comando("PopupImportaArchivio");
    }

    // The organiser's data as a person leaves it, with files of every kind around it.
    void seminaCartella()
    {
        // Expected by the export tests: Agenda, Appunti (with its subfolder and the picture) and
        // Rubrica go into the archive, Langs and Support.dat stay out; the text lengths give the
        // listed sizes, "agenda v1" being 9 bytes.
        creaFile("Agenda/Agenda.dat", "agenda v1");
        creaFile("Appunti/Casa.ctg", "casa v1");
        creaFile("Appunti/Lavoro.ctg", "lavoro v1");
        creaFile("Appunti/vecchi/2003.ctg", "archiviati");
        creaFile("Appunti/foto.png", QByteArray(2000, 'p'));
        creaFile("Rubrica/Predefinita.rbr", "rubrica v1");
        creaFile("Langs/English.lng", "lingua");
        creaFile("Support.dat", "segreto");
    }

    // Everything in the program folder, by relative path.
    std::map<QString, QByteArray> disco() const { return contenutoCartella(folder()); }

private:
    // Removed together with its contents when the fixture ends.
    QTemporaryDir m_fuori;
};

TEST_F(ArchiveTest, ExportHoldsTheThreeFoldersUnderTheirPathsAndNothingElse)
{
    seminaCartella();
    avvia();
    // Given without an extension, the archive is expected as "copia.aft".
    esporta(fuori("copia"));

    EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    const QString archivio = fuori("copia.aft");
    ASSERT_TRUE(QFile::exists(archivio));
    // Python lists each folder with size 0 and each file with its byte count, for instance
    // "Appunti/vecchi/2003.ctg|10" for the ten bytes of "archiviati".
    EXPECT_EQ(
        vociPython(archivio),
        (QStringList{"Agenda/|0", "Agenda/Agenda.dat|9", "Appunti/|0", "Appunti/Casa.ctg|7",
                     "Appunti/Lavoro.ctg|9", "Appunti/foto.png|2000", "Appunti/vecchi/|0",
                     "Appunti/vecchi/2003.ctg|10", "Rubrica/|0", "Rubrica/Predefinita.rbr|10"}));
    // Packed files are stored as they are; the organiser's own files are compressed.
    EXPECT_EQ(compressione(archivio, "Appunti/foto.png"), 0);
    // Method 8 is deflate, while the picture above is kept with method 0.
    EXPECT_EQ(compressione(archivio, "Agenda/Agenda.dat"), 8);
    const Esito elenco = esegui("unzip", {"-l", archivio});
    EXPECT_EQ(elenco.codice, 0);
    for (const char* voce :
         {"Agenda/Agenda.dat", "Appunti/vecchi/2003.ctg", "Rubrica/Predefinita.rbr"})
        EXPECT_TRUE(elenco.uscita.contains(voce)) << elenco.uscita.toStdString();
    // None of these names may appear anywhere in unzip's listing.
    for (const char* fuori : {"Config", "Langs", "Reports", "Support.dat"})
        EXPECT_FALSE(elenco.uscita.contains(fuori)) << fuori;
    EXPECT_EQ(contenutoVoce(archivio, "Appunti/vecchi/2003.ctg"), "archiviati");
}

TEST_F(ArchiveTest, ExportingAgainKeepsEntriesOfDeletedFilesAndReplacesChangedOnes)
{
    seminaCartella();
    avvia();
    const QString archivio = fuori("copia.aft");
    esporta(archivio);
    // Between the two exports one file goes, one grows and one is new; the second export must keep
    // the deleted file's old entry.
    ASSERT_TRUE(QFile::remove(percorso("Appunti/Lavoro.ctg")));
    creaFile("Appunti/Casa.ctg", "casa v2, più lunga");
    creaFile("Appunti/Nuova.ctg", "nuova");
    esporta(archivio);

    EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    EXPECT_EQ(contenutoVoce(archivio, "Appunti/Lavoro.ctg"), "lavoro v1");
    EXPECT_EQ(contenutoVoce(archivio, "Appunti/Casa.ctg"), "casa v2, più lunga");
    EXPECT_EQ(contenutoVoce(archivio, "Appunti/Nuova.ctg"), "nuova");
    // The changed file replaces its entry and is not added a second time.
    EXPECT_EQ(vociPython(archivio).filter("Appunti/Casa.ctg").size(), 1);
}

TEST_F(ArchiveTest, ExportOverAFileThatIsNotAnArchiveLeavesItAsItWas)
{
    seminaCartella();
    avvia();
    const QByteArray altro = "un documento che non è un archivio";
    ASSERT_TRUE(writeFileBytes(fuori("documento.aft"), altro));
    esporta(fuori("documento.aft"));

    EXPECT_EQ(prendiMessaggi(), QStringList{EsportazioneImpossibile});
    EXPECT_EQ(readFileBytes(fuori("documento.aft")), altro);
    // No temporary or partial file is left beside the untouched document.
    EXPECT_EQ(QDir(fuori("")).entryList(QDir::Files), QStringList{"documento.aft"});
}

TEST_F(ArchiveTest, ExportThatFailsHalfWayKeepsThePreviousArchiveWhole)
{
    seminaCartella();
    avvia();
    const QString archivio = fuori("copia.aft");
    esporta(archivio);
    const QByteArray primo = readFileBytes(archivio);
    // A file whose reading fails while the archive is being written.
    ASSERT_TRUE(QFile::link("/proc/self/mem", percorso("Appunti/illeggibile.ctg")));
    creaFile("Appunti/Casa.ctg", "casa v2");
    esporta(archivio);

    EXPECT_EQ(prendiMessaggi(), QStringList{EsportazioneImpossibile});
    // Byte for byte the first export, although the second had already begun writing.
    EXPECT_EQ(readFileBytes(archivio), primo);
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(fuori("")).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.aft"});
}

TEST_F(ArchiveTest, CancellingEitherDialogDoesNothing)
{
    seminaCartella();
    avvia();
    const auto prima = disco();
    // An empty choice acts as a cancelled dialog for both commands.
    esporta(QString());
    importa(QString());
    EXPECT_TRUE(messaggi().isEmpty());
    // Not even the import command asks the program to end when cancelled.
    EXPECT_FALSE(platform::terminateRequested());
    EXPECT_EQ(disco(), prima);
}

TEST_F(ArchiveTest, ArchiveMadeByZipImportsWithSubFoldersAndConfigThenTheProgramEnds)
{
    seminaCartella();
    QTemporaryDir sorgente;
    // Makes the parent folders before each file, so nested entries can be written.
    const auto scrivi = [&](const QString& nome, const QByteArray& testo) {
        QDir().mkpath(QFileInfo(sorgente.filePath(nome)).path());
        ASSERT_TRUE(writeFileBytes(sorgente.filePath(nome), testo));
    };
    scrivi("Agenda/Agenda.dat", "agenda dall'archivio");
    scrivi("Appunti/Casa.ctg", "casa dall'archivio");
    scrivi("Appunti/viaggi/Estate.ctg", "estate");
    scrivi("Config/Tarvo.ini", "[Generale]\r\nVersione=0.2\r\n");
    // Run from inside the source folder, so the entries carry relative paths such as
    // "Agenda/Agenda.dat".
    const Esito zip = esegui(
        "zip", {"-r", "-q", fuori("da-zip.aft"), "Agenda", "Appunti", "Config"}, sorgente.path());
    ASSERT_EQ(zip.codice, 0) << zip.uscita.toStdString();
    avvia();
    importa(fuori("da-zip.aft"));

    // Exactly one message, offering only an Ok button.
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(prendiMessaggi(), QStringList{Importato});
    EXPECT_TRUE(platform::terminateRequested());
    // The organiser is closed before the files are read, so the checks below also cover what
    // happens on the way out.
    chiudi();
    EXPECT_EQ(readFileBytes(percorso("Agenda/Agenda.dat")), "agenda dall'archivio");
    EXPECT_EQ(readFileBytes(percorso("Appunti/Casa.ctg")), "casa dall'archivio");
    EXPECT_EQ(readFileBytes(percorso("Appunti/viaggi/Estate.ctg")), "estate");
    // What the archive does not hold stays, and the configuration is not written on the way out.
    EXPECT_EQ(readFileBytes(percorso("Appunti/Lavoro.ctg")), "lavoro v1");
    EXPECT_EQ(readFileBytes(percorso("Config/Tarvo.ini")), "[Generale]\r\nVersione=0.2\r\n");
    // No hidden ".importazione" working entry remains in the program folder.
    EXPECT_TRUE(
        QDir(folder()).entryList({".importazione*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(ArchiveTest, ArchiveOfTheEarlierReleaseWithBackslashesImports)
{
    // Entries named with backslashes, one with an accented letter, must land under the
    // forward-slash paths checked below.
    archivioPython(fuori("windows.aft"),
                   {"Agenda\\Agenda.dat=agenda di Windows", "Appunti\\Città.ctg=accenti",
                    "Rubrica\\Lavoro.rbr=colleghi", "Appunti\\vecchi\\2003.ctg=anni fa"});
    avvia();
    importa(fuori("windows.aft"));

    EXPECT_EQ(prendiMessaggi(), QStringList{Importato});
    EXPECT_EQ(readFileBytes(percorso("Agenda/Agenda.dat")), "agenda di Windows");
    EXPECT_EQ(readFileBytes(percorso("Appunti/Città.ctg")), "accenti");
    EXPECT_EQ(readFileBytes(percorso("Rubrica/Lavoro.rbr")), "colleghi");
    EXPECT_EQ(readFileBytes(percorso("Appunti/vecchi/2003.ctg")), "anni fa");
}

// A file that cannot be put into place half-way through (a full disk) puts back every file
// already replaced and removes every folder already made.
TEST_F(ArchiveTest, ImportThatFailsWhilePuttingFilesInPlaceLeavesTheFolderAsItWas)
{
    seminaCartella();
    // Three entries, one of them in the new folder Appunti/nuovi, so a failure partway has both
    // replaced files and a made folder to undo.
    archivioPython(fuori("tre.aft"),
                   {"Agenda/Agenda.dat=nuova agenda", "Appunti/nuovi/Estate.ctg=estate",
                    "Rubrica/Predefinita.rbr=nuova rubrica"});
    avvia();
    const auto prima = disco();
    platform::setZipPlacementFailureForTests(3);

    importa(fuori("tre.aft"));

    EXPECT_EQ(prendiMessaggi(), QStringList{ImportazioneImpossibile});
    EXPECT_FALSE(platform::terminateRequested());
    EXPECT_EQ(disco(), prima);
    // The folder the import would have made is gone as well.
    EXPECT_FALSE(QFileInfo::exists(percorso("Appunti/nuovi")));
    EXPECT_TRUE(
        QDir(folder()).entryList({".importazione*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The archive is the person's file like any other: not one only its owner may read.
TEST_F(ArchiveTest, ExportedArchiveHasTheUsualPermissionsOrKeepsThoseOfTheOneItReplaces)
{
    seminaCartella();
    avvia();
    const QString nuovo = fuori("nuovo.aft");
    esporta(nuovo);
    ASSERT_TRUE(QFile::exists(nuovo));
    // An empty file made here gets the permissions any new file gets, which is the baseline the
    // export must match.
    QFile confronto(fuori("confronto"));
    ASSERT_TRUE(confronto.open(QIODevice::WriteOnly));
    confronto.close();
    EXPECT_EQ(QFile::permissions(nuovo), QFile::permissions(fuori("confronto")));

    // Owner read and write plus group read: the second export over this file must keep exactly
    // these.
    const QFileDevice::Permissions scelti =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
        QFileDevice::WriteUser | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(nuovo, scelti));
    esporta(nuovo);
    EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    EXPECT_EQ(QFile::permissions(nuovo), scelti);
}

TEST_F(ArchiveTest, ArchiveWithoutEntriesStillEndsTheProgram)
{
    // A zip with no entries at all: the import still reports success and ends the program, with
    // the folder unchanged.
    archivioPython(fuori("vuoto.aft"), {});
    seminaCartella();
    avvia();
    const auto prima = disco();
    importa(fuori("vuoto.aft"));
    EXPECT_EQ(prendiMessaggi(), QStringList{Importato});
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_EQ(disco(), prima);
}

// Archives that must never be written: each holds a sound entry before the bad one, so that
// a half-done import would show.
struct Ostile
{
    // Used as the case's name in the test listing.
    const char* nome;
    // Writes the hostile archive at the given path.
    std::function<void(const QString& archivio)> crea;
};

class HostileArchiveTest : public ArchiveTest, public ::testing::WithParamInterface<Ostile>
{
};

TEST_P(HostileArchiveTest, IsRefusedWholeWithNothingOnDiskChanged)
{
    seminaCartella();
    const QString archivio = fuori("ostile.aft");
    GetParam().crea(archivio);
    avvia();
    const auto prima = disco();
    // The folder beside the archive is compared too, so a write outside the program folder would
    // show.
    const auto accanto = contenutoCartella(fuori(""));

    importa(archivio);

    EXPECT_EQ(prendiMessaggi(), QStringList{ImportazioneImpossibile});
    EXPECT_FALSE(platform::terminateRequested());
    EXPECT_EQ(disco(), prima);
    EXPECT_EQ(contenutoCartella(fuori("")), accanto);
    // The path the AbsolutePath case aims at must not have been made.
    EXPECT_FALSE(QFile::exists("/tmp/tarvo-fuori.txt"));
}

// A sound entry replacing Casa.ctg comes first, then the hostile one.
void voceOstile(const QString& archivio, const char* voce)
{
    archivioPython(archivio, {"Appunti/Casa.ctg=sostituita", QString::fromUtf8(voce)});
}

// A sound archive whose stored entry's bytes are changed after the checksum was written.
void checksumSbagliato(const QString& archivio)
{
    // Entries are stored uncompressed, so the raw bytes lie in the file. Casa.ctg is the sound
    // entry. The script finds where Agenda.dat's data starts, after the 30-byte fixed local
    // header, the name and the extra field. It flips one bit 50 bytes in, and the stored CRC then
    // no longer matches.
    python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as z:
    z.writestr("Appunti/Casa.ctg", b"sostituita")
    z.writestr("Agenda/Agenda.dat", b"A" * 100)
data = bytearray(open(sys.argv[1], "rb").read())
with zipfile.ZipFile(sys.argv[1]) as z:
    info = z.getinfo("Agenda/Agenda.dat")
start = info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)
data[start + 50] ^= 0x20
open(sys.argv[1], "wb").write(data)
)",
           {archivio});
}

// Writes a sound two-entry archive, then cuts its last 40 bytes, where a zip keeps its closing
// directory records.
void troncato(const QString& archivio)
{
    archivioPython(archivio,
                   {"Appunti/Casa.ctg=sostituita", "Agenda/Agenda.dat=" + QString(500, 'x')});
    QByteArray bytes = readFileBytes(archivio);
    bytes.chop(40);
    ASSERT_TRUE(writeFileBytes(archivio, bytes));
}

// The last argument names each case after nome. FileWhereAFolderIs puts a file where
// Appunti/vecchi is a folder on disk, and TwiceTheSameName repeats Casa.ctg. NotAnArchive starts
// with the zip local header signature and then holds plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileArchiveTest,
    ::testing::Values(
        Ostile{"AbsolutePath", [](const QString& a) { voceOstile(a, "/tmp/tarvo-fuori.txt=x"); }},
        Ostile{"ParentFolder", [](const QString& a) { voceOstile(a, "../tarvo-fuori.txt=x"); }},
        Ostile{"ParentInside",
               [](const QString& a) { voceOstile(a, "Appunti/../../tarvo-fuori.txt=x"); }},
        Ostile{"BackslashParent",
               [](const QString& a) { voceOstile(a, "Appunti\\..\\..\\tarvo-fuori.txt=x"); }},
        Ostile{"DriveLetter", [](const QString& a) { voceOstile(a, "C:\\tarvo-fuori.txt=x"); }},
        Ostile{"SymbolicLink",
               [](const QString& a) { voceOstile(a, "link:Appunti/Lavoro.ctg=/etc/passwd"); }},
        Ostile{"FileWhereAFolderIs",
               [](const QString& a) { voceOstile(a, "Appunti/vecchi=un file"); }},
        Ostile{"TwiceTheSameName", [](const QString& a) { voceOstile(a, "Appunti/Casa.ctg=due"); }},
        Ostile{"Truncated", &troncato}, Ostile{"WrongChecksum", &checksumSbagliato},
        Ostile{"NotAnArchive",
               [](const QString& a) { ASSERT_TRUE(writeFileBytes(a, "PK\x03\x04 non proprio")); }}),
    [](const ::testing::TestParamInfo<Ostile>& info) { return info.param.nome; });

// Exported on one program folder, imported into a fresh one: the organiser then shows the same
// agenda, notes and address books.
TEST_F(ArchiveTest, ExportedDataImportIntoAFreshFolderAndTheOrganiserShowsThem)
{
    seminaAgenda({{QDate(2024, 5, 16), QTime(9, 30), "Riunione", "Sala grande"},
                  {QDate(2024, 5, 17), QTime(15, 0), "Dentista"}});
    {
        // A TDC of the test's own writes a category of notes and an address book to disk before
        // the organiser starts.
        TDC dc;
        schemi::definisciAppunti(dc.TabellaAppuntiAusiliaria);
        dc.TabellaAppuntiAusiliaria.Open();
        dc.TabellaAppuntiAusiliaria.Append();
        dc.TabellaAppuntiAusiliaria.FieldByName(campi::Commento).SetAsString("Tetto");
        dc.TabellaAppuntiAusiliaria.Post();
        QDir().mkpath(percorso("Appunti"));
        dc.TabellaAppuntiAusiliaria.SaveToFileViaFormat(percorso("Appunti/Casa.ctg"),
                                                        &dc.SaveFormat);
        dc.TabellaRubrica.Append();
        dc.TabellaRubrica.FieldByName(campi::Denominazione).SetAsString("Mario Rossi");
        dc.TabellaRubrica.Post();
        QDir().mkpath(percorso("Rubrica"));
        dc.TabellaRubrica.SaveToFileViaFormat(percorso("Rubrica/Amici.rbr"), &dc.SaveFormat);
    }
    avvia();
    esporta(fuori("trasloco.aft"));
    ASSERT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    chiudi();
    // Taken after closing, so it holds what the organiser left on disk.
    const auto esportato = disco();
    // The three data folders are removed, so everything checked afterwards can only have come from
    // the archive.
    for (const char* cartella : {"Agenda", "Appunti", "Rubrica"})
        ASSERT_TRUE(QDir(percorso(cartella)).removeRecursively());

    avvia();
    importa(fuori("trasloco.aft"));
    EXPECT_EQ(prendiMessaggi(), QStringList{Importato});
    chiudi();
    // Clears the end request left by the import before the organiser is started again.
    platform::resetTerminate();
    // Only files under the three data folders are compared; others such as the configuration may
    // differ.
    for (const auto& [nome, byte] : esportato) {
        if (nome.startsWith("Agenda") || nome.startsWith("Appunti") || nome.startsWith("Rubrica")) {
            EXPECT_EQ(readFileBytes(percorso(nome)), byte) << nome.toStdString();
        }
    }

    avviaEMostra();
    // The two appointments seeded at the start.
    EXPECT_EQ(DC().TabellaAgenda.RecordCount(), 2);
    EXPECT_TRUE(contesto().Categorie.Nomi().contains("Casa"));
    TMemTable libro(QStringLiteral("Libro"));
    // The address book is read straight from its file, apart from the running organiser's tables.
    libro.LoadFromFileViaFormat(percorso("Rubrica/Amici.rbr"), &DC().SaveFormat);
    ASSERT_EQ(libro.RecordCount(), 1);
    libro.First();
    EXPECT_EQ(libro.FieldByName(campi::Denominazione).AsString(), "Mario Rossi");
}
