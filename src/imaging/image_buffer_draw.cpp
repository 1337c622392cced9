// Drawing a picture inside its clip shape (turned, zoomed, with the object's shadow,
// transparency and frame), the cache of the turned rendering, the area the user selects on the
// picture, and the geometry of frame pictures.
#include "imaging/image_buffer.h"

#include "document/style/draw_effect.h"
#include "imaging/picture_services.h"
#include "platform/gdi/dc.h"
#include "shapes/forme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// The offset of a shadow: direction (cos a, -sin a) for a in degrees, scaled to the distance.
void ShadowOffset(int angleDegrees, int distance, float& dx, float& dy)
{
    dx = static_cast<float>(std::cos(angleDegrees * kDegrees));
    // With y growing downwards, the minus sign makes positive angles point up: 90 degrees at
    // distance 10 gives about (0, -10).
    dy = static_cast<float>(-std::sin(angleDegrees * kDegrees));
    NormalizeVector2(dx, dy);
    ScaleVector2(dx, dy, static_cast<float>(distance));
}

// Rounds to the nearest unit, because corners are whole numbers while a slanted edge rarely has a
// whole length: (0, 0) to (2, 2) is 2.83 and gives 3.
int EdgeLength(const POINT& a, const POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
}

} // namespace

void CImageBuffer::Draw(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num,
                        const SIZE& den, CDrawEffect* style)
{
    // The zoom is kept before anything can fail, because UpdateImageSelection needs it later to
    // turn mouse positions into bitmap pixels.
    m_zoom[0] = num.cx;
    m_zoom[1] = num.cy;
    m_zoom[2] = den.cx;
    m_zoom[3] = den.cy;
    if (!m_bLoaded && !Rebuild())
        return;
    if (!m_bVector) {
        m_szLastDrawn = SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
        DrawRaster(dc, bounds, points, angle, num, den, style);
    } else {
        DrawVector(dc, bounds, points, angle, num, den, style);
    }
    const RECT& s = m_rcDisplaySelection;
    // This runs after the picture is drawn, so a selection that DrawRaster or DrawVector has just
    // cleared is not shown. The stored rectangle is unzoomed and relative to the top-left corner,
    // hence the scaling first and the shift to points[0] second.
    if (m_bSelectionMode && !dc->IsPrinting() && !CRect(s).IsRectEmpty()) {
        CRect r(MulDiv(s.left, num.cx, den.cx), MulDiv(s.top, num.cy, den.cy), MulDiv(s.right, num.cx, den.cx),
                MulDiv(s.bottom, num.cy, den.cy));
        r.OffsetRect(points[0].x, points[0].y);
        dc->DrawFocusRect(&r);
    }
}

void CImageBuffer::DrawRaster(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num,
                              const SIZE& den, CDrawEffect* style)
{
    if (m_bitmap.IsEmpty())
        return;
    int width, height;
    // A turned frame needs the true lengths of its edges, since coordinate differences would give
    // only their projections. Selections exist only for upright pictures and are dropped here.
    if (angle != 0) {
        ClearSelections();
        width = EdgeLength(points[0], points[1]);
        height = EdgeLength(points[0], points[3]);
    } else {
        width = points[1].x - points[0].x;
        height = points[2].y - points[1].y;
    }
    // The reduction replaces the bitmap's own pixels, so an image selection measured in the old
    // pixels no longer fits, and a turned rendering made from them must be made again.
    if (m_bReducePending) {
        m_bitmap.Resize(bounds.right - bounds.left, bounds.bottom - bounds.top, FALSE, FALSE);
        if (angle != 0)
            m_bRenderDirty = TRUE;
        m_bReducePending = FALSE;
        ClearSelections();
    }
    // The turned rendering is made only when the angle, the size or the picture changed.
    if (!m_bRenderDirty && angle == 0) {
        m_renderCache.Destroy();
        m_bRenderValid = FALSE;
        // An upright picture is drawn straight from m_bitmap. Resetting the angle lets
        // BeginSelection work again and forces a new rendering at the next turn.
        m_nDrawnAngle = 0;
    } else if (m_bRenderDirty || angle != m_nDrawnAngle || width != m_nRenderWidth || height != m_nRenderHeight
               || !m_bRenderValid) {
        m_nDrawnAngle = angle;
        m_renderCache.Destroy();
        m_bRenderValid = FALSE;
        if (angle != 0) {
            m_renderCache.CopyFrom(m_bitmap);
            // The angle comes in tenths of a degree and is passed on ten times finer with its sign
            // reversed: 45 degrees arrives as 450 and goes out as -4500. An empty result leaves
            // m_bRenderValid FALSE, so this draw uses the unturned bitmap and the next turned draw
            // tries again.
            m_renderCache.ResizeAndRotate(width, height, angle * -10, TRUE, FALSE);
            m_bRenderValid = !m_renderCache.IsEmpty();
        }
        m_bRenderDirty = FALSE;
    }
    CDibBitmap& picture = m_bRenderValid ? m_renderCache : m_bitmap;
    if (style->m_nShadowDistance > 0) {
        float dx, dy;
        ShadowOffset(style->m_nShadowAngle, MulDiv(style->m_nShadowDistance, num.cx, den.cx), dx, dy);
        CRect shadow(bounds);
        shadow.OffsetRect(static_cast<int>(dx), static_cast<int>(dy));
        // A 32-bit picture casts the shadow of its own silhouette, other depths that of the clip
        // shape. The depth tested is that of the turned rendering when there is one.
        if (picture.GetBitsPerPixel() == 32)
            picture.DrawSilhouette(dc, shadow, style->m_crShadow, FALSE);
        else
            m_pClipShape->DrawShadowFill(dc, points, style, &num, &den);
    }
    // Stored only now, because the cache test above compares the new size with that of the
    // previous draw. UpdateImageSelection also scales by these values.
    m_nRenderWidth = width;
    m_nRenderHeight = height;
    // The outline is recorded as a path and intersected with the clipping already in force.
    // RestoreDC takes the clip off again before the frame is drawn, so the frame is not cut at the
    // shape's edge.
    const int saved = dc->SaveDC();
    dc->BeginPath();
    m_pClipShape->DrawOutline(dc, points);
    dc->EndPath();
    dc->SelectClipPath(RGN_AND);
    picture.DrawBlended(dc, bounds, static_cast<BYTE>(style->m_nTransparency));
    dc->RestoreDC(saved);
    if (style->m_nFrameWidth > 0)
        m_pClipShape->Draw(dc, points, style, &num, &den, FALSE);
}

