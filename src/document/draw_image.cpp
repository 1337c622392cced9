// The picture object's life, record, frame-shape commands and content editing (the area
// selected on the picture).
#include "document/draw_image.h"

#include "document/flash_style.h"
#include "document/style/point_bounds.h"
#include "imaging/image_buffer.h"
#include "platform/archive/archive.h"
#include "resources/property_ids.h"
#include "shapes/forme.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CDrawImage, CDrawObj, 0)

namespace {

// Version 2 added the linked word to the record.
constexpr WORD kImageVersion = 2;

// Sets the load size for the picture's reader and puts it back to 1 by 1 however the read ends.
class ImageLoadSizeScope {
public:
    explicit ImageLoadSizeScope(const CPoint* frame)
    {
        // Only the four corners count for the box; the fifth point of the frame is left out.
        const CRect box = BoundingBoxOf(frame, 4);
        g_nImageLoadWidth = box.Width();
        g_nImageLoadHeight = box.Height();
    }
    ~ImageLoadSizeScope() { g_nImageLoadWidth = g_nImageLoadHeight = 1; }
    ImageLoadSizeScope(const ImageLoadSizeScope&) = delete;
    ImageLoadSizeScope& operator=(const ImageLoadSizeScope&) = delete;
};

} // namespace

CDrawImage::CDrawImage() { InitKind(); }

CDrawImage::CDrawImage(const RECT& rect) : CDrawObj(rect)
{
    InitKind();
    m_bHitInside = FALSE;
}

CDrawImage::CDrawImage(const POINT frame[5]) : CDrawObj(frame)
{
    InitKind();
    m_bHitInside = FALSE;
}

// Defined here, where CImageBuffer is a complete type, as the owning pointer needs that to delete
// the picture.
CDrawImage::~CDrawImage() = default;

// Each constructor calls this, so a picture starts without shadow, frame line or fill, whatever
// the base class set up.
void CDrawImage::InitKind()
{
    CDrawEffect* e = GetEffect();
    e->m_nShadowDistance = 0;
    e->m_nFrameWidth = 0;
    e->m_nFillType = FILL_NONE;
}

// Any picture held before is deleted; a null picture leaves an empty frame.
void CDrawImage::SetPicture(std::unique_ptr<CImageBuffer> picture) { m_pPicture = std::move(picture); }

std::unique_ptr<CDrawObj> CDrawImage::Clone(BOOL keepId) const
{
    // The copy gets a picture of its own, so editing one object leaves the other alone. The linked
    // flag is carried over only when the id is kept too.
    auto copy = std::make_unique<CDrawImage>(static_cast<const POINT*>(GetFrame()));
    if (keepId)
        copy->m_bLinked = m_bLinked;
    if (m_pPicture)
        copy->m_pPicture = m_pPicture->Clone();
    FinishClone(copy.get(), keepId);
    return copy;
}

void CDrawImage::Serialize(CArchive& ar)
{
    // The base part must come first: it reads the frame, from which the load size below is taken.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kImageVersion << static_cast<DWORD>(m_bLinked);
        if (!m_bLinked)
            ar.WriteObject(m_pPicture.get());
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version > kImageVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    DWORD linked = 0;
    // A version 1 record has no linked word, so nothing may be read for it; linked stays 0 and the
    // picture follows directly.
    if (version >= 2)
        ar >> linked;
    // A linked picture lives outside the document, which therefore cannot be read back.
    if (linked != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_bLinked = FALSE;
    // A pinned picture fits the page once the whole document is read (the paper comes in
    // with it).
    ImageLoadSizeScope loadSize(GetFrame());
    m_pPicture.reset(static_cast<CImageBuffer*>(ar.ReadOwnedObject(RUNTIME_CLASS(CImageBuffer))));
}

// --- the frame shape ---------------------------------------------------------------------------

CForme* CDrawImage::ClipShape() const { return m_pPicture ? m_pPicture->GetClipShape() : nullptr; }

void CDrawImage::GetFlips(BOOL* upsideDown, BOOL* leftRight) const
{
    // The flips are stored in the clip shape, so without a picture or a shape both are reported as
    // FALSE.
    const CForme* shape = ClipShape();
    *upsideDown = shape ? shape->flipV : FALSE;
    *leftRight = shape ? shape->flipH : FALSE;
}

void CDrawImage::SetFlips(BOOL upsideDown, BOOL leftRight)
{
    if (CForme* shape = ClipShape()) {
        shape->SetFlipV(upsideDown);
        shape->SetFlipH(leftRight);
    }
}

void CDrawImage::GetFlipAbility(BOOL* canUpsideDown, BOOL* canLeftRight) const
{
    // Flipping a shape that is symmetric in that direction would not change it, so the ability is
    // reported only for asymmetric ones.
    const CForme* shape = ClipShape();
    *canUpsideDown = shape && !shape->IsSymmetricTopBottom();
    *canLeftRight = shape && !shape->IsSymmetricLeftRight();
}

BOOL CDrawImage::HasAdjustHandle() const { return ClipShape() && ClipShape()->HasAdjustHandle(); }

// Handle 10 is the shape's adjust handle and exists only while the clip shape has one. The handle
// methods below test both the number and the shape, and leave everything else to the base class.
int CDrawImage::GetHandleCount() const { return HasAdjustHandle() ? 10 : 9; }

CPoint CDrawImage::GetHandle(int n) const
{
    if (n != 10 || !HasAdjustHandle())
        return CDrawObj::GetHandle(n);
    return ShapeAdjustHandle(*ClipShape());
}

CursorId CDrawImage::GetHandleCursor(int n) const
{
    if (n == 10 && HasAdjustHandle())
        return CursorId::SizeAll;
    return CDrawObj::GetHandleCursor(n);
}

void CDrawImage::MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl)
{
    if (handle != 10 || !HasAdjustHandle()) {
        CDrawObj::MoveHandleTo(handle, cursorHandle, x, y, view, ctrl);
        return;
    }
    DragShapeAdjust(*ClipShape(), x, y, view);
}

