// Block transfers onto 24-bit sections written straight into their bits, without the round trip
// through the 32-bit shadow (each row of the box converted in and out) that Cairo's drawing needs.
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/direct_blits.h"
#include "platform/gdi/wide_rows.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/rop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi_detail {

namespace {
thread_local bool t_directBlits = true;
thread_local unsigned long t_taken = 0;
}  // namespace

void SetDirectBlitsEnabled(bool enabled) { t_directBlits = enabled; }
bool DirectBlitsEnabled() { return t_directBlits; }
unsigned long DirectBlitsTaken() { return t_taken; }
void CountDirectBlit() { ++t_taken; }

}  // namespace gdi_detail

namespace {

// The bytes of d mixed with those of p and s by a raster operation, eight at a time; the
// operation works bit by bit, so the bytes' packing into pixels does not matter. The bytes set in
// keep (a word of two pixels) stay as they are: the alpha bytes of 32-bit pixels. Inlined into
// each build of the row loop below, so that the compiler vectorises it for that build's registers.
template <class Mix>
[[gnu::always_inline]] inline void MixBytes(BYTE* d, const BYTE* p, const BYTE* s, std::size_t count, std::uint64_t keep,
                                            Mix mix)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t pw, sw = 0, dw;
        std::memcpy(&pw, p + i, 8);
        if (s) std::memcpy(&sw, s + i, 8);
        std::memcpy(&dw, d + i, 8);
        dw = (dw & keep) | (mix(pw, sw, dw) & ~keep);
        std::memcpy(d + i, &dw, 8);
    }
    for (; i < count; ++i) {
        const auto kept = static_cast<BYTE>(keep >> (8 * (i & 7)));
        const auto mixed = static_cast<BYTE>(mix(std::uint64_t{p[i]}, s ? std::uint64_t{s[i]} : 0, std::uint64_t{d[i]}));
        d[i] = static_cast<BYTE>((d[i] & kept) | (mixed & ~kept));
    }
}

// The common operations spelled out, so that each is a few instructions a word; the rest by
// their minterms.
[[gnu::always_inline]] inline void MixRowOf(unsigned code, BYTE* d, const BYTE* p, const BYTE* s, std::size_t count,
                                            std::uint64_t keep)
{
    using W = std::uint64_t;
    switch (code) {
    case 0x88: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return s & d; }); return;         // SRCAND
    case 0xEE: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return s | d; }); return;         // SRCPAINT
    case 0x66: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return s ^ d; }); return;         // SRCINVERT
    case 0x44: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return s & ~d; }); return;        // SRCERASE
    case 0x33: MixBytes(d, p, s, count, keep, [](W, W s, W) { return ~s; }); return;              // NOTSRCCOPY
    case 0x11: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return ~(s | d); }); return;      // NOTSRCERASE
    case 0xC0: MixBytes(d, p, s, count, keep, [](W p, W s, W) { return p & s; }); return;         // MERGECOPY
    case 0xBB: MixBytes(d, p, s, count, keep, [](W, W s, W d) { return ~s | d; }); return;        // MERGEPAINT
    case 0x55: MixBytes(d, p, s, count, keep, [](W, W, W d) { return ~d; }); return;              // DSTINVERT
    case 0x5A: MixBytes(d, p, s, count, keep, [](W p, W, W d) { return p ^ d; }); return;         // PATINVERT
    case 0xF0: MixBytes(d, p, s, count, keep, [](W p, W, W) { return p; }); return;               // PATCOPY
    case 0xFB: MixBytes(d, p, s, count, keep, [](W p, W s, W d) { return p | ~s | d; }); return;  // PATPAINT
    default: MixBytes(d, p, s, count, keep, [code](W p, W s, W d) { return gdi_detail::Rop3(code, p, s, d); }); return;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same loop in 32-byte registers: the mix waits on the target's row, and twice the bytes a
// load keep the rows moving at the rate of a plain copy.
[[gnu::target("avx2")]] void MixRowAvx2(unsigned code, BYTE* d, const BYTE* p, const BYTE* s, std::size_t count,
                                       std::uint64_t keep)
{
    MixRowOf(code, d, p, s, count, keep);
}
#endif

