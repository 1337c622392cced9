// Strokes and solid fills replayed from the thread's cache (stroke_cache.h) onto memory bitmaps. Only what
// Cairo draws pixel for pixel the same way whatever else is on the surface qualifies: no
// smoothing, a solid colour painted over, no group pushed, and for the replay a clip of one
// pixel-aligned rectangle, which is part of the key: Cairo's pixels along a clip's edges
// depend on where it runs, so a stroke kept under one clip is not cut to fit another.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"
#include "platform/gdi/stroke_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using gdi_detail::CachedStroke;
using gdi_detail::CoverageSpan;
using gdi_detail::PathPoint;

namespace {
constexpr double kMaxCachedPixels = 4096.0 * 4096.0;
}  // namespace

cairo_surface_t* CDC::CacheableStrokeTarget() const
{
    if (m_smooth || !m_cr) return nullptr;
    cairo_surface_t* target = ImageTarget();
    if (!target || cairo_get_group_target(m_cr) != target || cairo_get_antialias(m_cr) != CAIRO_ANTIALIAS_NONE ||
        cairo_get_operator(m_cr) != CAIRO_OPERATOR_OVER)
        return nullptr;
    // The scratch surface has neither offset nor scale: a target with either is drawn through.
    double dx = 0, dy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (sx != 1 || sy != 1) return nullptr;
    // Screen-sized bitmaps: the rasterising surface kept per thread is as large as the target.
    const double pixels = double(cairo_image_surface_get_width(target)) * cairo_image_surface_get_height(target);
    return dx == 0 && dy == 0 && pixels <= kMaxCachedPixels ? target : nullptr;
}

bool CDC::DrawThroughCoverageCache(const Figure& f, double shift, COLORREF colour, int fillRule)
{
    cairo_surface_t* target = CacheableStrokeTarget();
    RECT clip;
    if (!target || !SingleClipRect(clip)) return false;
    // The hash first: most strokes are not kept, and their key's bytes are never made.
    const std::uint64_t hash = StrokeKey(f, shift, colour, target, clip, fillRule);
    if (ReplayStroke(hash, f, shift, colour, target, clip, fillRule)) {
        cairo_new_path(m_cr);
        return true;
    }
    BuildCairoPath(f, shift);
    if (fillRule < 0) cairo_stroke(m_cr);
    else cairo_fill(m_cr);
    RememberStroke(hash, f, shift, colour, target, clip, fillRule);
    return true;
}

// Everything the rasterisation depends on, hashed a field at a time (and written out as bytes
// when text is given, to tell a kept stroke from another of the same hash).
std::uint64_t CDC::StrokeKey(const Figure& f, double shift, COLORREF colour, cairo_surface_t* target, const RECT& clip,
                             int fillRule, std::string* text) const
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    if (text) {
        text->clear();
        text->reserve(96 + f.size() * 17);
    }
    auto put = [&hash, text](const auto& v) {
        static_assert(sizeof v <= 16);
        std::uint64_t words[2] = {0, 0};
        std::memcpy(words, &v, sizeof v);
        for (int i = 0; i < (sizeof v > 8 ? 2 : 1); ++i) {
            hash = (hash ^ words[i]) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        if (text) text->append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    put(cairo_image_surface_get_width(target));
    put(cairo_image_surface_get_height(target));
    put(static_cast<int>(cairo_image_surface_get_format(target)));
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) put(v);
    put(cairo_get_tolerance(m_cr));
    put(fillRule);
    // A fill depends on its rule only, a stroke on the pen.
    const int dashes = fillRule < 0 ? cairo_get_dash_count(m_cr) : 0;
    if (fillRule < 0) {
        put(cairo_get_line_width(m_cr));
        put(cairo_get_miter_limit(m_cr));
        put(static_cast<int>(cairo_get_line_cap(m_cr)));
        put(static_cast<int>(cairo_get_line_join(m_cr)));
        put(dashes);
    }
    if (dashes > 0) {
        std::vector<double> dash(static_cast<std::size_t>(dashes));
        double offset = 0;
        cairo_get_dash(m_cr, dash.data(), &offset);
        for (double d : dash) put(d);
        put(offset);
    }
    put(clip);
    put(shift);
    put(colour);
    for (const PathPoint& p : f) {
        put(p.x);
        put(p.y);
        put(p.type);
    }
    return hash;
}

// The clip in surface pixels, when it is one whole-pixel rectangle (the surface's bounds when
// nothing is clipped).
bool CDC::SingleClipRect(RECT& clip) const
{
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(m_cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    if (ok) {
        const cairo_rectangle_t& r = list->rectangles[0];
        double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        cairo_user_to_device(m_cr, &x0, &y0);
        cairo_user_to_device(m_cr, &x1, &y1);
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        ok = x0 == std::floor(x0) && y0 == std::floor(y0) && x1 == std::floor(x1) && y1 == std::floor(y1) && x1 > x0 && y1 > y0;
        clip = RECT{LONG(x0), LONG(y0), LONG(x1), LONG(y1)};
    }
    cairo_rectangle_list_destroy(list);
    return ok;
}

// The spans were found under the same clip (it is part of the key): they are written as
// they are.
bool CDC::ReplayStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                       const RECT& clip, int fillRule)
{
    const gdi_detail::KeptStroke* kept = gdi_detail::FindStroke(hash);
    if (!kept) return false;
    std::string key;
    StrokeKey(f, shift, colour, target, clip, fillRule, &key);
    if (key != kept->key) return false;
    const CachedStroke* stroke = &kept->stroke;
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    if (!data) return false;
    const std::uint32_t pixel = stroke->pixel;
    (void)stride;  // the same as when kept: width and format are in the key
    auto* pixels = reinterpret_cast<std::uint32_t*>(data);
    for (const CoverageSpan& s : stroke->spans) std::fill_n(pixels + s.start, s.length, pixel);
    cairo_surface_mark_dirty_rectangle(target, stroke->left, stroke->top, stroke->right - stroke->left,
                                       stroke->bottom - stroke->top);
    return true;
}

