/*
 * Encrypts and decrypts byte strings with a 16-byte key. Each call resets the state with inizia.
 * For every byte, MixKey runs NextWord over eight words built from the key to get a keystream
 * byte, m_cfc ^ m_cfd. mescolaChiave then XORs the plaintext byte into every key byte, so each
 * later byte depends on all the plaintext before it. Both directions must feed the same plaintext
 * byte to mescolaChiave. That is why EncryptText mixes before changing the byte and DecryptText
 * mixes only after recovering it.
 */
#include "organiser/reminders/SimpleCrypt.h"

#include <utility>

void TSimpleCrypt::inizia(const QByteArray& key)
{
    m_key.fill(0);
    // Bytes past the sixteenth are ignored, and a shorter key leaves the rest zero.
    for (qsizetype k = 0; k < key.size() && k < qsizetype(m_key.size()); ++k)
        m_key[std::size_t(k)] = std::uint8_t(key[k]);
    m_w.fill(0);
    // m_acc and m_si are cleared only here, so within a call they carry from one byte to the next.
    m_ax = m_bx = m_cx = m_dx = m_tmp = m_res = m_inter = m_cfc = m_cfd = 0;
    m_si = m_acc = m_i = 0;
}

// All arithmetic is on 16-bit words: every result is cut to 16 bits.
void TSimpleCrypt::NextWord()
{
    const auto scambia = [this](std::uint16_t& a, std::uint16_t& b) {
        m_tmp = a;
        a = b;
        b = m_tmp;
    };
    m_dx = std::uint16_t(m_acc + m_i);
    m_ax = m_w[m_i];
    m_cx = 0x015A;
    m_bx = 0x4E35;
    scambia(m_ax, m_si);
    scambia(m_ax, m_dx);
    if (m_ax != 0)
        m_ax = std::uint16_t(m_ax * m_bx);
    scambia(m_ax, m_cx);
    if (m_ax != 0) {
        m_ax = std::uint16_t(m_ax * m_si);
        m_cx = std::uint16_t(m_ax + m_cx);
    }
    scambia(m_ax, m_si);
    m_ax = std::uint16_t(m_ax * m_bx);
    m_dx = std::uint16_t(m_cx + m_dx);
    m_ax = std::uint16_t(m_ax + 1);
    m_acc = m_dx;
    m_w[m_i] = m_ax;
    m_res = m_ax ^ m_dx;
    m_i = std::uint16_t(m_i + 1);
}

void TSimpleCrypt::MixKey()
{
    m_w[0] = std::uint16_t(m_key[0] * 256 + m_key[1]);
    NextWord();
    m_inter = m_res;
    for (std::size_t k = 1; k < 8; ++k) {
        // Each word folds in the word before it as NextWord has just rewritten it, which chains
        // the eight steps.
        m_w[k] = m_w[k - 1] ^ std::uint16_t(m_key[2 * k] * 256 + m_key[2 * k + 1]);
        NextWord();
        m_inter ^= m_res;
    }
    // m_i returns to 0 so the next byte walks m_w from the start again.
    m_i = 0;
    m_cfc = m_inter >> 8;
    m_cfd = m_inter & 255;
}

void TSimpleCrypt::mescolaChiave(std::uint8_t c)
{
    for (std::uint8_t& k : m_key)
        k ^= c;
}

QByteArray TSimpleCrypt::EncryptText(const QByteArray& key, const QByteArray& data)
{
    inizia(key);
    QByteArray risultato;
    risultato.reserve(data.size() * 2);
    for (const char carattere : data) {
        auto c = std::uint8_t(carattere);
        MixKey();
        mescolaChiave(c);
        c = std::uint8_t(c ^ (m_cfc ^ m_cfd));
        // Example: a result of 0x4A is written "ek", that is 'a'+4 and 'a'+10.
        risultato += char('a' + (c >> 4));
        risultato += char('a' + (c & 15));
    }
    return risultato;
}

QByteArray TSimpleCrypt::DecryptText(const QByteArray& key, const QByteArray& data)
{
    inizia(key);
    QByteArray risultato;
    for (qsizetype k = 0; k + 1 < data.size(); k += 2) {
        auto c = std::uint8_t((std::uint8_t(data[k]) - 'a') * 16 + (std::uint8_t(data[k + 1]) - 'a'));
        MixKey();
        c = std::uint8_t(c ^ (m_cfc ^ m_cfd));
        mescolaChiave(c);
        // A zero is mixed into the key like any byte before decryption stops.
        if (c == 0)
            break;
        risultato += char(c);
    }
    return risultato;
}
