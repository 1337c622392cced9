// A bounds-checked view of one metafile record: every field read goes through it, so a count,
// offset or size that does not fit the record gives false instead of reading past it.
// Internal to the drawing layer and the metafile picture.
#pragma once

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CRecordView {
public:
    CRecordView(const void* data, std::size_t size) : m_data(static_cast<const BYTE*>(data)), m_size(size) {}

    std::size_t Size() const { return m_size; }
    const BYTE* Data() const { return m_data; }

    // Whether count items of itemSize bytes starting at offset lie inside the record.
    bool Has(std::size_t offset, std::uint64_t count = 1, std::size_t itemSize = 1) const
    {
        if (offset > m_size) return false;
        const std::uint64_t bytes = count * itemSize;
        return (itemSize == 0 || bytes / itemSize == count) && bytes <= m_size - offset;
    }
    template <class T>
    bool Read(std::size_t offset, T& out) const
    {
        if (!Has(offset, 1, sizeof(T))) return false;
        std::memcpy(&out, m_data + offset, sizeof(T));
        return true;
    }
    // Zero when the field lies outside.
    template <class T>
    T Get(std::size_t offset) const
    {
        T v{};
        Read(offset, v);
        return v;
    }
    const BYTE* At(std::size_t offset) const { return m_data + offset; }

private:
    const BYTE* m_data;
    std::size_t m_size;
};

// A coordinate worked out in 64 bits, held to the 32 bits a record can store: positions and
// sizes from a metafile may lie anywhere in the 32-bit range, so their sums and differences
// do not fit an int.
inline LONG ClampToLong(std::int64_t v)
{
    return static_cast<LONG>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
}

// A DIB held in a record: the header with its colour table, and the pixel bits, both checked
// against the record. Empty info when they do not fit or are not a form this layer draws.
struct CRecordDib {
    std::vector<BYTE> info;  // BITMAPINFO with room for its colour table or masks
    const BYTE* bits = nullptr;
    LONG width = 0;
    LONG height = 0;  // as stored: negative for top-down rows

    bool Load(const CRecordView& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits);
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    // Bytes of the colour table after the header, and of the pixel rows.
    static bool Measure(const BITMAPINFOHEADER& h, std::size_t& tableBytes, std::uint64_t& imageBytes);
};
