#include "core/numerology/largearray.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qelvora {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From this size on a block is mapped in large pages.
constexpr std::size_t kMapFrom = std::size_t{1} << 20;

} // namespace

LargeBlock::LargeBlock(std::size_t bytes)
{
    if (bytes == 0)
        return;
#if defined(__linux__)
    if (bytes >= kMapFrom) {
        // Whole large pages, on a boundary of one: the mapping takes one page
        // more and gives back the unaligned head and tail.
        const std::size_t size = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        const std::size_t mapped = size + kLargePage;
        void *base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(base);
        const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
        if (aligned > start)
            munmap(base, aligned - start);
        const std::uintptr_t tail = aligned + size;
        const std::uintptr_t end = start + mapped;
        if (end > tail)
            munmap(reinterpret_cast<void *>(tail), end - tail);
        m_data = reinterpret_cast<void *>(aligned);
        m_mapped = size;
        // Only advice: without large pages the block works in small ones.
        madvise(m_data, size, MADV_HUGEPAGE);
        return;
    }
#endif
    m_data = std::malloc(bytes);
    if (!m_data)
        throw std::bad_alloc();
}

LargeBlock::~LargeBlock()
{
#if defined(__linux__)
    if (m_mapped != 0) {
        munmap(m_data, m_mapped);
        return;
    }
#endif
    std::free(m_data);
}

} // namespace qelvora