void MixRow(unsigned code, BYTE* d, const BYTE* p, const BYTE* s, std::size_t count, std::uint64_t keep)
{
#if defined(__GNUC__) && defined(__x86_64__)
    if (gdi_detail::WideRowsEnabled()) {
        MixRowAvx2(code, d, p, s, count, keep);
        return;
    }
#endif
    MixRowOf(code, d, p, s, count, keep);
}

// x * a / 255 rounded, as Cairo's compositing multiplies 8-bit values.
inline unsigned Times(unsigned x, unsigned a)
{
    const unsigned t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Source pixels laid over destination pixels (both 0xAARRGGBB words), as Cairo composites them:
// each source pixel (premultiplied by its alpha) first taken times the constant opacity, then
// added to the pixel below taken times what the source leaves of it, each sum held at 255. A
// transparent source pixel (0) leaves the pixel below as it is.
void BlendWordsPlain(const std::uint32_t* s, std::uint32_t* d, int count, unsigned opacity)
{
    for (int i = 0; i < count; ++i) {
        std::uint32_t p = s[i];
        if (opacity != 255)
            p = (Times(p >> 24, opacity) << 24) | (Times((p >> 16) & 0xFF, opacity) << 16) |
                (Times((p >> 8) & 0xFF, opacity) << 8) | Times(p & 0xFF, opacity);
        const unsigned below = 255 - (p >> 24);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= std::min(255u, ((p >> shift) & 0xFF) + Times((d[i] >> shift) & 0xFF, below)) << shift;
        d[i] = out;
    }
}

void BlendWords(const std::uint32_t* s, std::uint32_t* d, int count, unsigned opacity)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step in 16-bit lanes, with the same rounding: (t + (t >> 8)) >> 8 of
    // t = x a + 128 is the high half of t times 0x101.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), k101 = _mm_set1_epi16(0x101);
    const __m128i full = _mm_set1_epi16(0xFF), times = _mm_set1_epi16(static_cast<short>(opacity));
    auto mul = [&](__m128i x, __m128i a) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), half), k101); };
    auto left = [&](__m128i x) {  // 255 - alpha in every lane of its pixel
        return _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)), full);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        if (opacity != 255) {
            slo = mul(slo, times);
            shi = mul(shi, times);
        }
        const __m128i dlo = mul(_mm_unpacklo_epi8(dv, zero), left(slo)), dhi = mul(_mm_unpackhi_epi8(dv, zero), left(shi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_adds_epu8(_mm_packus_epi16(slo, shi), _mm_packus_epi16(dlo, dhi)));
    }
#endif
    BlendWordsPlain(s + i, d + i, count - i, opacity);
}

// Opaque source bytes laid over destination bytes at a constant opacity, as BlendWords does with
// pixels whose alpha is all 255: every byte is then mixed alike, whatever pixel it belongs
// to, so the B, G, R bytes of 24-bit rows are blended as they lie.
void BlendOpaqueBytesPlain(const BYTE* s, BYTE* d, std::size_t count, unsigned opacity, unsigned below)
{
    for (std::size_t i = 0; i < count; ++i) d[i] = static_cast<BYTE>(std::min(255u, Times(s[i], opacity) + Times(d[i], below)));
}

void BlendOpaqueBytes(const BYTE* s, BYTE* d, std::size_t count, unsigned opacity)
{
    const unsigned below = 255 - Times(255, opacity);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), k101 = _mm_set1_epi16(0x101);
    const __m128i times = _mm_set1_epi16(static_cast<short>(opacity)), left = _mm_set1_epi16(static_cast<short>(below));
    auto mul = [&](__m128i x, __m128i a) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), half), k101); };
    for (; i + 16 <= count; i += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i over = _mm_packus_epi16(mul(_mm_unpacklo_epi8(sv, zero), times), mul(_mm_unpackhi_epi8(sv, zero), times));
        const __m128i under = _mm_packus_epi16(mul(_mm_unpacklo_epi8(dv, zero), left), mul(_mm_unpackhi_epi8(dv, zero), left));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(over, under));
    }