void CDrawImage::ExecuteCommand(int id, const char* value)
{
    // The base class goes first; what it handles must not reach the shape commands, which also
    // need a clip shape.
    if (ExecuteBaseCommand(id, value))
        return;
    CForme* shape = ClipShape();
    if (!shape)
        return;
    // A missing or non-numeric value counts as 0, which switches a flip off. SetFlips sets both
    // directions at once, so each flip command passes the other one at its current value. A shape
    // type out of range is ignored.
    const int n = value ? std::atoi(value) : 0;
    if (id == ID_PROP_UPSIDE_DOWN)
        SetFlips(n, shape->flipH);
    else if (id == ID_PROP_LEFT_RIGHT)
        SetFlips(shape->flipV, n);
    else if (id == ID_PROP_PICTURE_SHAPE && n >= kFirstShapeType && n <= kLastShapeType)
        shape->SetType(n);
}

void CDrawImage::GetStyle(CFlashStyle* s) const
{
    GetFlips(&s->m_bUpsideDown, &s->m_bLeftRight);
    s->m_bExport = TRUE;
    CDrawObj::GetStyle(s);
}

BOOL CDrawImage::NeedsOffscreenPaint() const
{
    // A picture with alpha lets what lies beneath show through, so it is painted offscreen even if
    // the base class sees no need.
    return CDrawObj::NeedsOffscreenPaint() || (m_pPicture && m_pPicture->HasAlpha());
}

// --- the selected area ---------------------------------------------------------------------------

BOOL CDrawImage::IsEditingContent() const { return m_pPicture && m_pPicture->m_bSelectionMode; }

void CDrawImage::BeginContentEdit(int x, int y)
{
    if (!m_pPicture)
        return;
    POINT local;
    // The selection works in the object's local coordinates, so mouse positions are converted
    // before the picture sees them.
    DocToLocal(POINT{x, y}, &local);
    m_pPicture->BeginSelection(local);
}

BOOL CDrawImage::DragContentEdit(int x, int y)
{
    if (m_bLinked || !m_pPicture)
        return FALSE;
    const CPoint* f = GetFrame();
    // The largest x and y of the corners limit the pointer: with corners reaching x = 300, a drag
    // to 340 is tracked as 300. The limit is in document coordinates and so must be applied before
    // DocToLocal.
    int maxX = f[0].x, maxY = f[0].y;
    for (int i = 1; i < 4; ++i) {
        maxX = std::max<int>(maxX, f[i].x);
        maxY = std::max<int>(maxY, f[i].y);
    }
    POINT local;
    DocToLocal(POINT{std::min(x, maxX), std::min(y, maxY)}, &local);
    m_pPicture->TrackSelection(local);
    return TRUE;
}

void CDrawImage::SetAreaSelection(BOOL on)
{
    // This is the flag IsEditingContent reports, so switching it on counts as content editing even
    // before an area is drawn.
    if (m_pPicture)
        m_pPicture->m_bSelectionMode = on;
}

void CDrawImage::ClearAreaSelection()
{
    if (m_pPicture)
        m_pPicture->ClearSelections();
}
