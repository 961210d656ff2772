#pragma once

#include "base/Errors.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// A file the hash could not read.
class ESecHashException : public EError
{
public:
    using EError::EError;
};

// The state of SHA-1 after a whole file: the chaining words H0 to H4 (the digest) and the
// final 64-byte block that went through the compression function, the one that carries the
// length.
struct TStatoHash
{
    std::array<std::uint32_t, 5> H{};
    QByteArray ultimoBlocco;
};

// SHA-1 of a file (TSecHash), with the busy pointer while it reads.
class TSecHash
{
public:
    // Raises ESecHashException "File not found !" when the file cannot be opened.
    TStatoHash HashFile(const QString& path) const;
};

// The 16-character installation key from the hash of Support.dat: the words H1, H2, B (the
// first four bytes of the final block, little-endian) and H3 as eight upper-case hexadecimal
// digits each, and of those 32 characters the 16 from the third on.
QByteArray MakeSupportKey();
// The same from a given hash state.
QByteArray chiaveDaHash(const TStatoHash& stato);
