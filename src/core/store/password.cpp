/*
 * Finds the database password setting and derives keys from passwords with PBKDF2 over
 * HMAC-SHA-256. A derivation picks one SHA-256 block function, runs the HMAC key's two padded
 * blocks through it once, and starts each later iteration from copies of those two saved states.
 * Qt's own HMAC computes only the first value of each output block, since the salt may have any
 * length; the private code handles just the fixed 32-byte values that follow. Both block functions
 * take the same word order and update the state in place, so they are interchangeable. Nothing
 * here keeps state between calls.
 */
#include "core/store/password.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QSettings>
#include <QtEndian>

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QELVORA_SHA_NI
#endif

using namespace Qt::StringLiterals;

namespace qelvora {

QString DefaultDatabasePassword()
{
    return u"vafrel"_s;
}

QString DatabasePassword()
{
    const QByteArray env = qgetenv("QELVORA_DB_PASSWORD");
    // An environment variable that is set but empty counts as unset and falls through to the
    // settings. A settings value that exists is returned even when empty, because the default
    // stands in only for a missing key.
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    const QSettings settings(u"Qelvora"_s, u"Qelvora"_s);
    return settings.value(u"database/password"_s, DefaultDatabasePassword()).toString();
}

namespace {

// SHA-256 (FIPS 180-4) on whole 64-byte blocks. PBKDF2 spends its time in the
// iterations, each two blocks of HMAC over a 32-byte value: hashing those
// blocks straight from the key's saved inner and outer states takes a quarter
// of the work (and none of the allocations) of a fresh HMAC per iteration, so
// the check of the password at start-up stays short.
using Sha256State = std::array<quint32, 8>;

constexpr Sha256State kSha256Initial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr quint32 kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr quint32 rotr(quint32 x, int n)
{
    return (x >> n) | (x << (32 - n));
}

using Sha256Block = void (*)(Sha256State &, const quint32 (&)[16]);

// One block, given as 16 big-endian words.
void sha256BlockPortable(Sha256State &state, const quint32 (&block)[16])
{
    quint32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = block[i];
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
            h = state[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 =
            h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kSha256Rounds[i] + w[i];
        const quint32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The shift runs from h down to a so that each variable is read before it is overwritten;
        // e and a come after d and t1, t2 are settled.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it started from, wrapping modulo 2^32, so
    // successive blocks chain through the same array.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#ifdef QELVORA_SHA_NI
// The same block on the processor's SHA instructions, which keep the state
// as ABEF and CDGH and take four message words at a time.
__attribute__((target("sha,sse4.1"))) void sha256BlockShaNi(Sha256State &state, const quint32 (&block)[16])
{
    // The loads put a and e in the lowest lanes. The shuffles, the align and the blend regroup
    // them, highest lane first, as A B E F and C D G H.
    __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[0])), 0xB1);
    __m128i cdgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(dcba, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, dcba, 0xF0);
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i w[4];
    for (int i = 0; i < 16; ++i) {
        // w is a ring of the last 16 message words. The first four passes load the block; later
        // ones overwrite the oldest group, so pass 4 replaces w[0] (words 0-3) with words 16-19,
        // made from all four groups.
        if (i < 4)
            w[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&block[4 * i]));
        else
            w[i % 4] = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w[i % 4], w[(i + 1) % 4]),
                                                          _mm_alignr_epi8(w[(i + 3) % 4], w[(i + 2) % 4], 4)),
                                            w[(i + 3) % 4]);
        __m128i words =
            _mm_add_epi32(w[i % 4], _mm_loadu_si128(reinterpret_cast<const __m128i *>(&kSha256Rounds[4 * i])));
        // Each instruction does two rounds with the low two words, hence the shuffle that brings
        // down the upper two. After two rounds the old ABEF is the new CDGH, so the variables swap
        // roles and are back in place after the second call.
        cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
        words = _mm_shuffle_epi32(words, 0x0E);
        abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
    // Undoes the regrouping at the top, so the state leaves in a to h order as the portable code
    // leaves it.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

// The macro only says that the compiler can build the SHA code; the processor is asked at run
// time, and the portable function is used when either feature is absent.
Sha256Block chosenBlock(Sha256Code code)
{
#ifdef QELVORA_SHA_NI
    if (code == Sha256Code::Fastest && __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1"))
        return sha256BlockShaNi;
#else
    Q_UNUSED(code);
#endif
    return sha256BlockPortable;
}

// The state after the key block of HMAC (the key XOR the pad byte).
Sha256State hmacKeyState(Sha256Block sha256Block, const QByteArray &key, quint8 pad)
{
    quint32 block[16] = {};
    // The key must already be at most 64 bytes, as further bytes would be ignored; a shorter one
    // is padded with zeros before the XOR.
    for (int i = 0; i < 64; ++i) {
        const quint8 byte = (i < key.size() ? static_cast<quint8>(key[i]) : 0) ^ pad;
        // Packs bytes big-endian: byte 5 goes to block[1], shifted left by 16.
        block[i / 4] |= quint32(byte) << (24 - 8 * (i % 4));
    }
    Sha256State state = kSha256Initial;
    sha256Block(state, block);
    return state;
}

// Hashes a 32-byte value (8 words) after a key block: the value, the end mark,
// the length of both blocks' bytes in bits.
void hashAfterKey(Sha256Block sha256Block, const Sha256State &keyState, Sha256State &value)
{
    quint32 block[16] = {};
    for (int i = 0; i < 8; ++i)
        block[i] = value[i];
    block[8] = 0x80000000;
    // 64 key-block bytes plus 32 value bytes make 768 bits. The high length word, block[14], stays
    // zero.
    block[15] = (64 + 32) * 8;
    // value is both input and output, so it may be overwritten only after its words were copied
    // into block.
    value = keyState;
    sha256Block(value, block);
}

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength,
                        Sha256Code code)
{
    const Sha256Block hash = chosenBlock(code);
    // HMAC hashes a key longer than a block first (RFC 2104).
    const QByteArray key =
        password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    // These states depend on the key alone, so they serve every iteration of every output block.
    const Sha256State inner = hmacKeyState(hash, key, 0x36);
    const Sha256State outer = hmacKeyState(hash, key, 0x5c);
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Block numbers start at 1 and follow the salt as four big-endian bytes. Each pass yields 32
    // bytes: a keyLength of 40 takes two passes, and the 64 bytes are cut to 40 at the end.
    for (quint32 index = 1; out.size() < keyLength; ++index) {
        char be[4];
        qToBigEndian(index, be);
        // Clears the message of the previous output block but keeps the key.
        mac.reset();
        mac.addData(salt);
        mac.addData(be, 4);
        const QByteArray first = mac.result();
        Sha256State u{};
        for (int i = 0; i < 8; ++i)
            u[i] = qFromBigEndian<quint32>(first.constData() + 4 * i);
        Sha256State t = u;
        // Starts at 1 because the first value is already in t: 60000 iterations mean 59999 turns
        // here, and a count of 1 or less gives just the first value.
        for (int i = 1; i < iterations; ++i) {
            hashAfterKey(hash, inner, u);
            hashAfterKey(hash, outer, u);
            for (int j = 0; j < 8; ++j)
                t[j] ^= u[j];
        }
        char bytes[32];
        for (int i = 0; i < 8; ++i)
            qToBigEndian(t[i], bytes + 4 * i);
        out.append(bytes, 32);
    }
    out.truncate(keyLength);
    return out;
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered with OR, so a bit once set stays set and the loop runs to the end
    // wherever the mismatch is. Two empty strings compare equal.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace qelvora