void CDC::RememberStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                         const RECT& clip, int fillRule)
{
    if (!gdi_detail::SeenBefore(hash)) return;
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    cairo_surface_t* scratch = gdi_detail::CoverageScratch(width, height);
    if (!scratch) return;

    // The same stroke, with the same transformation and clip, into the same size of surface.
    cairo_t* cr = cairo_create(scratch);
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_tolerance(cr, cairo_get_tolerance(m_cr));
    cairo_set_line_width(cr, cairo_get_line_width(m_cr));
    cairo_set_line_cap(cr, cairo_get_line_cap(m_cr));
    cairo_set_line_join(cr, cairo_get_line_join(m_cr));
    cairo_set_miter_limit(cr, cairo_get_miter_limit(m_cr));
    if (const int dashes = cairo_get_dash_count(m_cr); dashes > 0) {
        std::vector<double> dash(static_cast<std::size_t>(dashes));
        double offset = 0;
        cairo_get_dash(m_cr, dash.data(), &offset);
        cairo_set_dash(cr, dash.data(), dashes, offset);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    BuildCairoPath(cr, f, shift);
    if (fillRule >= 0) cairo_set_fill_rule(cr, static_cast<cairo_fill_rule_t>(fillRule));
    // The path's points bound what it covers, widened by the pen for a stroke: cheap whatever
    // the path's size, where the exact extents tessellate the whole path, clip or not (seconds
    // for a huge shadow far off the bitmap). The scan below is held to the clip anyway.
    double ex0 = 0, ey0 = 0, ex1 = 0, ey1 = 0;
    cairo_path_extents(cr, &ex0, &ey0, &ex1, &ey1);
    if (fillRule < 0) {
        const double reach = cairo_get_line_width(cr) / 2 * std::max(cairo_get_miter_limit(cr), 1.0);
        ex0 -= reach; ey0 -= reach;
        ex1 += reach; ey1 += reach;
    }
    double xs[2] = {ex0, ex1}, ys[2] = {ey0, ey1};
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (double x : xs)
        for (double y : ys) {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            bx0 = std::min(bx0, dx); by0 = std::min(by0, dy);
            bx1 = std::max(bx1, dx); by1 = std::max(by1, dy);
        }
    if (fillRule < 0) cairo_stroke(cr);
    else cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch);

    // Only what lies inside both the clip and the surface is scanned.
    const double x0 = std::max<double>(std::max<LONG>(clip.left, 0), 0), x1 = std::min<double>(clip.right, width);
    const double y0 = std::max<double>(std::max<LONG>(clip.top, 0), 0), y1 = std::min<double>(clip.bottom, height);
    const int left = static_cast<int>(std::clamp(std::floor(bx0) - 2, x0, std::max(x0, x1)));
    const int right = static_cast<int>(std::clamp(std::ceil(bx1) + 2, double(left), std::max(double(left), x1)));
    const int top = static_cast<int>(std::clamp(std::floor(by0) - 2, y0, std::max(y0, y1)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(by1) + 2, double(top), std::max(double(top), y1)));
    unsigned char* data = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    const int targetRow = cairo_image_surface_get_stride(target) / 4;
    CachedStroke stroke;
    stroke.left = width;
    stroke.top = height;
    bool whole = true;  // every pixel fully in or out, as without smoothing
    for (int y = top; y < bottom; ++y) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = left; x < right;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && row[x]) {
                whole = whole && row[x] == 0xFF;
                ++x;
            }
            stroke.spans.push_back({static_cast<std::uint32_t>(y * targetRow + start), static_cast<std::uint32_t>(x - start)});
            stroke.left = std::min(stroke.left, start);
            stroke.right = std::max(stroke.right, x);
            stroke.top = std::min(stroke.top, y);
            stroke.bottom = y + 1;
        }
        std::memset(row + left, 0, static_cast<std::size_t>(std::max(right - left, 0)));
    }
    cairo_surface_mark_dirty(scratch);
    if (!whole || stroke.spans.empty()) return;
    // Drawn under the clip, so inside it; anything else would be written where Cairo would not.
    if (stroke.left < clip.left || stroke.right > clip.right || stroke.top < clip.top || stroke.bottom > clip.bottom) return;

    // The pixel value Cairo wrote, read where the stroke was drawn (all of it inside the clip).
    cairo_surface_flush(target);
    const unsigned char* bits = cairo_image_surface_get_data(target);
    if (!bits) return;
    std::memcpy(&stroke.pixel, bits + static_cast<std::size_t>(stroke.spans.front().start) * 4, 4);
    std::string key;
    StrokeKey(f, shift, colour, target, clip, fillRule, &key);
    gdi_detail::StoreStroke(hash, std::move(key), std::move(stroke));
}
