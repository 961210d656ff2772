/*
 * Builds and extracts ZIP archives with libzip. Add gathers the requested files and folders and
 * copies the existing archive's untouched entries into a new temporary archive beside it, which
 * replaces the original by rename only when complete. Extract reads and checks the whole
 * directory, checks the disk and unpacks every file into a staging folder inside the base folder.
 * It then moves each one into place through Placement, which records an undo step for each change
 * and reverses them all if any step fails. Every refusal is thrown as EZipError.
 */
#include "platform/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <filesystem>
#include <functional>
#include <zip.h>
#include <zlib.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The number of the placed file whose placement is made to fail. 0 matches none, since the count
// starts at 1.
int placementFailure = 0;

// The permissions a file made now gets: read and write for all, less the process's mask.
QFileDevice::Permissions permessiNuovoFile()
{
    unsigned modo = 0666;
#ifdef Q_OS_UNIX
    // umask can only be read by setting it, so it is set to 0 and at once put back. Example: a
    // mask of 022 leaves 0644, read and write for the owner and read for group and others.
    // Elsewhere all six permissions are given.
    const mode_t maschera = umask(0);
    umask(maschera);
    modo &= ~unsigned(maschera);
#endif
    QFileDevice::Permissions permessi;
    if (modo & 0400)
        permessi |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & 0200)
        permessi |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & 0040)
        permessi |= QFileDevice::ReadGroup;
    if (modo & 0020)
        permessi |= QFileDevice::WriteGroup;
    if (modo & 0004)
        permessi |= QFileDevice::ReadOther;
    if (modo & 0002)
        permessi |= QFileDevice::WriteOther;
    return permessi;
}

// An archive open in libzip; whatever was not closed is discarded.
struct Archive
{
    zip_t* za = nullptr;
    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive() { reset(); }
    // Discarding drops any unwritten changes and closes the archive. A successfully closed archive
    // must have za set to null so the destructor does not touch it again.
    void reset()
    {
        if (za)
            zip_discard(za);
        za = nullptr;
    }
};

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path));
}

QString openError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

bool move(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

// The data of a closed file reach the disk before the file takes another's place.
bool syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

// --- Adding ------------------------------------------------------------------------------

struct Member
{
    QString entry; // the stored name, with "/"
    QString path;  // on disk
    bool folder = false;
};

// Everything under root + relative (a folder name ending in "/"), folders before their
// content, in name order. Only plain files and folders go in: a link is followed to its file,
// and anything that cannot be read as a file stops the whole export.
void collect(const QString& root, const QString& relative, const QString& skip,
             std::vector<Member>& out)
{
    const QFileInfoList entries =
        QDir(root + relative)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
    for (const QFileInfo& info : entries) {
        const QString name = relative + info.fileName();
        // skip is the archive being written, compared by canonical path so it is never added to
        // itself.
        if (!skip.isEmpty() && info.canonicalFilePath() == skip)
            continue;
        // A link to a folder is not followed. It is neither a plain folder nor a file, so it stops
        // the export, as does a broken link.
        if (info.isDir() && !info.isSymLink()) {
            out.push_back({name + u'/', info.filePath(), true});
            collect(root, name + u'/', skip, out);
        } else if (info.isFile()) {
            out.push_back({name, info.filePath(), false});
        } else {
            throw EZipError(
                QStringLiteral("\"%1\" non è un file che si possa archiviare").arg(name));
        }
    }
}

// Old entries are matched against new members by this key, so "Docs\A.txt" in the old archive is
// replaced by a new "docs/a.txt".
QString entryKey(QString name)
{
    name.replace(u'\\', u'/');
    return name.toLower();
}

// --- Extracting ----------------------------------------------------------------------------

struct Entry
{
    zip_uint64_t index = 0;
    QString path; // relative, with "/", without a trailing "/"
    bool folder = false;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    time_t mtime = 0;
};

constexpr zip_int64_t MaxEntries = 100000;
// 2 << 30 is 2 GiB, the limit for one file and for all files together.
constexpr zip_uint64_t MaxTotalBytes = zip_uint64_t(2) << 30;

[[noreturn]] void refuse(const QString& what)
{
    throw EZipError(what);
}

// Unix keeps the kind of a file in the high half of the external attributes: only plain
// files and folders may come out of an archive.
bool plainKind(zip_t* za, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0)
        return false;
    // Attributes written on other systems carry no Unix type and are accepted.
    if (system != ZIP_OPSYS_UNIX)
        return true;
    // 0170000 keeps the Unix file-type bits; 0100000 is a regular file and 0040000 a directory. 0,
    // meaning no type was recorded, is let through.
    const zip_uint32_t kind = (attributes >> 16) & 0170000;
    return kind == 0 || kind == 0100000 || kind == 0040000;
}

