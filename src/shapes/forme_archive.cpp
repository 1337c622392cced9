// The shape record in the document archive: inline in a picture holder's record, class-tagged
// in a shape object's record (the framework writes the tag, this the 20 bytes).
#include "shapes/forme.h"

#include "platform/archive/archive.h"

namespace {

constexpr WORD kFormeRecordVersion = 1;

void PutLong(BYTE* out, int v)
{
    const auto u = static_cast<DWORD>(v);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<BYTE>(u >> (8 * i));
}

int GetLong(const BYTE* in)
{
    DWORD u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<DWORD>(in[i]) << (8 * i);
    return static_cast<int>(u);
}

}  // namespace

void CForme::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        BYTE adjust[8];
        PutLong(adjust, adjustX);
        PutLong(adjust + 4, adjustY);
        ar << kFormeRecordVersion << static_cast<WORD>(type & 0xFFFF);
        ar.Write(adjust, sizeof adjust);
        ar << static_cast<DWORD>(flipV) << static_cast<DWORD>(flipH);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != kFormeRecordVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    WORD storedType = 0;
    BYTE adjust[8];
    DWORD storedFlipV = 0;
    DWORD storedFlipH = 0;
    ar >> storedType;
    ar.ReadExact(adjust, sizeof adjust);
    ar >> storedFlipV >> storedFlipH;
    type = storedType;
    adjustX = GetLong(adjust);
    adjustY = GetLong(adjust + 4);
    flipV = static_cast<BOOL>(storedFlipV);
    flipH = static_cast<BOOL>(storedFlipH);
}
