/*
 * Implements the file operations over a byte vector and a position. The vector's size is the file
 * length, while its capacity is grown ahead by Reserve. The position may lie past the end: Read
 * then returns 0, and Write fills the gap with zeros.
 */
#include "platform/archive/mem_file.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes)
{
}

CMemFile::CMemFile(const BYTE* data, std::size_t size, UINT growBytes)
    : m_bytes(data, data + size), m_growBytes(growBytes)
{
}

CMemFile::CMemFile(std::vector<BYTE> bytes, UINT growBytes)
    : m_bytes(std::move(bytes)), m_growBytes(growBytes)
{
}

bool CMemFile::Open(const std::string&, UINT, CFileException* error)
{
    // A memory file has no name to open.
    if (error)
        *error = CFileException(CFileException::genericException);
    return false;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (m_position >= m_bytes.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(count, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Reserve(std::size_t length)
{
    if (length <= m_bytes.capacity())
        return;
    // Step growth as asked, but never slower than doubling, so large archives stay linear.
    const std::size_t step = m_growBytes ? m_growBytes : 1024;
    // Rounds up to a whole step, then takes at least twice the old capacity. With step 1024,
    // capacity 4096 and length 4097, rounding gives 5120 and doubling 8192, so 8192 is reserved.
    std::size_t capacity = ((length + step - 1) / step) * step;
    capacity = std::max(capacity, m_bytes.capacity() * 2);
    m_bytes.reserve(capacity);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const std::size_t end = m_position + count;
    // Writing inside the existing bytes overwrites them and leaves the length alone; only a write
    // that passes the end grows the file.
    if (end > m_bytes.size()) {
        Reserve(end);
        m_bytes.resize(end);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, UINT from)
{
    const std::int64_t base = from == current ? static_cast<std::int64_t>(m_position)
                              : from == end   ? static_cast<std::int64_t>(m_bytes.size())
                                              : 0;
    const std::int64_t pos = base + offset;
    // Only a position before the start is refused, and m_position is then unchanged.
    if (pos < 0)
        throw CFileException(CFileException::badSeek);
    m_position = static_cast<std::size_t>(pos);
    return m_position;
}

void CMemFile::SetLength(std::uint64_t length)
{
    Reserve(length);
    m_bytes.resize(length);
    // Shortening the file pulls the position back to the new end.
    if (m_position > length)
        m_position = length;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out = std::move(m_bytes);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
    m_bytes.clear();
    m_position = 0;
    return out;
}
