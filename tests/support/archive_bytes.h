// Archive round trips for tests: the bytes a writer stores through an archive, and objects
// serialized to and from bytes.
#pragma once

#include "platform/archive/archive.h"

#include <utility>
#include <vector>

// The bytes that write(ar) stores, the archive closed.
template <class Write>
std::vector<BYTE> StoreBytes(Write&& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.GetBytes();
}

template <class T>
std::vector<BYTE> StoreSerialized(T& object)
{
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

// Reads object from the bytes; document is what the archive hands to the objects it reads.
template <class T>
void LoadSerialized(T& object, std::vector<BYTE> bytes, void* document = nullptr)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = document;
    object.Serialize(ar);
}
