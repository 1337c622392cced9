// The base record of every drawing object: version, page, frame, flags, angle, then the style
// record; the kinds append their own parts.
#include "document/draw_obj.h"

#include "document/style/point_bounds.h"
#include "platform/archive/archive.h"

#include <cmath>

namespace {

constexpr WORD kBaseVersion = 2;

} // namespace

IMPLEMENT_SERIAL(CDrawObj, CObject, 0)

void CDrawObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The page is stored as 16 bits, so it reads back in the range 0 to 65535.
        ar << kBaseVersion << static_cast<WORD>(m_nPage & 0xFFFF);
        for (const CPoint& p : m_frame)
            ar << static_cast<const POINT&>(p);
        ar << static_cast<WORD>(m_bHitInside & 0xFFFF) << m_dAngle << static_cast<DWORD>(m_bLocked)
           << static_cast<DWORD>(m_bPinned);
        m_pEffect->Serialize(ar);
        return;
    }
    m_pDocument = static_cast<IDrawObjDocument*>(ar.m_pDocument);
    WORD version = 0;
    ar >> version;
    // A record from a newer version is refused before any of its fields are read, since its layout
    // is unknown.
    if (version > kBaseVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    WORD page = 0, hitInside = 0;
    DWORD locked = 0, pinned = 0;
    ar >> page;
    for (CPoint& p : m_frame)
        ar >> static_cast<POINT&>(p);
    ar >> hitInside >> m_dAngle >> locked;
    for (const CPoint& p : m_frame)
        if (!IsStoredPoint(p))
            AfxThrowArchiveException(CArchiveException::badIndex);
    // A NaN or infinite angle would spread through every sine and cosine taken from it.
    if (!std::isfinite(m_dAngle))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The flag sits between the locked flag and the style record, so reading it for version 1
    // would eat the first bytes of the style.
    if (version != 1) // version 1 had no pinned flag
        ar >> pinned;
    m_nPage = page;
    m_bHitInside = hitInside;
    m_bLocked = static_cast<BOOL>(locked);
    m_bPinned = static_cast<BOOL>(pinned);
    m_pEffect->Serialize(ar);
    // The drag state is not part of the record and starts afresh.
    m_moveRemainder = CSize();
    m_bDragOutline = FALSE;
    m_bOutlineShown = FALSE;
    // The reference frame is not stored either; it is taken from the frame and angle, so both must
    // have been read.
    SetReferenceFrame();
}

void CDrawObj::SerializeKindVersion(CArchive& ar, WORD version)
{
    if (ar.IsStoring()) {
        ar << version;
        return;
    }
    WORD stored = 0;
    ar >> stored;
    // Stricter than the base record, which also accepts older versions: here a stored 1 is refused
    // when 2 is expected.
    if (stored != version)
        AfxThrowArchiveException(CArchiveException::badSchema);
}
