// Filling and framing regions: the region's rectangles are logical, mapped to device pixels one
// by one (the mapping keeps rectangles rectangles) and filled together as one figure.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"

#include <cstdlib>
#include <vector>

namespace {

bool Usable(const CRgn* region) { return region && region->IsCreated() && region->Native(); }

bool Usable(const CBrush* brush) { return brush && brush->IsCreated(); }

// The border of a region: what is left of it once it is cut down to the part that stays inside
// when moved width either way across and height either way up and down.
cairo_region_t* BorderOf(const cairo_region_t* region, int width, int height)
{
    cairo_region_t* inner = cairo_region_copy(region);
    const int moves[4][2] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
    for (const auto& m : moves) {
        if (m[0] == 0 && m[1] == 0) continue;
        cairo_region_t* moved = cairo_region_copy(region);
        cairo_region_translate(moved, m[0], m[1]);
        cairo_region_intersect(inner, moved);
        cairo_region_destroy(moved);
    }
    cairo_region_t* border = cairo_region_copy(region);
    cairo_region_subtract(border, inner);
    cairo_region_destroy(inner);
    return border;
}

}  // namespace

void CDC::LogRegion(GdiOp op, const CRgn& region, const CBrush* brush, const POINT* size)
{
    if (!m_logging) return;
    CGdiRecord rec{op};
    for (int i = 0, n = region.RectCount(); i < n; ++i) {
        const RECT r = region.RectAt(i);
        rec.points.push_back(CPoint(r.left, r.top));
        rec.points.push_back(CPoint(r.right, r.bottom));
    }
    if (size) rec.points.push_back(*size);
    LogRecord(rec, brush);
}

void CDC::FillRegion(const CRgn& region, const LOGBRUSH& brush)
{
    std::vector<RECT> rects;
    rects.reserve(static_cast<std::size_t>(region.RectCount()));
    for (int i = 0, n = region.RectCount(); i < n; ++i) {
        const RECT r = region.RectAt(i);
        rects.push_back(ToDeviceRect(r.left, r.top, r.right, r.bottom));
    }
    FillDeviceRects(rects, brush, true);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!Usable(region) || !Usable(brush)) return FALSE;
    LogRegion(GdiOp::FillRgn, *region, brush);
    FillRegion(*region, brush->Log());
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    if (!Usable(region)) return FALSE;
    LogRegion(GdiOp::PaintRgn, *region, nullptr);
    FillRegion(*region, m_state->brush);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!Usable(region) || !Usable(brush)) return FALSE;
    const POINT size{width, height};
    LogRegion(GdiOp::FrameRgn, *region, brush, &size);
    CRgn border;
    border.Adopt(BorderOf(region->Native(), std::abs(width), std::abs(height)));
    FillRegion(border, brush->Log());
    return TRUE;
}