std::vector<Entry> readDirectory(zip_t* za)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0 || count > MaxEntries)
        refuse(QStringLiteral("l'archivio ha troppe voci"));
    // seen holds every path, and files holds only the paths of files. After the loop, a path whose
    // leading part names a file is refused, as with "a" followed by "a/b.txt".
    std::vector<Entry> entries;
    QSet<QString> seen;
    QSet<QString> files;
    zip_uint64_t total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            refuse(archiveError(za));
        const QString name = QString::fromUtf8(st.name);
        const QString path = zipEntryPath(name);
        if (path.isEmpty())
            refuse(QStringLiteral("la voce \"%1\" uscirebbe dalla cartella").arg(name));
        if (!plainKind(za, i))
            refuse(QStringLiteral("la voce \"%1\" non è un file né una cartella").arg(name));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            refuse(QStringLiteral("la voce \"%1\" è cifrata").arg(name));
        Entry e;
        e.index = i;
        e.folder = path.endsWith(u'/');
        // A folder's path is stored without its slash, so a folder "a/" and a file "a" share the
        // path "a" and are caught as duplicates below.
        e.path = e.folder ? path.chopped(1) : path;
        if (!e.folder) {
            if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC))
                refuse(QStringLiteral("la voce \"%1\" è incompleta").arg(name));
            e.size = st.size;
            e.crc = st.crc;
            total += st.size;
            // The single size is checked as well, because a huge declared size could make the
            // running total wrap around.
            if (st.size > MaxTotalBytes || total > MaxTotalBytes)
                refuse(QStringLiteral("l'archivio è troppo grande"));
            files.insert(e.path);
        }
        e.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        if (seen.contains(e.path))
            refuse(QStringLiteral("la voce \"%1\" compare due volte").arg(name));
        seen.insert(e.path);
        entries.push_back(e);
    }
    // A name cannot be a file and a folder at once.
    for (const Entry& e : entries)
        for (qsizetype slash = e.path.indexOf(u'/'); slash > 0;
             slash = e.path.indexOf(u'/', slash + 1))
            if (files.contains(e.path.left(slash)))
                refuse(QStringLiteral("\"%1\" è sia un file sia una cartella")
                           .arg(e.path.left(slash)));
    return entries;
}

// What is on disk must take the entries: folders where the archive has folders, no folder
// where it has a file.
void checkDisk(const QString& base, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        // Walks each entry's path one part at a time from base. At the first part not on disk, the
        // rest will be created, so checking stops there.
        const QStringList parts = e.path.split(u'/');
        QString at = base;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            at += u'/' + parts[i];
            const QFileInfo info(at);
            const bool last = i + 1 == parts.size();
            // A broken link does not exist, yet it is a link, so it is checked rather than skipped
            // and is refused where a folder is needed.
            if (!info.exists() && !info.isSymLink())
                break;
            if ((!last || e.folder) && !info.isDir())
                refuse(QStringLiteral("\"%1\" sul disco non è una cartella").arg(at));
            // A link in a file's place, even one to a folder, may stand, because placement renames
            // the link itself aside.
            if (last && !e.folder && info.isDir() && !info.isSymLink())
                refuse(QStringLiteral("\"%1\" sul disco è una cartella").arg(at));
        }
    }
}

