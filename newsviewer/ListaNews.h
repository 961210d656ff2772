#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace brasko {

// One entry of the news list: a tab's caption and the address of its page, as written.
struct TVoceNews
{
    QString titolo;
    QString indirizzo;
    bool operator==(const TVoceNews&) const = default;
};

// More tabs than this are not made: a list so long is no list of news.
constexpr qsizetype MaxVociNews = 100;

// Reads the news list: one entry per line (lines end with CR LF, LF or CR), the title before
// the first "=", nothing trimmed. A line's address is what follows the first "=" of the first
// line with "=" whose title is the same as its own, letter case aside (so two lines that
// differ only in case show the first one's page, and a line without "=" takes the address of
// a line that starts with "="). A line whose address is only blanks gives no tab. The text is
// UTF-8 when it is valid UTF-8, and Windows-1252 otherwise.
QList<TVoceNews> leggiListaNews(const QByteArray& testo);

} // namespace brasko
