// Sections of other depths than 32 bits as the source of a stretch onto an image: only what the
// stretch samples is read from their bits. Cairo samples with its own 16.16 fixed-point
// coordinates, so which source pixel lands on a destination pixel is asked of Cairo itself.
#include "platform/gdi/dc.h"
#include "platform/gdi/direct_blits.h"
#include "platform/gdi/key_hash.h"
#include "platform/gdi/pixel_rows.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The memory the sampled sources are converted into, kept from one blit to the next on each
// thread (a fresh picture-sized surface costs more in page faults than the whole conversion).
// The pixels no blit samples are never read; a surface made over it marks it in use until Cairo
// lets the surface go.
struct SampledSourceMemory {
    std::vector<std::uint32_t> pixels;
    bool inUse = false;
};
thread_local SampledSourceMemory t_sampled;
const cairo_user_data_key_t kSampledKey{};
constexpr std::size_t kMaxSampledPixels = std::size_t{1} << 27;  // 512 MB

// The kept memory as an RGB24 surface of the section's size, or null when it is in use or
// cannot be had.
cairo_surface_t* KeptSourceSurface(int w, int h)
{
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (t_sampled.inUse || pixels > kMaxSampledPixels || w > 32767 || h > 32767) return nullptr;
    try {
        if (t_sampled.pixels.size() < pixels) t_sampled.pixels.resize(pixels);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(t_sampled.pixels.data()),
                                                             CAIRO_FORMAT_RGB24, w, h, w * 4);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kSampledKey, &t_sampled, [](void* m) {
            static_cast<SampledSourceMemory*>(m)->inUse = false;
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    t_sampled.inUse = true;
    return s;
}

// The source indices that destination pixels first..last-1 can sample along one axis: the pixel
// under each centre (index = k * (X + 0.5) + offset), with its neighbour where the centre falls
// within reach of an edge, since Cairo's fixed-point matrix rounds a little either way.
std::vector<int> SampledIndices(double k, double offset, int first, int last, int size, double reach)
{
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(std::max(last - first, 0)) + 16);
    for (int X = first; X < last; ++X) {
        const double u = k * (X + 0.5) + offset;
        const double lo = std::max(std::floor(u - reach), 0.0), hi = std::min(std::floor(u + reach), size - 1.0);
        for (double i = lo; i <= hi; ++i) out.push_back(static_cast<int>(i));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A destination pixel of first..last-1 whose sample lies inside the source whichever way Cairo
// rounds, or first - 1 when there is none.
int SurelyInside(double k, double offset, int first, int last, int size, double reach)
{
    for (int X = first; X < last; ++X) {
        const double u = k * (X + 0.5) + offset;
        if (u - reach >= 0 && u + reach < size) return X;
    }
    return first - 1;
}

// How far Cairo's 16.16 matrix may put a sample from where the exact one falls: a 2^-16th of a
// pixel per pixel of distance from the origin, twice that allowed.
double SampleReach(LONG a, LONG b, int size) { return 1.0 / 4096 + (std::max({std::abs(a), std::abs(b), size}) + 2) / 32768.0; }

// What the probes found, kept on each thread for the next blit of the same picture size,
// placement and target size (a repaint draws its pictures again where they were): the probes
// cost two small drawings by Cairo and the sorting of their candidates, a tenth of the copy of
// a photo shrunk to a view's size.
struct ProbeKey {
    int w, h, width, height, how;
    RECT box, v;
    std::array<double, 6> matrix;
};
bool SameProbe(const ProbeKey& a, const ProbeKey& b)
{
    auto same = [](const RECT& p, const RECT& q) {
        return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
    };
    return a.w == b.w && a.h == b.h && a.width == b.width && a.height == b.height && a.how == b.how &&
           same(a.box, b.box) && same(a.v, b.v) && a.matrix == b.matrix;
}
// Found by its hash first: most pieces of a repaint are new, and a hash that differs rules a
// kept key out without comparing the whole of it. -0 hashes as 0, as it compares.
std::uint64_t ProbeHash(const ProbeKey& k)
{
    const int ints[] = {k.w,        k.h,         k.width,    k.height,     k.how,   k.box.left, k.box.top,
                        k.box.right, k.box.bottom, k.v.left, k.v.top, k.v.right, k.v.bottom};
    std::uint64_t hash = gdi_detail::kHashSeed;
    for (const int i : ints) gdi_detail::MixHash(hash, static_cast<std::uint32_t>(i));
    for (const double d : k.matrix) gdi_detail::MixHash(hash, std::bit_cast<std::uint64_t>(d + 0.0));
    return hash;
}
struct KeptProbe {
    ProbeKey key;
    std::vector<int> columns, rows;
};
// The kept probes, the most recent last, and their keys' hashes in the same order.
struct KeptProbes {
    std::vector<KeptProbe> probes;
    std::vector<std::uint64_t> hashes;
};
thread_local KeptProbes t_probes;
constexpr std::size_t kKeptProbes = 32;
thread_local unsigned long t_probesDrawn = 0;

}  // namespace

unsigned long gdi_detail::SampleProbesDrawn() { return t_probesDrawn; }

// A source section of another depth than 32 bits drawn into an image: the pixels the pattern
// samples (all of them when smoothed) converted into the thread's kept memory, or null when that
// memory is in use or cannot be had.
cairo_surface_t* CDC::SampledSourceSurface(const CDibSection& section, const RECT& dst, const double* matrix,
                                           bool smooth) const
{
    const int w = section.Width(), h = section.Height();
    cairo_surface_t* s = KeptSourceSurface(w, h);
    if (!s) return nullptr;
    std::vector<int> rows, columns;
    if (smooth) {
        // The smoothing filter reads every pixel under its kernel.
        rows.resize(static_cast<std::size_t>(h));
        columns.resize(static_cast<std::size_t>(w));
        for (int i = 0; i < h; ++i) rows[static_cast<std::size_t>(i)] = i;
        for (int i = 0; i < w; ++i) columns[static_cast<std::size_t>(i)] = i;
    } else {
        const RECT box{std::min(dst.left, dst.right), std::min(dst.top, dst.bottom), std::max(dst.left, dst.right),
                       std::max(dst.top, dst.bottom)};
        rows = SampledIndices(matrix[3], matrix[5], box.top, box.bottom, h, SampleReach(box.top, box.bottom, m_height));
        columns = SampledIndices(matrix[0], matrix[4], box.left, box.right, w, SampleReach(box.left, box.right, m_width));
    }
    section.ReadSampled(rows, columns, t_sampled.pixels.data(), w);
    return s;
}

// A section copied (SRCCOPY, not smoothed) onto this DC's image or onto a 24-bit section, each
// visible pixel read once straight from the source's bits and written straight into the
// target's. Which source pixel lands where is what Cairo's pattern would sample: worked out for
// a copy that keeps the size, otherwise asked of Cairo itself (ProbeSamples).
bool CDC::StretchSectionDirect(const CDibSection& section, const RECT& box, const double* matrix)
{
    cairo_surface_t* target = ImageTarget();
    const bool onSection = m_bitmap && !m_bitmap->DrawsDirect();
    const int sourceBits = section.BitsPerPixel();
    if (!target || !PixelAligned() || matrix[1] != 0 || matrix[2] != 0) return false;
    // A 32-bit source onto an image is taken only where its words are copied as they are (onto
    // words with alpha) and, further down, only where that beats Cairo's own loop.
    const bool words = sourceBits == 32 && section.DrawsDirect();
    if (onSection ? m_bitmap->BitsPerPixel() != 24 || (sourceBits != 24 && !words)
                  : sourceBits != 24 && !(words && cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32))
        return false;
    // Words sampled far apart come no faster one by one than by Cairo's loop; near each other
    // (an enlargement, a slight shrink), a shuffle takes four at once. How far apart they lie
    // is the column step's to say, before anything is probed or planned.
    if (!onSection && words && !gdi_detail::FourMayShareWindow(matrix[0], 4, SampleReach(box.left, box.right, m_width)))
        return false;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(target, &ox, &oy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    RECT clip;
    if (ox != 0 || oy != 0 || sx != 1 || sy != 1 || !SingleClipRect(clip)) return false;
    // What shows, in surface rows (the user rows: every section is drawn top-down).
    const LONG width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const RECT v{std::max({box.left, clip.left, LONG(0)}), std::max({box.top, clip.top, LONG(0)}),
                 std::min({box.right, clip.right, width}), std::min({box.bottom, clip.bottom, height})};
    if (v.left >= v.right || v.top >= v.bottom) return true;
    const int userTop = static_cast<int>(v.top), userBottom = static_cast<int>(v.bottom);

    const int w = section.Width(), h = section.Height();
    const int n = static_cast<int>(v.right - v.left);
    std::vector<int> columns(static_cast<std::size_t>(n)), rows(static_cast<std::size_t>(userBottom - userTop));
    if ((!gdi_detail::WholePixelSamples(matrix[0], matrix[4], v.left, v.right, w, columns.data()) ||
         !gdi_detail::WholePixelSamples(matrix[3], matrix[5], userTop, userBottom, h, rows.data())) &&
        !ProbeSamples(section, box, v, matrix, Probe::Copy, columns.data(), rows.data()))
        return false;
    if (onSection) {
        CopyRowsOntoSection(section, v, rows.data(), columns.data());
        return true;
    }
    gdi_detail::ColumnPlan plan = gdi_detail::PlanColumns(columns.data(), n);
    gdi_detail::PlanReads(plan, sourceBits, section.RowBytes(), 4);
    // (A step that leaves room for windows may still have columns that give too few.)
    if (words && plan.kind == gdi_detail::ColumnPlan::Sampled && plan.windows.empty()) return false;
    BeginTouch(box);
    unsigned char* const data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // A row that samples the same source row as the one before is copied from it.
    const std::uint32_t* previous = nullptr;
    for (int y = userTop; y < userBottom; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + v.left;
        const int r = rows[static_cast<std::size_t>(y - userTop)];
        if (y + 1 < userBottom) gdi_detail::PrefetchRow(data + static_cast<std::ptrdiff_t>(y + 1) * stride + 4 * static_cast<std::ptrdiff_t>(v.left), 4 * static_cast<std::size_t>(n));
        if (y > userTop && r == rows[static_cast<std::size_t>(y - userTop - 1)])
            std::memcpy(out, previous, 4 * static_cast<std::size_t>(n));
        else if (r < 0) std::fill(out, out + n, 0u);
        else gdi_detail::ReadSampledWords(section.Bits() + section.RowOffset(r), sourceBits, w, plan, out);
        previous = out;
    }
    cairo_surface_mark_dirty_rectangle(target, v.left, v.top, n, v.bottom - v.top);
    EndTouch(box);
    return true;
}

// The rows of a copy onto a 24-bit section (v in its top-down rows) written into its bits,
// each source row sampled at the given columns; a row that samples the same source row as the
// one before is copied from it.
void CDC::CopyRowsOntoSection(const CDibSection& section, const RECT& v, const int* rows, const int* columns)
{
    const int n = static_cast<int>(v.right - v.left);
    gdi_detail::ColumnPlan plan = gdi_detail::PlanColumns(columns, n);
    gdi_detail::PlanReads(plan, section.BitsPerPixel(), section.RowBytes(), 3);
    const std::size_t bytes = 3 * static_cast<std::size_t>(n);
    BYTE* const bits = m_bitmap->Bits();
    const BYTE* previous = nullptr;
    for (int y = static_cast<int>(v.top); y < v.bottom; ++y) {
        BYTE* out = bits + m_bitmap->RowOffset(y) + 3 * static_cast<std::ptrdiff_t>(v.left);
        const int r = rows[y - v.top];
        if (y + 1 < v.bottom) gdi_detail::PrefetchRow(bits + m_bitmap->RowOffset(y + 1) + 3 * static_cast<std::ptrdiff_t>(v.left), bytes);
        if (y > v.top && r == rows[y - v.top - 1]) std::memcpy(out, previous, bytes);
        else if (r < 0) std::memset(out, 0, bytes);
        else gdi_detail::WriteSampledRow24(section.Bits() + section.RowOffset(r), section.BitsPerPixel(), section.Width(), plan, out);
        previous = out;
    }
}

// Which source column each destination column v.left..v.right-1 samples, and which row each row
// v.top..v.bottom-1, asked of Cairo: it draws one row and one column of the blit from a source
// whose candidate pixels hold their own column or row numbers; since the stretch has no turn
// (the sample's column depends on the destination column only, its row on the row only, with
// the same extents on each axis as the whole blit), those two give every pixel's sample. Cairo
// rounds its fixed-point matrix about the middle of what it draws, so the probes are drawn as
// the drawing they stand for would be (how): on the target for a copy or a blend (the blit then
// writes over them; on a 24-bit section they land in its shadow, which every drawing call brings
// in afresh), or into a surface of the box's own, as the bitwise operations take their source.
// False when Cairo sampled what was not foreseen.
bool CDC::ProbeSamples(const CDibSection& section, const RECT& box, const RECT& v, const double* matrix, Probe how,
                       int* columns, int* rows)
{
    const int w = section.Width(), h = section.Height();
    const int n = static_cast<int>(v.right - v.left);
    const int userTop = static_cast<int>(v.top), userBottom = static_cast<int>(v.bottom);
    const ProbeKey key{w, h, m_width, m_height, static_cast<int>(how), box, v,
                       {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]}};
    const std::uint64_t hash = ProbeHash(key);
    std::vector<KeptProbe>& kept = t_probes.probes;
    std::vector<std::uint64_t>& hashes = t_probes.hashes;
    for (std::size_t i = hashes.size(); i-- > 0;) {
        if (hashes[i] != hash || !SameProbe(kept[i].key, key)) continue;
        std::copy(kept[i].columns.begin(), kept[i].columns.end(), columns);
        std::copy(kept[i].rows.begin(), kept[i].rows.end(), rows);
        std::rotate(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i) + 1, kept.end());
        std::rotate(hashes.begin() + static_cast<std::ptrdiff_t>(i), hashes.begin() + static_cast<std::ptrdiff_t>(i) + 1, hashes.end());
        return true;
    }
    const double reachX = SampleReach(box.left, box.right, m_width), reachY = SampleReach(box.top, box.bottom, m_height);
    const std::vector<int> columnsNear = SampledIndices(matrix[0], matrix[4], v.left, v.right, w, reachX);
    const std::vector<int> rowsNear = SampledIndices(matrix[3], matrix[5], userTop, userBottom, h, reachY);
    // The probes go through a row and a column whose samples fall inside the source.
    const int probeY = SurelyInside(matrix[3], matrix[5], userTop, userBottom, h, reachY);
    const int probeX = SurelyInside(matrix[0], matrix[4], static_cast<int>(v.left), static_cast<int>(v.right), w, reachX);
    if (probeY < userTop || probeX < v.left) return false;
    cairo_surface_t* probe = KeptSourceSurface(w, h);
    if (!probe) return false;
    ++t_probesDrawn;
    cairo_surface_t* target = ImageTarget();
    cairo_t* cr = m_cr;
    LONG x0 = 0, y0 = 0;  // the device pixel at the drawn surface's corner
    const bool inBox = how == Probe::InBox;
    if (inBox) {
        target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, box.right - box.left, box.bottom - box.top);
        cr = cairo_create(target);
        cairo_translate(cr, -box.left, -box.top);
        x0 = box.left;
        y0 = box.top;
    }
    std::uint32_t* const mem = t_sampled.pixels.data();
    unsigned char* const data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    auto at = [&](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y - y0) * stride) + (x - x0);
    };
    auto draw = [&](int left, int top, int right, int bottom) {
        cairo_surface_mark_dirty(probe);
        cairo_pattern_t* src = PlacedPattern(probe, matrix, CAIRO_FILTER_NEAREST);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source(cr, src);
        if (how == Probe::Blend) {
            // Laid over, as a blend is, on pixels cleared first: what the source does not
            // reach reads as outside it.
            cairo_surface_flush(target);
            for (int y = top; y < bottom; ++y) std::fill(at(left, y), at(right, y), 0u);
            cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_paint(cr);
        } else {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_pattern_destroy(src);
        cairo_surface_flush(target);
    };
    // A sample's number, -1 outside the source (Cairo leaves it transparent), or false for a
    // number that is none of the candidates.
    auto index = [](std::uint32_t pixel, const std::vector<int>& near, int& out) {
        out = static_cast<int>(pixel & 0xFFFFFFu) - 1;
        return out < 0 || std::binary_search(near.begin(), near.end(), out);
    };
    bool ok = data != nullptr;
    if (ok) {
        for (const int r : SampledIndices(matrix[3], matrix[5], probeY, probeY + 1, h, reachY))
            for (const int c : columnsNear) mem[static_cast<std::size_t>(r) * w + c] = 0xFF000000u | static_cast<std::uint32_t>(c + 1);
        if (inBox) draw(box.left, probeY, box.right, probeY + 1);
        else draw(v.left, probeY, v.right, probeY + 1);
        for (int i = 0; ok && i < n; ++i) ok = index(at(v.left + i, probeY)[0], columnsNear, columns[i]);
    }
    if (ok) {
        for (const int c : SampledIndices(matrix[0], matrix[4], probeX, probeX + 1, w, reachX))
            for (const int r : rowsNear) mem[static_cast<std::size_t>(r) * w + c] = 0xFF000000u | static_cast<std::uint32_t>(r + 1);
        if (inBox) draw(probeX, box.top, probeX + 1, box.bottom);
        else draw(probeX, userTop, probeX + 1, userBottom);
        for (int y = userTop; ok && y < userBottom; ++y) ok = index(*at(probeX, y), rowsNear, rows[y - userTop]);
    }
    cairo_surface_destroy(probe);
    if (inBox) {
        cairo_destroy(cr);
        cairo_surface_destroy(target);
    }
    if (ok) {
        if (kept.size() >= kKeptProbes) {
            kept.erase(kept.begin());
            hashes.erase(hashes.begin());
        }
        kept.push_back({key, std::vector<int>(columns, columns + n), std::vector<int>(rows, rows + (userBottom - userTop))});
        hashes.push_back(hash);
    }
    return ok;
}
