// Strokes and solid fills replayed from the thread's cache (stroke_cache.h) onto memory bitmaps. Only what
// Cairo draws pixel for pixel the same way whatever else is on the surface qualifies: no
// smoothing, a solid colour painted over, no group pushed, and for the replay a clip of one
// pixel-aligned rectangle, which is part of the key: Cairo's pixels along a clip's edges
// depend on where it runs, so a stroke kept under one clip is not cut to fit another.
#include "platform/gdi/dc.h"

#include "platform/gdi/aliased_segment.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/key_hash.h"
#include "platform/gdi/pen_reach.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/stroke_cache.h"

#include <pixman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

using gdi_detail::CachedStroke;
using gdi_detail::CoverageSpan;
using gdi_detail::DcState;
using gdi_detail::Figure;
using gdi_detail::kRowsAhead;
using gdi_detail::PathPoint;
using gdi_detail::Prefetch;

namespace {
constexpr double kMaxCachedPixels = 4096.0 * 4096.0;

// For each row from top to bottom, the columns [first, second) that the figure's outline (its
// points through matrix m, each piece widened by reach and two pixels more) can touch, held to
// [left, right): the leftmost to the rightmost piece near the row, inside included. Curves are
// held by their control points. With blocks, also which blockWidth-pixel blocks of each row (bit
// k: columns left + k * blockWidth on) some piece comes near: a stroke covers only those, and
// the inside of a closed outline is not scanned. False when a point is not finite.
bool RowReach(const Figure& f, double shift, const cairo_matrix_t& m, double reach, int top, int bottom, int left,
              int right, std::vector<std::pair<int, int>>& rows, std::vector<std::uint64_t>* blocks = nullptr,
              int blockWidth = 64)
{
    rows.assign(static_cast<std::size_t>(bottom - top), {right, left});
    if (blocks) blocks->assign(static_cast<std::size_t>(bottom - top), 0);
    const double margin = reach + 2;
    // Whole pixels below and above, for values the caller holds within a billion: the library's
    // floor and ceil are calls on this target, and this runs for every row of every figure.
    const auto below = [](double v) { const auto i = static_cast<std::int64_t>(v); return i - (v < static_cast<double>(i)); };
    const auto above = [](double v) { const auto i = static_cast<std::int64_t>(v); return i + (v > static_cast<double>(i)); };
    auto widen = [&](int y, double x0, double x1) {
        auto& r = rows[static_cast<std::size_t>(y - top)];
        const int from = static_cast<int>(std::max<std::int64_t>(below(x0 - margin), left));
        const int to = static_cast<int>(std::min<std::int64_t>(above(x1 + margin), right));
        r.first = std::min(r.first, from);
        r.second = std::max(r.second, to);
        if (blocks && from < to) {
            const int b0 = (from - left) / blockWidth, b1 = (to - 1 - left) / blockWidth;
            (*blocks)[static_cast<std::size_t>(y - top)] |= (~std::uint64_t{0} >> (63 - b1)) & (~std::uint64_t{0} << b0);
        }
    };
    auto rowsOf = [&](double y0, double y1, int& first, int& last) {
        first = static_cast<int>(std::max<std::int64_t>(below(y0 - margin), top));
        last = static_cast<int>(std::min<std::int64_t>(above(y1 + margin), bottom - 1));
    };
    // A straight piece: on each row, the part of it within the margin of the row's band.
    auto segment = [&](double ax, double ay, double bx, double by) {
        int first, last;
        rowsOf(std::min(ay, by), std::max(ay, by), first, last);
        const bool steep = std::fabs(by - ay) > 1e-9;
        const double inverse = steep ? 1 / (by - ay) : 0;
        for (int y = first; y <= last; ++y) {
            double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
            if (steep) {
                double t0 = (y - margin - ay) * inverse, t1 = (y + 1 + margin - ay) * inverse;
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::clamp(t0, 0.0, 1.0);
                t1 = std::clamp(t1, 0.0, 1.0);
                const double xa = ax + (bx - ax) * t0, xb = ax + (bx - ax) * t1;
                x0 = std::min(xa, xb);
                x1 = std::max(xa, xb);
            }
            widen(y, x0, x1);
        }
    };
    auto box = [&](double x0, double y0, double x1, double y1) {
        int first, last;
        rowsOf(y0, y1, first, last);
        for (int y = first; y <= last; ++y) widen(y, x0, x1);
    };
    auto device = [&](const PathPoint& p, double& x, double& y) {
        x = p.x + shift;
        y = p.y + shift;
        cairo_matrix_transform_point(&m, &x, &y);
        return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9 && std::fabs(y) < 1e9;
    };
    double startX = 0, startY = 0, lastX = 0, lastY = 0;
    bool open = false;
    const std::size_t n = f.size();
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE type = f[i].type & ~PT_CLOSEFIGURE;
        double x, y;
        if (!device(f[i], x, y)) return false;
        if (type == PT_MOVETO || !open) {
            // A fill closes every figure, whether it says so or not.
            if (open) segment(lastX, lastY, startX, startY);
            startX = lastX = x;
            startY = lastY = y;
            open = true;
            segment(x, y, x, y);  // a dot of round or square caps
        } else if (type == PT_BEZIERTO && i + 2 < n) {
            double x2, y2, x3, y3;
            if (!device(f[i + 1], x2, y2) || !device(f[i + 2], x3, y3)) return false;
            // Held piece by piece: each piece of the curve lies within its own control points,
            // which hug it far closer than the whole curve's (a figure's corners are then not
            // scanned), and Cairo's flattening stays within a tenth of a pixel of it.
            const double span = std::max({lastX, x, x2, x3}) - std::min({lastX, x, x2, x3}) +
                                std::max({lastY, y, y2, y3}) - std::min({lastY, y, y2, y3});
            const int pieces = span < 32 ? 1 : span < 512 ? static_cast<int>(span / 32) + 1 : 16;
            // The point and tangent at t, from the Bernstein form.
            auto at = [&](double t, double& px, double& py, double& tx, double& ty) {
                const double u = 1 - t;
                px = u * u * u * lastX + 3 * u * u * t * x + 3 * u * t * t * x2 + t * t * t * x3;
                py = u * u * u * lastY + 3 * u * u * t * y + 3 * u * t * t * y2 + t * t * t * y3;
                tx = 3 * (u * u * (x - lastX) + 2 * u * t * (x2 - x) + t * t * (x3 - x2));
                ty = 3 * (u * u * (y - lastY) + 2 * u * t * (y2 - y) + t * t * (y3 - y2));
            };
            double ax = lastX, ay = lastY, atx = 3 * (x - lastX), aty = 3 * (y - lastY);
            for (int k = 1; k <= pieces; ++k) {
                double bx, by, btx, bty;
                at(static_cast<double>(k) / pieces, bx, by, btx, bty);
                if (k == pieces) {
                    bx = x3;
                    by = y3;
                }
                const double h = 1.0 / (3 * pieces);
                const double c1x = ax + h * atx, c1y = ay + h * aty, c2x = bx - h * btx, c2y = by - h * bty;
                box(std::min({ax, c1x, c2x, bx}), std::min({ay, c1y, c2y, by}), std::max({ax, c1x, c2x, bx}),
                    std::max({ay, c1y, c2y, by}));
                ax = bx;
                ay = by;
                atx = btx;
                aty = bty;
            }
            lastX = x3;
            lastY = y3;
            i += 2;
        } else {
            segment(lastX, lastY, x, y);
            lastX = x;
            lastY = y;
        }
    }
    if (open) segment(lastX, lastY, startX, startY);
    return true;
}

