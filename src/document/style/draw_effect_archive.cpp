// The style record inside every drawing object's record: 32 bytes, version 1.
#include "document/style/draw_effect.h"

#include "platform/archive/archive.h"

namespace {

constexpr WORD kStyleVersion = 1;

SHORT Low16(int v) { return static_cast<SHORT>(v & 0xFFFF); }

int ReadShort(CArchive& ar)
{
    SHORT v = 0;
    ar >> v;
    return v;
}

COLORREF ReadColour(CArchive& ar)
{
    DWORD v = 0;
    ar >> v;
    return v;
}

} // namespace

IMPLEMENT_SERIAL(CDrawEffect, CObject, 0)

void CDrawEffect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStyleVersion << Low16(m_nShadowDistance) << Low16(m_nShadowAngle) << Low16(m_nShadowSoftness)
           << Low16(m_nTransparency) << static_cast<DWORD>(m_crShadow) << Low16(m_nFrameWidth)
           << static_cast<DWORD>(m_crFrame) << Low16(m_nFillType) << Low16(m_nGradientDirection)
           << static_cast<DWORD>(m_crFill1) << static_cast<DWORD>(m_crFill2);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != kStyleVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_nShadowDistance = ReadShort(ar);
    m_nShadowAngle = ReadShort(ar);
    m_nShadowSoftness = ReadShort(ar);
    m_nTransparency = ReadShort(ar);
    m_crShadow = ReadColour(ar);
    m_nFrameWidth = ReadShort(ar);
    m_crFrame = ReadColour(ar);
    m_nFillType = ReadShort(ar);
    m_nGradientDirection = ReadShort(ar);
    m_crFill1 = ReadColour(ar);
    m_crFill2 = ReadColour(ar);
    // Older documents stored a swapped gradient as its own type; it reads as a gradient.
    if (m_nFillType == FILL_GRADIENT_SWAPPED)
        m_nFillType = FILL_GRADIENT;
    // A vertical gradient stays vertical (reading it as horizontal would lose it on the next
    // save); a direction outside the two known ones reads as horizontal.
    if (m_nGradientDirection != GRADIENT_VERTICAL)
        m_nGradientDirection = GRADIENT_HORIZONTAL;
}
