/*
 * Converts between Unicode text and Windows-1252 bytes. Bytes below 0x80 and from 0xA0 upward map
 * to the same code point, and 0x80..0x9F go through the High table in both directions. Encoding
 * falls back to '?' for anything those ranges and the table miss. holds and withReplacements build
 * on that same test, so a caller can see beforehand what a save will lose.
 */
#include "base/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same
// value, as Windows itself does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and in 0xA0..0xFF are their own byte; anything else is searched for in
// High, so U+20AC becomes 0x80 and U+0081 becomes 0x81.
char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == c)
            return char(0x80 + i);
    }
    // Also reached by each half of a surrogate pair, so fromUnicode writes two '?' bytes for one
    // such character.
    return '?';
}

} // namespace

namespace cp1252 {

QByteArray fromUnicode(QStringView text)
{
    QByteArray out;
    // One byte per UTF-16 unit, so the size is fixed before the loop fills it in place.
    out.resize(text.size());
    char* p = out.data();
    for (QChar ch : text)
        *p++ = encodeOne(ch.unicode());
    return out;
}

QString toUnicode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes) {
        // The unsigned cast keeps bytes above 0x7F from turning negative; only 0x80..0x9F differ
        // from Latin-1 and need the table.
        const auto u = static_cast<unsigned char>(b);
        *p++ = QChar((u >= 0x80 && u < 0xA0) ? High[u - 0x80] : char16_t(u));
    }
    return out;
}

bool holds(QChar c)
{
    // '?' is tested apart, because encodeOne returns the same '?' for characters it cannot map.
    return c == u'?' || encodeOne(c.unicode()) != '?';
}

QString withReplacements(QStringView text, int& replaced)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is skipped as one unit and falls through to a single '?'; a lone surrogate
        // or a NUL fails the next test and gets its own '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character, one '?'
        else if (c.unicode() != 0 && holds(c)) {
            result += c;
            continue;
        }
        result += u'?';
        ++replaced;
    }
    return result;
}

void toUtf16(QByteArrayView bytes, std::u16string& out)
{
    // The same mapping as toUnicode, written into the caller's string; resize leaves the existing
    // capacity in place when it is already large enough.
    out.resize(bytes.size());
    char16_t* p = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *p++ = (u >= 0x80 && u < 0xA0) ? High[u - 0x80] : char16_t(u);
    }
}

} // namespace cp1252
