/*
 * Walks two indices inward past every UTF-16 unit up to U+0020; an all-blank text gives an empty
 * string.
 */
#include "base/Testo.h"

namespace stringhe {

QString trim(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio].unicode() <= u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1].unicode() <= u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

} // namespace stringhe