void CImageBuffer::DrawVector(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num,
                              const SIZE& den, CDrawEffect* style)
{
    // The selection is an area of bitmap pixels, which a vector picture does not have.
    ClearSelections();
    SIZE size;
    if (angle != 0) {
        const double tw = points[1].x - points[0].x, th = points[1].y - points[0].y;
        const double lw = points[3].x - points[0].x, lh = points[3].y - points[0].y;
        size = SIZE{static_cast<int>(std::sqrt(tw * tw + th * th)), static_cast<int>(std::sqrt(lw * lw + lh * lh))};
    } else {
        size = SIZE{points[1].x - points[0].x, points[2].y - points[1].y};
    }
    if (style->m_nShadowDistance >= 1) {
        m_metafile.SetShadowMode(TRUE);
        m_metafile.SetShadowDistance(MulDiv(style->m_nShadowDistance, num.cx, den.cx));
        m_metafile.SetShadowColor(style->m_crShadow);
        m_metafile.SetShadowDirection(static_cast<float>(std::cos(style->m_nShadowAngle * kDegrees)),
                                      static_cast<float>(-std::sin(style->m_nShadowAngle * kDegrees)));
    } else {
        // The shadow settings belong to m_metafile and outlast this call, so a style without a
        // shadow has to switch the mode off explicitly.
        m_metafile.SetShadowMode(FALSE);
    }
    m_nDrawnAngle = angle;
    // Turning a frame about its centre leaves the centre of its bounding box in place, so this
    // point suits every angle, while size stays that of the unturned frame.
    const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    m_metafile.Replay(dc, centre, size, angle);
    if (style->m_nFrameWidth > 0)
        m_pClipShape->Draw(dc, points, style, &num, &den, FALSE);
}

// Draws the whole picture into r without clip shape, shadow or frame. It does not record zoom or
// drawn size itself, as the selection is measured against the view that Draw serves.
void CImageBuffer::DrawPreview(HDC dc, const RECT& r)
{
    if (!m_bLoaded && !Rebuild())
        return;
    if (m_bVector)
        m_metafile.Play(dc, &r);
    else
        m_bitmap.Draw(dc, r, 255, FALSE);
}

// A raster picture is resampled in place, so detail lost by shrinking does not return by
// enlarging; Rebuild gets it back from the source. A raster picture without a bitmap is left
// alone.
void CImageBuffer::SetPictureSize(int width, int height, BOOL smooth)
{
    if (m_bVector)
        m_metafile.SetDisplaySize(SIZE{width, height}, FALSE);
    else if (!m_bitmap.IsEmpty())
        m_bitmap.Resize(width, height, smooth, FALSE);
}

// --- the selected area ---------------------------------------------------------------------------

void CImageBuffer::BeginSelection(POINT p)
{
    // The angle tested is that of the last draw. The new rectangle has no area, so a click without
    // a drag leaves no image selection.
    if (!m_bSelectionMode || m_nDrawnAngle != 0)
        return;
    m_rcDisplaySelection = RECT{p.x, p.y, p.x, p.y};
    UpdateImageSelection();
}

