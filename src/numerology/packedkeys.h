#pragma once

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

} // namespace qelvora
