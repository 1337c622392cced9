#include "platform/gdi/rop.h"

#include <algorithm>
#include <cmath>

namespace gdi_detail {

namespace {
std::uint32_t ToPixel(COLORREF c)
{
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
}  // namespace

void ApplyRop2ThroughMask(cairo_surface_t* target, cairo_surface_t* mask, COLORREF colour, int rop)
{
    if (cairo_surface_get_type(mask) != CAIRO_SURFACE_TYPE_IMAGE) return;
    cairo_surface_flush(mask);
    cairo_surface_flush(target);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(mask, &ox, &oy);
    const int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    const BYTE* mdata = cairo_image_surface_get_data(mask);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int ts = cairo_image_surface_get_stride(target);
    BYTE* tdata = cairo_image_surface_get_data(target);
    const std::uint32_t pen = ToPixel(colour);
    // Mask pixel (i, j) lies over target pixel (i - ox, j - oy).
    const int dx = -static_cast<int>(std::lround(ox)), dy = -static_cast<int>(std::lround(oy));
    for (int j = 0; j < mh; ++j) {
        const int ty = j + dy;
        if (ty < 0 || ty >= th) continue;
        const BYTE* mrow = mdata + j * ms;
        auto* trow = reinterpret_cast<std::uint32_t*>(tdata + ty * ts);
        for (int i = 0; i < mw; ++i) {
            if (mrow[i] < 128) continue;
            const int tx = i + dx;
            if (tx < 0 || tx >= tw) continue;
            const std::uint32_t d = trow[tx];
            trow[tx] = (d & 0xFF000000u) | (Rop2(rop, pen, d) & 0x00FFFFFFu);
        }
    }
    cairo_surface_mark_dirty(target);
}

cairo_pattern_t* CreateHatchPattern(int hatch, COLORREF colour, bool opaque, COLORREF background, POINT origin)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    BYTE* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t fg = 0xFF000000u | ToPixel(colour);
    const std::uint32_t bg = opaque ? 0xFF000000u | ToPixel(background) : 0;
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 4; break;
            case HS_VERTICAL: on = x == 4; break;
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x == 7 - y; break;
            case HS_CROSS: on = x == 4 || y == 4; break;
            case HS_DIAGCROSS: on = x == y || x == 7 - y; break;
            default: break;
            }
            row[x] = on ? fg : bg;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -origin.x, -origin.y);
    cairo_pattern_set_matrix(p, &m);
    return p;
}

}  // namespace gdi_detail
