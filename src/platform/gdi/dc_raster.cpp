// Block transfers from DIB memory, gradients and blending.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"
#include "platform/gdi/direct_blits.h"
#include "platform/gdi/rop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using gdi_detail::PathPoint;

namespace {

// The raster code is a truth table indexed by pattern, source and destination bits, in that order,
// so entries two apart differ only in the source bit. The shift lines up those pairs and 0x33
// keeps one of each. 0xCC gives 0x33 ^ 0xCC = 0xFF, masked 0x33, so the source counts; 0xF0 gives
// 0x3C ^ 0xF0 = 0xCC, masked 0, so it does not.
bool UsesSource(unsigned code) { return (((code >> 2) ^ code) & 0x33) != 0; }

// Orders the corners so that left <= right and top <= bottom, whichever way the rectangle was
// given; the mirroring is lost here, so callers that need it keep the unsorted corners as well.
// The casts drop fractions towards zero.
RECT Normalised(double x0, double y0, double x1, double y1)
{
    return RECT{LONG(std::min(x0, x1)), LONG(std::min(y0, y1)), LONG(std::max(x0, x1)), LONG(std::max(y0, y1))};
}

}  // namespace

// Whether this DC's device pixels are the target's pixels (as they are for memory DCs), so that
// bitwise operations can work pixel by pixel.
bool CDC::PixelAligned() const
{
    cairo_matrix_t m;
    // The comparison is exact and includes the offset: even a whole-pixel translation fails it.
    // The context must exist, which Blit has checked before it asks.
    cairo_get_matrix(m_cr, &m);
    return m.xx == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.yy == 1 && m.y0 == 0;
}

// Null without a context or without an image behind it. Blit takes null as the sign to use Cairo's
// operators instead of working on pixels.
cairo_surface_t* CDC::ImageTarget() const { return m_cr ? m_target.image : nullptr; }

// A pattern of the source's pixels placed so that the source rectangle covers dst (device
// pixels of this DC, corners in the order given, so a negative extent mirrors).
bool CDC::SourcePattern(CDC* source, int xSrc, int ySrc, int srcW, int srcH, const RECT& dst, bool withAlpha, int filter,
                        cairo_surface_t** surfaceOut, double* matrix) const
{
    // On success the caller owns one reference to the surface and must release it, and matrix
    // holds the six numbers PlacedPattern takes. On failure nothing is left to release.
    cairo_surface_t* surface = nullptr;
    HBITMAP b = source->GetSelectedBitmap();
    // Two DCs with one bitmap selected count as the same, and so does a DC without a bitmap
    // copying from itself.
    const bool sameBitmap = (m_bitmap && b == m_bitmap) || (source == this && !m_bitmap);
    // The matrix is worked out first because it decides which source pixels the destination can
    // reach. If no sampled surface comes back, the code goes on to the whole-bitmap way below,
    // which fills the matrix again.
    if (b && !b->DrawsDirect() && !sameBitmap && ImageTarget() &&
        SourceMatrix(source, xSrc, ySrc, srcW, srcH, dst, matrix)) {
        // Only what the pattern can sample is converted, into memory kept for it.
        if ((surface = SampledSourceSurface(*b, dst, matrix, filter != CAIRO_FILTER_NEAREST))) {
            *surfaceOut = surface;
            return true;
        }
    }
    if (b) {
        surface = b->CreateSourceSurface(withAlpha);
    } else if (cairo_surface_t* t = source->ImageTarget()) {
        // Drawing still pending in Cairo must reach the pixels before they are read. The added
        // reference makes this branch like the others, so that one destroy releases the surface
        // wherever it came from.
        cairo_surface_flush(t);
        surface = cairo_surface_reference(t);
    }
    // Reached with null when the source has neither a bitmap nor an image target, or when its
    // surface could not be made; Blit and AlphaBlend then return FALSE.
    if (!surface) return false;
    // Copying within one bitmap reads from a snapshot, so that overlapping areas move intact.
    if (sameBitmap) {
        cairo_surface_flush(surface);
        cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(surface),
                                                           cairo_image_surface_get_width(surface),
                                                           cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, surface, 0, 0);
        // SOURCE replaces the copy's pixels outright, alpha included, where the default operator
        // would blend them onto the empty image.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = copy;
    }
    if (!SourceMatrix(source, xSrc, ySrc, srcW, srcH, dst, matrix)) {
        cairo_surface_destroy(surface);
        return false;
    }
    *surfaceOut = surface;
    return true;
}

