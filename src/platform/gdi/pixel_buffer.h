// Zero-filled memory for whole pages of pixels. Page-sized images are large and drawn in small
// scattered boxes whose every row lies on another 4 KiB page; asking the kernel for huge pages
// keeps those rows from missing the address cache one by one.
#pragma once

#include <cstddef>

class CPixelBuffer {
public:
    CPixelBuffer() = default;
    ~CPixelBuffer();
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;

    // False when the memory cannot be had; the buffer is then empty.
    bool Allocate(std::size_t bytes);
    unsigned char* data() { return m_data; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void Release();

    void* m_base = nullptr;
    std::size_t m_baseBytes = 0;
    bool m_mapped = false;
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};