// The rows of one straight stroked segment (its points through m, the pen reaching reach from
// it): each row's run lies within reach and a pixel of the part of the segment that comes
// within reach of the row, so only that much of the row is looked at. A run of up to eight
// pixels is read, checked and cleared as one word; anything else goes to scan(y, from, to).
// Columns handed on are counted from the scratch's left edge, [left, right) in device pixels.
// False, with nothing scanned, when a point is not finite.
template <class Take, class Scan>
bool ScanSegmentRows(const Figure& f, double shift, const cairo_matrix_t& m, double reach, int top, int bottom, int left,
                     int right, int stride, unsigned char* data, Take& take, Scan& scan)
{
    double ax = f[0].x + shift, ay = f[0].y + shift, bx = f[1].x + shift, by = f[1].y + shift;
    cairo_matrix_transform_point(&m, &ax, &ay);
    cairo_matrix_transform_point(&m, &bx, &by);
    for (double v : {ax, ay, bx, by})
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
    // Whatever pixel point Cairo samples, and its rounding to 1/256 of a pixel, lie well inside
    // these margins.
    const double my = reach + 0.5, mx = reach + 1.5;
    const int first = static_cast<int>(std::max<double>(std::floor(std::min(ay, by) - my - 0.5), top));
    const int last = static_cast<int>(std::min<double>(std::ceil(std::max(ay, by) + my), bottom - 1));
    const bool flat = std::fabs(by - ay) < 1e-9;
    const double inverse = flat ? 0 : 1 / (by - ay), dx = bx - ax;
    for (int y = first; y <= last; ++y) {
        double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
        if (!flat) {
            double t0 = (y + 0.5 - my - ay) * inverse, t1 = (y + 0.5 + my - ay) * inverse;
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::clamp(t0, 0.0, 1.0);
            t1 = std::clamp(t1, 0.0, 1.0);
            x0 = ax + dx * t0;
            x1 = ax + dx * t1;
            if (x0 > x1) std::swap(x0, x1);
        }
        // Truncation toward zero less one, plus one: a pixel wider than floor and ceil, which
        // are calls on this target.
        const int from = static_cast<int>(std::max<std::int64_t>(static_cast<std::int64_t>(x0 - mx) - 1, left)) - left;
        const int to = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(x1 + mx) + 1, right)) - left;
        if (from >= to) continue;
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y - top) * stride;
        // Outside [from, to) the row is all zero up to its stride: a word anywhere in it that
        // holds the window holds the whole run.
        if (to - from <= 8 && stride >= 8) {
            const int at = std::min(from, stride - 8);
            std::uint64_t word;
            std::memcpy(&word, row + at, 8);
            if (!word) continue;
            const int lo = std::countr_zero(word) >> 3, hi = (63 - std::countl_zero(word)) >> 3;
            const std::uint64_t run = (~std::uint64_t{0} << (8 * lo)) & (~std::uint64_t{0} >> (8 * (7 - hi)));
            if (word == run) {  // one run of fully covered pixels
                take(y, row, at + lo, at + hi + 1);
                continue;
            }
        }
        scan(y, from, to);
    }
    return true;
}

// A fill and its outline rasterised into one scratch: the fill is drawn first at this coverage
// value (with the source operator, so that Cairo writes it as it writes full coverage), the
// outline over it at full coverage.
constexpr unsigned char kFillCoverage = 0x80;

// Bit k: byte k of the 64 from p is not zero; full gets bit k where it is 0xFF (every byte of
// unsmoothed coverage is one or the other) and, with a fill, fill where it is kFillCoverage.
// Reads 64 bytes whatever is asked of them: the scratch memory has room past its last row.
template <bool WithFill = false>
inline std::uint64_t CoverageBits(const unsigned char* p, std::uint64_t& full, std::uint64_t* fill = nullptr)
{
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), zero)) == 0xFFFF) {
        full = 0;
        if constexpr (WithFill) *fill = 0;
        return 0;
    }
    const auto mask = [](__m128i v) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))); };
    const auto equal = [&](__m128i value) {
        return mask(_mm_cmpeq_epi8(a, value)) | mask(_mm_cmpeq_epi8(b, value)) << 16 |
               mask(_mm_cmpeq_epi8(c, value)) << 32 | mask(_mm_cmpeq_epi8(d, value)) << 48;
    };
    full = equal(_mm_set1_epi8(-1));
    if constexpr (WithFill) *fill = equal(_mm_set1_epi8(static_cast<char>(kFillCoverage)));
    return ~equal(zero);
#else
    std::uint64_t any = 0;
    full = 0;
    if constexpr (WithFill) *fill = 0;
    for (int k = 0; k < 64; ++k) {
        any |= std::uint64_t{p[k] != 0} << k;
        full |= std::uint64_t{p[k] == 0xFF} << k;
        if constexpr (WithFill) *fill |= std::uint64_t{p[k] == kFillCoverage} << k;
    }
    return any;
#endif
}

// The runs of the set bits of a chunk of 64 pixels at x, emit(start, end) for each; open: where a
// run reaching the last chunk's end began (-1: none), carried on into the next chunk. With
// firstOnly, true once a run is emitted (the caller's row holds only one).
template <class Emit>
inline bool ChunkRuns(std::uint64_t bits, int x, int& open, bool firstOnly, Emit&& emit)
{
    if (open >= 0) {
        if (!~bits) return false;  // covered through this chunk too
        const int end = std::countr_one(bits);
        emit(open, x + end);
        open = -1;
        if (firstOnly) return true;
        bits &= ~std::uint64_t{0} << end;
    }
    while (bits) {
        const int start = std::countr_zero(bits);
        const int length = std::countr_one(bits >> start);
        if (start + length == 64) {  // on into the next chunk
            open = x + start;
            return false;
        }
        emit(x + start, x + start + length);
        if (firstOnly) return true;
        bits &= ~std::uint64_t{0} << (start + length);
    }
    return false;
}

inline void ClearCoverage(unsigned char* p, int n)
{
    if (n == 64) {
        static constexpr unsigned char zeros[64] = {};
        std::memcpy(p, zeros, 64);
    } else {
        std::memset(p, 0, static_cast<std::size_t>(n));
    }
}

}  // namespace

// The callers have just set the context to draw unsmoothed and over the target.
cairo_surface_t* CDC::CacheableStrokeTarget() const
{
    if (m_smooth || !m_cr || !m_target.image || !m_target.plain) return nullptr;
    // The layer pushes groups on its own context only inside calls that draw nothing through
    // here; a context someone else holds may have one pushed.
    if (!m_target.own && cairo_get_group_target(m_cr) != m_target.image) return nullptr;
    // Screen-sized bitmaps: the rasterising surface kept per thread is as large as the target.
    return double(m_target.width) * m_target.height <= kMaxCachedPixels ? m_target.image : nullptr;
}

namespace {

cairo_matrix_t AsCairoMatrix(const double* m)
{
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m[0], m[1], m[2], m[3], m[4], m[5]);
    return cm;
}

}  // namespace

