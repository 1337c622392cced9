// The picture object's picture: filling an empty frame, the frame fitted to the picture, the
// picture commands, and painting the picture in its frame.
#include "document/draw_image.h"

#include "document/object_document.h"
#include "document/object_view.h"
#include "document/paint_scopes.h"
#include "document/style/point_bounds.h"
#include "platform/core/to_int.h"
#include "imaging/image_buffer.h"
#include "platform/gdi/dc.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kOpCrop = 29;
// Angles are kept in radians, while the picture's Draw takes whole tenths of a degree: a quarter
// turn, pi / 2, becomes 900.
constexpr double kTenthsPerRadian = 1800.0 / std::numbers::pi;

} // namespace

BOOL CDrawImage::LoadFromFile(const std::string& path)
{
    if (m_pPicture)
        return FALSE;
    auto picture = std::make_unique<CImageBuffer>();
    if (!picture->LoadFromFile(path))
        return FALSE;
    // The new buffer becomes the picture only once its load has succeeded, so a failed load leaves
    // the frame empty and ready for another try. The database and clipboard variants work the same
    // way.
    m_pPicture = std::move(picture);
    return TRUE;
}

BOOL CDrawImage::LoadFromDatabase(const std::string& name, BOOL vector, int databaseNumber, const char* cdRoot)
{
    if (m_pPicture)
        return FALSE;
    auto picture = std::make_unique<CImageBuffer>();
    if (!picture->LoadFromDatabase(vector ? 2 : 1, name, databaseNumber, cdRoot))
        return FALSE;
    m_pPicture = std::move(picture);
    return TRUE;
}

BOOL CDrawImage::PasteFromClipboard()
{
    if (m_pPicture)
        return FALSE;
    auto picture = std::make_unique<CImageBuffer>();
    if (!picture->PasteFromClipboard())
        return FALSE;
    m_pPicture = std::move(picture);
    return TRUE;
}

BOOL CDrawImage::CopyToClipboard() { return m_pPicture && m_pPicture->CopyToClipboard(); }

// Unlike the loads above, this also works on a filled frame. The old picture is released only
// after the new one has been built, so a failure keeps it.
BOOL CDrawImage::SetImageFromDib(const CDibBitmap& dib)
{
    auto picture = std::make_unique<CImageBuffer>();
    if (!picture->SetFromBitmap(dib))
        return FALSE;
    m_pPicture = std::move(picture);
    return TRUE;
}

BOOL CDrawImage::SetImageFromPackedDib(const std::vector<BYTE>& packed, const SIZE* fitLimit)
{
    auto picture = std::make_unique<CImageBuffer>();
    if (!picture->SetFromPackedDib(packed))
        return FALSE;
    m_pPicture = std::move(picture);
    if (fitLimit) {
        FitToImage(*fitLimit);
        SIZE size;
        m_pPicture->GetSize(size);
        SetSize(size);
    }
    return TRUE;
}

BOOL CDrawImage::CopyImageFrom(const CDrawImage& other)
{
    // Needs a picture on both sides: an empty frame is not filled this way.
    return m_pPicture && other.m_pPicture && m_pPicture->ReplaceWith(*other.m_pPicture);
}

BOOL CDrawImage::SaveToTempFile(std::string& path) { return m_pPicture && m_pPicture->SaveToTempFile(path); }

BOOL CDrawImage::IsRasterPicture() const { return m_pPicture ? !m_pPicture->IsVector() : m_bRasterFrame; }

BOOL CDrawImage::IsFromDatabase() const { return m_pPicture && m_pPicture->IsFromDatabase(); }

void CDrawImage::GetSourceName(std::string& name) const
{
    if (!m_pPicture)
        name.clear();
    else
        name = m_pPicture->IsFromDatabase() ? m_pPicture->GetDatabaseName() : m_pPicture->GetSourcePath();
}

void CDrawImage::GetRotatedImageSize(SIZE* size) const
{
    *size = SIZE{0, 0};
    if (!m_pPicture)
        return;
    m_pPicture->GetSize(*size);
    if (GetAngle() == 0)
        return;
    const double a = -GetAngle(), c = std::cos(a), s = std::sin(a);
    const double w = size->cx, h = size->cy;
    // The extents are truncated; the small allowance keeps a quarter turn's cosine (a few
    // 1e-17 off zero) from taking a unit off an exact size.
    constexpr double kAllowance = 1e-6;
    *size = SIZE{TruncToInt(std::fabs(w * c + h * s) + kAllowance), TruncToInt(std::fabs(h * c - w * s) + kAllowance)};
}

