// The filters that change each pixel on its own: the white threshold, the spotlight and the
// halo, and the two kinds of stripes.
#include "imaging/filters/filters.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The integer overload, for sums that may leave the byte range: 250 + 40 is held at 255 instead of
// wrapping to 34.
inline std::uint8_t Clamp8(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// A float held to 0-255, then truncated (NaN gives 0).
inline std::uint8_t Clamp8(float v)
{
    return static_cast<std::uint8_t>(v > 0.0f ? (v < 255.0f ? static_cast<int>(v) : 255) : 0);
}

// The processing rectangle, or the whole image when none is set.
RECT WorkArea(const CRgbaImage& image)
{
    if (!image.HasProcessingRect())
        return RECT{0, 0, image.m_nWidth, image.m_nHeight};
    const RECT& rc = image.m_rcProcess;
    // Each edge is clamped on its own, so a rectangle wholly outside the picture collapses to zero
    // width or height. That case and an inverted rectangle both become the all-zero area, for
    // which the row loops have nothing to do.
    RECT area{std::clamp<LONG>(rc.left, 0, image.m_nWidth), std::clamp<LONG>(rc.top, 0, image.m_nHeight),
              std::clamp<LONG>(rc.right, 0, image.m_nWidth), std::clamp<LONG>(rc.bottom, 0, image.m_nHeight)};
    if (area.right <= area.left || area.bottom <= area.top)
        return RECT{0, 0, 0, 0};
    return area;
}

// fn(pixel) over the rows of the processing rectangle that wanted(y) picks, in place; progress
// per row of it. Rows not picked are not read at all.
template <class Wanted, class Fn>
CRgbaImage InPlaceRows(CRgbaImage& image, Wanted wanted, Fn fn)
{
    const RECT area = WorkArea(image);
    // Counts every row of the area, picked or not, because the test for wanted rows sits inside
    // the row function.
    CRowProgress progress(area.bottom - area.top);
    // The work is done directly in the caller's image, so rows finished before a FALSE result keep
    // their new pixels although an empty picture is returned.
    if (!ForEachRow(area.top, area.bottom, area.right - area.left, &progress, [&](int y) {
            if (!wanted(y))
                return;
            RgbaPixel* row = image.PixelAt(0, y);
            for (int x = area.left; x < area.right; ++x)
                fn(row[x]);
        }))
        return CRgbaImage();
    progress.Finish();
    return image;
}

// fn(word) gives the new pixel of every pixel of the area, as little-endian words (R in the low
// byte), so that the loop runs on whole words; the rows on every core.
template <class Fn>
void MapAreaWords(CRgbaImage& image, const RECT& area, Fn fn)
{
    // The word functions take R from the low byte and write alpha in the high byte, which holds
    // only on a little-endian machine with four-byte pixels.
    static_assert(std::endian::native == std::endian::little && sizeof(RgbaPixel) == 4);
    const int x0 = std::clamp<int>(area.left, 0, image.m_nWidth);
    // Using x0 as the lower bound makes an inverted area empty and keeps the bounds of clamp in
    // order; y1 is treated the same way.
    const int x1 = std::clamp<int>(area.right, x0, image.m_nWidth);
    const int y0 = std::clamp<int>(area.top, 0, image.m_nHeight);
    const int y1 = std::clamp<int>(area.bottom, y0, image.m_nHeight);
    if (image.IsEmpty() || x0 == x1)
        return;
    ForEachRow(y0, y1, x1 - x0, nullptr, [&](int y) {
        RgbaPixel* row = image.PixelAt(x0, y);
        const int n = x1 - x0;
        std::uint32_t words[256];
        // Pixels pass through a local block of 256 words, the last one shorter: a row of 600 goes
        // as 256, 256 and 88. The copies in and out avoid reading pixel structures through a word
        // pointer.
        for (int i = 0; i < n; i += 256) {
            const int m = std::min(256, n - i);
            std::memcpy(words, row + i, static_cast<std::size_t>(m) * 4);
            for (int k = 0; k < m; ++k)
                words[k] = fn(words[k]);
            std::memcpy(row + i, words, static_cast<std::size_t>(m) * 4);
        }
    });
}

// The engine's luminance of a pixel word.
inline std::uint32_t WordLuminance(std::uint32_t p)
{
    // The weights 11, 16 and 5 add up to 32, so the shift by 5 brings white back to exactly 255.
    // Pure red gives 11 * 255 >> 5 = 87.
    return (11 * (p & 0xFF) + 16 * ((p >> 8) & 0xFF) + 5 * ((p >> 16) & 0xFF)) >> 5;
}

// A new image of every pixel of the source through fn(pixel, x, y); progress per row.
template <class Fn>
CRgbaImage NewImageRows(const CRgbaImage& image, Fn fn)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(h);
    CRgbaImage result = MakeEffectImage(w, h);
    // Progress is finished here too, so a picture that cannot be made does not leave it open.
    if (result.IsEmpty()) {
        progress.Finish();
        return result;
    }
    if (!ForEachRow(0, h, w, &progress, [&](int y) {
            const RgbaPixel* src = image.PixelAt(0, y);
            RgbaPixel* dst = result.PixelAt(0, y);
            for (int x = 0; x < w; ++x)
                dst[x] = fn(src[x], x, y);
        }))
        return CRgbaImage();
    progress.Finish();
    return result;
}

