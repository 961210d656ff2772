#include "organiser/reminders/SecHash.h"

#include "organiser/core/SupportDat.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtEndian>

namespace {

// The final block of SHA-1's padding for a message of `lunghezza` bytes whose last bytes (from
// the start of that block on) are `coda`: the rest of the message, 0x80, zero bytes and the
// length in bits, big-endian, in the last eight bytes.
QByteArray bloccoFinale(const QByteArray& coda, qint64 lunghezza, qint64 inizio)
{
    QByteArray blocco(64, '\0');
    for (qint64 pos = inizio; pos < inizio + 64; ++pos) {
        if (pos < lunghezza)
            blocco[pos - inizio] = coda[pos - inizio];
        else if (pos == lunghezza)
            blocco[pos - inizio] = char(0x80);
    }
    qToBigEndian(quint64(lunghezza) * 8, blocco.data() + 56);
    return blocco;
}

} // namespace

TStatoHash TSecHash::HashFile(const QString& path) const
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto ripristina = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ESecHashException(QStringLiteral("File not found !"));
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    if (!sha1.addData(&file))
        throw ESecHashException(QStringLiteral("File not found !"));
    const qint64 lunghezza = file.size();
    // With fewer than nine bytes free after the data, one more block carries the length.
    const qint64 imbottito = ((lunghezza + 8) / 64 + 1) * 64;
    const qint64 inizio = imbottito - 64;
    QByteArray coda;
    if (inizio < lunghezza) {
        if (!file.seek(inizio))
            throw ESecHashException(QStringLiteral("File not found !"));
        coda = file.read(lunghezza - inizio);
        if (coda.size() != lunghezza - inizio)
            throw ESecHashException(QStringLiteral("File not found !"));
    }

    TStatoHash stato;
    const QByteArray digest = sha1.result();
    for (std::size_t k = 0; k < stato.H.size(); ++k)
        stato.H[k] = qFromBigEndian<quint32>(digest.constData() + 4 * k);
    stato.ultimoBlocco = bloccoFinale(coda, lunghezza, inizio);
    return stato;
}

QByteArray chiaveDaHash(const TStatoHash& stato)
{
    const quint32 b = qFromLittleEndian<quint32>(stato.ultimoBlocco.constData());
    QByteArray esadecimale;
    for (const quint32 parola : {stato.H[1], stato.H[2], b, stato.H[3]})
        esadecimale += QByteArray::number(parola, 16).toUpper().rightJustified(8, '0');
    return esadecimale.mid(2, 16);
}

QByteArray MakeSupportKey()
{
    return chiaveDaHash(TSecHash().HashFile(percorsoSupportDat()));
}