bool CDC::DrawThroughCoverageCache(const Figure& f, double shift, COLORREF colour, int fillRule)
{
    cairo_surface_t* target = CacheableStrokeTarget();
    RECT clip;
    if (!target || !SingleClipRect(clip)) return false;
    // A whole-pixel box is written as it is: Cairo fills exactly those pixels.
    if (m_target.format == CAIRO_FORMAT_ARGB32 &&
        (fillRule >= 0 ? FillPixelBox(f, target, clip, 0xFF000000u | gdi_detail::ToPixel(colour))
                       : StrokePixelRing(f, shift, target, clip, 0xFF000000u | gdi_detail::ToPixel(colour))))
        return true;
    // The hash first: most strokes are not kept, and their key's bytes are never made.
    const std::uint64_t hash = StrokeKey(f, shift, colour, clip, fillRule);
    const gdi_detail::Sighting seen = gdi_detail::Sight(hash);
    if (seen == gdi_detail::Sighting::Kept && ReplayStroke(hash, f, shift, colour, target, clip, fillRule)) {
        cairo_new_path(m_cr);
        return true;
    }
    BuildCairoPath(f, shift);
    if (fillRule < 0) cairo_stroke(m_cr);
    else cairo_fill(m_cr);
    if (seen == gdi_detail::Sighting::Keep) RememberStroke(hash, f, shift, colour, target, clip, fillRule);
    return true;
}

// Everything the rasterisation depends on, hashed a word at a time (and written out as bytes
// when text is given, to tell a kept stroke from another of the same hash). The pen is the one
// ApplyPen has just set.
std::uint64_t CDC::StrokeKey(const Figure& f, double shift, COLORREF colour, const RECT& clip, int fillRule,
                             std::string* text) const
{
    // Plain numbers only, so that all of it can be zeroed, padding too, which is hashed with the
    // rest; the pen is laid out as StrokeStyle and written a field at a time, since a copy of the
    // whole pen would bring its padding along.
    struct Head {
        int width, height, format, fillRule;
        double matrix[6];
        double tolerance, shift;
        LONG clip[4];
        COLORREF colour;
        // The pen's (none for a fill: it depends on its rule only).
        double penWidth;
        int cap, join;
        double miterLimit;
        int dashes;
        double dash[6];
    } head;
    static_assert(std::is_trivial_v<Head>);
    static_assert(sizeof(Head) - offsetof(Head, penWidth) == sizeof(StrokeStyle), "a field of the pen left out");
    std::memset(&head, 0, sizeof head);
    head.width = m_target.width;
    head.height = m_target.height;
    head.format = m_target.format;
    head.fillRule = fillRule;
    CurrentMatrix(head.matrix);
    head.tolerance = CurrentTolerance();
    head.shift = shift;
    head.clip[0] = clip.left;
    head.clip[1] = clip.top;
    head.clip[2] = clip.right;
    head.clip[3] = clip.bottom;
    head.colour = colour;
    if (fillRule < 0) {
        const StrokeStyle& pen = m_strokeStyle;
        head.penWidth = pen.width;
        head.cap = pen.cap;
        head.join = pen.join;
        head.miterLimit = pen.miterLimit;
        head.dashes = pen.dashes;
        std::copy(std::begin(pen.dash), std::end(pen.dash), head.dash);
    }
    std::uint64_t words[(sizeof head + 7) / 8] = {};
    std::memcpy(words, &head, sizeof head);
    std::uint64_t hash = gdi_detail::kHashSeed;
    for (std::uint64_t w : words) gdi_detail::MixHash(hash, w);
    for (const PathPoint& p : f) {
        std::uint64_t x, y;
        std::memcpy(&x, &p.x, 8);
        std::memcpy(&y, &p.y, 8);
        gdi_detail::MixHash(hash, x);
        gdi_detail::MixHash(hash, y);
        gdi_detail::MixHash(hash, p.type);
    }
    if (text) {
        text->assign(reinterpret_cast<const char*>(words), sizeof words);
        text->reserve(text->size() + f.size() * 17);
        for (const PathPoint& p : f) {
            text->append(reinterpret_cast<const char*>(&p.x), 8);
            text->append(reinterpret_cast<const char*>(&p.y), 8);
            text->push_back(static_cast<char>(p.type));
        }
    }
    return hash;
}

// The clip in surface pixels, when it is one whole-pixel rectangle (the surface's bounds when
// nothing is clipped).
bool CDC::SingleClipRect(RECT& clip) const
{
    // A memory DC's context is its own: with no clip step set it has no clip at all.
    if (m_bitmap && m_state->clip.empty() && !m_state->clipEmpty) {
        clip = RECT{0, 0, m_target.width, m_target.height};
        return clip.right > 0 && clip.bottom > 0;
    }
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

// The kept spans of a stroke, when its key's bytes match (the hash alone may be shared).
const CachedStroke* CDC::FindKeptStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour,
                                        cairo_surface_t* target, const RECT& clip, int fillRule) const
{
    const gdi_detail::KeptStroke* kept = gdi_detail::FindStroke(hash);
    if (!kept) return nullptr;
    std::string key;
    StrokeKey(f, shift, colour, clip, fillRule, &key);
    return key == kept->key ? &kept->stroke : nullptr;
}

// The spans were found under the same clip (it is part of the key): they are written as
// they are.
bool CDC::ReplayStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                       const RECT& clip, int fillRule)
{
    const CachedStroke* stroke = FindKeptStroke(hash, f, shift, colour, target, clip, fillRule);
    if (!stroke || !cairo_image_surface_get_data(target)) return false;
    WriteSpans(target, *stroke, stroke->pixel);
    return true;
}

namespace {

// Pixels x0..x0+n-1 of top-down row y of a section set to pixel; at 24 bits the short and middling
// runs figures are mostly made of are written in place.
inline void FillSectionRun(CDibSection& section, int y, int x0, int n, std::uint32_t pixel)
{
    if (section.BitsPerPixel() != 24 || n > 64 || y < 0 || y >= section.Height() || x0 < 0 || x0 + n > section.Width()) {
        section.FillRun(y, x0, x0 + n, pixel);
        return;
    }
    const std::ptrdiff_t line = section.TopDown() ? y : section.Height() - 1 - static_cast<std::ptrdiff_t>(y);
    BYTE* p = section.Bits() + line * section.RowBytes() + 3 * static_cast<std::ptrdiff_t>(x0);
    // The pixel's bytes repeat every three: the eight from each of its three bytes on. Runs are
    // written in as few stores as their length allows, overlapping rather than byte by byte.
    const std::uint64_t v = pixel & 0xFFFFFFu;
    const std::uint64_t from0 = v | v << 24 | v << 48, from1 = v >> 8 | v << 16 | v << 40,
                        from2 = v >> 16 | v << 8 | v << 32 | v << 56;
    if (n < 4) {
        if (n == 3) {
            std::memcpy(p, &from0, 8);
            p[8] = static_cast<BYTE>(v >> 16);
        } else if (n == 2) {
            std::memcpy(p, &from0, 4);
            std::memcpy(p + 4, &from1, 2);  // the second pixel's last two bytes
        } else if (n == 1) {
            std::memcpy(p, &from0, 2);
            p[2] = static_cast<BYTE>(v >> 16);
        }
        return;
    }
    BYTE* const end = p + 3 * static_cast<std::ptrdiff_t>(n);
#if defined(__SSE2__)
    if (n >= 16) {  // sixteen pixels as three 16-byte stores
        const __m128i a = _mm_set_epi64x(static_cast<long long>(from2), static_cast<long long>(from0));
        const __m128i b = _mm_set_epi64x(static_cast<long long>(from0), static_cast<long long>(from1));
        const __m128i c = _mm_set_epi64x(static_cast<long long>(from1), static_cast<long long>(from2));
        for (; n >= 16; n -= 16, p += 48) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), c);
        }
    }
