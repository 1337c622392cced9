/*
 * Moves values between memory and a CFile through one byte buffer, in a direction fixed at
 * construction. The operators reduce numbers and strings to little-endian bytes and pass them to
 * Write or ReadExact, which fill or drain the buffer. Classes and objects are numbered from one
 * shared counter as they first appear; storing finds a number by address, loading by position in
 * an array. Both sides must therefore number in the same order, and a Serialize must read its
 * fields in the sequence it wrote them.
 */
#include "platform/archive/archive.h"

#include "platform/core/encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

// Long names are not ours: the reader refuses them before looking them up.
constexpr WORD kMaxClassNameLength = 64;

// Works on the unsigned twin of T so that the shifts bring in zeros; the WORD 0x1234 becomes the
// bytes 34 12 on any host.
template <class T>
void PutLE(BYTE* out, T v)
{
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<BYTE>(u & 0xFF);
        u = static_cast<U>(u >> 8);
    }
}

template <class T>
T GetLE(const BYTE* in)
{
    using U = std::make_unsigned_t<T>;
    U u = 0;
    // Runs from the highest byte down to index 0, the test coming before the decrement takes
    // effect, so the unsigned index never has to go below zero.
    for (std::size_t i = sizeof(T); i-- > 0;)
        u = static_cast<U>((u << 8) | in[i]);
    return static_cast<T>(u);
}

} // namespace

// The archive only borrows the file: it never deletes it, and the file must outlive the archive or
// its Close(). A buffer size of zero or less becomes 4096.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file),
      m_loading((mode & load) != 0),
      m_noFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_bufferSize(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 4096)
{
    m_buffer.reserve(m_bufferSize);
    // Slot 0 stands for the null reference, so the next slot's position equals m_mapCount, which
    // starts at 1.
    if (m_loading)
        m_loadArray.push_back({nullptr, nullptr});
}

CArchive::~CArchive()
{
    if (m_file == nullptr)
        return;
    try {
        if (!m_noFlushOnDelete)
            Flush();
    } catch (...) {
        // A destructor cannot report; Close() does.
    }
}

void CArchive::FlushBuffer()
{
    // The buffer is cleared only after the write returns, so a write that throws leaves the bytes
    // pending.
    if (!m_buffer.empty()) {
        m_file->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
    }
}

void CArchive::Flush()
{
    if (m_file == nullptr)
        return;
    if (IsStoring()) {
        FlushBuffer();
    } else {
        // Loading reads ahead, so the file stands past what the caller has consumed. With 4096
        // bytes buffered and 100 used, it moves back 3996.
        const std::size_t unread = m_buffer.size() - m_bufferPos;
        if (unread > 0)
            m_file->Seek(-static_cast<std::int64_t>(unread), CFile::current);
        m_buffer.clear();
        m_bufferPos = 0;
    }
}

// If Flush throws, the file stays attached and the destructor may try again. After a successful
// Close the destructor has nothing to do.
void CArchive::Close()
{
    Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_bufferPos = 0;
    m_file = nullptr;
}

void CArchive::FillBuffer(std::size_t wanted)
{
    // Keep the unread tail and top the buffer up to at least `wanted` bytes when the file has them.
    if (m_bufferPos > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_bufferPos));
        m_bufferPos = 0;
    }
    // Asks for a full buffer even when little is wanted, so that many small reads share one file
    // read. The loop goes on after a short read until `wanted` bytes are there or the file gives
    // none.
    const std::size_t target = std::max(wanted, m_bufferSize);
    while (m_buffer.size() < wanted) {
        const std::size_t have = m_buffer.size();
        m_buffer.resize(target);
        const UINT got = m_file->Read(m_buffer.data() + have, static_cast<UINT>(target - have));
        m_buffer.resize(have + got);
        if (got == 0)
            break;
    }
}

