#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The stream cipher (PC1, 128-bit key) that protects the stored SMTP password. A byte becomes
// two letters "a".."p" (its high and low four bits). Every call starts from a fresh state; the
// object keeps nothing between calls. Byte for byte what the earlier release stored, so a
// configuration carried over with its Support.dat reads back.
class TSimpleCrypt
{
public:
    // The key is its first 16 bytes, padded with zero bytes.
    QByteArray EncryptText(const QByteArray& key, const QByteArray& data);
    // Pairs of letters back to bytes; an odd last letter is ignored. The result ends at the
    // first zero byte, as the earlier release read it.
    QByteArray DecryptText(const QByteArray& key, const QByteArray& data);

private:
    void inizia(const QByteArray& key);
    void NextWord();
    void MixKey();
    void mescolaChiave(std::uint8_t c);

    std::array<std::uint8_t, 16> m_key{};
    std::array<std::uint16_t, 8> m_w{};
    std::uint16_t m_ax = 0, m_bx = 0, m_cx = 0, m_dx = 0, m_si = 0, m_tmp = 0, m_acc = 0,
                  m_res = 0, m_i = 0, m_inter = 0, m_cfc = 0, m_cfd = 0;
};
