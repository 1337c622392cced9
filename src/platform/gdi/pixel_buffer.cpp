#include "platform/gdi/pixel_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

CPixelBuffer::~CPixelBuffer() { Release(); }

void CPixelBuffer::Release()
{
    if (m_mapped) munmap(m_base, m_baseBytes);
    else std::free(m_base);
    m_base = nullptr;
    m_baseBytes = 0;
    m_mapped = false;
    m_data = nullptr;
    m_size = 0;
}

bool CPixelBuffer::Allocate(std::size_t bytes)
{
    Release();
    if (bytes < kHugePage) {  // icons and swatches: ordinary heap memory
        m_base = std::calloc(bytes ? bytes : 1, 1);
        if (!m_base) return false;
        m_data = static_cast<unsigned char*>(m_base);
        m_size = bytes;
        return true;
    }
    // Room to start on a huge-page boundary; fresh anonymous pages read as zero.
    const std::size_t mapped = bytes + kHugePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    m_base = p;
    m_baseBytes = mapped;
    m_mapped = true;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    // Only a hint: where the kernel keeps no huge pages the memory stays in ordinary pages.
    madvise(reinterpret_cast<void*>(start), (bytes + kHugePage - 1) & ~(kHugePage - 1), MADV_HUGEPAGE);
    m_data = reinterpret_cast<unsigned char*>(start);
    m_size = bytes;
    return true;
}