#endif
    // Four pixels as one eight-byte and one four-byte store; the last one to four pixels as the
    // four that end the run.
    const std::uint32_t last = static_cast<std::uint32_t>(from2);
    for (; n > 4; n -= 4, p += 12) {
        std::memcpy(p, &from0, 8);
        std::memcpy(p + 8, &last, 4);
    }
    if (n > 0) {
        std::memcpy(end - 12, &from0, 8);
        std::memcpy(end - 4, &last, 4);
    }
}

// Asks for the memory of pixels [from, to) of top-down row y of a section ahead of their being
// written: a figure's rows lie a whole row apart in memory, and the first write into each would
// otherwise wait for its lines to come in (most of the time a figure took at 24 bits).
inline void PrefetchSectionRow(const CDibSection& section, int y, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, section.Width());
    if (from >= to || y < 0 || y >= section.Height()) return;
    const std::ptrdiff_t bytes = section.BitsPerPixel() / 8;
    const std::ptrdiff_t line = section.TopDown() ? y : section.Height() - 1 - static_cast<std::ptrdiff_t>(y);
    const BYTE* const row = section.Bits() + line * section.RowBytes();
    const BYTE* const end = row + to * bytes;
    for (const BYTE* p = row + from * bytes; p < end; p += 64) Prefetch(p);
    Prefetch(end - 1);
}

// Pixels in a row of the surface: a span's start counts them (y * row + x) whatever way its
// rows run in memory.
inline std::uint32_t RowPixels(cairo_surface_t* target)
{
    return static_cast<std::uint32_t>(std::abs(cairo_image_surface_get_stride(target)) / 4);
}

// Row y of an image surface's pixels; a bottom-up section's rows run backwards in memory.
inline std::uint32_t* SurfaceRow(unsigned char* data, int stride, int y)
{
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

// fn(y, x, n) for each kept span, in order: the spans run row by row, so the row is followed
// rather than divided out for each.
template <class Fn>
void ForEachSpan(const CachedStroke& stroke, std::uint32_t row, Fn&& fn)
{
    std::uint32_t y = 0, rowStart = 0;
    for (const CoverageSpan& s : stroke.spans) {
        if (s.start < rowStart || s.start - rowStart >= 4 * row) {
            y = s.start / row;
            rowStart = y * row;
        }
        while (s.start - rowStart >= row) {
            ++y;
            rowStart += row;
        }
        fn(static_cast<int>(y), static_cast<int>(s.start - rowStart), static_cast<int>(s.length));
    }
}

}  // namespace

// Into the section's bits when it is drawn through a shadow (the shadow is left as it is: every
// drawing through it brings in what it touches first), else into the target's pixels.
void CDC::WriteSpans(cairo_surface_t* target, const CachedStroke& stroke, std::uint32_t pixel)
{
    // The same row length as when found: width and format are in the key.
    const std::uint32_t row = RowPixels(target);
    if (m_bitmap && !m_bitmap->DrawsDirect()) {
        CDibSection& section = *m_bitmap;
        ForEachSpan(stroke, row, [&](int y, int x, int n) { FillSectionRun(section, y, x, n, pixel); });
        return;
    }
    cairo_surface_flush(target);
    unsigned char* const data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    ForEachSpan(stroke, row, [&](int y, int x, int n) { std::fill_n(SurfaceRow(data, stride, y) + x, n, pixel); });
    cairo_surface_mark_dirty_rectangle(target, stroke.left, stroke.top, stroke.right - stroke.left,
                                       stroke.bottom - stroke.top);
}

namespace {

// The device corners of a figure that is one axis-aligned rectangle (four points, closed), its
// points shifted and mapped by m; false for any other figure.
bool RectangleCorners(const Figure& f, double shift, const cairo_matrix_t& m, double& left, double& top, double& right,
                      double& bottom)
{
    if (f.size() != 4 || (f[0].type & ~PT_CLOSEFIGURE) != PT_MOVETO || !(f[3].type & PT_CLOSEFIGURE)) return false;
    for (int i = 1; i < 4; ++i)
        if ((f[i].type & ~PT_CLOSEFIGURE) != PT_LINETO || (i < 3 && (f[i].type & PT_CLOSEFIGURE))) return false;
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = f[i].x + shift;
        y[i] = f[i].y + shift;
        cairo_matrix_transform_point(&m, &x[i], &y[i]);
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || std::fabs(x[i]) > 1e7 || std::fabs(y[i]) > 1e7) return false;
    }
    // Axis-aligned: the corners go round with every edge along one axis.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (x[i] != x[j] && y[i] != y[j]) return false;
    }
    left = std::min({x[0], x[1], x[2], x[3]});
    right = std::max({x[0], x[1], x[2], x[3]});
    top = std::min({y[0], y[1], y[2], y[3]});
    bottom = std::max({y[0], y[1], y[2], y[3]});
    return true;
}

bool Whole(double v) { return v == std::floor(v); }

}  // namespace

// A fill of one rectangle with whole-pixel corners (after the transformation) covers exactly the
// pixels inside it: they are written without rasterising.
bool CDC::FillPixelBox(const Figure& f, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel)
{
    if (f.size() != 4) return false;
    double mm[6];
    CurrentMatrix(mm);
    const cairo_matrix_t m = AsCairoMatrix(mm);
    double l, t, r, b;
    if (!RectangleCorners(f, 0, m, l, t, r, b) || !Whole(l) || !Whole(t) || !Whole(r) || !Whole(b)) return false;
    const RECT box{LONG(l), LONG(t), LONG(r), LONG(b)};
    return PaintPixelBoxes(&box, 1, target, clip, pixel);
}

// The stroke of such a rectangle with a solid pen whose edges fall on pixel edges (odd widths
// through pixel centres, even ones between them) and mitred corners covers the ring between the
// rectangle grown and shrunk by half the width: its four sides are written without rasterising.
bool CDC::StrokePixelRing(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel)
{
    if (f.size() != 4) return false;
    double mm[6];
    CurrentMatrix(mm);
    const cairo_matrix_t m = AsCairoMatrix(mm);
    const StrokeStyle& pen = m_strokeStyle;
    // Only a whole-pixel move (and a flip), so that the pen is as wide on the surface.
    if (std::fabs(m.xx) != 1 || std::fabs(m.yy) != 1 || m.xy != 0 || m.yx != 0 || pen.dashes > 0 ||
        pen.join != CAIRO_LINE_JOIN_MITER || pen.miterLimit < 1.5)
        return false;
    double l, t, r, b;
    if (!RectangleCorners(f, shift, m, l, t, r, b) || r - l < 1 || b - t < 1) return false;
    const double half = pen.width / 2;
    const double ol = l - half, ot = t - half, oR = r + half, ob = b + half;
    if (half <= 0 || !Whole(ol) || !Whole(ot) || !Whole(oR) || !Whole(ob)) return false;
    const double il = l + half, it = t + half, ir = r - half, ib = b - half;
    if (il >= ir || it >= ib) {
        const RECT all{LONG(ol), LONG(ot), LONG(oR), LONG(ob)};
        return PaintPixelBoxes(&all, 1, target, clip, pixel);
    }
    const RECT sides[4] = {{LONG(ol), LONG(ot), LONG(oR), LONG(it)}, {LONG(ol), LONG(ib), LONG(oR), LONG(ob)},
                           {LONG(ol), LONG(it), LONG(il), LONG(ib)}, {LONG(ir), LONG(it), LONG(oR), LONG(ib)}};
    return PaintPixelBoxes(sides, 4, target, clip, pixel);
}

