/*
 * One helper mixes a solid colour into the pixels under a mask, leaving the pixel walk and bounds
 * checks to MixThroughMask; the other builds a tile for Cairo to repeat. The returned pattern
 * holds its own reference to the tile, so the caller destroys only the pattern.
 */
#include "platform/gdi/rop.h"

namespace gdi_detail {

void ApplyRop2ThroughMask(cairo_surface_t* target, cairo_surface_t* mask, COLORREF colour, int rop)
{
    const std::uint32_t pen = ToPixel(colour);
    MixThroughMask(target, mask, [&](int, int, std::uint32_t d) { return Rop2(rop, pen, d); });
}

cairo_pattern_t* CreateHatchPattern(int hatch, COLORREF colour, bool opaque, COLORREF background, POINT origin)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    BYTE* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t fg = 0xFF000000u | ToPixel(colour);
    // Zero is fully transparent, so the target shows between the lines.
    const std::uint32_t bg = opaque ? 0xFF000000u | ToPixel(background) : 0;
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 4; break;
            case HS_VERTICAL: on = x == 4; break;
            case HS_FDIAGONAL: on = x == y; break;
            // Rises to the right: row 0 sets column 7, row 7 column 0.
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
    // A pattern matrix maps user space to the tile, hence the minus signs: with origin (3, 5),
    // point (3, 5) reads tile pixel (0, 0).
    cairo_matrix_init_translate(&m, -origin.x, -origin.y);
    cairo_pattern_set_matrix(p, &m);
    return p;
}

}  // namespace gdi_detail