#endif
    BlendOpaqueBytesPlain(s + i, d + i, count - i, opacity, below);
}

}  // namespace

// Whether this DC draws on a 24-bit section through its shadow (or, with deepToo, on a 32-bit
// section whose bits Cairo draws on) with nothing in the way of writing its bits directly (device
// pixels are the section's, the clip one rectangle), and what of box then shows, in the
// section's top-down rows.
bool CDC::VisibleOnSection(const RECT& box, RECT& v, bool deepToo) const
{
    RECT clip;
    if (!m_bitmap || !(m_bitmap->DrawsDirect() ? deepToo : m_bitmap->BitsPerPixel() == 24) || !ImageTarget() ||
        !PixelAligned() || !SingleClipRect(clip))
        return false;
    v = RECT{std::max({box.left, clip.left, LONG(0)}), std::max({box.top, clip.top, LONG(0)}),
             std::min({box.right, clip.right, LONG(m_bitmap->Width())}), std::min({box.bottom, clip.bottom, LONG(m_bitmap->Height())})};
    return true;
}

// A raster operation of the brush's colour, a section's pixels (source null: none) and the
// target's onto this DC's 24- or 32-bit section, for a source copied (stretched, mirrored) as
// matrix places it, sampled as Cairo's pattern would; false when it does not qualify. Solid
// fills write runs of the colour at 24 bits (at 32, Cairo's own fill is as fast); at 32 bits
// the alpha bytes stay.
bool CDC::RasterOpOntoSection(const CDibSection* source, const RECT& box, const double* matrix, unsigned code)
{
    if (source && (source == m_bitmap || matrix[1] != 0 || matrix[2] != 0 ||
                   (source->BitsPerPixel() != 24 && !source->DrawsDirect())))
        return false;
    const bool solid = code == 0x00 || code == 0xFF || (code == 0xF0 && m_state->brush.lbStyle == BS_SOLID);
    RECT v;
    if (!VisibleOnSection(box, v, !solid)) return false;
    const bool deep = m_bitmap->BitsPerPixel() == 32;
    const int size = deep ? 4 : 3;
    const int n = static_cast<int>(v.right - v.left), m = static_cast<int>(v.bottom - v.top);
    std::vector<int> columns, rows;
    if (source && n > 0 && m > 0) {
        columns.resize(static_cast<std::size_t>(n));
        rows.resize(static_cast<std::size_t>(m));
        if ((!gdi_detail::WholePixelSamples(matrix[0], matrix[4], v.left, v.right, source->Width(), columns.data()) ||
             !gdi_detail::WholePixelSamples(matrix[3], matrix[5], v.top, v.bottom, source->Height(), rows.data())) &&
            !ProbeSamples(*source, box, v, matrix, Probe::InBox, columns.data(), rows.data()))
            return false;
    }
    if (n <= 0 || m <= 0) return true;
    const LOGBRUSH& brush = m_state->brush;
    if (solid) {
        const std::uint32_t pixel = code == 0x00 ? 0 : code == 0xFF ? 0xFFFFFFu : gdi_detail::ToPixel(brush.lbColor);
        for (int y = static_cast<int>(v.top); y < v.bottom; ++y) m_bitmap->FillRun(y, v.left, v.right, pixel);
        return true;
    }
    const std::size_t bytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(n);
    // The pattern is the brush's colour, as the bitwise operations on images take it.
    std::vector<BYTE> pattern(bytes), sampled(source ? bytes : 0);
    const std::uint32_t pat = gdi_detail::ToPixel(brush.lbColor);
    for (std::size_t i = 0; i < bytes; i += static_cast<std::size_t>(size)) {
        pattern[i] = static_cast<BYTE>(pat);
        pattern[i + 1] = static_cast<BYTE>(pat >> 8);
        pattern[i + 2] = static_cast<BYTE>(pat >> 16);
    }
    const gdi_detail::ColumnPlan plan = source ? gdi_detail::PlanColumns(columns.data(), n) : gdi_detail::ColumnPlan{};
    // A source of the target's depth read in the same order is mixed in place.
    const bool inPlace = source && source->BitsPerPixel() == 8 * size && plan.kind == gdi_detail::ColumnPlan::Forward &&
                         plan.first == 0 && plan.last == n;
    const std::uint64_t keep = deep ? 0xFF000000FF000000u : 0;
    cairo_surface_t* const target = ImageTarget();
    if (deep) cairo_surface_flush(target);  // its bits are Cairo's surface
    BYTE* const bits = m_bitmap->Bits();
    for (int y = static_cast<int>(v.top); y < v.bottom; ++y) {
        const BYTE* s = nullptr;
        if (source) {
            const int r = rows[static_cast<std::size_t>(y - v.top)];
            const BYTE* row = r >= 0 ? source->Bits() + source->RowOffset(r) : nullptr;
            if (row && inPlace) {
                s = row + size * static_cast<std::ptrdiff_t>(columns[0]);
            } else {
                if (!row) std::fill(sampled.begin(), sampled.end(), BYTE{0});
                else if (deep)
                    gdi_detail::ReadSampledWords(row, source->BitsPerPixel(), source->Width(), plan,
                                                 reinterpret_cast<std::uint32_t*>(sampled.data()));
                else gdi_detail::WriteSampledRow24(row, source->BitsPerPixel(), source->Width(), plan, sampled.data());
                s = sampled.data();
            }
        }
        if (y + 1 < v.bottom) gdi_detail::PrefetchRow(bits + m_bitmap->RowOffset(y + 1) + size * static_cast<std::ptrdiff_t>(v.left), bytes);
        MixRow(code, bits + m_bitmap->RowOffset(y) + size * static_cast<std::ptrdiff_t>(v.left), pattern.data(), s, bytes, keep);
    }
    if (deep) cairo_surface_mark_dirty_rectangle(target, v.left, v.top, n, m);
    return true;
}

