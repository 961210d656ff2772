#pragma once

#include <QString>

namespace stringhe {

// The text without the blanks and control characters (everything up to U+0020) at both ends,
// as the Windows release trimmed what it stored and sent; other spaces (U+00A0 and the like)
// stay.
QString trim(const QString& testo);

} // namespace stringhe
