// The reference-counted element array behind every grid image of the pixel engine. Copying a
// handle shares the elements (there is no copy-on-write); the last handle frees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

template <class T>
class CSharedArray {
public:
    CSharedArray() = default;
    CSharedArray(const CSharedArray& o) : m_pData(o.m_pData), m_pnCount(o.m_pnCount), m_nSize(o.m_nSize)
    {
        if (m_pnCount)
            ++*m_pnCount;
    }
    CSharedArray& operator=(const CSharedArray& o)
    {
        if (this == &o)
            return *this;
        Release();
        m_pData = o.m_pData;
        m_pnCount = o.m_pnCount;
        m_nSize = o.m_nSize;
        if (m_pnCount)
            ++*m_pnCount;
        return *this;
    }
    ~CSharedArray() { Release(); }

    // Allocates n elements with a count of 1. On failure the handle stays empty and owns
    // nothing: no count word is kept for an array that does not exist, so nothing can leak.
    bool Allocate(std::uint32_t n)
    {
        Release();
        if (static_cast<std::uint64_t>(n) * sizeof(T) > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
            return false;
        T* data = nullptr;
        try {
            data = new T[n];
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto* count = new (std::nothrow) std::int32_t(1);
        if (!count) {
            delete[] data;
            return false;
        }
        m_pData = data;
        m_pnCount = count;
        m_nSize = n;
        return true;
    }

    // Drops this handle's share; the handle becomes (null, null, 0).
    // GCC's use-after-free check cannot follow a count shared by two handles that both die in
    // one function and warns here wrongly; the sanitizer build checks the real thing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void Release()
    {
        if (m_pData && --*m_pnCount == 0) {
            delete[] m_pData;
            delete m_pnCount;
        }
        m_pData = nullptr;
        m_pnCount = nullptr;
        m_nSize = 0;
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

    T* GetData() const { return m_pData; }
    std::uint32_t GetSize() const { return m_nSize; }
    // The number of handles sharing the elements; 0 for an empty handle.
    std::int32_t GetRefCount() const { return m_pnCount ? *m_pnCount : 0; }
    T& operator[](std::size_t i) const { return m_pData[i]; }

private:
    T* m_pData = nullptr;
    std::int32_t* m_pnCount = nullptr;
    std::uint32_t m_nSize = 0;
};