// The commonest stroke, a thin line: its runs come from its outline (aliased_segment.h) at a few
// integer steps a row, cheaper than Cairo's rasterising and than replaying it kept. Only where
// every run lies inside the clip and the surface: along a clip's edge Cairo's pixels are its own.
bool CDC::StrokeSegmentOnSection(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip,
                                 std::uint32_t pixel)
{
    if (f.size() != 2 || f[0].type != PT_MOVETO || f[1].type != PT_LINETO) return false;
    const StrokeStyle& pen = m_strokeStyle;
    if (pen.cap != CAIRO_LINE_CAP_BUTT || pen.dashes > 0) return false;
    double mm[6];
    CurrentMatrix(mm);
    const cairo_matrix_t m = AsCairoMatrix(mm);
    // The segment model works on surface pixels: only a matrix that moves by whole pixels, and
    // neither scales nor turns, puts the path's points on the surface unrounded. Any other
    // matrix is left to Cairo.
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || !Whole(m.x0) || !Whole(m.y0) || std::fabs(m.x0) > 1e6 ||
        std::fabs(m.y0) > 1e6)
        return false;
    thread_local gdi_detail::SegmentRuns runs;
    if (!gdi_detail::AliasedSegmentRuns(f[0].x + shift + m.x0, f[0].y + shift + m.y0, f[1].x + shift + m.x0,
                                        f[1].y + shift + m.y0, pen.width, m.x0 == 0 && m.y0 == 0,
                                        runs))
        return false;
    const LONG w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const LONG bottom = runs.top + static_cast<LONG>(runs.rows.size());
    if (!runs.rows.empty() && (runs.left < std::max<LONG>(clip.left, 0) || runs.right > std::min(clip.right, w) ||
                               runs.top < std::max<LONG>(clip.top, 0) || bottom > std::min(clip.bottom, h)))
        return false;
    if (!m_bitmap->DrawsDirect()) {
        for (std::size_t i = 0; i < runs.rows.size(); ++i) {
            const auto [from, to] = runs.rows[i];
            if (from < to) FillSectionRun(*m_bitmap, runs.top + static_cast<int>(i), from, to - from, pixel);
        }
        return true;
    }
    cairo_surface_flush(target);
    unsigned char* const data = cairo_image_surface_get_data(target);
    if (!data) return false;
    const int stride = cairo_image_surface_get_stride(target);
    for (std::size_t i = 0; i < runs.rows.size(); ++i) {
        const auto [from, to] = runs.rows[i];
        std::uint32_t* row = SurfaceRow(data, stride, runs.top + static_cast<int>(i));
        for (int x = from; x < to; ++x) row[x] = pixel;
    }
    if (!runs.rows.empty())
        cairo_surface_mark_dirty_rectangle(target, runs.left, runs.top, runs.right - runs.left, bottom - runs.top);
    return true;
}

bool CDC::StrokeSegmentOnSurface(const Figure& f, double shift, COLORREF colour)
{
    // Cheap refusals first: this is asked before every stroke on a section drawn in place.
    if (f.size() != 2 || !m_bitmap || !m_bitmap->DrawsDirect() || m_target.format != CAIRO_FORMAT_ARGB32) return false;
    cairo_surface_t* target = CacheableStrokeTarget();
    RECT clip;
    return target && SingleClipRect(clip) &&
           StrokeSegmentOnSection(f, shift, target, clip, 0xFF000000u | gdi_detail::ToPixel(colour));
}

// Device boxes (surface pixels, right and bottom excluded) set to one pixel value inside the
// clip: into a shadowed section's bits, else into the target.
bool CDC::PaintPixelBoxes(const RECT* boxes, int count, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel)
{
    const LONG w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const bool section = m_bitmap && !m_bitmap->DrawsDirect();
    unsigned char* data = nullptr;
    int stride = 0;
    if (!section) {
        cairo_surface_flush(target);
        if (!(data = cairo_image_surface_get_data(target))) return false;
        stride = cairo_image_surface_get_stride(target);
    }
    for (int k = 0; k < count; ++k) {
        const int left = static_cast<int>(std::max({boxes[k].left, clip.left, LONG(0)}));
        const int top = static_cast<int>(std::max({boxes[k].top, clip.top, LONG(0)}));
        const int right = static_cast<int>(std::min({boxes[k].right, clip.right, w}));
        const int bottom = static_cast<int>(std::min({boxes[k].bottom, clip.bottom, h}));
        if (left >= right || top >= bottom) continue;
        if (section) {
            for (int row = top; row < bottom; ++row) m_bitmap->FillRun(row, left, right, pixel);
        } else {
            // Filled in memory order: a surface whose rows run backwards is filled from the row
            // lowest in memory, the box's last.
            const int first = stride < 0 ? bottom - 1 : top;
            pixman_fill(SurfaceRow(data, stride, first), std::abs(stride) / 4, 32, left, 0, right - left, bottom - top,
                        pixel);
            cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
        }
    }
    cairo_new_path(m_cr);
    return true;
}

void CDC::RememberStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                         const RECT& clip, int fillRule)
{
    CachedStroke stroke;
    if (!RasteriseSpans(f, shift, target, clip, fillRule, stroke) || stroke.spans.empty()) return;
    // The pixel value Cairo wrote, read where the stroke was drawn (all of it inside the clip).
    cairo_surface_flush(target);
    unsigned char* const bits = cairo_image_surface_get_data(target);
    if (!bits) return;
    const std::uint32_t row = RowPixels(target), start = stroke.spans.front().start;
    stroke.pixel = SurfaceRow(bits, cairo_image_surface_get_stride(target), static_cast<int>(start / row))[start % row];
    std::string key;
    StrokeKey(f, shift, colour, clip, fillRule, &key);
    gdi_detail::StoreStroke(hash, std::move(key), std::move(stroke));
}

