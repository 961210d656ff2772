#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace numbers {

// Numbers written as text, read the way the Windows release read them. Blanks around the
// number are ignored; anything else that is not part of the number makes the text invalid.

// A whole number: an optional sign, then decimal digits, or hexadecimal digits after "$" or
// "0x" (hexadecimal covers the 32 bits, so "$FFFFFFFF" is -1). Nothing when the text is not
// one or does not fit in 32 bits.
std::optional<int> tryStrToInt(QStringView text);
// As above, raising EConvertError "'text' is not a valid integer value".
int strToInt(const QString& text);

// A decimal number: an optional sign, digits with at most one decimal separator, an optional
// exponent ("E", a sign, digits). Nothing when the text is not one.
std::optional<double> tryStrToFloat(QStringView text, QChar decimalSeparator);
// As above, raising EConvertError "'text' is not a valid floating point value".
double strToFloat(const QString& text, QChar decimalSeparator);

// Doubles turned into integers without undefined behaviour: out-of-range values saturate and
// a NaN gives 0 (values can come from any file).

template <typename Int> Int saturate(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (v <= lo)
        return std::numeric_limits<Int>::min();
    if (v >= hi)
        return std::numeric_limits<Int>::max();
    return Int(v);
}

inline std::int64_t round64(double v)
{
    return saturate<std::int64_t>(std::round(v));
}

inline std::int32_t round32(double v)
{
    return saturate<std::int32_t>(std::round(v));
}

inline std::int32_t trunc32(double v)
{
    return saturate<std::int32_t>(std::trunc(v));
}

inline std::int64_t trunc64(double v)
{
    return saturate<std::int64_t>(std::trunc(v));
}

} // namespace numbers