// A two-colour gradient across (or down) a box onto this DC's 24-bit section. Every row (column)
// of such a gradient is the same (Cairo's linear gradient takes the position along its one
// direction only), so Cairo draws one row (column) of the visible part into the shadow and the
// rest is copied from it; false when it does not qualify.
bool CDC::GradientOntoSection(cairo_pattern_t* pattern, const RECT& box, bool across)
{
    RECT v;
    if (!gdi_detail::DirectBlitsEnabled() || !VisibleOnSection(box, v)) return false;
    if (v.left >= v.right || v.top >= v.bottom) return true;
    cairo_surface_t* shadow = ImageTarget();
    const int n = static_cast<int>(v.right - v.left);
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    if (across) cairo_rectangle(m_cr, v.left, v.top, n, 1);
    else cairo_rectangle(m_cr, v.left, v.top, 1, v.bottom - v.top);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    cairo_set_source(m_cr, pattern);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    cairo_surface_flush(shadow);
    const unsigned char* data = cairo_image_surface_get_data(shadow);
    const int stride = cairo_image_surface_get_stride(shadow);
    if (!data) return false;
    auto drawn = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + v.left; };
    BYTE* const bits = m_bitmap->Bits();
    auto row = [&](int y) { return bits + m_bitmap->RowOffset(y) + 3 * static_cast<std::ptrdiff_t>(v.left); };
    if (across) {
        gdi_detail::PackRow24(drawn(v.top), n, row(v.top));
        for (int y = static_cast<int>(v.top) + 1; y < v.bottom; ++y) std::memcpy(row(y), row(v.top), 3 * static_cast<std::size_t>(n));
    } else {
        for (int y = static_cast<int>(v.top); y < v.bottom; ++y) m_bitmap->FillRun(y, v.left, v.right, *drawn(y));
    }
    return true;
}