// The box of the surface a figure can touch, inside the clip: its points shifted by lowShift to
// highShift and widened by reach (the pen's, in user units) through m, two pixels more. The
// figure's points (curves held by their control points) bound what it covers: cheap whatever the
// path's size, where the exact extents tessellate the whole path, clip or not (seconds for a huge
// shadow far off the bitmap). False when a point is not finite.
bool CDC::FigureCoverageBox(const Figure& f, double lowShift, double highShift, double reach, const cairo_matrix_t& m,
                            int width, int height, const RECT& clip, CoverageBox& box)
{
    double ex0 = 1e300, ey0 = 1e300, ex1 = -1e300, ey1 = -1e300;
    for (const PathPoint& p : f) {
        ex0 = std::min(ex0, p.x); ey0 = std::min(ey0, p.y);
        ex1 = std::max(ex1, p.x); ey1 = std::max(ey1, p.y);
    }
    ex0 += lowShift - reach; ey0 += lowShift - reach;
    ex1 += highShift + reach; ey1 += highShift + reach;
    if (f.empty() || !std::isfinite(ex0) || !std::isfinite(ey0) || !std::isfinite(ex1) || !std::isfinite(ey1)) return false;
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (double x : {ex0, ex1})
        for (double y : {ey0, ey1}) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            bx0 = std::min(bx0, dx); by0 = std::min(by0, dy);
            bx1 = std::max(bx1, dx); by1 = std::max(by1, dy);
        }
    // Only what lies inside both the clip and the surface is drawn and scanned.
    const double x0 = std::max<double>(std::max<LONG>(clip.left, 0), 0), x1 = std::min<double>(clip.right, width);
    const double y0 = std::max<double>(std::max<LONG>(clip.top, 0), 0), y1 = std::min<double>(clip.bottom, height);
    box.left = static_cast<int>(std::clamp(std::floor(bx0) - 2, x0, std::max(x0, x1)));
    box.right = static_cast<int>(std::clamp(std::ceil(bx1) + 2, double(box.left), std::max(double(box.left), x1)));
    box.top = static_cast<int>(std::clamp(std::floor(by0) - 2, y0, std::max(y0, y1)));
    box.bottom = static_cast<int>(std::clamp(std::ceil(by1) + 2, double(box.top), std::max(double(box.top), y1)));
    // Nothing of the figure reaches the clip: it need not be set on the scratch.
    box.inside = std::floor(bx0) - 2 >= x0 && std::ceil(bx1) + 2 <= x1 && std::floor(by0) - 2 >= y0 &&
                 std::ceil(by1) + 2 <= y1;
    box.deviceReach = reach * std::sqrt(m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy);
    return true;
}

// A context drawing onto the scratch over box as Cairo would onto the target (whole-pixel moves
// leave Cairo's pixels as they are), with the same transformation and clip and the pen set.
cairo_t* CDC::ScratchContext(cairo_surface_t* scratch, const CoverageBox& box, const RECT& clip,
                             const cairo_matrix_t& m) const
{
    cairo_surface_set_device_offset(scratch, -box.left, -box.top);
    cairo_t* cr = cairo_create(scratch);
    if (!box.inside) {
        cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        cairo_clip(cr);
    }
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_tolerance(cr, CurrentTolerance());
    const StrokeStyle& pen = m_strokeStyle;
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(pen.cap));
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(pen.join));
    cairo_set_miter_limit(cr, pen.miterLimit);
    if (pen.dashes > 0) cairo_set_dash(cr, pen.dash, pen.dashes, 0);
    return cr;
}

// How far the pen set last reaches from the figure's points, in user units.
double CDC::StrokeReach(const Figure& f, const cairo_matrix_t& m) const
{
    const StrokeStyle& pen = m_strokeStyle;
    return pen.width / 2 * gdi_detail::PenReach(f, m, static_cast<cairo_line_join_t>(pen.join),
                                                static_cast<cairo_line_cap_t>(pen.cap), pen.miterLimit);
}

// The runs of pixels the figure covers on target, rasterised by Cairo as it would draw it there;
// false when some pixel is only partly covered or a run falls outside the clip.
bool CDC::RasteriseSpans(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip, int fillRule,
                         CachedStroke& stroke, const std::uint32_t* writeNow) const
{
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    double mm[6];
    CurrentMatrix(mm);
    const cairo_matrix_t m = AsCairoMatrix(mm);
    const StrokeStyle& pen = m_strokeStyle;
    const bool oneSegment = fillRule < 0 && f.size() == 2 && f[1].type == PT_LINETO;
    CoverageBox cover;
    if (!FigureCoverageBox(f, shift, shift, fillRule < 0 ? StrokeReach(f, m) : 0, m, width, height, clip, cover))
        return false;
    const int left = cover.left, right = cover.right, top = cover.top, bottom = cover.bottom;
    const double deviceReach = cover.deviceReach;  // how far the pen reaches from the path, in device pixels at most
    stroke.left = width;
    stroke.top = height;
    if (left >= right || top >= bottom) return true;  // nothing of it inside

    // The same stroke onto the box of the surface that it can touch (a small surface is scanned
    // from the cache, not from memory).
    gdi_detail::CoverageScratch scratchOwner(right - left, bottom - top);
    cairo_surface_t* scratch = scratchOwner.Surface();
    if (!scratch) return false;
    // Written now into a section's bits: the first rows' memory is asked for while Cairo draws.
    if (writeNow)
        for (int y = top; y < std::min(bottom, top + kRowsAhead); ++y) PrefetchSectionRow(*m_bitmap, y, left, right);
    cairo_t* cr = ScratchContext(scratch, cover, clip, m);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    BuildCairoPath(cr, f, shift);
    if (fillRule >= 0) cairo_set_fill_rule(cr, static_cast<cairo_fill_rule_t>(fillRule));
    if (fillRule < 0) cairo_stroke(cr);
    else cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch);

    unsigned char* const data = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    const int targetRow = static_cast<int>(RowPixels(target));
    bool whole = true;  // every pixel fully in or out, as without smoothing
    // The undashed stroke of one segment is convex (and so is its part inside the clip): each
    // row has at most one run, and the scan of a row ends with it.
    const bool oneRun = oneSegment && pen.dashes == 0;
    if (!writeNow) stroke.spans.reserve(stroke.spans.size() + static_cast<std::size_t>(bottom - top) + 8);
    // A run found: written or kept. Columns are counted from the scratch's left edge.
    int runLeft = stroke.left - left, runRight = stroke.right - left, runTop = stroke.top, runBottom = stroke.bottom;
    auto emit = [&](int y, int start, int end) {
        if (writeNow) FillSectionRun(*m_bitmap, y, left + start, end - start, *writeNow);
        else stroke.spans.push_back({static_cast<std::uint32_t>(y * targetRow + left + start), static_cast<std::uint32_t>(end - start)});
        // The bounds stay in locals while the rows are scanned (the stroke is written once).
        runLeft = std::min(runLeft, start);
        runRight = std::max(runRight, end);
        runTop = std::min(runTop, y);
        runBottom = y + 1;
    };
    // A run found on its own: cleared from the scratch (all zero but for what was just drawn, and
    // left so), then written or kept.
    auto take = [&](int y, unsigned char* row, int start, int end) {
        if (end - start <= 4) {
            for (int k = start; k < end; ++k) row[k] = 0;
        } else {
            std::memset(row + start, 0, static_cast<std::size_t>(end - start));
        }
        emit(y, start, end);
    };
    // A row is looked at 64 pixels at a time as a mask of the covered ones (most of what is
    // scanned is empty, and a fill's inside is whole), its runs found from the mask's bits; a
    // chunk holding any is cleared whole unless the whole box is to be. A run may go on across
    // chunks.
    bool clearAfter = false;
    auto scan = [&](int y, int from, int rowEnd) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y - top) * stride;
        int open = -1;  // where a run reaching the last chunk's end began
        for (int x = from; x < rowEnd; x += 64) {
            const int n = std::min(64, rowEnd - x);
            std::uint64_t full;
            std::uint64_t bits = CoverageBits(row + x, full);
            if (n < 64) {
                const std::uint64_t within = (std::uint64_t{1} << n) - 1;
                bits &= within;
                full &= within;
            }
            if (!bits && open < 0) continue;
            whole = whole && bits == full;
            if (bits && !clearAfter) ClearCoverage(row + x, n);
            if (ChunkRuns(bits, x, open, oneRun, [&](int start, int end) { emit(y, start, end); })) return;
        }
        if (open >= 0) emit(y, open, rowEnd);
    };
    if (oneRun && ScanSegmentRows(f, shift, m, deviceReach, top, bottom, left, right, stride, data, take, scan)) {
        // every row done
    } else {
        // Each row is scanned only between the leftmost and rightmost piece of the outline that
        // comes near it (a fill's inside lies between its edges): a slanted line's box is mostly
        // far from it.
        thread_local std::vector<std::pair<int, int>> reach;
        thread_local std::vector<std::uint64_t> blocks;
        // The stroke of a closed outline is scanned only over the blocks of each row its pieces
        // come near, leaving out the outline's inside (an open line's rows are mostly covered
        // between their ends, and marking blocks costs it more than it saves).
        const int blockWidth = std::max(64, ((right - left + 63) / 64 + 7) / 8 * 8);
        const bool stroked = fillRule < 0 && !f.empty() && (f.back().type & PT_CLOSEFIGURE);
        // Narrowing costs a step for each row each piece comes near, about as much as looking at
        // two chunks of 64 pixels: a dense scribble, and a figure of a few pieces across a small
        // box, are cheaper scanned whole.
        double pieceRows = 0;
        for (std::size_t i = 1; i < f.size(); ++i)
            pieceRows += std::fabs(m.yx * (f[i].x - f[i - 1].x) + m.yy * (f[i].y - f[i - 1].y)) + 2 * deviceReach + 5;
        const bool worthIt = pieceRows * 2 < static_cast<double>(right - left) * (bottom - top) / 64;
        const bool narrowed = worthIt && RowReach(f, shift, m, deviceReach, top, bottom, left, right, reach,
                                                  stroked ? &blocks : nullptr, blockWidth);
        // A box scanned whole is cleared at once afterwards.
        clearAfter = !narrowed;
        // The parts of row y to look at, fn(from, to) for each, counted from the scratch's left.
        auto rowParts = [&](int y, auto&& fn) {
            const int from = (narrowed ? reach[y - top].first : left) - left;
            const int to = (narrowed ? reach[y - top].second : right) - left;
            if (!narrowed || !stroked) {
                fn(from, to);
                return;
            }
            for (std::uint64_t bits = blocks[y - top]; bits;) {
                const int b0 = std::countr_zero(bits);
                const int b1 = b0 + std::countr_one(bits >> b0);  // past the run of blocks
                fn(std::max(from, b0 * blockWidth), std::min(to, b1 * blockWidth));
                bits = b1 >= 64 ? 0 : bits & (~std::uint64_t{0} << b1);
            }
        };
        // Written now into a section's bits: each row's memory is asked for a few rows ahead.
        const bool ahead = writeNow != nullptr;
        for (int y = top; y < bottom; ++y) {
            if (ahead && y + kRowsAhead < bottom)
                rowParts(y + kRowsAhead, [&](int from, int to) {
                    PrefetchSectionRow(*m_bitmap, y + kRowsAhead, left + from, left + to);
                });
            rowParts(y, [&](int from, int to) { scan(y, from, to); });
        }
    }
    if (clearAfter) std::memset(data, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(bottom - top));
    if (runTop < runBottom) {  // a run was found
        stroke.left = left + runLeft;
        stroke.right = left + runRight;
        stroke.top = runTop;
        stroke.bottom = runBottom;
    }
    // Drawn under the clip, so inside it; anything else would be written where Cairo would not.
    return whole && (stroke.spans.empty() || (stroke.left >= clip.left && stroke.right <= clip.right &&
                                               stroke.top >= clip.top && stroke.bottom <= clip.bottom));
}

