/*
 * Helpers for tests: reading and writing whole files with a plain failure result, and two hex
 * formats for byte comparisons, one of which bytesFromDump reads back.
 */
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QList>

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Succeeds only when every byte was written and the flush worked.
    return file.write(bytes) == bytes.size() && file.flush();
}

std::string hexDump(const QByteArray& bytes)
{
    std::string out;
    for (qsizetype line = 0; line < bytes.size(); line += 16) {
        // The offset column is four hex digits, so the second line starts with "0010".
        out += QByteArray::number(line, 16).rightJustified(4, '0').toStdString();
        out += ' ';
        for (qsizetype i = line; i < line + 16 && i < bytes.size(); ++i) {
            out += ' ';
            out += bytes.mid(i, 1).toHex().toStdString();
        }
        out += '\n';
    }
    return out;
}

std::string hexBytes(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

QByteArray bytesFromDump(const char* dump)
{
    QByteArray out;
    for (const QByteArray& rawLine : QByteArray(dump).split('\n')) {
        QByteArray line = rawLine.trimmed();
        // An offset column is separated from the bytes by two blanks.
        const qsizetype gap = line.indexOf("  ");
        // A line without a double blank has no offset column and is parsed whole.
        if (gap > 0)
            line = line.mid(gap);
        // Removes the blanks and decodes the hex digits: "0010  ab cd" keeps "  ab cd", which
        // becomes "abcd" and then the bytes 0xab and 0xcd.
        out += QByteArray::fromHex(line.simplified().replace(' ', QByteArray()));
    }
    return out;
}
