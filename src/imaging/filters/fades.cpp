#include "imaging/filters/filters.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/point_maps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The loops below are also built for AVX2, taken where the processor has it: the same
// operations, eight pixels at a time (no fused multiply-add, which would round differently).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TESS_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define TESS_WIDE_LOOP
#endif

// Each channel ch of pixel k of the run becomes ch x (1 - t[k]) + L x t[k], truncated and held
// at 255; alpha unchanged. The run goes through whole pixel words (R in the low byte), so that
// the loop runs on several pixels at once.
TESS_WIDE_LOOP void FadeRun(RgbaPixel* pixels, const float* t, int n)
{
    static_assert(std::endian::native == std::endian::little && sizeof(RgbaPixel) == 4);
    for (int k = 0; k < n; ++k) {
        std::uint32_t p;
        std::memcpy(&p, pixels + k, 4);
        const int r = static_cast<int>(p & 0xFF);
        const int g = static_cast<int>((p >> 8) & 0xFF);
        const int b = static_cast<int>((p >> 16) & 0xFF);
        const float tk = t[k];
        const float keep = 1.0f - tk;
        const float grey = static_cast<float>((11 * r + 16 * g + 5 * b) >> 5) * tk;
        const auto fade = [keep, grey](int ch) {
            return static_cast<std::uint32_t>(std::clamp(static_cast<int>(static_cast<float>(ch) * keep + grey), 0, 255));
        };
        const std::uint32_t faded = fade(r) | fade(g) << 8 | fade(b) << 16 | (p & 0xFF000000u);
        std::memcpy(static_cast<void*>(pixels + k), &faded, 4);
    }
}

// The radial fade's t for n pixels from the column `left` (as an offset from the centre) of a
// row dy2 (its offset squared) from the centre: IntDistance's sums in doubles (whole numbers,
// so exact), without its conversions.
TESS_WIDE_LOOP void RadialRun(float* t, int n, double left, double dy2, float size)
{
    for (int i = 0; i < n; ++i) {
        const double dx = left + i;
        t[i] = static_cast<float>(std::sqrt(dx * dx + dy2)) / size;
    }
}

// The same in floats, twice the pixels a step, for pictures whose squared distances stay below
// 2^24: the sums are then exact in floats too, and a square root taken in doubles and rounded
// to a float equals the float square root of the same number (doubles carry more than twice a
// float's digits), so t is the same.
TESS_WIDE_LOOP void RadialRunInFloats(float* t, int n, float left, float dy2, float size)
{
    for (int i = 0; i < n; ++i) {
        const float dx = left + static_cast<float>(i);
        t[i] = std::sqrt(dx * dx + dy2) / size;
    }
}

BOOL Cancelled(CRgbaImage& image)
{
    image.Free();
    return FALSE;
}

// Rows from the bottom up; fill(x0, x1, y, t) gives t for the pixels [x0, x1) of row y. The
// row goes in short runs, so that t is worked out for a run in one tight loop before the run is
// faded.
template <class Fill>
BOOL FadeRowsBottomUp(CRgbaImage& image, Fill fill)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(h);
    const bool done = ForEachRow(0, h, w, &progress, [&](int i) {
        const int y = h - 1 - i;
        RgbaPixel* row = image.PixelAt(0, y);
        constexpr int kRun = 256;
        float t[kRun];
        for (int x0 = 0; x0 < w; x0 += kRun) {
            const int x1 = std::min(w, x0 + kRun);
            fill(x0, x1, y, t);
            FadeRun(row + x0, t, x1 - x0);
        }
    });
    if (!done)
        return Cancelled(image);
    progress.Finish();
    return TRUE;
}
}

BOOL FadeToGreyHorizontal(CRgbaImage& image)
{
    // Progress goes column by column from the right edge; the pixels are independent, so the
    // cores share whole rows (which read memory in order) while the reports keep their step
    // per column.
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(w);
    std::vector<float> t(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        t[x] = static_cast<float>(x) / static_cast<float>(w);
    const bool done = ForEachRowInSteps(0, h, w, w, progress, [&](int y) {
        RgbaPixel* row = image.PixelAt(0, y);
        FadeRun(row, t.data(), w);
    });
    if (!done)
        return Cancelled(image);
    progress.Finish();
    return TRUE;
}

BOOL FadeToGreyVertical(CRgbaImage& image)
{
    const float h = static_cast<float>(image.m_nHeight);
    return FadeRowsBottomUp(image, [h](int x0, int x1, int y, float* t) {
        std::fill(t, t + (x1 - x0), 1.0f - static_cast<float>(y) / h);
    });
}

BOOL FadeToGreyRadial(CRgbaImage& image)
{
    const int cx = image.m_nWidth / 2;
    const int cy = image.m_nHeight / 2;
    const float size = static_cast<float>(std::max(image.m_nWidth, image.m_nHeight));
    const std::int64_t farX = std::max<std::int64_t>(cx, image.m_nWidth - cx);
    const std::int64_t farY = std::max<std::int64_t>(cy, image.m_nHeight - cy);
    if (farX * farX + farY * farY < (std::int64_t{1} << 24))
        return FadeRowsBottomUp(image, [=](int x0, int x1, int y, float* t) {
            const float dy = static_cast<float>(Offset(y, cy));
            RadialRunInFloats(t, x1 - x0, static_cast<float>(Offset(x0, cx)), dy * dy, size);
        });
    return FadeRowsBottomUp(image, [=](int x0, int x1, int y, float* t) {
        const double dy = static_cast<double>(Offset(y, cy));
        RadialRun(t, x1 - x0, static_cast<double>(Offset(x0, cx)), dy * dy, size);
    });
}