// A fill and its outline on a section drawn through a shadow, rasterised together into one
// scratch: its rows scanned once, each covered pixel written once. False when some pixel is only
// partly covered or a run falls outside the clip (the caller draws both through the shadow).
bool CDC::RasteriseFramedOnSection(const Figure& f, const SolidOnSection& fill, const SolidOnSection& stroke)
{
    cairo_surface_t* const target = fill.target;
    const RECT& clip = fill.clip;  // one context: the same for both
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    double mm[6];
    CurrentMatrix(mm);
    const cairo_matrix_t m = AsCairoMatrix(mm);
    CoverageBox cover;
    if (!FigureCoverageBox(f, 0, stroke.shift, StrokeReach(f, m), m, width, height, clip, cover)) return false;
    const int left = cover.left, right = cover.right, top = cover.top, bottom = cover.bottom;
    if (left >= right || top >= bottom) return true;  // nothing of it inside
    gdi_detail::CoverageScratch scratchOwner(right - left, bottom - top);
    cairo_surface_t* scratch = scratchOwner.Surface();
    if (!scratch) return false;
    CDibSection& section = *m_bitmap;
    // The first rows' lines are asked for while Cairo draws; the scan asks for each row's a few
    // rows ahead.
    for (int y = top; y < std::min(bottom, top + kRowsAhead); ++y) PrefetchSectionRow(section, y, left, right);
    cairo_t* cr = ScratchContext(scratch, cover, clip, m);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, kFillCoverage / 255.0);
    cairo_set_fill_rule(cr, static_cast<cairo_fill_rule_t>(fill.fillRule));
    BuildCairoPath(cr, f, 0);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    BuildCairoPath(cr, f, stroke.shift);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch);

    unsigned char* const data = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    bool whole = true;  // every pixel the fill's, the outline's or neither
    int runLeft = right - left, runRight = 0, runTop = bottom, runBottom = top;
    auto emit = [&](int y, int start, int end, std::uint32_t pixel) {
        FillSectionRun(section, y, left + start, end - start, pixel);
        runLeft = std::min(runLeft, start);
        runRight = std::max(runRight, end);
        runTop = std::min(runTop, y);
        runBottom = y + 1;
    };
    bool clearAfter = false;
    auto scan = [&](int y, int from, int rowEnd) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y - top) * stride;
        int openFill = -1, openOutline = -1;
        for (int x = from; x < rowEnd; x += 64) {
            const int n = std::min(64, rowEnd - x);
            std::uint64_t outline, inner;
            std::uint64_t bits = CoverageBits<true>(row + x, outline, &inner);
            if (n < 64) {
                const std::uint64_t within = (std::uint64_t{1} << n) - 1;
                bits &= within;
                outline &= within;
                inner &= within;
            }
            if (!bits && openFill < 0 && openOutline < 0) continue;
            whole = whole && bits == (outline | inner);
            if (bits && !clearAfter) ClearCoverage(row + x, n);
            // The fill's and the outline's pixels never overlap: each kind is followed on its own.
            ChunkRuns(inner, x, openFill, false, [&](int start, int end) { emit(y, start, end, fill.pixel); });
            ChunkRuns(outline, x, openOutline, false, [&](int start, int end) { emit(y, start, end, stroke.pixel); });
        }
        if (openFill >= 0) emit(y, openFill, rowEnd, fill.pixel);
        if (openOutline >= 0) emit(y, openOutline, rowEnd, stroke.pixel);
    };
    // Each row scanned only between the leftmost and rightmost piece of the outline near it, as
    // for a fill alone, with the pen's reach and the outline's shift on the surface.
    const double reach = cover.deviceReach + stroke.shift * (std::fabs(m.xx) + std::fabs(m.xy) + std::fabs(m.yx) + std::fabs(m.yy));
    double pieceRows = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
        pieceRows += std::fabs(m.yx * (f[i].x - f[i - 1].x) + m.yy * (f[i].y - f[i - 1].y)) + 2 * reach + 5;
    const bool worthIt = pieceRows * 2 < static_cast<double>(right - left) * (bottom - top) / 64;
    thread_local std::vector<std::pair<int, int>> rowReach;
    const bool narrowed = worthIt && RowReach(f, 0, m, reach, top, bottom, left, right, rowReach);
    clearAfter = !narrowed;
    for (int y = top; y < bottom; ++y) {
        if (y + kRowsAhead < bottom) {
            const auto [from, to] = narrowed ? rowReach[y + kRowsAhead - top] : std::pair{left, right};
            PrefetchSectionRow(section, y + kRowsAhead, from, to);
        }
        scan(y, (narrowed ? rowReach[y - top].first : left) - left, (narrowed ? rowReach[y - top].second : right) - left);
    }
    if (clearAfter) std::memset(data, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(bottom - top));
    // Drawn under the clip, so inside it; anything else would be written where Cairo would not.
    return whole && (runTop >= runBottom || (left + runLeft >= clip.left && left + runRight <= clip.right &&
                                             runTop >= clip.top && runBottom <= clip.bottom));
}