void CImageBuffer::TrackSelection(POINT p)
{
    if (!m_bSelectionMode || m_nDrawnAngle != 0)
        return;
    // Left and top stay the anchor of the drag, and right and bottom may lie before them;
    // UpdateImageSelection puts its own copy in order.
    m_rcDisplaySelection.right = p.x;
    m_rcDisplaySelection.bottom = p.y;
    UpdateImageSelection();
}

void CImageBuffer::UpdateImageSelection()
{
    const int w = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetWidth();
    const int h = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetHeight();
    // Going from the frame to the bitmap takes two steps: zoom to device units, then bitmap size
    // over drawn size. With zoom 2 to 1 and an 800-pixel bitmap drawn 400 wide, a left edge of 50
    // becomes 100, then pixel 200.
    const float sx = m_nRenderWidth != 0 ? static_cast<float>(w) / m_nRenderWidth : 1.0f;
    const float sy = m_nRenderHeight != 0 ? static_cast<float>(h) / m_nRenderHeight : 1.0f;
    const RECT& d = m_rcDisplaySelection;
    RECT r{static_cast<int>(MulDiv(d.left, m_zoom[0], m_zoom[2]) * sx),
           static_cast<int>(MulDiv(d.top, m_zoom[1], m_zoom[3]) * sy),
           static_cast<int>(MulDiv(d.right, m_zoom[0], m_zoom[2]) * sx),
           static_cast<int>(MulDiv(d.bottom, m_zoom[1], m_zoom[3]) * sy)};
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    RECT inside{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, w),
                std::min<LONG>(r.bottom, h)};
    // Nothing of the picture selected is no selection at all.
    if (inside.left >= inside.right || inside.top >= inside.bottom) {
        m_rcImageSelection = RECT{};
        return;
    }
    // Rows are counted from the bottom here, so top and bottom trade places: in a bitmap 600 high,
    // rows 100 to 250 from the top become 350 to 500.
    m_rcImageSelection = RECT{inside.left, h - inside.bottom, inside.right, h - inside.top};
}

BOOL CImageBuffer::HasSelection() const
{
    // The all-zero rectangle stands for no selection. All four sides are tested because a real
    // selection may start at 0, 0.
    const RECT& s = m_rcImageSelection;
    return s.left != 0 || s.top != 0 || s.right != 0 || s.bottom != 0;
}

void CImageBuffer::ClearSelections()
{
    m_rcDisplaySelection = RECT{};
    m_rcImageSelection = RECT{};
}

// --- frame pictures ------------------------------------------------------------------------------

BOOL CImageBuffer::LoadFramePosition(const std::string& name)
{
    LONG v[6] = {};
    if (!PictureContent().GetFramePosition(name, v))
        return FALSE;
    // A row that makes no frame (no size, or a hole not inside the frame) would divide by zero
    // or place the picture outside its frame: it counts as missing.
    const LONG W = v[0], H = v[1], x1 = v[2], y1 = v[3], x2 = v[4], y2 = v[5];
    if (W <= 0 || H <= 0 || x1 < 0 || y1 < 0 || x1 >= x2 || y1 >= y2 || x2 > W || y2 > H)
        return FALSE;
    // Copied only after every check, so a failed call keeps the previous frame position.
    std::copy_n(v, 6, m_framePosition);
    return TRUE;
}

void CImageBuffer::GetFrameGeometry(SIZE& frameSize, POINT& pictureOffset) const
{
    // Needs a successful LoadFramePosition first, since W and H are divisors. The margins are
    // whole percentages of the frame and the picture fills the rest: with W 200, x1 20 and x2 180
    // both margins are 10, so a picture 400 wide gets a frame of 500 and an offset of 50.
    const int W = m_framePosition[0], H = m_framePosition[1];
    const int x1 = m_framePosition[2], y1 = m_framePosition[3], x2 = m_framePosition[4], y2 = m_framePosition[5];
    const int w = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetWidth();
    const int h = m_bitmap.IsEmpty() ? 0 : m_bitmap.GetHeight();
    const int ml = MulDiv(x1, 100, W), mt = MulDiv(y1, 100, H);
    const int mr = MulDiv(W - x2, 100, W), mb = MulDiv(H - y2, 100, H);
    // Rounding can use up the whole width even though the hole has some: W 1000 with a hole from
    // 498 to 502 gives 50 and 50. The frame then takes the picture's size instead of dividing by
    // zero.
    frameSize.cx = ml + mr >= 100 ? w : MulDiv(w, 100, 100 - ml - mr);
    frameSize.cy = mt + mb >= 100 ? h : MulDiv(h, 100, 100 - mt - mb);
    pictureOffset.x = MulDiv(ml, frameSize.cx, 100);
    pictureOffset.y = MulDiv(mt, frameSize.cy, 100);
}
