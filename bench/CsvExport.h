#pragma once

#include <QString>

// The CSV export of the same rows by the two programs a user would run: tarvo-table on the
// table file, and SQLite's command-line tool on the database, ordered by day and time. Each
// figure is the whole run of the program, from start to the last byte written.
namespace csvexport {

// Seconds of one run of "tarvo-table csv table out"; negative when it fails.
double tarvoTable(const QString& table, const QString& out);
// Seconds of one run of "sqlite3 -csv database SELECT ... ORDER BY giorno, ora > out";
// negative when it fails (no sqlite3 program, say).
double sqliteCli(const QString& database, const QString& out);

} // namespace csvexport