// Solid unsmoothed colour on a section drawn through a shadow: the covered pixels are written
// straight into the bits, so that nothing of the figure's box is brought into the shadow and
// back. False when the drawing does not qualify (the caller draws it through the shadow).
bool CDC::PaintSolidOnSection(const Figure& f, bool fill, int fillMode)
{
    SolidOnSection paint;
    if (!PrepareSolidOnSection(fill, fillMode, paint)) return false;
    if (PaintQuickOnSection(f, paint)) return true;
    const std::uint64_t hash = StrokeKey(f, paint.shift, paint.colour, paint.clip, paint.fillRule);
    return PaintSightedOnSection(f, paint, hash, gdi_detail::Sight(hash, gdi_detail::StrokeTable::Section));
}

// Whether solid colour qualifies, with what it needs; the context is left in the state Cairo
// would draw with, which the rasterising copies.
bool CDC::PrepareSolidOnSection(bool fill, int fillMode, SolidOnSection& paint)
{
    if (!m_bitmap || m_bitmap->DrawsDirect() || m_smooth || !m_cr) return false;
    const DcState& s = *m_state;
    const int rop = s.rop2;
    if (rop != R2_COPYPEN && rop != R2_BLACK && rop != R2_WHITE) return false;
    if (fill && s.brush.lbStyle == BS_HATCHED) return false;
    COLORREF colour = fill ? s.brush.lbColor : s.pen.lopnColor;
    if (rop == R2_BLACK) colour = 0;
    if (rop == R2_WHITE) colour = RGB(255, 255, 255);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    paint.fill = fill;
    paint.colour = colour;
    paint.shift = 0;
    paint.fillRule = -1;
    if (fill) {
        const cairo_fill_rule_t rule = fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
        cairo_set_fill_rule(m_cr, rule);
        paint.fillRule = static_cast<int>(rule);
    } else {
        ApplyPen();
        paint.shift = (PenDeviceWidth() & 1) ? 0.5 : 0.0;
    }
    paint.target = CacheableStrokeTarget();
    if (!paint.target || !SingleClipRect(paint.clip)) return false;
    paint.pixel = 0xFF000000u | gdi_detail::ToPixel(colour);
    return true;
}

// Boxes, rings and single lines, whose pixels are known without rasterising.
bool CDC::PaintQuickOnSection(const Figure& f, const SolidOnSection& p)
{
    return p.fill ? FillPixelBox(f, p.target, p.clip, p.pixel)
                  : StrokePixelRing(f, p.shift, p.target, p.clip, p.pixel) ||
                        StrokeSegmentOnSection(f, p.shift, p.target, p.clip, p.pixel);
}

bool CDC::PaintSightedOnSection(const Figure& f, const SolidOnSection& p, std::uint64_t hash, gdi_detail::Sighting seen)
{
    if (seen == gdi_detail::Sighting::Kept) {
        if (const CachedStroke* kept = FindKeptStroke(hash, f, p.shift, p.colour, p.target, p.clip, p.fillRule)) {
            WriteSpans(p.target, *kept, p.pixel);
            return true;
        }
    }
    CachedStroke stroke;
    // What is not to be kept goes into the bits as it is found.
    if (seen != gdi_detail::Sighting::Keep)
        return RasteriseSpans(f, p.shift, p.target, p.clip, p.fillRule, stroke, &p.pixel);
    if (!RasteriseSpans(f, p.shift, p.target, p.clip, p.fillRule, stroke)) return false;
    WriteSpans(p.target, stroke, p.pixel);
    if (!stroke.spans.empty()) {
        stroke.pixel = p.pixel;
        std::string key;
        StrokeKey(f, p.shift, p.colour, p.clip, p.fillRule, &key);
        gdi_detail::StoreStroke(hash, std::move(key), std::move(stroke), gdi_detail::StrokeTable::Section);
    }
    return true;
}

// A filled figure with its outline, both solid: when neither is kept nor to be kept, both are
// rasterised into one scratch at two coverage values and each pixel written once, in the
// outline's colour where the outline covers it, else in the fill's; otherwise each goes its own
// way, the fill first. Each is counted as it would be drawn alone, in the same order.
void CDC::PaintFramedOnSection(const Figure& f, int fillMode, bool& fillDone, bool& strokeDone)
{
    fillDone = strokeDone = false;
    SolidOnSection fill, stroke;
    if (!PrepareSolidOnSection(true, fillMode, fill)) return;
    if (PaintQuickOnSection(f, fill)) {
        fillDone = true;
        strokeDone = PaintSolidOnSection(f, false, 0);
        return;
    }
    using gdi_detail::Sighting;
    const std::uint64_t fillHash = StrokeKey(f, 0, fill.colour, fill.clip, fill.fillRule);
    const Sighting fillSeen = gdi_detail::Sight(fillHash, gdi_detail::StrokeTable::Section);
    // Rings and lines (four points or two) have ways of their own.
    if (fillSeen == Sighting::Draw && f.size() > 4 && PrepareSolidOnSection(false, 0, stroke)) {
        const std::uint64_t strokeHash = StrokeKey(f, stroke.shift, stroke.colour, stroke.clip, -1);
        const Sighting strokeSeen = gdi_detail::Sight(strokeHash, gdi_detail::StrokeTable::Section);
        if (strokeSeen == Sighting::Draw) {
            fillDone = strokeDone = RasteriseFramedOnSection(f, fill, stroke);
            return;
        }
        fillDone = PaintSightedOnSection(f, fill, fillHash, fillSeen);
        strokeDone = fillDone && PaintSightedOnSection(f, stroke, strokeHash, strokeSeen);
        return;
    }
    fillDone = PaintSightedOnSection(f, fill, fillHash, fillSeen);
    strokeDone = fillDone && PaintSolidOnSection(f, false, 0);
}
