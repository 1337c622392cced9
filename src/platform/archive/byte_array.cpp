/*
 * Stores a byte array as a count followed by the raw bytes, and reads it back through the same
 * Serialize.
 */
#include "platform/archive/byte_array.h"

#include "platform/archive/archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

INT_PTR CByteArray::Append(const CByteArray& other)
{
    // The old size is the index at which the appended bytes begin, which is what the caller gets.
    const INT_PTR first = GetSize();
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return first;
}

void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_data.size());
        ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    // In steps, so that a damaged count meets the end of the data before it costs memory.
    m_data.clear();
    constexpr std::size_t kStep = 1 << 16;
    while (m_data.size() < count) {
        const std::size_t have = m_data.size();
        // A count of 100000 is read as 65536 and then 34464 bytes.
        const std::size_t step = std::min<std::size_t>(kStep, count - have);
        m_data.resize(have + step);
        ar.ReadExact(m_data.data() + have, step);
    }
}