void CDrawImage::FitToImage(const SIZE& limit)
{
    SIZE s;
    GetRotatedImageSize(&s);
    // Without a picture the size is 0 x 0 and the frame stays as it is. The test also keeps zero
    // out of the divisors below.
    if (s.cx <= 0 || s.cy <= 0)
        return;
    // Each step caps one side and scales the other by the same ratio, the second starting from the
    // result of the first. With 800 x 600 and a limit of 400 x 200, the width step gives 400 x 300
    // and the height step 267 x 200. A smaller picture is not enlarged, and a limit side of 0 or
    // less caps nothing.
    if (s.cx > limit.cx && limit.cx > 0) {
        s.cy = MulDiv(s.cy, limit.cx, s.cx);
        s.cx = limit.cx;
    }
    if (s.cy > limit.cy && limit.cy > 0) {
        s.cx = MulDiv(s.cx, limit.cy, s.cy);
        s.cy = limit.cy;
    }
    // The limit also serves as an area starting at 0, 0: a frame reaching past its right or bottom
    // edge is pushed back. With TL.x 300, width 267 and limit 400, TL.x becomes 133.
    CPoint tl = GetFrame()[TL];
    if (tl.x + s.cx > limit.cx)
        tl.x = std::max<int>(0, limit.cx - s.cx);
    if (tl.y + s.cy > limit.cy)
        tl.y = std::max<int>(0, limit.cy - s.cy);
    SetFrame(RECT{tl.x, tl.y, tl.x + s.cx, tl.y + s.cy});
    SetReferenceFrame();
}

void CDrawImage::ResetToImageSize()
{
    SIZE s{0, 0};
    if (m_pPicture)
        m_pPicture->GetSize(s);
    // The unturned size is right here because ResetFrame also sets the angle to 0. Without a
    // picture the frame collapses to an empty one at the origin.
    ResetFrame(RECT{0, 0, s.cx, s.cy});
}

BOOL CDrawImage::ApplyImageOperation(int op, IDrawObjView* view)
{
    if (!m_pPicture)
        return FALSE;
    // This has to run before the operation, while the selection still describes the uncut picture.
    // The repaint request comes first so that it covers the old frame.
    if (op == kOpCrop && m_pPicture->HasSelection()) {
        // The frame moves onto the selected area before the picture is cut to it.
        InvalidateIn(view);
        RECT r = m_pPicture->GetDisplaySelection();
        CRect area(r);
        // An area dragged backwards has its sides swapped, and it is relative to TL. With TL at
        // (100, 100), a selection from (50, 40) to (10, 20) gives the frame (110, 120)-(150, 140).
        area.NormalizeRect();
        area.OffsetRect(GetFrame()[TL]);
        SetFrame(area);
    }
    SetReferenceFrame();
    if (!m_pPicture->ApplyOperation(op, TRUE, nullptr, 0, nullptr))
        return FALSE;
    SetModified();
    return TRUE;
}

BOOL CDrawImage::EditImageOperations() { return m_pPicture && m_pPicture->EditOperations(); }

void CDrawImage::Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
                      BOOL mirrored)
{
    // An empty frame paints nothing at all; the editing view shows where it is.
    POINT points[5];
    // The picture is tested first, so an empty frame does not get a drag outline either. BeginDraw
    // returns FALSE once it has drawn that outline in place of the picture.
    if (!m_pPicture || !BeginDraw(dc, num, den, offset, points))
        return;
    CDrawEffect* style = GetEffect();
    style->SelectTools(dc, num, den);
    {
        TransparencyScope transparency(style, opacityThirds);
        // Four points only: the fifth is the rotation handle and would widen the box.
        const RECT box = BoundingBoxOf(points, 4);
        if (!mirrored) {
            m_pPicture->Draw(dc, box, points, TruncToInt(GetAngle() * kTenthsPerRadian), *num, *den, style);
        } else {
            // The picture itself is flipped for the length of this call and flipped back
            // afterwards. Both toggles must run, or the object would stay mirrored in later
            // paints. Mirroring reverses the sense of a turn, so the angle changes sign: 300
            // tenths are passed as -300.
            m_pPicture->ToggleMirror();
            {
                MirroredShadowScope shadowAngle(style, TRUE);
                m_pPicture->Draw(dc, box, points, TruncToInt(GetAngle() * -kTenthsPerRadian), *num, *den, style);
            }
            m_pPicture->ToggleMirror();
        }
    }
    style->ReleaseTools(dc);
}