void extractEntry(zip_t* za, const Entry& e, const QString& to)
{
    zip_file_t* in = zip_fopen_index(za, e.index, 0);
    if (!in)
        refuse(QStringLiteral("\"%1\": %2").arg(e.path, archiveError(za)));
    // Closes the archive's stream on every way out, refusals included.
    const auto closeIn = qScopeGuard([in] { zip_fclose(in); });
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        refuse(QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
    // The output is checked while it is written. More bytes than the directory declared stop at
    // once, and the total and the CRC-32 are compared once the stream ends.
    char buffer[1 << 16];
    zip_uint64_t count = 0;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0)
            refuse(
                QStringLiteral("\"%1\": %2").arg(e.path, QString::fromUtf8(zip_file_strerror(in))));
        if (n == 0)
            break;
        count += zip_uint64_t(n);
        if (count > e.size)
            refuse(QStringLiteral("\"%1\" è più lunga di quanto dichiara").arg(e.path));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), uInt(n));
        if (out.write(buffer, n) != n)
            refuse(QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
    }
    if (count != e.size || zip_uint32_t(crc) != e.crc)
        refuse(QStringLiteral("\"%1\" è danneggiata").arg(e.path));
    // The modification time is set before the final flush and close. A zero time means the archive
    // recorded none.
    if (e.mtime > 0)
        out.setFileTime(QDateTime::fromSecsSinceEpoch(e.mtime), QFileDevice::FileModificationTime);
    if (!out.flush())
        refuse(QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
    out.close();
    if (out.error() != QFileDevice::NoError)
        refuse(QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
}

// Moves the staged files into place, keeping what they replace until every one is there:
// a step that fails puts everything back as it was.
class Placement
{
public:
    Placement(const QString& base, const QString& staging) : m_base(base), m_staging(staging) {}

    // Creates each missing folder of the path from the outside in, recording an rmdir for each, so
    // rollback removes only folders it made. Existing folders are passed over.
    void folder(const QString& relative)
    {
        QString at = m_base;
        for (const QString& part : relative.split(u'/')) {
            at += u'/' + part;
            if (QFileInfo(at).isDir())
                continue;
            if (!QDir().mkdir(at))
                refuse(QStringLiteral("impossibile creare la cartella \"%1\"").arg(at));
            m_undo.push_back([at] { return QDir().rmdir(at); });
        }
    }

    void file(const QString& relative, const QString& staged, int number)
    {
        const qsizetype slash = relative.lastIndexOf(u'/');
        if (slash > 0)
            folder(relative.left(slash));
        const QString target = m_base + u'/' + relative;
        const QFileInfo existing(target);
        // A link counts even when broken. The replaced file is moved into the staging folder as
        // "vecchio-N", N being the entry's index, so it cannot clash with the staged files, which
        // are named by bare numbers.
        if (existing.exists() || existing.isSymLink()) {
            const QString kept = m_staging + QStringLiteral("/vecchio-%1").arg(number);
            if (!move(target, kept))
                refuse(QStringLiteral("impossibile sostituire \"%1\"").arg(target));
            m_undo.push_back([target, kept] { return move(kept, target); });
        }
        ++m_placed;
        // The test hook makes the nth file fail after what it replaces has been moved aside, so
        // rollback has both kinds of step to undo.
        if (m_placed == placementFailure || !move(staged, target))
            refuse(QStringLiteral("impossibile scrivere \"%1\"").arg(target));
        // Undo steps are pushed in the order they were done. Run in reverse, the new file goes
        // back to staging before the old one returns.
        m_undo.push_back([target, staged] { return move(target, staged); });
    }

    // False when something could not be put back (the staging folder then keeps it).
    bool rollBack()
    {
        bool whole = true;
        for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step)
            whole = (*step)() && whole;
        m_undo.clear();
        return whole;
    }

private:
    QString m_base;
    QString m_staging;
    std::vector<std::function<bool()>> m_undo;
    int m_placed = 0;
};

} // namespace

