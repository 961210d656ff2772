/*
 * Parses integers and floating-point numbers from text in a fixed grammar and gives nothing on any
 * stray character. Each parser has a throwing form that raises EConvertError naming the text.
 */
#include "base/Numbers.h"

#include "base/Errors.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    // Case folding accepts 'A'..'F' as well as 'a'..'f'; any other character gives -1.
    const char16_t lower = c.toLower().unicode();
    if (lower >= u'a' && lower <= u'f')
        return lower - u'a' + 10;
    return -1;
}

} // namespace

namespace numbers {

std::optional<int> tryStrToInt(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // A digit must follow "0x": "0x" alone has size 2, so it is read as decimal, where 'x' fails.
    const bool hex0x = text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
    if (hex0x || text.startsWith(u'$')) {
        const QStringView digits = text.mid(hex0x ? 2 : 1);
        // At most eight digits, so every accepted value fits in 32 bits without overflow.
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        for (QChar c : digits) {
            const int v = hexValue(c);
            if (v < 0)
                return std::nullopt;
            value = value * 16 + std::uint32_t(v);
        }
        // Reinterprets the 32 bits: "$FFFFFFFF" is 4294967295 unsigned and -1 as int. A minus sign
        // negates in unsigned arithmetic, so "-$80000000" wraps to the int minimum instead of
        // overflowing.
        const auto bits = std::int32_t(value);
        return negative ? int(std::uint32_t(0) - std::uint32_t(bits)) : bits;
    }
    // Ten digits cover every 32-bit value and cannot overflow the 64-bit sum, so the range check
    // below decides: "2147483648" passes here and fails there, while "-2147483648" is accepted.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return int(value);
}

int strToInt(const QString& text)
{
    if (const auto v = tryStrToInt(text))
        return *v;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

std::optional<double> tryStrToFloat(QStringView text, QChar decimalSeparator)
{
    text = text.trimmed();
    // The same number in the C form, which the standard reader takes.
    QByteArray plain;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        plain += char(text[i++].unicode());
    bool digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            digits = true;
            plain += char(c.unicode());
        } else if (c == decimalSeparator && !separator) {
            separator = true;
            plain += '.';
        } else {
            break;
        }
    }
    // A bare sign or separator such as "-" or "," has no digits and gives nothing.
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            plain += char(text[i++].unicode());
        bool exponent = false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = true;
            plain += char(text[i].unicode());
        }
        // An "E" needs at least one digit after its optional sign, so "1E" and "1E+" are rejected.
        if (!exponent)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = QString::fromLatin1(plain).toDouble(&ok);
    // Values too large for a double, such as "1E999", give nothing rather than infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double strToFloat(const QString& text, QChar decimalSeparator)
{
    if (const auto v = tryStrToFloat(text, decimalSeparator))
        return *v;
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace numbers
