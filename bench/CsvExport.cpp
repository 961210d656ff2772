/*
 * Times two external programs exporting CSV. Each is started through QProcess, waited on without a
 * time limit, and has its standard output sent to a file. An empty program path, an abnormal exit
 * or a nonzero exit code gives -1 instead of seconds.
 */
#include "bench/CsvExport.h"

#include "bench/Timing.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

double run(const QString& program, const QStringList& args, const QString& out)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setStandardOutputFile(out);
    // The timed span holds both the start and the wait, so program startup is part of the figure.
    const double seconds = timeOnce([&] {
        process.start(program, args);
        process.waitForFinished(-1);
    });
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return seconds;
}

} // namespace

namespace csvexport {

double tarvoTable(const QString& table, const QString& out)
{
    // tarvo-table writes the CSV to out itself, so its standard output is discarded.
    return run(QStringLiteral(TARVO_TABLE_PROGRAM), {QStringLiteral("csv"), table, out},
               QStringLiteral("/dev/null"));
}

double sqliteCli(const QString& database, const QString& out)
{
    return run(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
               {QStringLiteral("-csv"), database,
                QStringLiteral("SELECT giorno, ora, commento, descrizione, importanza, preavviso, "
                               "invia_mail, mail FROM agenda ORDER BY giorno, ora;")},
               out);
}

} // namespace csvexport
