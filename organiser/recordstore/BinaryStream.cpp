/*
 * Reads and writes the table file's tagged values. Each value is a one-byte tag followed by its
 * little-endian payload, and a list is a List tag closed by Null. Both classes buffer through a
 * vector over a QIODevice. The writer needs a final flush, and the reader fetches more bytes only
 * when a value runs past what it holds. Errors throw EStreamError.
 */
#include "organiser/recordstore/BinaryStream.h"

#include "organiser/recordstore/Extended80.h"
#include "organiser/recordstore/StoreErrors.h"

#include <algorithm>
#include <cstring>

TBinaryWriter::TBinaryWriter(QIODevice& device, int bufferSize)
    : m_device(device), m_buffer(std::size_t(std::max(bufferSize, 16384)))
{
}

void TBinaryWriter::flush()
{
    if (m_used == 0)
        return;
    const auto size = qint64(m_used);
    // The count is reset before writing, so after a failed write the buffered bytes are dropped
    // and the writer starts empty.
    m_used = 0;
    if (m_device.write(m_buffer.data(), size) != size)
        throw EStreamError(QStringLiteral("Stream write error"));
}

void TBinaryWriter::writeRaw(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        if (m_used == m_buffer.size())
            flush();
        const std::size_t n = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, p, n);
        m_used += n;
        p += n;
        size -= n;
    }
}

void TBinaryWriter::writeInteger(std::int64_t value)
{
    // The smallest form that holds the value is chosen. For example, 100 takes a tag and one byte,
    // 300 is written as Int16 03 2C 01, and 70000 takes Int32.
    if (value >= -128 && value <= 127) {
        const std::int8_t v = std::int8_t(value);
        writeByte(tag::Int8);
        writeRaw(&v, 1);
    } else if (value >= -32768 && value <= 32767) {
        const std::int16_t v = std::int16_t(value);
        const unsigned char b[3] = {tag::Int16, static_cast<unsigned char>(v & 0xFF),
                                    static_cast<unsigned char>((v >> 8) & 0xFF)};
        writeRaw(b, 3);
    } else {
        const auto v = std::uint32_t(std::int32_t(value));
        const unsigned char b[5] = {
            tag::Int32, static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        writeRaw(b, 5);
    }
}

void TBinaryWriter::writeString(std::string_view bytes)
{
    // Up to 255 bytes, the length fits in one byte after String. A 300-byte text gets LString and
    // a four-byte length, 2C 01 00 00.
    if (bytes.size() <= 255) {
        const unsigned char head[2] = {tag::String, static_cast<unsigned char>(bytes.size())};
        writeRaw(head, 2);
    } else {
        const auto n = std::uint32_t(bytes.size());
        const unsigned char head[5] = {
            tag::LString, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
            static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
        writeRaw(head, 5);
    }
    writeRaw(bytes.data(), bytes.size());
}

void TBinaryWriter::writeNumber(double value)
{
    unsigned char b[11];
    b[0] = tag::Extended;
    // The double follows its tag as ten bytes of the 80-bit extended format.
    extended80::fromDouble(value, b + 1);
    writeRaw(b, 11);
}

TBinaryReader::TBinaryReader(QIODevice& device, int bufferSize)
    : m_device(device), m_buffer(std::size_t(std::max(bufferSize, ReadChunk)))
{
}

void TBinaryReader::readError()
{
    throw EStreamError(QStringLiteral("Stream read error"));
}

void TBinaryReader::invalidValue()
{
    throw EStreamError(QStringLiteral("Invalid property value"));
}

void TBinaryReader::fill(std::size_t needed)
{
    // Keep the unread bytes, then top the buffer up from the device.
    const std::size_t left = m_len - m_pos;
    // Unread bytes are moved to the front, so the free space is one run at the end.
    if (left > 0 && m_pos > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, left);
    m_pos = 0;
    m_len = left;
    // The device may return fewer bytes than asked, so it is read until at least the needed bytes
    // are held. End of data or a read error throws.
    while (m_len < needed) {
        const qint64 got = m_device.read(m_buffer.data() + m_len, qint64(m_buffer.size() - m_len));
        if (got <= 0)
            readError();
        m_len += std::size_t(got);
    }
}

void TBinaryReader::readRawSlow(void* data, std::size_t size)
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        if (m_pos == m_len)
            fill(1);
        const std::size_t n = std::min(size, m_len - m_pos);
        std::memcpy(p, m_buffer.data() + m_pos, n);
        m_pos += n;
        p += n;
        size -= n;
    }
}

qint64 TBinaryReader::remaining() const
{
    if (m_device.isSequential())
        return -1;
    // Counts the device's unread bytes plus those already buffered but not yet consumed.
    return m_device.size() - m_device.pos() + qint64(m_len - m_pos);
}

std::int64_t TBinaryReader::readIntegerOfTag(std::uint8_t t)
{
    switch (t) {
    case tag::Int8: {
        std::int8_t v;
        readRaw(&v, 1);
        return v;
    }
    case tag::Int16: {
        unsigned char b[2];
        readRaw(b, 2);
        // Casting through the unsigned width and then the signed one sign-extends the value, so FF
        // FF gives -1.
        return std::int16_t(std::uint16_t(b[0] | (b[1] << 8)));
    }
    case tag::Int32: {
        unsigned char b[4];
        readRaw(b, 4);
        return std::int32_t(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                            (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
    }
    default:
        invalidValue();
    }
}

std::int64_t TBinaryReader::readInteger()
{
    return readIntegerOfTag(readTag());
}

void TBinaryReader::readString(std::string& out)
{
    const std::uint8_t t = readTag();
    std::size_t n;
    if (t == tag::String) {
        unsigned char b;
        readRaw(&b, 1);
        n = b;
    } else if (t == tag::LString) {
        unsigned char b[4];
        readRaw(b, 4);
        n = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
            (std::uint32_t(b[3]) << 24);
        // A declared length larger than what is left fails before any space is allocated for it.
        // On a sequential device this check is skipped.
        const qint64 left = remaining();
        if (left >= 0 && qint64(n) > left)
            readError();
    } else {
        invalidValue();
    }
    if (m_len - m_pos >= n) {
        out.assign(m_buffer.data() + m_pos, n);
        m_pos += n;
        return;
    }
    out.resize(n);
    readRaw(out.data(), n);
}

double TBinaryReader::readNumber()
{
    const std::uint8_t t = readTag();
    if (t == tag::Extended) {
        unsigned char b[10];
        readRaw(b, 10);
        return extended80::toDouble(b);
    }
    // A number may also have been written with an integer tag; it is then read as an integer and
    // widened.
    return double(readIntegerOfTag(t));
}

void TBinaryReader::readListBegin()
{
    if (readTag() != tag::List)
        invalidValue();
}

void TBinaryReader::readListEnd()
{
    if (readTag() != tag::Null)
        invalidValue();
}