// A section blended onto this DC's 24-bit section (mirrored, stretched unless by its own alpha,
// not smoothed): its pixels (premultiplied by their own alpha when perPixel, else opaque) read
// straight from the bits and laid over the target's; false when it does not qualify.
bool CDC::AlphaBlendOntoSection(const CDibSection& source, const RECT& box, const double* matrix, bool perPixel,
                                unsigned opacity)
{
    RECT v;
    if (!gdi_detail::DirectBlitsEnabled() || &source == m_bitmap || matrix[1] != 0 || matrix[2] != 0 ||
        (source.BitsPerPixel() != 24 && !source.DrawsDirect()) || !VisibleOnSection(box, v))
        return false;
    const int n = static_cast<int>(v.right - v.left), m = static_cast<int>(v.bottom - v.top);
    if (n <= 0 || m <= 0) return true;
    std::vector<int> columns(static_cast<std::size_t>(n)), rows(static_cast<std::size_t>(m));
    // A 24-bit source, or a 32-bit one taken without its alpha, is opaque.
    const bool deep = source.BitsPerPixel() == 32;
    const bool opaque = !(deep && perPixel);
    // Stretched, the probes are drawn into the shadow, as Cairo's blend would be. A stretched
    // picture blended by its own alpha is left to Cairo, whose scaled blend is quicker than
    // gathering its pixels.
    if ((!gdi_detail::WholePixelSamples(matrix[0], matrix[4], v.left, v.right, source.Width(), columns.data()) ||
         !gdi_detail::WholePixelSamples(matrix[3], matrix[5], v.top, v.bottom, source.Height(), rows.data())) &&
        (!opaque || !ProbeSamples(source, box, v, matrix, Probe::Blend, columns.data(), rows.data())))
        return false;
    // Columns outside the source, at the ends, leave the pixels below as they are.
    const gdi_detail::ColumnPlan plan = gdi_detail::PlanColumns(columns.data(), n);
    const int first = plan.first, count = plan.last - plan.first;
    if (count <= 0) return true;
    BYTE* const bits = m_bitmap->Bits();
    if (opaque) {
        // Every source pixel opaque: the rows' bytes blended as they lie, the source's sampled
        // into B, G, R bytes unless it is a 24-bit row read forwards.
        std::vector<BYTE> sampledBytes(3 * static_cast<std::size_t>(n));
        for (int y = static_cast<int>(v.top); y < v.bottom; ++y) {
            const int r = rows[static_cast<std::size_t>(y - v.top)];
            if (r < 0) continue;  // transparent
            const BYTE* row = source.Bits() + source.RowOffset(r);
            const BYTE* s = sampledBytes.data() + 3 * static_cast<std::ptrdiff_t>(first);
            if (plan.kind == gdi_detail::ColumnPlan::Forward && !deep)
                s = row + 3 * static_cast<std::ptrdiff_t>(columns[static_cast<std::size_t>(first)]);
            else gdi_detail::WriteSampledRow24(row, source.BitsPerPixel(), source.Width(), plan, sampledBytes.data());
            if (y + 1 < v.bottom)
                gdi_detail::PrefetchRow(bits + m_bitmap->RowOffset(y + 1) + 3 * static_cast<std::ptrdiff_t>(v.left + first), 3 * static_cast<std::size_t>(count));
            BlendOpaqueBytes(s, bits + m_bitmap->RowOffset(y) + 3 * static_cast<std::ptrdiff_t>(v.left + first), 3 * static_cast<std::size_t>(count),
                             opacity);
        }
        return true;
    }
    // A 32-bit source by its own alpha.
    std::vector<std::uint32_t> sampled(static_cast<std::size_t>(count)), below(static_cast<std::size_t>(count));
    for (int y = static_cast<int>(v.top); y < v.bottom; ++y) {
        const int r = rows[static_cast<std::size_t>(y - v.top)];
        if (r < 0) continue;  // transparent
        const auto* words = reinterpret_cast<const std::uint32_t*>(source.Bits() + source.RowOffset(r));
        const std::uint32_t* s = sampled.data();
        const int* c = columns.data() + first;
        // A source read in the same order is blended from its row.
        if (plan.kind == gdi_detail::ColumnPlan::Forward) s = words + c[0];
        else for (int i = 0; i < count; ++i) sampled[static_cast<std::size_t>(i)] = words[c[i]];
        BYTE* out = bits + m_bitmap->RowOffset(y) + 3 * static_cast<std::ptrdiff_t>(v.left + first);
        gdi_detail::ExpandRow24(out, count, below.data());
        BlendWords(s, below.data(), count, opacity);
        gdi_detail::PackRow24(below.data(), count, out);
    }
    return true;
}
