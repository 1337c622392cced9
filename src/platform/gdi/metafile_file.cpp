// Enhanced metafiles in memory and on disk: every record is checked against its own size, the
// buffer and libUEMF's per-record safety check before anything reads it.
#include "platform/gdi/metafile.h"

#include "platform/core/file_replace.h"

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
}

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The fixed part every header has (through szlMillimeters); later fields need nSize to reach them.
constexpr std::size_t kMinHeader = 88;

bool Fail(std::string* error, const char* why)
{
    if (error) *error = why;
    return false;
}

// Copying through memcpy keeps the read valid at any byte address, so callers need not align the
// buffer. The caller must have made sure that four bytes are there.
DWORD ReadDword(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

// Walks the records from the header to the first end-of-file record, noting where each one starts.
// On failure the result is null and error, when given, holds the reason; on success error is
// emptied.
std::unique_ptr<CEnhMetaFile> CEnhMetaFile::FromBytes(const BYTE* bytes, std::size_t size, std::string* error)
{
    if (!bytes || size < kMinHeader) {
        Fail(error, "too short for an enhanced metafile");
        return nullptr;
    }
    if (ReadDword(bytes) != EMR_HEADER || ReadDword(bytes + 40) != ENHMETA_SIGNATURE) {
        Fail(error, "no enhanced-metafile header");
        return nullptr;
    }
    std::unique_ptr<CEnhMetaFile> mf(new CEnhMetaFile);
    // The walk runs over this copy, so the noted offsets stay good after the caller's buffer is
    // gone.
    mf->m_bits.assign(bytes, bytes + size);
    const BYTE* base = mf->m_bits.data();
    bool ended = false;
    for (std::size_t at = 0; at < size && !ended;) {
        if (size - at < 8) {
            Fail(error, "a record runs past the end");
            return nullptr;
        }
        const DWORD type = ReadDword(base + at);
        const DWORD length = ReadDword(base + at + 4);
        // The minimum of 8 covers the type and size fields and makes each step move forward.
        // Comparing with size - at avoids a sum that could wrap: with size 108 and at 88, a length
        // of 20 fits and 24 is refused.
        if (length < 8 || length % 4 != 0 || length > size - at) {
            Fail(error, "a record's size does not fit the metafile");
            return nullptr;
        }
        if (at == 0 && length < kMinHeader) {
            Fail(error, "the header record is too short");
            return nullptr;
        }
        // libUEMF checks the counts and offsets inside the record against its size.
        if (type >= U_EMR_MIN && type <= U_EMR_MAX && !U_emf_record_safe(reinterpret_cast<const char*>(base + at))) {
            Fail(error, "a record's counts or offsets run outside it");
            return nullptr;
        }
        mf->m_offsets.push_back(at);
        ended = type == EMR_EOF;
        at += length;
    }
    // Reached when the records fill the buffer exactly but none of them closes the metafile.
    if (!ended) {
        Fail(error, "no end-of-file record");
        return nullptr;
    }
    // The bits end with the end-of-file record; anything after it is not part of the picture.
    const std::size_t end = mf->m_offsets.back() + ReadDword(base + mf->m_offsets.back() + 4);
    mf->m_bits.resize(end);
    // A header of 88 bytes fills just the first 88 bytes of m_header, and one longer than the
    // structure is cut to it.
    const std::size_t headerBytes = std::min<std::size_t>(ReadDword(mf->m_bits.data() + 4), sizeof(ENHMETAHEADER));
    std::memcpy(&mf->m_header, mf->m_bits.data(), headerBytes);
    // Both totals come from the walk, not from the stored header. The bytes in m_bits keep the
    // values they arrived with.
    mf->m_header.nBytes = static_cast<DWORD>(end);
    mf->m_header.nRecords = static_cast<DWORD>(mf->m_offsets.size());
    if (error) error->clear();
    return mf;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bits)
{
    // The caller owns the released object and gives it back through DeleteEnhMetaFile.
    return CEnhMetaFile::FromBytes(bits, size).release();
}

HENHMETAFILE GetEnhMetaFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // An empty file gives an empty vector, which FromBytes turns down as too short.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* out)
{
    if (!metafile) return 0;
    // With no output buffer the answer is the size needed, so an 88-byte header reports 88.
    const UINT full = std::min<UINT>(metafile->Header().nSize, sizeof(ENHMETAHEADER));
    if (!out) return full;
    const UINT n = std::min(size, static_cast<UINT>(sizeof(ENHMETAHEADER)));
    std::memcpy(out, &metafile->Header(), n);
    return n;
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* out)
{
    if (!metafile) return 0;
    const auto& bits = metafile->Bits();
    if (!out) return static_cast<UINT>(bits.size());
    // A buffer that is too small receives the leading bytes, and the result tells how many.
    const UINT n = std::min<UINT>(size, static_cast<UINT>(bits.size()));
    std::memcpy(out, bits.data(), n);
    return n;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, const std::string& path)
{
    if (!metafile) return nullptr;
    const auto& bits = metafile->Bits();
    const std::string_view contents(reinterpret_cast<const char*>(bits.data()), bits.size());
    // The file is written first, so a failed write creates no new handle. The result is parsed
    // afresh from the bytes in memory and is independent of the source, which stays with the
    // caller.
    if (!WriteFileReplacing(path, contents)) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
}

// A null handle is harmless here and gives false.
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    delete metafile;
    return metafile != nullptr;
}
