/*
 * Builds the content of Support.dat from a 32-bit seed with a small linear congruential generator.
 * It writes the file to the program folder only when the file is not already there, so the bytes
 * of an installation stay the same once written.
 */
#include "organiser/core/SupportDat.h"

#include "base/DateTime.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/StoreErrors.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

// A linear congruential generator: only the existence and stability of the bytes matter,
// not their quality.
class TGeneratore
{
public:
    explicit TGeneratore(std::uint32_t seed) : m_seed(seed) {}
    // 0 .. range - 1
    std::uint32_t random(std::uint32_t range)
    {
        // Unsigned arithmetic wraps modulo 2^32, so the state always stays a 32-bit value.
        m_seed = m_seed * 134775813u + 1u;
        // Takes the top 32 bits of seed times range, which maps the full 32-bit state onto 0 ..
        // range - 1. For example, a state of 2^31 with range 512 gives 256.
        return std::uint32_t((std::uint64_t(m_seed) * range) >> 32);
    }

private:
    std::uint32_t m_seed;
};

} // namespace

QString percorsoSupportDat()
{
    return percorsoProgramma(QStringLiteral("Support.dat"));
}

QByteArray contenutoSupportDat(std::uint32_t seed)
{
    TGeneratore generatore(seed);
    // The file holds between 1024 and 1535 values, so it is 4096 to 6140 bytes long.
    const std::uint32_t n = 1024 + generatore.random(512);
    QByteArray bytes(qsizetype(n) * 4, '\0');
    for (std::uint32_t i = 0; i < n; ++i) {
        // Each value lies between 50 and 23703.
        const std::uint32_t valore = 50 + generatore.random(23654);
        qToLittleEndian(valore, bytes.data() + i * 4);
    }
    return bytes;
}

void CreaSupportDat()
{
    const QString path = percorsoSupportDat();
    if (QFileInfo::exists(path))
        return;
    // The clock's seconds are truncated to 32 bits to seed the generator.
    const auto seed = std::uint32_t(datetime::clockNow().toSecsSinceEpoch());
    // QSaveFile only replaces the target on commit, so a failed write leaves no partial
    // Support.dat.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("Cannot create file %1").arg(path));
    const QByteArray bytes = contenutoSupportDat(seed);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("Cannot create file %1").arg(path));
}