cairo_pattern_t* CDC::PlacedPattern(cairo_surface_t* surface, const double* matrix, int filter)
{
    // The pattern takes its own reference to the surface, so callers release theirs straight after
    // this call. The caller owns the pattern.
    cairo_pattern_t* p = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
    cairo_pattern_set_matrix(p, &cm);
    cairo_pattern_set_filter(p, static_cast<cairo_filter_t>(filter));
    return p;
}

// The pattern matrix, user (X, Y) -> source pixel, placing the source rectangle over dst; false
// for an empty destination.
bool CDC::SourceMatrix(CDC* source, int xSrc, int ySrc, int srcW, int srcH, const RECT& dst, double* matrix) const
{
    // Both corners go through the source's own mapping, so its scale and origin count. Source
    // columns 0 to 10 over dst 100 to 120 give kx = 0.5 and an offset of -50: X = 100 reads column
    // 0 and X = 120 reaches 10. With dst 120 to 100, kx is -0.5 and the offset 60, which reads the
    // same columns mirrored.
    const PathPoint s0 = source->ToDevice(xSrc, ySrc, 0), s1 = source->ToDevice(xSrc + srcW, ySrc + srcH, 0);
    const double dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    if (dw == 0 || dh == 0) return false;
    const double kx = (s1.x - s0.x) / dw, ky = (s1.y - s0.y) / dh;
    matrix[0] = kx;
    matrix[1] = 0;
    matrix[2] = 0;
    matrix[3] = ky;
    matrix[4] = s0.x - dst.left * kx;
    matrix[5] = s0.y - dst.top * ky;
    return true;
}

