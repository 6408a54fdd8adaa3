#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qelvora {

// Memory for the big arrays of a pass over a million names. A block of a
// megabyte or more is asked from the system in pages of 2 MB where it has
// them (Linux): each fresh 4 KB page costs a fault of its own, and on a
// virtual machine 20 MB of them took about 60 ms, against about 1 ms in large
// pages. Smaller blocks come from the heap. The memory is not cleared.
class LargeBlock {
public:
    LargeBlock() = default;
    explicit LargeBlock(std::size_t bytes); // throws std::bad_alloc
    ~LargeBlock();
    LargeBlock(LargeBlock &&other) noexcept { swap(other); }
    LargeBlock &operator=(LargeBlock &&other) noexcept
    {
        LargeBlock gone(std::move(other));
        swap(gone);
        return *this;
    }
    LargeBlock(const LargeBlock &) = delete;
    LargeBlock &operator=(const LargeBlock &) = delete;

    void *data() const { return m_data; }

private:
    void swap(LargeBlock &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_mapped, other.m_mapped);
    }
    void *m_data = nullptr;
    std::size_t m_mapped = 0; // bytes mapped from the system; 0 for heap memory
};

// A fixed number of plain values in a LargeBlock, not initialised.
template <typename T> class LargeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    LargeArray() = default;
    explicit LargeArray(std::size_t size) : m_block(size * sizeof(T)), m_size(size) {}

    T *data() const { return static_cast<T *>(m_block.data()); }
    std::size_t size() const { return m_size; }
    T &operator[](std::size_t i) const { return data()[i]; }
    void swap(LargeArray &other) noexcept
    {
        std::swap(m_block, other.m_block);
        std::swap(m_size, other.m_size);
    }
    void reset() { *this = LargeArray(); }

private:
    LargeBlock m_block;
    std::size_t m_size = 0;
};

} // namespace qelvora