QString zipEntryPath(const QString& name)
{
    QString n = name;
    n.replace(u'\\', u'/');
    // Absolute paths, any colon and control characters are refused. Example: "./docs\a.txt"
    // becomes "docs/a.txt" and "docs/" stays "docs/". "a/../b", "a//b" and "./" all give an empty
    // string, which readDirectory refuses.
    if (n.isEmpty() || n.startsWith(u'/') || n.contains(u':'))
        return QString();
    for (const QChar c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    const bool folder = n.endsWith(u'/');
    QStringList parts = n.split(u'/');
    if (folder)
        parts.removeLast();
    // kept collects the parts left after "." parts are dropped. A part that is empty, or made only
    // of dots or only of blanks once trimmed, refuses the whole name.
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        // "..", and what Windows reads as it ("...", ".. ").
        if (part.isEmpty() || part.trimmed().count(u'.') == part.trimmed().size())
            return QString();
        kept << part;
    }
    if (kept.isEmpty())
        return QString();
    return kept.join(u'/') + (folder ? QStringLiteral("/") : QString());
}

TZipBuilder::TZipBuilder() = default;

void TZipBuilder::Add()
{
    // Entry names are taken relative to root. The target's canonical path is empty when the target
    // does not exist yet, and collect then skips nothing.
    const QString root = QDir(m_rootDir).absolutePath() + u'/';
    const QString target = QFileInfo(m_zipFileName).absoluteFilePath();
    const QString skip = QFileInfo(target).canonicalFilePath();

    std::vector<Member> members;
    for (QString spec : m_fspecArgs) {
        spec.replace(u'\\', u'/');
        const QFileInfo info(root + spec);
        // A spec ending in "/" is a folder, added with all its content. Any other spec must name
        // an existing file.
        if (spec.endsWith(u'/')) {
            // A folder that is not there has nothing to add.
            if (!info.isDir())
                continue;
            members.push_back({spec, info.filePath(), true});
            collect(root, spec, skip, members);
        } else if (info.isFile()) {
            members.push_back({spec, info.filePath(), false});
        } else {
            refuse(QStringLiteral("manca \"%1\"").arg(spec));
        }
    }

    int code = 0;
    Archive old;
    if (QFileInfo::exists(target)) {
        // An existing target must open as a consistent archive; otherwise nothing is written.
        old.za = zip_open(nativeName(target).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!old.za)
            refuse(
                QStringLiteral("\"%1\" non è un archivio valido: %2").arg(target, openError(code)));
    }

    // The new archive is written beside the chosen file and takes its place when complete.
    QTemporaryFile reserve(target + QStringLiteral(".XXXXXX"));
    // Kept on close so that the reserved name survives until libzip reopens it. The guard below
    // deletes the file on any refusal and is dismissed only after the rename.
    reserve.setAutoRemove(false);
    if (!reserve.open())
        refuse(QStringLiteral("impossibile scrivere in \"%1\": %2")
                   .arg(QFileInfo(target).absolutePath(), reserve.errorString()));
    const QString temporary = reserve.fileName();
    reserve.close();
    auto removeTemporary = qScopeGuard([temporary] { QFile::remove(temporary); });

    Archive out;
    out.za = zip_open(nativeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!out.za)
        refuse(openError(code));

    // Old entries whose key matches a member's are left out. Of old entries with the same exact
    // name, only the first is copied.
    QSet<QString> replaced;
    for (const Member& m : members)
        replaced.insert(entryKey(m.entry));
    if (old.za) {
        const zip_int64_t count = zip_get_num_entries(old.za, 0);
        for (zip_uint64_t i = 0; i < zip_uint64_t(std::max<zip_int64_t>(count, 0)); ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(old.za, i, 0, &st) != 0)
                refuse(archiveError(old.za));
            if (replaced.contains(entryKey(QString::fromUtf8(st.name))) ||
                zip_name_locate(out.za, st.name, 0) >= 0)
                continue;
            // The old entry is read from the open old archive, and it keeps its modification time
            // when it had one.
            zip_source_t* source = zip_source_zip(out.za, old.za, i, 0, 0, -1);
            const zip_int64_t index =
                source ? zip_file_add(out.za, st.name, source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                if (source)
                    zip_source_free(source);
                refuse(archiveError(out.za));
            }
            if (st.valid & ZIP_STAT_MTIME)
                zip_file_set_mtime(out.za, zip_uint64_t(index), st.mtime, 0);
        }
    }
    for (const Member& m : members) {
        const QByteArray entry = m.entry.toUtf8();
        if (m.folder) {
            // A folder named twice is added once, as "docs/sub/" would be when the specs "docs/"
            // and "docs/sub/" are both given. Files simply overwrite through ZIP_FL_OVERWRITE.
            if (zip_name_locate(out.za, entry.constData(), 0) < 0 &&
                zip_dir_add(out.za, entry.constData(), ZIP_FL_ENC_UTF_8) < 0)
                refuse(archiveError(out.za));
            continue;
        }
        zip_source_t* source = zip_source_file(out.za, nativeName(m.path).constData(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(out.za, entry.constData(), source,
                                                        ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            refuse(QStringLiteral("\"%1\": %2").arg(m.entry, archiveError(out.za)));
        }
        // Example: with "jpg" among the stored suffixes, "foto.JPG" is stored uncompressed;
        // everything else is deflated.
        const bool store =
            m_storeSuffixes.contains(QFileInfo(m.entry).suffix(), Qt::CaseInsensitive);
        zip_set_file_compression(out.za, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }

    if (zip_get_num_entries(out.za, 0) == 0) {
        // libzip writes no file for an archive without entries: the empty archive is its end
        // record alone.
        out.reset();
        QFile empty(temporary);
        // The four marker bytes followed by 18 zero bytes, 22 bytes in all.
        const QByteArray end = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            empty.write(end) != end.size() || !empty.flush())
            refuse(empty.errorString());
    } else if (zip_close(out.za) != 0) {
        refuse(archiveError(out.za));
    } else {
        // libzip has freed the archive on a successful close, so the guard must not discard it.
        out.za = nullptr;
    }
    // The old archive's file is closed before that file is replaced.
    old.reset();
    // A temporary file is only its owner's: the archive takes the permissions of the one it
    // replaces, or those a new file would have.
    QFile::setPermissions(temporary, QFileInfo::exists(target) ? QFile::permissions(target)
                                                               : permessiNuovoFile());
    // Synced before the rename, so the target is never swapped for an archive whose data are not
    // yet on disk.
    if (!syncToDisk(temporary) || !move(temporary, target))
        refuse(QStringLiteral("impossibile sostituire \"%1\"").arg(target));
    removeTemporary.dismiss();
}

void setZipPlacementFailureForTests(int n)
{
    placementFailure = n;
}

void TZipBuilder::Extract()
{
    // Cleared first, so after a refusal it lists nothing. It is filled only once every entry is in
    // place.
    m_extracted.clear();
    const QString base = QDir(m_extrBaseDir).absolutePath();
    int code = 0;
    Archive archive;
    archive.za = zip_open(nativeName(m_zipFileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive.za)
        refuse(QStringLiteral("\"%1\" non è un archivio valido: %2")
                   .arg(m_zipFileName, openError(code)));
    const std::vector<Entry> entries = readDirectory(archive.za);
    // The directory and the disk are both checked before the staging folder is even made.
    checkDisk(base, entries);

    // Every entry is read and checked before anything on disk changes.
    QTemporaryDir staging(base + QStringLiteral("/.importazione-XXXXXX"));
    // The staging folder sits inside base. Unless it is kept below, it is removed with whatever it
    // holds when it goes out of scope, partly written files included.
    if (!staging.isValid())
        refuse(QStringLiteral("impossibile scrivere in \"%1\"").arg(base));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].folder)
            extractEntry(archive.za, entries[i], staging.filePath(QString::number(i)));

    Placement placement(base, staging.path());
    QStringList written;
    try {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].folder) {
                placement.folder(entries[i].path);
            } else {
                placement.file(entries[i].path, staging.filePath(QString::number(i)), int(i));
                written << entries[i].path;
            }
        }
    } catch (const EZipError& e) {
        // If rollback put everything back, the original refusal is rethrown. Otherwise the staging
        // folder is kept, and the message says where the replaced files remain.
        if (!placement.rollBack()) {
            staging.setAutoRemove(false);
            refuse(
                e.Message() +
                QStringLiteral("; i file sostituiti sono rimasti in \"%1\"").arg(staging.path()));
        }
        throw;
    }
    m_extracted = written;
}

} // namespace platform
