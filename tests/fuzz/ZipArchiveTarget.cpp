// fuzz_ziparchive: the archive reader. Each input is an archive extracted into a folder of its
// own: refused whole, with the folder left empty, or extracted with every file below it; never
// a file beside the folder.

#include "platform/Zip.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace {

QStringList contentOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

CheckOutcome checkZipArchive(const std::uint8_t* data, std::size_t size)
{
    // The folder stands deep enough that a way out of it up to four levels stays in view.
    static QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("archivio.aft"));
    const QString base = work.filePath(QStringLiteral("1/2/3/Tarvo"));
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    writeFile(archive, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    CheckOutcome outcome;
    platform::TZipBuilder zip;
    zip.setZipFileName(archive);
    zip.setExtrBaseDir(base);
    try {
        zip.Extract();
        outcome.loaded = true;
    } catch (const platform::EZipError& e) {
        outcome.refusal = e.what();
    }
    static const QStringList expected = {QStringLiteral("1"), QStringLiteral("1/2"),
                                         QStringLiteral("1/2/3"), QStringLiteral("archivio.aft")};
    for (const QString& name : contentOf(work.path()))
        if (!expected.contains(name) && !name.startsWith(QLatin1String("1/2/3/Tarvo")))
            throw FuzzFinding("the extraction wrote beside its folder: " + name.toStdString());
    const QStringList inside = contentOf(base);
    if (!outcome.loaded && !inside.isEmpty())
        throw FuzzFinding("a refused archive left " + inside.join(u' ').toStdString());
    for (const QString& file : zip.extracted())
        if (!QFileInfo(base + u'/' + file).isFile())
            throw FuzzFinding("an extracted file is missing: " + file.toStdString());
    return outcome;
}

// Archives as the organiser writes them, and as the earlier release and other tools did.
std::vector<SeedFile> seeds()
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("Agenda/Agenda.dat")), QByteArray(300, 'a'));
    writeFile(folder.filePath(QStringLiteral("Appunti/Casa.ctg")), "note di casa");
    writeFile(folder.filePath(QStringLiteral("Appunti/vecchi/Lavoro.ctg")), "note di lavoro");
    writeFile(folder.filePath(QStringLiteral("Rubrica/foto.png")), QByteArray(100, '\x89'));
    platform::TZipBuilder zip;
    zip.setRootDir(folder.path());
    zip.setZipFileName(folder.filePath(QStringLiteral("ours.aft")));
    zip.FSpecArgs() = {QStringLiteral("Agenda\\"), QStringLiteral("Rubrica\\"),
                       QStringLiteral("Appunti\\")};
    zip.setStoreSuffixes({QStringLiteral("png")});
    zip.Add();
    std::vector<SeedFile> out{{QStringLiteral("ours.aft"), readFile(zip.zipFileName())}};

    // Backslashes in the names, as the earlier release wrote them, and no folder entries.
    const QString windows = folder.filePath(QStringLiteral("windows.aft"));
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(windows).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char agenda[] = "agenda", note[] = "appunti";
    zip_file_add(za, "Agenda\\Agenda.dat", zip_source_buffer(za, agenda, sizeof agenda - 1, 0), 0);
    zip_file_add(za, "Appunti\\Casa.ctg", zip_source_buffer(za, note, sizeof note - 1, 0), 0);
    zip_close(za);
    out.push_back({QStringLiteral("windows.aft"), readFile(windows)});
    return out;
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    static const ReplayTarget target{"fuzz_ziparchive", &checkZipArchive, seeds()};
    return target;
}
