// The framework's binary archive: values, strings, counts and class-tagged object references
// stored byte for byte as the program's documents hold them, over a disk or memory file.
// Everything little-endian. Reading past the end, an unknown or unexpected class, or a broken
// reference throws CArchiveException; file errors throw CFileException.
#pragma once

#include "platform/archive/byte_array.h"
#include "platform/archive/exceptions.h"
#include "platform/archive/file.h"
#include "platform/archive/mem_file.h"
#include "platform/archive/object.h"
#include "platform/archive/object_list.h"
#include "platform/core/geometry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Tags of object references.
    static constexpr WORD wNullTag = 0x0000;
    static constexpr WORD wNewClassTag = 0xFFFF;
    static constexpr WORD wClassTag = 0x8000;
    static constexpr WORD wBigObjectTag = 0x7FFF;
    static constexpr DWORD dwBigClassTag = 0x80000000;
    static constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // Writes what is still buffered; call Close() to see write errors.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // Storing: hands the buffered bytes to the file. Loading: moves the file back to the
    // first byte not yet consumed.
    void Flush();
    void Close();
    // Drops what is buffered, without writing or throwing.
    void Abort();

    // Up to count bytes; fewer only at the end of the data.
    UINT Read(void* buffer, UINT count);
    // Exactly count bytes, or CArchiveException::endOfFile.
    void ReadExact(void* buffer, std::size_t count);
    void Write(const void* buffer, UINT count);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(char v) { return *this << static_cast<BYTE>(v); }
    CArchive& operator<<(WORD v);
    CArchive& operator<<(SHORT v) { return *this << static_cast<WORD>(v); }
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(LONG v) { return *this << static_cast<DWORD>(v); }
    CArchive& operator<<(std::int64_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::string& s);
    CArchive& operator<<(const char* s) { return *this << std::string(s ? s : ""); }

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(SHORT& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(std::int64_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::string& s);

    // A count: u16 below 0xFFFF, else 0xFFFF and a u32.
    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    // Class-tagged object references sharing one index of classes and objects.
    void WriteObject(const CObject* object);
    // A new object (the caller owns it), one read before, or null. With an expected class,
    // any other class is refused with badClass before anything of it is created.
    CObject* ReadObject(const CRuntimeClass* expected);
    // For a part that its reader will own: null or a new object; a reference to an object read
    // before (which has an owner already) is refused with badIndex.
    CObject* ReadOwnedObject(const CRuntimeClass* expected);

    void WriteClass(const CRuntimeClass* cls);
    // The class of the next reference; null when the reference is to an object read before
    // (its index then goes to *objectTag) or is null (*objectTag 0).
    CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);

    // The document being read or written, for the objects that need it.
    void* m_pDocument = nullptr;

private:
    struct LoadEntry {
        CRuntimeClass* cls;
        CObject* object;
    };

    void FillBuffer(std::size_t wanted);
    void FlushBuffer();
    DWORD NextMapIndex();

    CFile* m_file;
    bool m_loading;
    bool m_noFlushOnDelete;
    std::size_t m_bufferSize;
    std::vector<BYTE> m_buffer;
    std::size_t m_bufferPos = 0;   // loading: next unread byte of the buffer

    DWORD m_mapCount = 1;   // index 0 is the null reference
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const POINT& p);
CArchive& operator<<(CArchive& ar, const SIZE& s);
CArchive& operator<<(CArchive& ar, const RECT& r);
CArchive& operator>>(CArchive& ar, POINT& p);
CArchive& operator>>(CArchive& ar, SIZE& s);
CArchive& operator>>(CArchive& ar, RECT& r);

// ar << pObject writes a class-tagged reference; ar >> pObject reads one and refuses any
// class that is not T or derived from it.
template <CObjectDerived T>
CArchive& operator<<(CArchive& ar, const T* object)
{
    ar.WriteObject(object);
    return ar;
}

template <CObjectDerived T>
CArchive& operator>>(CArchive& ar, T*& object)
{
    object = static_cast<T*>(ar.ReadObject(T::GetThisClass()));
    return ar;
}
