#pragma once

#include "base/Errors.h"

#include <QString>
#include <QStringList>
#include <functional>

// The zip component of the organiser's archives, on libzip. It packs named files and folders
// under a base folder into a zip file, keeping their paths relative to that folder, and
// extracts an archive below a base folder. Both are all or nothing: the archive is written
// beside the chosen file and put in its place only once complete, and an extraction reads and
// checks every entry into a staging folder before any file is moved into place.
namespace platform {

class EZipError : public EError
{
public:
    using EError::EError;
};

class TZipBuilder
{
public:
    TZipBuilder();

    void setZipFileName(const QString& path) { m_zipFileName = path; }
    const QString& zipFileName() const { return m_zipFileName; }

    // Adding: the folder the names are relative to, and the names ("Agenda\" or "Agenda/"
    // being the folder with everything in it and its sub-folders).
    void setRootDir(const QString& folder) { m_rootDir = folder; }
    QStringList& FSpecArgs() { return m_fspecArgs; }
    // Files with these suffixes (without the point, any case) are stored as they are.
    void setStoreSuffixes(const QStringList& suffixes) { m_storeSuffixes = suffixes; }

    // Creates the archive, or updates it when it exists: entries of the named files are
    // replaced, every other entry is kept. An existing file that is not a sound archive stays
    // as it was. Raises EZipError.
    void Add();

    // Extracting: every entry of the archive below this folder, with its stored path (names
    // written with "\" as well as "/"), replacing files that are there. An archive with an
    // entry that would land outside the folder (an absolute path, a drive, ".."), a link or a
    // special file, a damaged or incomplete entry, is refused whole before anything is
    // written. Raises EZipError.
    void setExtrBaseDir(const QString& folder) { m_extrBaseDir = folder; }
    void Extract();
    // The relative paths of the files the last extraction wrote.
    const QStringList& extracted() const { return m_extracted; }

private:
    QString m_zipFileName;
    QString m_rootDir;
    QStringList m_fspecArgs;
    QStringList m_storeSuffixes;
    QString m_extrBaseDir;
    QStringList m_extracted;
};

// The path an archive entry stands for, relative and with "/", or an empty text when the
// entry may not be written (absolute, a drive, "..", a control character). A folder keeps
// its trailing "/".
QString zipEntryPath(const QString& name);

// For tests: during an extraction, putting the n-th file into place fails as a full disk
// would make it fail (1 the first); 0, the default, for never.
void setZipPlacementFailureForTests(int n);

} // namespace platform