// Drains the buffer first, then refills it or bypasses it. With a 4096-byte buffer, 100 bytes
// unread and 5000 requested, 100 come from the buffer and the other 4900 directly from the file.
UINT CArchive::Read(void* buffer, UINT count)
{
    if (m_file == nullptr || IsStoring())
        throw CArchiveException(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (m_bufferPos == m_buffer.size()) {
            const std::size_t left = count - done;
            if (left >= m_bufferSize) {
                // Large blocks go straight to the caller.
                m_buffer.clear();
                // The buffer is fully consumed here, so reading past it keeps the bytes in order.
                // The result of this single file read is final, short or not.
                m_bufferPos = 0;
                const UINT got = m_file->Read(out + done, static_cast<UINT>(left));
                done += got;
                break;
            }
            FillBuffer(left);
            if (m_buffer.empty())
                break;
        }
        const std::size_t n = std::min<std::size_t>(count - done, m_buffer.size() - m_bufferPos);
        std::memcpy(out + done, m_buffer.data() + m_bufferPos, n);
        m_bufferPos += n;
        done += n;
    }
    return static_cast<UINT>(done);
}

void CArchive::ReadExact(void* buffer, std::size_t count)
{
    auto* out = static_cast<BYTE*>(buffer);
    while (count > 0) {
        // Read counts in UINT while count may be larger, so big requests go in pieces of at most 1
        // GiB.
        const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count, 0x40000000));
        if (Read(out, chunk) != chunk)
            throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath() : "");
        out += chunk;
        count -= chunk;
    }
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (m_file == nullptr || IsLoading())
        throw CArchiveException(CArchiveException::readOnly);
    const auto* in = static_cast<const BYTE*>(buffer);
    // Buffered bytes must reach the file before a block that bypasses the buffer, or the order
    // would change. A smaller block is buffered after the flush, so the buffer never grows beyond
    // m_bufferSize.
    if (m_buffer.size() + count > m_bufferSize) {
        FlushBuffer();
        if (count >= m_bufferSize) {
            m_file->Write(in, count);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), in, in + count);
}

