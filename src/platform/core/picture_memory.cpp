#include "platform/core/picture_memory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this, whole large pages would waste more than they save.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* AllocatePictureMemory(std::size_t bytes)
{
    if (bytes < kLargeBlock)
        return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(-1) - kLargePage)
        throw std::bad_alloc();
    const std::size_t size = Rounded(bytes);
    void* block = std::aligned_alloc(kLargePage, size);
    if (!block)
        throw std::bad_alloc();
    // Only advice: refused (or without such pages), the block keeps its small pages.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void ReleasePictureMemory(void* block, std::size_t bytes) noexcept
{
    if (bytes < kLargeBlock)
        ::operator delete(block);
    else
        std::free(block);
}