BOOL CDC::Blit(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
               DWORD rop, GdiOp op)
{
    // The call is logged before any check, so refused and undrawn calls are recorded too. After
    // that come the direct way through BlitDirect and, where that declines, drawing with Cairo.
    const POINT pts[4] = {{x, y}, {x + width, y + height}, {xSrc, ySrc}, {xSrc + srcWidth, ySrc + srcHeight}};
    Log(op, pts, source ? 4 : 2, rop);
    // The raster code is bits 16 to 23 of the operation: SRCCOPY, 0x00CC0020, gives 0xCC. The low
    // word plays no part in the drawing.
    const unsigned code = (rop >> 16) & 0xFF;
    if (UsesSource(code) && !source) return FALSE;
    // With no context, or with rendering off, the call still succeeds; its record in the log is
    // its only effect.
    if (!m_cr || !m_render) return TRUE;
    PathPoint d0 = ToDevice(x, y, 0), d1 = ToDevice(x + width, y + height, 0);
    // A mirrored destination runs from its start pixel inclusive back past the end.
    if (d1.x < d0.x) { d0.x += 1; d1.x += 1; }
    // In unscaled pixels, y = 9 with height -10 gives 9 and -1; adding one makes them 10 and 0, so
    // the box covers rows 0 to 9, start row included.
    if (d1.y < d0.y) { d0.y += 1; d1.y += 1; }
    // dst keeps the corner order, from which SourceMatrix derives the mirroring; box is the same
    // area sorted, for filling, clipping and loops over pixels.
    const RECT dst{LONG(d0.x), LONG(d0.y), LONG(d1.x), LONG(d1.y)};
    const RECT box = Normalised(d0.x, d0.y, d1.x, d1.y);
    if (box.left == box.right || box.top == box.bottom) return TRUE;
    if (code == 0xAA) return TRUE;  // the destination as it is

    // The destination's device size is compared with the source size as passed, sign included, so
    // a copy mirrored on one side only counts as stretched even at equal size.
    const bool stretched = (d1.x - d0.x) != srcWidth * 1.0 || (d1.y - d0.y) != srcHeight * 1.0;
    const bool smooth = UsesSource(code) && stretched && m_state->stretchMode == HALFTONE;
    // HALFTONE stretching needs Cairo's filter and so skips the direct way. Otherwise a false
    // result only means that the blit goes on to Cairo below.
    if (!smooth && BlitDirect(source, xSrc, ySrc, srcWidth, srcHeight, dst, box, code, UsesSource(code))) {
        gdi_detail::CountDirectBlit();
        return TRUE;
    }
    cairo_pattern_t* src = nullptr;
    if (UsesSource(code)) {
        cairo_surface_t* surface = nullptr;
        double m[6];
        if (!SourcePattern(source, xSrc, ySrc, srcWidth, srcHeight, dst, ImageTarget() != nullptr,
                           smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST, &surface, m))
            return FALSE;
        // COLORONCOLOR drops pixels; HALFTONE averages them; the black and white modes, which
        // keep dark or light pixels when shrinking, are drawn as COLORONCOLOR.
        src = PlacedPattern(surface, m, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        // The pattern keeps the surface alive from here on.
        cairo_surface_destroy(surface);
    }

    // BeginTouch and EndTouch enclose the drawing with the same box. Nothing between them returns
    // early, and a new branch must not either, or the pair and the cairo_save would be left open.
    BeginTouch(box);
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_surface_t* target = ImageTarget();
    const LOGBRUSH& brush = m_state->brush;
    if (code == 0xCC) {
        // On an image, SOURCE overwrites the destination whatever alpha the source pixels carry;
        // windows and printers get the source painted over.
        cairo_set_operator(m_cr, target ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        cairo_set_source(m_cr, src);
        cairo_fill(m_cr);
    } else if (code == 0x00 || code == 0xFF || (code == 0xF0 && brush.lbStyle == BS_SOLID)) {
        const RgbF c = ToRgbF(code == 0x00 ? 0 : code == 0xFF ? RGB(255, 255, 255) : brush.lbColor);
        cairo_set_source_rgb(m_cr, c.r, c.g, c.b);
        cairo_fill(m_cr);
    } else if (target && PixelAligned()) {
        // Exact: the clipped rectangle as a mask, the source at this DC's resolution, and
        // every pixel combined bit by bit.
        const int bw = box.right - box.left, bh = box.bottom - box.top;
        // A scratch image the size of the box, not of the source: scaling and mirroring are
        // settled while painting into it, so the loop below reads one source pixel for each
        // destination pixel.
        cairo_surface_t* srcPixels = nullptr;
        if (src) {
            srcPixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bw, bh);
            cairo_t* scr = cairo_create(srcPixels);
            // Moves the box's corner to pixel (0, 0) of the scratch image, while the pattern still
            // sees device coordinates. The lookup below subtracts the same corner: with box.left =
            // 40, target column 43 reads scratch column 3.
            cairo_translate(scr, -box.left, -box.top);
            cairo_set_source(scr, src);
            cairo_set_operator(scr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(scr);
            cairo_destroy(scr);
            cairo_surface_flush(srcPixels);
        }
        // The group inherits the DC's clip and the rectangle path set above, so filling it with
        // opaque black marks just the pixels that may change. Writing to the target's memory
        // without this mask would ignore the clip.
        cairo_push_group_with_content(m_cr, CAIRO_CONTENT_ALPHA);
        cairo_set_source_rgba(m_cr, 0, 0, 0, 1);
        cairo_fill(m_cr);
        cairo_pattern_t* group = cairo_pop_group(m_cr);
        cairo_surface_t* mask = nullptr;
        // The mask is borrowed from the group pattern, so it must not be destroyed on its own and
        // is valid only until the pattern is.
        if (cairo_pattern_get_surface(group, &mask) == CAIRO_STATUS_SUCCESS) {
            const std::uint32_t pat = gdi_detail::ToPixel(brush.lbColor);
            const BYTE* sdata = srcPixels ? cairo_image_surface_get_data(srcPixels) : nullptr;
            const int sstride = srcPixels ? cairo_image_surface_get_stride(srcPixels) : 0;
            gdi_detail::MixThroughMask(target, mask, [&](int tx, int ty, std::uint32_t d) {
                std::uint32_t s = 0;
                if (sdata) {
                    const int sx = tx - box.left, sy = ty - box.top;
                    if (sx >= 0 && sy >= 0 && sx < bw && sy < bh)
                        s = reinterpret_cast<const std::uint32_t*>(sdata + sy * sstride)[sx];
                }
                return gdi_detail::Rop3(code, pat, s, d);
            });
        }
        cairo_pattern_destroy(group);
        if (srcPixels) cairo_surface_destroy(srcPixels);
    } else {
        // Windows and printers have no bitwise operators: the common masks are approached
        // with Cairo's blend modes (exact for black-and-white sources and inversion).
        cairo_operator_t o = CAIRO_OPERATOR_OVER;
        // With a black or white source, MULTIPLY gives 0 or leaves the destination, as AND does,
        // and LIGHTEN gives 255 or leaves it, as OR does. DIFFERENCE with white inverts: a channel
        // of 200 becomes 55.
        switch (code) {
        case 0x88: o = CAIRO_OPERATOR_MULTIPLY; break;                       // SRCAND
        case 0xEE: o = CAIRO_OPERATOR_LIGHTEN; break;                        // SRCPAINT
        case 0x66: case 0x55: case 0x5A: o = CAIRO_OPERATOR_DIFFERENCE; break;  // SRCINVERT, DSTINVERT, PATINVERT
        default: break;
        }
        cairo_set_operator(m_cr, o);
        if (src && code != 0x55) {
            cairo_set_source(m_cr, src);
        } else {
            const RgbF c = ToRgbF(code == 0x55 ? RGB(255, 255, 255) : brush.lbColor);
            cairo_set_source_rgb(m_cr, c.r, c.g, c.b);
        }
        cairo_fill(m_cr);
    }
    cairo_restore(m_cr);
    if (src) cairo_pattern_destroy(src);
    EndTouch(box);
    return TRUE;
}

bool CDC::BlitDirect(CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight, const RECT& dst, const RECT& box,
                     unsigned code, bool usesSource)
{
    // Chooses the section routine that can do the job without Cairo. Blit has already refused a
    // code that needs a source when there is none, so source is dereferenced only when it exists.
    if (!gdi_detail::DirectBlitsEnabled()) return false;
    if (!usesSource) return RasterOpOntoSection(nullptr, box, nullptr, code);
    const HBITMAP b = source->GetSelectedBitmap();
    double m[6];
    // A copy within one bitmap is left to SourcePattern, which takes a snapshot first; here it
    // would read pixels it had already overwritten.
    if (!b || b == m_bitmap || !SourceMatrix(source, xSrc, ySrc, srcWidth, srcHeight, dst, m)) return false;
    return code == 0xCC ? StretchSectionDirect(*b, box, m) : RasterOpOntoSection(b, box, m, code);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // The source keeps its own scale: the same logical size on both sides.
    return Blit(x, y, width, height, source, xSrc, ySrc, width, height, rop, GdiOp::BitBlt);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop)
{
    return Blit(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop, GdiOp::StretchBlt);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    const unsigned code = (rop >> 16) & 0xFF;
    // Refused before Blit, so unlike a failed BitBlt such a call leaves no record in the log.
    if (UsesSource(code)) return FALSE;
    return Blit(x, y, width, height, nullptr, 0, 0, 0, 0, rop, GdiOp::PatBlt);
}

// Draws the mesh entries in turn, triangles as Cairo mesh patterns and rectangles as linear
// gradients. Vertex indices are checked entry by entry, so a bad one returns FALSE with the
// earlier entries already drawn.
BOOL CDC::GradientFill(const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode)
{
    if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) return FALSE;
    if (m_logging) {
        CGdiRecord rec{GdiOp::GradientFill};
        for (ULONG i = 0; i < vertexCount; ++i) rec.points.push_back(CPoint(vertices[i].x, vertices[i].y));
        rec.param = mode;
        LogRecord(rec);
    }
    // The colour is taken from the high byte of the 16-bit channel: 0xFF00 gives 255 / 255 = 1.0
    // and 0x8000 gives 128 / 255, about 0.5.
    auto channel = [](COLOR16 c) { return (c >> 8) / 255.0; };
    auto stop = [&](cairo_pattern_t* p, double offset, const TRIVERTEX& v) {
        cairo_pattern_add_color_stop_rgb(p, offset, channel(v.Red), channel(v.Green), channel(v.Blue));
    };
    if (!m_cr || !m_render) return TRUE;
    for (ULONG k = 0; k < meshCount; ++k) {
        if (mode == GRADIENT_FILL_TRIANGLE) {
            const auto& t = static_cast<const GRADIENT_TRIANGLE*>(mesh)[k];
            if (t.Vertex1 >= vertexCount || t.Vertex2 >= vertexCount || t.Vertex3 >= vertexCount) return FALSE;
            const TRIVERTEX* v[3] = {&vertices[t.Vertex1], &vertices[t.Vertex2], &vertices[t.Vertex3]};
            PathPoint p[3];
            for (int i = 0; i < 3; ++i) p[i] = ToDevice(v[i]->x, v[i]->y, 0);
            // The outline runs through pixel centres and box ends are exclusive, hence the extra
            // one: corners at 0 and 10 are drawn at 0.5 and 10.5, and the box 0 to 11 holds them.
            const RECT box = Normalised(std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}),
                                        std::max({p[0].x, p[1].x, p[2].x}) + 1, std::max({p[0].y, p[1].y, p[2].y}) + 1);
            cairo_pattern_t* pat = cairo_pattern_create_mesh();
            cairo_mesh_pattern_begin_patch(pat);
            cairo_mesh_pattern_move_to(pat, p[0].x + 0.5, p[0].y + 0.5);
            cairo_mesh_pattern_line_to(pat, p[1].x + 0.5, p[1].y + 0.5);
            cairo_mesh_pattern_line_to(pat, p[2].x + 0.5, p[2].y + 0.5);
            // A Cairo mesh patch has four corners. Ending it after three points closes it back to
            // the first, so the fourth corner lies on the first and must have its colour, or the
            // blend would be wrong there.
            for (int i = 0; i < 4; ++i) {
                const TRIVERTEX& c = *v[i == 3 ? 0 : i];
                cairo_mesh_pattern_set_corner_color_rgb(pat, i, channel(c.Red), channel(c.Green), channel(c.Blue));
            }
            cairo_mesh_pattern_end_patch(pat);
            BeginTouch(box);
            cairo_new_path(m_cr);
            cairo_move_to(m_cr, p[0].x + 0.5, p[0].y + 0.5);
            cairo_line_to(m_cr, p[1].x + 0.5, p[1].y + 0.5);
            cairo_line_to(m_cr, p[2].x + 0.5, p[2].y + 0.5);
            cairo_close_path(m_cr);
            cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_source(m_cr, pat);
            cairo_fill(m_cr);
            cairo_pattern_destroy(pat);
            EndTouch(box);
            continue;
        }
        const auto& r = static_cast<const GRADIENT_RECT*>(mesh)[k];
        if (r.UpperLeft >= vertexCount || r.LowerRight >= vertexCount) return FALSE;
        const TRIVERTEX& a = vertices[r.UpperLeft];
        const TRIVERTEX& b = vertices[r.LowerRight];
        const PathPoint pa = ToDevice(a.x, a.y, 0), pb = ToDevice(b.x, b.y, 0);
        const RECT box = Normalised(pa.x, pa.y, pb.x, pb.y);
        if (box.left == box.right || box.top == box.bottom) continue;
        // The end colours fall on the centres of the first and last pixel columns (rows).
        cairo_pattern_t* pat;
        if (mode == GRADIENT_FILL_RECT_H) {
            // The sign follows the direction of the vertices, so both ends move inwards. From 0 to
            // 10 the stops lie at 0.5 and 9.5; from 10 to 0 they lie at 9.5 and 0.5, and each
            // vertex keeps its colour on its own side.
            const double s = pb.x > pa.x ? 0.5 : -0.5;
            pat = cairo_pattern_create_linear(pa.x + s, 0, pb.x - s, 0);
        } else {
            const double s = pb.y > pa.y ? 0.5 : -0.5;
            pat = cairo_pattern_create_linear(0, pa.y + s, 0, pb.y - s);
        }
        stop(pat, 0, a);
        stop(pat, 1, b);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
        // True means the gradient has been drawn, so only the pattern is left to release; false
        // leaves it to the Cairo fill below.
        if (GradientOntoSection(pat, box, mode == GRADIENT_FILL_RECT_H)) {
            cairo_pattern_destroy(pat);
            continue;
        }
        BeginTouch(box);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        cairo_set_source(m_cr, pat);
        cairo_fill(m_cr);
        cairo_pattern_destroy(pat);
        EndTouch(box);
    }
    return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend)
{
    const POINT pts[4] = {{x, y}, {x + width, y + height}, {xSrc, ySrc}, {xSrc + srcWidth, ySrc + srcHeight}};
    // The constant alpha goes into the log above the format byte: 128 with AC_SRC_ALPHA (1) is
    // recorded as 0x8001.
    Log(GdiOp::AlphaBlend, pts, 4, (DWORD{blend.SourceConstantAlpha} << 8) | blend.AlphaFormat);
    // Negative sizes are refused here, where Blit mirrors them.
    if (!source || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    if (!m_cr || !m_render) return TRUE;
    const PathPoint d0 = ToDevice(x, y, 0), d1 = ToDevice(x + width, y + height, 0);
    const RECT dst{LONG(d0.x), LONG(d0.y), LONG(d1.x), LONG(d1.y)};
    const RECT box = Normalised(d0.x, d0.y, d1.x, d1.y);
    if (box.left == box.right || box.top == box.bottom) return TRUE;
    cairo_surface_t* surface = nullptr;
    double m[6];
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const bool stretched = (d1.x - d0.x) != srcWidth * 1.0 || (d1.y - d0.y) != srcHeight * 1.0;
    const cairo_filter_t filter = stretched && m_state->stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    // The conditions run in order: SourceMatrix must fill m before AlphaBlendOntoSection reads it.
    // If either fails, SourcePattern below fills m again. Smoothing is left to Cairo.
    if (HBITMAP b = source->GetSelectedBitmap(); b && filter == CAIRO_FILTER_NEAREST &&
        SourceMatrix(source, xSrc, ySrc, srcWidth, srcHeight, dst, m) &&
        AlphaBlendOntoSection(*b, box, m, perPixel, blend.SourceConstantAlpha)) {
        gdi_detail::CountDirectBlit();
        return TRUE;
    }
    if (!SourcePattern(source, xSrc, ySrc, srcWidth, srcHeight, dst, perPixel, filter, &surface, m)) return FALSE;
    cairo_pattern_t* src = PlacedPattern(surface, m, filter);
    cairo_surface_destroy(surface);
    BeginTouch(box);
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    // paint_with_alpha has no shape of its own and covers the whole clip, so the box is made the
    // clip; cairo_restore removes it again.
    cairo_clip(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    cairo_set_source(m_cr, src);
    // The constant scales the source's alpha, on top of any alpha per pixel: 255 leaves it as it
    // is, 0 draws nothing.
    cairo_paint_with_alpha(m_cr, blend.SourceConstantAlpha / 255.0);
    cairo_restore(m_cr);
    cairo_pattern_destroy(src);
    EndTouch(box);
    return TRUE;
}

namespace {

// The section StretchDIBits reads plain 24-bit bits through (and 32-bit ones it cannot read in
// place), kept on each thread for the next call of the same header (a metafile's pictures are
// drawn again on every paint): making one zeroes its memory, and a 24-bit one also builds its
// shadow from the whole picture.
thread_local std::unique_ptr<CDibSection> t_keptDib;
// 32 MiB. A larger section is freed when the call returns, so that one big picture does not stay
// in memory for each thread that drew it.
constexpr DWORD kMaxKeptDibBytes = 32u << 20;

bool SameLayout(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b)
{
    // Heights are compared with their sign, so a top-down and a bottom-up picture of the same size
    // never share a section: their rows lie in opposite order.
    return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount &&
           a.biCompression == b.biCompression;
}

}  // namespace

// Turns the bits into a section, either viewed in place or copied, and lets StretchBlt draw it
// from a memory DC. Returns srcHeight on success, and 0 for null arguments, a section that cannot
// be made or a failed blit.
int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!bits || !info) return 0;
    // The source rectangle of StretchDIBits counts rows from the bottom.
    auto topOf = [&](const CDibSection& s) { return s.TopDown() ? ySrc : s.Height() - ySrc - srcHeight; };
    // The memory DC holds only a plain pointer to the section, which the caller keeps alive for
    // the whole call; the DC is deleted before the section can be freed or kept.
    auto draw = [&](CDibSection& s) {
        CDC mem;
        mem.CreateCompatibleDC(this);
        HBITMAP raw = &s;
        mem.SelectBitmap(raw);
        const BOOL ok = StretchBlt(x, y, width, height, &mem, xSrc, topOf(s), srcWidth, srcHeight, rop);
        mem.DeleteDC();
        return ok ? srcHeight : 0;
    };
    // 32-bit bits are read where they lie, unless they are this DC's own: a stretch writing over
    // the pixels it reads must read a copy.
    const BYTE* const first = static_cast<const BYTE*>(bits);
    if (std::unique_ptr<CDibSection> view = CDibSection::View(info, bits)) {
        // Compared as integers, because C++ does not define an order between pointers into
        // different blocks.
        const auto at = [](const BYTE* p) { return reinterpret_cast<std::uintptr_t>(p); };
        // Two ranges overlap when each starts before the other ends: 400 bytes at 1000 and 400 at
        // 1300 do, since 1000 < 1700 and 1300 < 1400.
        const bool ownBits = m_bitmap && at(first) < at(m_bitmap->Bits()) + m_bitmap->ImageSize() &&
                             at(m_bitmap->Bits()) < at(first) + view->ImageSize();
        if (!ownBits) return draw(*view);
    }

    const bool keepable = info->bmiHeader.biCompression == BI_RGB &&
                          (info->bmiHeader.biBitCount == 24 || info->bmiHeader.biBitCount == 32);
    std::unique_ptr<CDibSection> section;
    // The kept section is moved out, so the slot is empty while it is in use. It still holds the
    // last picture's pixels, so every row that can be sampled must be copied over below.
    if (keepable && t_keptDib && SameLayout(t_keptDib->Header(), info->bmiHeader)) section = std::move(t_keptDib);
    else section = CDibSection::Create(info, usage);
    if (!section) return 0;
    const int h = section->Height();
    // For a bottom-up picture 100 rows high, ySrc = 10 and srcHeight = 30 give top = 100 - 10 - 30
    // = 60.
    const int top = topOf(*section);
    // Sampled without smoothing, only the rows of the source rectangle (and one past either end,
    // for Cairo's rounding) can be read; a smoothing filter reaches further.
    int firstRow = 0, lastRow = h;
    if (m_state->stretchMode != HALFTONE) {
        // With top = 60, 30 source rows and a height of 100, rows 58 to 91 are copied. min and max
        // allow for a negative srcHeight, and the clamps leave an empty range when the rectangle
        // lies outside the picture.
        firstRow = std::clamp(std::min(top, top + srcHeight) - 2, 0, h);
        lastRow = std::clamp(std::max(top, top + srcHeight) + 2, firstRow, h);
    }
    if (firstRow < lastRow) {
        // Rows firstRow..lastRow-1 from the top are one block of the bits either way up.
        const std::ptrdiff_t start = std::min(section->RowOffset(firstRow), section->RowOffset(lastRow - 1));
        // One offset serves both sides because the section has the layout of the caller's bits. In
        // a bottom-up picture the last row has the lowest address, hence the minimum: with 100
        // rows of 300 bytes, rows 58 to 91 start at 8 * 300 = 2400 and take 34 * 300 = 10200
        // bytes.
        std::memcpy(section->Bits() + start, first + start,
                    static_cast<std::size_t>(lastRow - firstRow) * static_cast<std::size_t>(section->RowBytes()));
    }
    const int drawn = draw(*section);
    // Stored only after drawing, when no DC refers to it any more, and in place of whatever
    // section of another layout was there.
    if (keepable && section->ImageSize() <= kMaxKeptDibBytes) t_keptDib = std::move(section);
    return drawn;
}