CArchive& CArchive::operator<<(BYTE v)
{
    Write(&v, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD v)
{
    BYTE b[2];
    PutLE(b, v);
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD v)
{
    BYTE b[4];
    PutLE(b, v);
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(std::int64_t v)
{
    BYTE b[8];
    PutLE(b, v);
    Write(b, 8);
    return *this;
}

// Stores the bit pattern, not a converted number, so negative zero and NaN payloads are kept. The
// double version does the same with eight bytes.
CArchive& CArchive::operator<<(float v)
{
    return *this << std::bit_cast<DWORD>(v);
}

CArchive& CArchive::operator<<(double v)
{
    return *this << std::bit_cast<std::int64_t>(v);
}

CArchive& CArchive::operator>>(BYTE& v)
{
    ReadExact(&v, 1);
    return *this;
}

// Reads into a local first, so v keeps its old value when the data ends early; the other readers
// that go through a local behave alike.
CArchive& CArchive::operator>>(char& v)
{
    BYTE b;
    *this >> b;
    v = static_cast<char>(b);
    return *this;
}

CArchive& CArchive::operator>>(WORD& v)
{
    BYTE b[2];
    ReadExact(b, 2);
    v = GetLE<WORD>(b);
    return *this;
}

CArchive& CArchive::operator>>(SHORT& v)
{
    WORD w;
    *this >> w;
    v = static_cast<SHORT>(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v)
{
    BYTE b[4];
    ReadExact(b, 4);
    v = GetLE<DWORD>(b);
    return *this;
}

CArchive& CArchive::operator>>(LONG& v)
{
    DWORD d;
    *this >> d;
    v = static_cast<LONG>(d);
    return *this;
}

CArchive& CArchive::operator>>(std::int64_t& v)
{
    BYTE b[8];
    ReadExact(b, 8);
    v = GetLE<std::int64_t>(b);
    return *this;
}

CArchive& CArchive::operator>>(float& v)
{
    DWORD d;
    *this >> d;
    v = std::bit_cast<float>(d);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    std::int64_t q;
    *this >> q;
    v = std::bit_cast<double>(q);
    return *this;
}

// Writes the shortest length prefix that fits: 300 bytes start with FF 2C 01, and 70000 with FF FF
// FF 70 11 01 00. The two-byte form stops below 0xFFFE because that value marks 16-bit text and
// 0xFFFF announces the four-byte length.
CArchive& CArchive::operator<<(const std::string& s)
{
    const std::size_t n = s.size();
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        if (n >= 0xFFFFFFFF)
            throw CArchiveException(CArchiveException::genericException);
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    }
    Write(s.data(), static_cast<UINT>(n));
    return *this;
}

namespace {

// The length prefix of a string; 0xFFFE after 0xFF marks a string of 16-bit characters,
// which the program never writes but the framework reads.
DWORD ReadStringLength(CArchive& ar, bool& wide)
{
    BYTE b;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    ar >> w;
    // A whole new length prefix follows the mark, so reading starts over: FF FE FF 05 means five
    // 16-bit characters. wide is only ever set here, so the caller must start it as false.
    if (w == 0xFFFE) {
        wide = true;
        return ReadStringLength(ar, wide);
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    ar >> d;
    if (d == 0xFFFFFFFF)
        throw CArchiveException(CArchiveException::genericException);
    return d;
}

} // namespace

CArchive& CArchive::operator>>(std::string& s)
{
    bool wide = false;
    const DWORD n = ReadStringLength(*this, wide);
    const std::size_t bytes = wide ? std::size_t{n} * 2 : n;
    // Read in steps: a damaged length meets the end of the data before it costs memory.
    std::string raw;
    constexpr std::size_t kStep = 1 << 16;
    while (raw.size() < bytes) {
        const std::size_t have = raw.size();
        const std::size_t step = std::min(kStep, bytes - have);
        raw.resize(have + step);
        ReadExact(raw.data() + have, step);
    }
    if (!wide) {
        // s is replaced only once all bytes have arrived, so a failed read leaves it unchanged.
        s = std::move(raw);
        return *this;
    }
    s.clear();
    s.reserve(n);
    for (DWORD i = 0; i < n; ++i) {
        // Each 16-bit unit becomes exactly one byte, '?' when the conversion returns a negative
        // value, so s ends up n bytes long.
        const char32_t c = GetLE<WORD>(reinterpret_cast<const BYTE*>(raw.data()) + 2 * i);
        const int b = UnicodeToCp1252(c);
        s += b < 0 ? '?' : static_cast<char>(b);
    }
    return *this;
}

// 0xFFFF itself needs the long form because it serves as the escape: 65535 is written as FF FF FF
// FF 00 00, while 65534 takes just FE FF.
void CArchive::WriteCount(DWORD_PTR count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        if (count > 0xFFFFFFFF)
            throw CArchiveException(CArchiveException::genericException);
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(count);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

// Hands out numbers for classes and objects alike. Loading ignores the result, since the slot
// position is the number there, but calls it in step with each new slot so that the same limit
// holds.
DWORD CArchive::NextMapIndex()
{
    if (m_mapCount > nMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex);
    return m_mapCount++;
}

// A class is spelled out with schema and name the first time and referred to by number afterwards:
// class 1 is then the tag 0x8001. From 0x7FFF on, the number no longer fits beside the class bit,
// so wBigObjectTag and a DWORD carry it.
void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (cls == nullptr || cls->m_wSchema == 0xFFFF)
        throw CArchiveException(CArchiveException::badClass);
    const auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        const DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << static_cast<WORD>(wClassTag | index);
        else
            *this << wBigObjectTag << static_cast<DWORD>(dwBigClassTag | index);
        return;
    }
    const std::size_t nameLength = std::strlen(cls->m_lpszClassName);
    *this << wNewClassTag << static_cast<WORD>(cls->m_wSchema) << static_cast<WORD>(nameLength);
    Write(cls->m_lpszClassName, static_cast<UINT>(nameLength));
    m_storeMap.emplace(cls, NextMapIndex());
}

// For two objects of one new class, the class gets 1 and the objects 2 and 3; writing the first
// again stores only 0x0002. Objects are recognised by address, so they must stay alive until
// storing ends, or a new one at a reused address would pass for the old.
void CArchive::WriteObject(const CObject* object)
{
    if (object == nullptr) {
        *this << wNullTag;
        return;
    }
    const auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        const DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << static_cast<WORD>(index);
        else
            *this << wBigObjectTag << index;
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Indexed before its record, so that objects inside it can refer back to it.
    m_storeMap.emplace(object, NextMapIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema, DWORD* objectTag)
{
    WORD tag;
    *this >> tag;
    // Brings both tag sizes to one form, with the class bit on top: 0x8001 becomes 0x80000001 and
    // 0x0002 stays 2. The new-class tag 0xFFFF also gets the class bit, so it passes the next test
    // and is told apart by the raw tag.
    DWORD obTag;
    if (tag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag & 0xFFFF);

    // expected is not checked on this path; ReadObject checks the object itself.
    if (!(obTag & dwBigClassTag)) {
        if (objectTag)
            *objectTag = obTag;
        return nullptr;
    }

    CRuntimeClass* cls;
    if (tag == wNewClassTag) {
        WORD storedSchema;
        WORD nameLength;
        *this >> storedSchema >> nameLength;
        // Must come before the read, because name holds just this many characters and a final
        // zero.
        if (nameLength > kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass);
        char name[kMaxClassNameLength + 1] = {};
        ReadExact(name, nameLength);
        cls = CRuntimeClass::FromName(name);
        // A name with a zero byte inside would match on its first part alone; the length
        // comparison refuses it.
        if (cls == nullptr || std::strlen(name) != nameLength)
            throw CArchiveException(CArchiveException::badClass);
        // Only the low 16 bits were stored, so only they are compared.
        if ((cls->m_wSchema & 0xFFFF) != storedSchema)
            throw CArchiveException(CArchiveException::badSchema);
        m_loadArray.push_back({cls, nullptr});
        NextMapIndex();
        if (schema)
            *schema = storedSchema;
    } else {
        const DWORD index = obTag & ~dwBigClassTag;
        // Slot 0 is null and object slots have no class, so a class reference to either is
        // refused.
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].cls == nullptr)
            throw CArchiveException(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
        if (schema)
            *schema = cls->m_wSchema;
    }
    if (expected && !cls->IsDerivedFrom(expected))
        throw CArchiveException(CArchiveException::badClass);
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    DWORD obTag = 0;
    CRuntimeClass* cls = ReadClass(expected, nullptr, &obTag);
    if (cls == nullptr) {
        if (obTag == 0)
            return nullptr;
        // A slot without an object belongs to a class or to an object whose reading failed.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].object == nullptr)
            throw CArchiveException(CArchiveException::badIndex);
        CObject* object = m_loadArray[obTag].object;
        if (expected && !object->IsKindOf(expected))
            throw CArchiveException(CArchiveException::badClass);
        return object;
    }
    // Holds the object until its record is complete, so an exception from Serialize deletes it.
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass);
    // Indexed before its record is read, as it was written.
    const std::size_t slot = m_loadArray.size();
    // An object inside the record that refers back to this one gets a pointer to it while it is
    // still being filled.
    m_loadArray.push_back({nullptr, object.get()});
    NextMapIndex();
    try {
        object->Serialize(*this);
    } catch (...) {
        // The half-read object goes; nothing later may refer to it.
        m_loadArray[slot].object = nullptr;
        throw;
    }
    return object.release();
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* expected)
{
    // ReadClass adds a class slot only on the way to a new object, so an unchanged size means an
    // old reference.
    const std::size_t before = m_loadArray.size();
    CObject* object = ReadObject(expected);
    // A new object takes a new slot; a reference to an earlier one does not.
    if (object && m_loadArray.size() == before)
        throw CArchiveException(CArchiveException::badIndex);
    return object;
}

// Fields are written one by one, so padding or layout of the struct never reaches the file. The
// matching >> operators must keep the same field order.
CArchive& operator<<(CArchive& ar, const POINT& p)
{
    return ar << p.x << p.y;
}

CArchive& operator<<(CArchive& ar, const SIZE& s)
{
    return ar << s.cx << s.cy;
}

CArchive& operator<<(CArchive& ar, const RECT& r)
{
    return ar << r.left << r.top << r.right << r.bottom;
}

CArchive& operator>>(CArchive& ar, POINT& p)
{
    return ar >> p.x >> p.y;
}

CArchive& operator>>(CArchive& ar, SIZE& s)
{
    return ar >> s.cx >> s.cy;
}

// If the data ends midway, the fields already read keep their new values.
CArchive& operator>>(CArchive& ar, RECT& r)
{
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}
