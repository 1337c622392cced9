// The reference-counted element array behind every grid image of the pixel engine. Copying a
// handle shares the elements (there is no copy-on-write); the last handle frees them.
#pragma once

#include "platform/core/picture_memory.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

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

    // Allocates n elements with a count of 1, each default-initialised as new T[n] would, or
    // (for elements that need no destructor) left unset when the caller writes every one
    // before reading any, so that no pass goes over memory about to be overwritten. On
    // failure the handle stays empty and owns nothing: no count word is kept for an array
    // that does not exist, so nothing can leak.
    bool Allocate(std::uint32_t n, bool initialise = true)
    {
        Release();
        if (static_cast<std::uint64_t>(n) * sizeof(T) > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
            return false;
        T* data = nullptr;
        try {
            if constexpr (kRaw) {
                // A photo's fresh pixels come in large pages (see picture_memory.h).
                data = static_cast<T*>(AllocatePictureMemory(static_cast<std::size_t>(n) * sizeof(T)));
                if (initialise)
                    std::uninitialized_default_construct_n(data, n);
            } else {
                data = new T[n];
            }
        } catch (const std::bad_alloc&) {
            Free(data, n);
            return false;
        }
        auto* count = new (std::nothrow) std::int32_t(1);
        if (!count) {
            Free(data, n);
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
            Free(m_pData, m_nSize);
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
    // Elements that need no destructor live in raw memory, so that they can be left unset.
    static constexpr bool kRaw = std::is_trivially_destructible_v<T>;

    static void Free(T* data, std::uint32_t n)
    {
        if constexpr (kRaw) {
            if (data)
                ReleasePictureMemory(data, static_cast<std::size_t>(n) * sizeof(T));
        } else {
            delete[] data;
        }
    }

    T* m_pData = nullptr;
    std::int32_t* m_pnCount = nullptr;
    std::uint32_t m_nSize = 0;
};
