#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qelvora {

// Numbers (characters or syllables packed into one) with a value each, in one
// flat table of open addressing: a look-up is a probe or two into a small
// array, where a node-based hash set walks to nodes spread over the heap.
// The name checks look up several of them for every name of a grid.
class PackedKeyMap {
public:
    // A key already present keeps its first value.
    void insert(std::uint64_t key, int value = 0)
    {
        if (key == 0) {
            if (!m_hasZero)
                m_zeroValue = value;
            m_hasZero = true;
            return;
        }
        if ((m_count + 1) * 2 > m_keys.size())
            grow();
        std::size_t at = slot(key);
        while (m_keys[at] != 0) {
            if (m_keys[at] == key)
                return;
            at = (at + 1) & m_mask;
        }
        m_keys[at] = key;
        m_values[at] = value;
        ++m_count;
    }
    // The value of a key, or -1.
    int find(std::uint64_t key) const
    {
        if (key == 0)
            return m_hasZero ? m_zeroValue : -1;
        if (m_count == 0)
            return -1;
        for (std::size_t at = slot(key);; at = (at + 1) & m_mask) {
            if (m_keys[at] == key)
                return m_values[at];
            if (m_keys[at] == 0)
                return -1;
        }
    }
    bool contains(std::uint64_t key) const { return find(key) >= 0; }
    bool empty() const { return m_count == 0 && !m_hasZero; }

private:
    std::size_t slot(std::uint64_t key) const
    {
        // A multiplicative hash: the high bits mix every bit of the key.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    void grow()
    {
        const std::vector<std::uint64_t> keys = std::move(m_keys);
        const std::vector<int> values = std::move(m_values);
        const std::size_t size = keys.empty() ? 64 : keys.size() * 2;
        m_keys.assign(size, 0);
        m_values.assign(size, 0);
        m_mask = size - 1;
        m_shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --m_shift;
        m_count = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != 0)
                insert(keys[i], values[i]);
    }

    std::vector<std::uint64_t> m_keys; // 0: a free slot
    std::vector<int> m_values;
    std::size_t m_count = 0;
    std::size_t m_mask = 0;
    int m_shift = 64;
    bool m_hasZero = false;
    int m_zeroValue = 0;
};

// Pairs of 16-bit values (two characters, two syllable ids) that begin some
// key of a set: one bit per hashed pair, set for every pair added, about 32
// bits for each. A clear bit tells for certain that no key begins with the
// pair, so most look-ups of the name checks end here, in a table small enough
// to stay in the cache; a set bit (maybe another pair's) asks for the look-up.
class PairFilter {
public:
    PairFilter() = default;
    // Room for about `pairs` pairs.
    explicit PairFilter(std::size_t pairs)
    {
        std::size_t bits = 4096;
        while (bits < 32 * pairs && bits < (std::size_t{1} << 26))
            bits *= 2;
        m_bits.assign(bits / 64, 0);
        m_shift = 32;
        for (std::size_t b = bits; b > 1; b >>= 1)
            --m_shift;
    }
    void add(std::uint16_t a, std::uint16_t b)
    {
        if (m_bits.empty())
            *this = PairFilter(64);
        const std::uint32_t at = slot(a, b);
        m_bits[at >> 6] |= std::uint64_t{1} << (at & 63);
    }
    // False only when no pair added is (a, b).
    bool mayContain(std::uint16_t a, std::uint16_t b) const
    {
        if (m_bits.empty())
            return false;
        const std::uint32_t at = slot(a, b);
        return (m_bits[at >> 6] >> (at & 63)) & 1;
    }

private:
    std::uint32_t slot(std::uint16_t a, std::uint16_t b) const
    {
        return ((std::uint32_t{a} << 16 | b) * 0x9E3779B1u) >> m_shift;
    }

    std::vector<std::uint64_t> m_bits;
    int m_shift = 32;
};

} // namespace qelvora
