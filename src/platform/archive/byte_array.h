// The framework's growable byte array; stored in an archive as a count and that many bytes.
#pragma once

#include "platform/archive/object.h"

#include <vector>

// Holds its bytes in one vector, and the accessors are thin views of it. Indexes and counts are
// signed, so an empty array has upper bound -1. Bytes() exposes the vector itself, so a change
// made through it is a change to the array.
class CByteArray : public CObject {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
    CByteArray(const CByteArray&) = default;
    CByteArray& operator=(const CByteArray&) = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    // New elements are 0; the growth hint is the framework's and not needed here.
    void SetSize(INT_PTR size, INT_PTR growBy = -1) { m_data.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
    void RemoveAll() { m_data.clear(); }

    BYTE* GetData() { return m_data.data(); }
    const BYTE* GetData() const { return m_data.data(); }
    // Checked access: a negative index becomes a huge unsigned one, so at() throws
    // std::out_of_range for it as for one past the end.
    BYTE GetAt(INT_PTR i) const { return m_data.at(static_cast<std::size_t>(i)); }
    void SetAt(INT_PTR i, BYTE b) { m_data.at(static_cast<std::size_t>(i)) = b; }
    // Not checked, unlike GetAt and SetAt: i must lie in 0 to GetUpperBound().
    BYTE& operator[](INT_PTR i) { return m_data[static_cast<std::size_t>(i)]; }
    BYTE operator[](INT_PTR i) const { return m_data[static_cast<std::size_t>(i)]; }
    INT_PTR Add(BYTE b) { m_data.push_back(b); return GetSize() - 1; }
    INT_PTR Append(const CByteArray& other);
    void Copy(const CByteArray& other) { m_data = other.m_data; }

    std::vector<BYTE>& Bytes() { return m_data; }
    const std::vector<BYTE>& Bytes() const { return m_data; }

    void Serialize(CArchive& ar) override;

private:
    std::vector<BYTE> m_data;
};
