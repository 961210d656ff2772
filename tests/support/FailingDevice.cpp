/*
 * A write-only, unbuffered test device that stores written bytes up to a set total, then refuses
 * each further write with -1 and a "no space" error, counting the refusals; reads always fail.
 */
#include "tests/support/FailingDevice.h"

FailingDevice::FailingDevice(qint64 acceptedBytes) : m_accepted(acceptedBytes)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FailingDevice::readData(char*, qint64)
{
    return -1;
}

qint64 FailingDevice::writeData(const char* data, qint64 size)
{
    // A write that would cross the limit is refused whole and nothing is stored: with a limit of
    // 10 and 8 bytes written, a 4-byte write fails.
    if (m_written.size() + size > m_accepted) {
        ++m_refused;
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    m_written.append(data, size);
    return size;
}