// Rows count from the top row of the image data, not of the processing rectangle, so moving the
// rectangle does not move the stripes. Thickness 2 and gap 3 pick rows 0, 1, 5, 6 and so on. Both
// are raised to at least 1, which keeps the period above zero, and the 64-bit sum cannot overflow.
bool InStripe(int y, int thickness, int gap)
{
    const std::int64_t t = std::max(thickness, 1);
    const std::int64_t period = t + std::max(gap, 1);
    return y % period < t;
}

int CentreRow(const CRgbaImage& image, int cy)
{
    return CentreRowFromTop(image.m_nRowOrientation, image.m_nHeight, cy);
}

}

void GreyPixels(CRgbaImage& image, const RECT& area)
{
    // The multiplication repeats the luminance in the three colour bytes: 0x57 becomes 0x575757. A
    // luminance is at most 255, so nothing carries between bytes. Alpha is set to 255 whatever it
    // was.
    MapAreaWords(image, area, [](std::uint32_t p) { return WordLuminance(p) * 0x010101u | 0xFF000000u; });
}

void TwoLevelPixels(CRgbaImage& image, const RECT& area, int threshold)
{
    // The limits cover both extremes: at 0 no luminance is below the limit and all pixels turn
    // white, at 256 all are below it and turn black. Clamping before the cast also keeps a
    // negative threshold from becoming a huge unsigned one.
    const std::uint32_t limit = static_cast<std::uint32_t>(std::clamp(threshold, 0, 256));
    MapAreaWords(image, area, [limit](std::uint32_t p) { return WordLuminance(p) < limit ? 0xFF000000u : 0xFFFFFFFFu; });
}

CRgbaImage WhitenAboveThreshold(CRgbaImage& image, int threshold)
{
    return InPlaceRows(image, [](int) { return true; }, [threshold](RgbaPixel& p) {
        // A pixel exactly at the threshold keeps its colour and alpha; one above it becomes opaque
        // white.
        if (Luminance(p) > threshold)
            p = RgbaPixel{255, 255, 255, 255};
    });
}

CRgbaImage SpotlightImage(const CRgbaImage& image, float strength, int radius, int cx, int cy)
{
    cy = CentreRow(image, cy);
    const float r = static_cast<float>(std::max(radius, 1));
    return NewImageRows(image, [=](const RgbaPixel& p, int x, int y) {
        // The factor falls in a straight line from strength at the centre to 0 at the radius, and
        // max holds it there beyond. With radius 100, strength 2 and distance 25 it is 0.75 * 2 =
        // 1.5, so a channel of 100 becomes 150.
        const float m = std::max(0.0f, 1.0f - IntDistance(Offset(x, cx), Offset(y, cy)) / r) * strength;
        return RgbaPixel{Clamp8(static_cast<float>(p.r) * m), Clamp8(static_cast<float>(p.g) * m), Clamp8(static_cast<float>(p.b) * m), p.a};
    });
}

CRgbaImage HaloImage(const CRgbaImage& image, float strength, int radius, int cx, int cy)
{
    cy = CentreRow(image, cy);
    const float r = static_cast<float>(std::max(radius, 1));
    const float s2 = strength * strength;
    return NewImageRows(image, [=](const RgbaPixel& p, int x, int y) {
        // Inside the radius the term is negative and held at 0, so those pixels do not change.
        // Outside, radius 100, strength 0.5 and distance 150 give 0.5 * 0.25 = 0.125, which adds
        // 31 to each channel. Squaring makes the sign of strength irrelevant.
        const float v = std::max(0.0f, (IntDistance(Offset(x, cx), Offset(y, cy)) / r - 1.0f) * s2);
        const int add = Clamp8(v * 255.0f);
        return RgbaPixel{Clamp8(p.r + add), Clamp8(p.g + add), Clamp8(p.b + add), p.a};
    });
}

CRgbaImage StripeImage(CRgbaImage& image, int thickness, int gap, int r, int g, int b, float opacity)
{
    // The stripe colour is weighted once here, leaving one multiplication and one addition per
    // channel. With opacity 0.25, a channel of 100 under a stripe value of 200 becomes 75 + 50 =
    // 125.
    const float keep = 1.0f - opacity;
    const float cr = static_cast<float>(r) * opacity;
    const float cg = static_cast<float>(g) * opacity;
    const float cb = static_cast<float>(b) * opacity;
    return InPlaceRows(image, [=](int y) { return InStripe(y, thickness, gap); }, [=](RgbaPixel& p) {
        p.r = Clamp8(static_cast<float>(p.r) * keep + cr);
        p.g = Clamp8(static_cast<float>(p.g) * keep + cg);
        p.b = Clamp8(static_cast<float>(p.b) * keep + cb);
    });
}

CRgbaImage AddStripes(CRgbaImage& image, int thickness, int gap, int r, int g, int b)
{
    return InPlaceRows(image, [=](int y) { return InStripe(y, thickness, gap); }, [=](RgbaPixel& p) {
        // The sum is made in 64 bits and held to -1..256 before narrowing, so an extreme r cannot
        // wrap, while both ends still clamp to 0 or 255. Negative values darken: 30 with r = -50
        // ends at 0.
        p.r = Clamp8(static_cast<int>(std::clamp(static_cast<std::int64_t>(p.r) + r, std::int64_t{-1}, std::int64_t{256})));
        p.g = Clamp8(static_cast<int>(std::clamp(static_cast<std::int64_t>(p.g) + g, std::int64_t{-1}, std::int64_t{256})));
        p.b = Clamp8(static_cast<int>(std::clamp(static_cast<std::int64_t>(p.b) + b, std::int64_t{-1}, std::int64_t{256})));
    });
}
