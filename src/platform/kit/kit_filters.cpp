/*
 * Changes a bitmap in place, either across its whole surface or inside a region clipped to it.
 * Colour filters compute each pixel from itself and go through PerPixel, while filters that look
 * at surrounding pixels go through PerNeighbourhood, which reads from a copy so that results
 * already written don't feed later ones. Both call Prepare first, so the pixel code can count on
 * blue, green and red bytes in that order, with a possible fourth byte the colour filters leave
 * alone. Curves that treat the three channels alike are built as a 256-entry table and applied by
 * MapChannels. Mirroring and combining move or blend pixels with loops of their own.
 */
#include "platform/kit/kit_filters.h"

#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Left and top are inside the area, right and bottom are one past it, so the width is r - l.
struct Area {
    int l, t, r, b;
};

BYTE Clamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }
// Rounds to the nearest integer before clamping, so 99.6 gives 100 where a plain cast would give
// 99.
BYTE ClampD(double v) { return static_cast<BYTE>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

// Brings the bitmap to 24 or 32 bits and clips the region to it; false when nothing is left.
bool Prepare(KITBITMAP& kit, const KitRegion* region, Area& a)
{
    if (!kit.IsAllocated() || kit.Width <= 0 || kit.Height <= 0)
        return false;
    // The conversion is done in place and before the region is looked at, so a call that then
    // fails on an empty region has still changed the bitmap's depth.
    if (kit.BitsPerPixel < 24 && KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
        return false;
    a = Area{0, 0, kit.Width, kit.Height};
    if (region) {
        // Clipping only ever shrinks the area: on a bitmap 8 wide, a region from -5 to 10 becomes
        // 0 to 8. A region wholly outside ends with l >= r or t >= b and is refused below.
        a.l = std::max<int>(a.l, region->left);
        a.t = std::max<int>(a.t, region->top);
        a.r = std::min<int>(a.r, region->right);
        a.b = std::min<int>(a.b, region->bottom);
    }
    return a.l < a.r && a.t < a.b;
}

// Bytes per pixel, 3 or 4 once Prepare has succeeded. At lower depths the division would give 1 or
// 0, so it must not be used before that.
int Step(const KITBITMAP& kit) { return kit.BitsPerPixel / 8; }

// f(BYTE* bgr) for every pixel of the area.
template <class F>
int PerPixel(KITBITMAP& kit, const KitRegion* region, F f)
{
    // Pixels are visited row by row from left to right on the calling thread. KitAddNoise depends
    // on that fixed order to get the same noise each time.
    Area a;
    if (!Prepare(kit, region, a))
        return KIT_FAILURE;
    const int n = Step(kit);
    for (int y = a.t; y < a.b; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = a.l; x < a.r; ++x)
            f(row + static_cast<std::size_t>(x) * n);
    }
    return KIT_SUCCESS;
}

// A snapshot of the pixels that neighbourhood filters read while they write.
class Source {
public:
    // Copies the whole bitmap rather than the area, because a neighbourhood at the area's border
    // reads pixels outside it. Row length and pixel size are stored with the copy, so reads don't
    // depend on the live bitmap.
    explicit Source(const KITBITMAP& kit)
        : m_bits(kit.Bits(), kit.Bits() + kit.ImageSize()), m_w(kit.Width), m_h(kit.Height), m_n(Step(kit)),
          m_line(kit.BytesPerLine)
    {
    }
    // Clamped to the bitmap.
    const BYTE* At(int x, int y) const
    {
        // A position off the edge reads the nearest edge pixel: x = -1 gives column 0. Filters can
        // therefore use a full neighbourhood everywhere, without special cases at the borders.
        x = std::clamp(x, 0, m_w - 1);
        y = std::clamp(y, 0, m_h - 1);
        return m_bits.data() + static_cast<std::size_t>(y) * m_line + static_cast<std::size_t>(x) * m_n;
    }

private:
    std::vector<BYTE> m_bits;
    int m_w, m_h, m_n, m_line;
};

// f(source, x, y, BYTE* out) for every pixel of the area.
template <class F>
int PerNeighbourhood(KITBITMAP& kit, const KitRegion* region, F f)
{
    Area a;
    if (!Prepare(kit, region, a))
        return KIT_FAILURE;
    // The copy must come after Prepare, which may change the pixel layout, and before the first
    // write, or the filter would read its own output.
    const Source src(kit);
    const int n = Step(kit);
    for (int y = a.t; y < a.b; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = a.l; x < a.r; ++x)
            f(src, x, y, row + static_cast<std::size_t>(x) * n);
    }
    return KIT_SUCCESS;
}

// The weights add up to 100, so the result stays within 0 to 255 (white gives 25500 / 100 = 255)
// and can index a 256-entry table directly.
int Level(const BYTE* p) { return (p[2] * 30 + p[1] * 59 + p[0] * 11) / 100; }

// A small fixed-seed generator: the same noise at every replay.
struct Lcg {
    std::uint32_t s = 12345;
    std::uint32_t Next()
    {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform. The low bits of such a generator repeat after short periods, which is why the
        // next line shifts eight of them away.
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xFFFFFF;
    }
    // Gives a value from -span to span inclusive: for span 2 the remainder is 0 to 4, and
    // subtracting 2 makes it -2 to 2. A span of 0 returns 0 without advancing the generator.
    int Range(int span) { return span <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(2 * span + 1)) - span; }
};

// Takes the mean of a square of 2 * radius + 1 pixels a side, in blue, green, red order. Positions
// past the edge count the edge pixel again, so the divisor is the same everywhere, 9 for radius 1.
// The work per pixel grows with the square of the radius.
void Average(const Source& src, int x, int y, int radius, int out[3])
{
    int sum[3] = {};
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const BYTE* p = src.At(x + dx, y + dy);
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++count;
        }
    for (int c = 0; c < 3; ++c)
        out[c] = sum[c] / count;
}

// The kernel is listed row by row from the top left, and divisor must not be zero. The bias is
// added after the division, so it is in plain channel units.
int Convolve(KITBITMAP& kit, const KitRegion* region, const std::array<int, 9>& k, int divisor, int bias)
{
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int sum[3] = {};
        for (int i = 0; i < 9; ++i) {
            // Turns the index into an offset of -1 to 1 on each axis: i = 5 gives x + 1 and y + 0,
            // the neighbour to the right.
            const BYTE* p = src.At(x + i % 3 - 1, y + i / 3 - 1);
            for (int c = 0; c < 3; ++c)
                sum[c] += k[i] * p[c];
        }
        for (int c = 0; c < 3; ++c)
            out[c] = Clamp(sum[c] / divisor + bias);
    });
}

// All three results lie between 0 and 1, with hue as a fraction of a full turn: red is 0, green
// 1/3 and blue 2/3.
void ToHsl(const BYTE* p, double& h, double& s, double& l)
{
    const double r = p[2] / 255.0, g = p[1] / 255.0, b = p[0] / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    l = (mx + mn) / 2;
    h = s = 0;
    // A grey has no hue, and leaving here with hue and saturation at 0 also avoids dividing by d =
    // 0.
    if (mx == mn)
        return;
    const double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    // When red is highest and blue exceeds green the quotient is negative, so 6 is added to keep
    // hue from going below 0: r = 1, g = 0, b = 0.5 gives -0.5 + 6 = 5.5, or about 0.92 of a turn.
    if (mx == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h /= 6;
}

// Gives one channel from its position t on the hue circle: it climbs from p to q over the first
// sixth, holds q up to one half, falls back by two thirds and then stays at p. Callers shift t by
// a third at most, so one wrap in either direction is enough.
double HueToRgb(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void FromHsl(double h, double s, double l, BYTE* p)
{
    if (s <= 0) {
        p[0] = p[1] = p[2] = ClampD(l * 255);
        return;
    }
    // q is the value of the highest channel and pp that of the lowest. Full saturation at
    // lightness 0.5 gives q = 1 and pp = 0.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double pp = 2 * l - q;
    p[2] = ClampD(HueToRgb(pp, q, h + 1.0 / 3) * 255);
    p[1] = ClampD(HueToRgb(pp, q, h) * 255);
    p[0] = ClampD(HueToRgb(pp, q, h - 1.0 / 3) * 255);
}

// A table applied to every channel.
int MapChannels(KITBITMAP& kit, const KitRegion* region, const std::array<BYTE, 256>& t)
{
    return PerPixel(kit, region, [&](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = t[p[c]];
    });
}

} // namespace

int KitMosaic(KITBITMAP& kit, const KitRegion* region, int size)
{
    size = std::max(size, 1);
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        // Blocks are counted from the bitmap's origin and not the region's, so adjoining regions
        // share one grid. With size 8, x = 13 falls in the block starting at 8 and takes its
        // colour from column 12. A centre past the edge is clamped by At.
        const int bx = x - x % size + size / 2;
        const int by = y - y % size + size / 2;
        std::memcpy(out, src.At(bx, by), 3);
    });
}

int KitAddNoise(KITBITMAP& kit, const KitRegion* region, int amount)
{
    // Amount is in thousandths of a swing of 128: 100 gives a span of 12, and amounts below 8
    // round down to 0 and leave the colours alone.
    const int span = std::clamp(amount, 0, 1000) * 128 / 1000;
    Lcg rng;
    return PerPixel(kit, region, [&](BYTE* p) {
        // One draw serves all three channels, so the noise changes brightness rather than tint,
        // except where a channel is clamped.
        const int d = rng.Range(span);
        for (int c = 0; c < 3; ++c)
            p[c] = Clamp(p[c] + d);
    });
}

int KitAverage(KITBITMAP& kit, const KitRegion* region, int size)
{
    // Size is a side length, halved to a radius, so an even size acts like the next odd one: 4
    // gives radius 2, a 5 by 5 square. Size 1 gives radius 0 and leaves pixels as they are.
    const int radius = std::clamp(size, 1, 64) / 2;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int avg[3];
        Average(src, x, y, radius, avg);
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<BYTE>(avg[c]);
    });
}

int KitSharpen(KITBITMAP& kit, const KitRegion* region, int strength)
{
    // The distance from the local mean is added k times over: at strength 500, k is 5, and a value
    // of 110 with a mean of 100 becomes 160.
    const double k = std::clamp(strength, 0, 1000) / 100.0;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int avg[3];
        Average(src, x, y, 1, avg);
        const BYTE* p = src.At(x, y);
        for (int c = 0; c < 3; ++c)
            out[c] = ClampD(p[c] + k * (p[c] - avg[c]));
    });
}

int KitPosterize(KITBITMAP& kit, const KitRegion* region, int levels)
{
    // At least two levels are needed, because the table divides by levels - 1.
    levels = std::clamp(levels, 2, 256);
    std::array<BYTE, 256> t{};
    // The first product picks the band and the second spreads the bands over 0 to 255. With 4
    // levels, 100 falls in band 1 and becomes 85, while 255 falls in band 3 and stays 255.
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<BYTE>((i * levels / 256) * 255 / (levels - 1));
    return MapChannels(kit, region, t);
}

int KitSolarize(KITBITMAP& kit, const KitRegion* region, int threshold)
{
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<BYTE>(i >= threshold ? 255 - i : i);
    return MapChannels(kit, region, t);
}

int KitNormalize(KITBITMAP& kit, const KitRegion* region)
{
    Area a;
    // Prepare runs here as well as inside PerPixel, because the extremes must be measured on the
    // converted pixels. The second run finds nothing left to convert.
    if (!Prepare(kit, region, a))
        return KIT_FAILURE;
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int y = a.t; y < a.b; ++y)
        for (int x = a.l; x < a.r; ++x) {
            const BYTE* p = kit.Row(y) + static_cast<std::size_t>(x) * Step(kit);
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min<int>(lo[c], p[c]);
                hi[c] = std::max<int>(hi[c], p[c]);
            }
        }
    // Each channel is stretched by its own range, so the colour balance can shift. With lo 50 and
    // hi 200, 125 becomes 75 * 255 / 150 = 127. A channel with a single value is skipped, which
    // also avoids a zero divisor.
    return PerPixel(kit, region, [&](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            if (hi[c] > lo[c])
                p[c] = static_cast<BYTE>((p[c] - lo[c]) * 255 / (hi[c] - lo[c]));
    });
}

int KitEdges(KITBITMAP& kit, const KitRegion* region, int strength)
{
    // Strength 200 gives the gradient length unscaled: differences of 30 across and 40 down yield
    // 50. Flat areas come out black.
    const double k = std::clamp(strength, 0, 1000) / 200.0;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        for (int c = 0; c < 3; ++c) {
            const int gx = src.At(x + 1, y)[c] - src.At(x - 1, y)[c];
            const int gy = src.At(x, y + 1)[c] - src.At(x, y - 1)[c];
            out[c] = ClampD(k * std::sqrt(static_cast<double>(gx * gx + gy * gy)));
        }
    });
}

int KitSpatialFilter(KITBITMAP& kit, const KitRegion* region, int kernel)
{
    // Kernels whose weights add up to 0 turn flat areas black, or mid grey where the bias is 128.
    // Those that add up to their divisor keep flat areas unchanged. An unlisted number smooths
    // instead of failing.
    switch (kernel) {
    case 8: return Convolve(kit, region, {-1, -1, 0, -1, 0, 1, 0, 1, 1}, 1, 128);      // emboss
    case 16: return Convolve(kit, region, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0);      // edge enhance
    case 19: return Convolve(kit, region, {-1, -1, -1, 2, 2, 2, -1, -1, -1}, 1, 0);    // horizontal lines
    case 22: return Convolve(kit, region, {-1, 2, -1, -1, 2, -1, -1, 2, -1}, 1, 0);    // vertical lines
    case 24: return Convolve(kit, region, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0);  // Laplace
    case 26: return Convolve(kit, region, {1, 2, 1, 0, 0, 0, -1, -2, -1}, 1, 128);     // Sobel
    case 29: return Convolve(kit, region, {1, 1, 1, 1, -2, 1, -1, -1, -1}, 1, 0);      // gradient
    default: return Convolve(kit, region, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0);         // smoothing
    }
}

int KitOilPaint(KITBITMAP& kit, const KitRegion* region, int radius)
{
    radius = std::clamp(radius, 1, 10);
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int counts[32] = {};
        int best = 0;
        const BYTE* bestPixel = src.At(x, y);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const BYTE* p = src.At(x + dx, y + dy);
                // Groups the 256 levels into 32 bins of 8, so nearly equal brightnesses count
                // together.
                const int bin = Level(p) >> 3;
                // Takes the colour of the pixel that brought the winning bin to its highest count,
                // so the output is a colour found in the neighbourhood and not a mix. On a tie the
                // bin that got there first stays.
                if (++counts[bin] > best) {
                    best = counts[bin];
                    bestPixel = p;
                }
            }
        std::memcpy(out, bestPixel, 3);
    });
}

int KitMedian(KITBITMAP& kit, const KitRegion* region, int radius)
{
    radius = std::clamp(radius, 1, 100);
    // Shared by all the calls so that its storage is reused, which relies on pixels being
    // processed one at a time.
    std::vector<BYTE> values;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        for (int c = 0; c < 3; ++c) {
            values.clear();
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    values.push_back(src.At(x + dx, y + dy)[c]);
            // A partial sort is enough, as only the middle value is needed. The count is odd, so
            // there is a true middle: index 4 of 9 at radius 1. Channels are sorted separately, so
            // the result may be a colour no neighbour had.
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            out[c] = values[values.size() / 2];
        }
    });
}

int KitBrightness(KITBITMAP& kit, const KitRegion* region, int amount)
{
    const int d = std::clamp(amount, -1000, 1000) * 255 / 1000;
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = Clamp(i + d);
    return MapChannels(kit, region, t);
}

int KitContrast(KITBITMAP& kit, const KitRegion* region, int amount)
{
    // The factor doubles for every 500, so 500 gives 2 and -500 gives 0.5. Level 128 is the fixed
    // point: at 500, 148 becomes 168.
    const double k = std::pow(2.0, std::clamp(amount, -1000, 1000) / 500.0);
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = ClampD(128 + (i - 128) * k);
    return MapChannels(kit, region, t);
}

int KitGamma(KITBITMAP& kit, const KitRegion* region, int amount)
{
    // The minus sign makes positive amounts brighten: 500 gives an exponent of 0.5, which lifts 64
    // to 128. Both 0 and 255 stay where they are.
    const double g = std::pow(2.0, -std::clamp(amount, -1000, 1000) / 500.0);
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = ClampD(255 * std::pow(i / 255.0, g));
    return MapChannels(kit, region, t);
}

int KitSaturation(KITBITMAP& kit, const KitRegion* region, int amount)
{
    // Scales each channel's distance from the pixel's grey: -1000 gives 0 and plain grey, 1000
    // doubles the distance.
    const double k = 1.0 + std::clamp(amount, -1000, 1000) / 1000.0;
    return PerPixel(kit, region, [&](BYTE* p) {
        const int grey = Level(p);
        for (int c = 0; c < 3; ++c)
            p[c] = ClampD(grey + (p[c] - grey) * k);
    });
}

int KitSharpenOrBlur(KITBITMAP& kit, const KitRegion* region, int amount)
{
    amount = std::clamp(amount, -1000, 1000);
    if (amount >= 0)
        return KitSharpen(kit, region, amount);
    // Weight of the 3 by 3 mean: -250 mixes in a quarter of it, and -1000 replaces the pixel by
    // it.
    const double w = -amount / 1000.0;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int avg[3];
        Average(src, x, y, 1, avg);
        const BYTE* p = src.At(x, y);
        for (int c = 0; c < 3; ++c)
            out[c] = ClampD(p[c] * (1 - w) + avg[c] * w);
    });
}

int KitSpread(KITBITMAP& kit, const KitRegion* region, int distance)
{
    distance = std::clamp(distance, 0, 300);
    Lcg rng;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        // The two draws are separate statements so that their order is fixed. Inside one call's
        // arguments the order would be up to the compiler, and the pattern could differ between
        // builds.
        const int dx = rng.Range(distance);
        const int dy = rng.Range(distance);
        std::memcpy(out, src.At(x + dx, y + dy), 3);
    });
}

int KitSmoothNoise(KITBITMAP& kit, const KitRegion* region, int threshold)
{
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int avg[3];
        Average(src, x, y, 1, avg);
        const BYTE* p = src.At(x, y);
        // Small departures from the mean are smoothed and large ones kept, so edges survive. With
        // threshold 10 and a mean of 100, 105 becomes 100 but 140 stays.
        for (int c = 0; c < 3; ++c)
            out[c] = std::abs(p[c] - avg[c]) <= threshold ? static_cast<BYTE>(avg[c]) : p[c];
    });
}

int KitInvert(KITBITMAP& kit, const KitRegion* region)
{
    return PerPixel(kit, region, [](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<BYTE>(255 - p[c]);
    });
}

int KitHue(KITBITMAP& kit, const KitRegion* region, int degrees)
{
    // The remainder keeps the sign of degrees, so the turn lies strictly between -1 and 1 and one
    // correction below brings the hue back into range.
    const double turn = (degrees % 360) / 360.0;
    return PerPixel(kit, region, [&](BYTE* p) {
        double h, s, l;
        ToHsl(p, h, s, l);
        h += turn;
        if (h >= 1)
            h -= 1;
        if (h < 0)
            h += 1;
        FromHsl(h, s, l, p);
    });
}

int KitEqualize(KITBITMAP& kit, const KitRegion* region)
{
    Area a;
    if (!Prepare(kit, region, a))
        return KIT_FAILURE;
    std::array<long long, 256> histogram{};
    for (int y = a.t; y < a.b; ++y)
        for (int x = a.l; x < a.r; ++x)
            ++histogram[Level(kit.Row(y) + static_cast<std::size_t>(x) * Step(kit))];
    // Not zero, because Prepare refuses an empty area.
    const long long total = static_cast<long long>(a.r - a.l) * (a.b - a.t);
    std::array<BYTE, 256> t{};
    long long running = 0;
    for (int i = 0; i < 256; ++i) {
        running += histogram[i];
        // Each level maps to the share of pixels at or below it: if half the pixels are at level
        // 40 or darker, 40 becomes 127.
        t[i] = static_cast<BYTE>(running * 255 / total);
    }
    return PerPixel(kit, region, [&](BYTE* p) {
        const int level = Level(p);
        // The change in level is added equally to the three channels, which keeps the differences
        // between them unless one is clamped.
        const int d = t[level] - level;
        for (int c = 0; c < 3; ++c)
            p[c] = Clamp(p[c] + d);
    });
}

int KitChannelGrey(KITBITMAP& kit, const KitRegion* region, int channel)
{
    return PerPixel(kit, region, [&](BYTE* p) {
        BYTE v;
        // 1, 2 and 4 pick red, green and blue, 8 the lowest of the three, and other values the
        // highest.
        switch (channel) {
        case 1: v = p[2]; break;
        case 2: v = p[1]; break;
        case 4: v = p[0]; break;
        case 8: v = std::min({p[0], p[1], p[2]}); break;
        default: v = std::max({p[0], p[1], p[2]}); break;
        }
        p[0] = p[1] = p[2] = v;
    });
}

int KitEmboss(KITBITMAP& kit, const KitRegion* region, int depth)
{
    const int d = std::clamp(depth, 1, 100);
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        // Compares the upper right neighbour with the lower left one, so flat areas become mid
        // grey 128. A difference of 10 at depth 6 gives 148.
        const int diff = Level(src.At(x + 1, y - 1)) - Level(src.At(x - 1, y + 1));
        const BYTE v = Clamp(128 + diff * d / 3);
        out[0] = out[1] = out[2] = v;
    });
}

int KitChannelThreshold(KITBITMAP& kit, const KitRegion* region, int threshold)
{
    // Channels are cut separately, so the result can hold pure colours as well as black and white.
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<BYTE>(i < threshold ? 0 : 255);
    return MapChannels(kit, region, t);
}

int KitCharcoal(KITBITMAP& kit, const KitRegion* region, int strength)
{
    const double k = std::clamp(strength, 1, 1000) / 250.0;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        const int gx = Level(src.At(x + 1, y)) - Level(src.At(x - 1, y));
        const int gy = Level(src.At(x, y + 1)) - Level(src.At(x, y - 1));
        // The gradient is subtracted from white, so edges are drawn dark: at strength 250,
        // differences of 60 and 80 give 255 - 100 = 155.
        const BYTE v = ClampD(255 - k * std::sqrt(static_cast<double>(gx * gx + gy * gy)));
        out[0] = out[1] = out[2] = v;
    });
}

int KitMotionBlur(KITBITMAP& kit, const KitRegion* region, int direction)
{
    // Direction 1 blurs vertically, 2 horizontally, and other values along the diagonal from upper
    // left to lower right.
    const int sx = direction == 1 ? 0 : 1;
    const int sy = direction == 2 ? 0 : 1;
    return PerNeighbourhood(kit, region, [&](const Source& src, int x, int y, BYTE* out) {
        int sum[3] = {};
        for (int i = -4; i <= 4; ++i) {
            const BYTE* p = src.At(x + i * sx, y + i * sy);
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
        }
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<BYTE>(sum[c] / 9);
    });
}

int KitStretchLevels(KITBITMAP& kit, const KitRegion* region, int low, int high)
{
    low = std::clamp(low, 0, 255);
    high = std::clamp(high, 0, 255);
    // Keeps the divisor at 1 or more. Equal limits then act as a threshold: with both at 100, 100
    // becomes 0 and 101 becomes 255.
    if (high <= low)
        high = low + 1;
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = Clamp((i - low) * 255 / (high - low));
    return MapChannels(kit, region, t);
}

int KitTint(KITBITMAP& kit, const KitRegion* region, COLORREF colour, int percent)
{
    const double w = std::clamp(percent, 0, 100) / 100.0;
    // Listed as blue, green, red to match the byte order of a pixel, so that c indexes both.
    const int rgb[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    return PerPixel(kit, region, [&](BYTE* p) {
        const int level = Level(p);
        for (int c = 0; c < 3; ++c)
            p[c] = ClampD(p[c] * (1 - w) + (level * rgb[c] / 255.0) * w);
    });
}

int KitChannelMix(KITBITMAP& kit, const KitRegion* region, const double red[3], const double green[3],
                  const double blue[3])
{
    return PerPixel(kit, region, [&](BYTE* p) {
        // All three are read before the first write, since each output needs the original values.
        const double r = p[2], g = p[1], b = p[0];
        p[2] = ClampD(red[0] * r + red[1] * g + red[2] * b);
        p[1] = ClampD(green[0] * r + green[1] * g + green[2] * b);
        p[0] = ClampD(blue[0] * r + blue[1] * g + blue[2] * b);
    });
}

int KitWeightedGrey(KITBITMAP& kit, const KitRegion* region, const int weights[6])
{
    return PerPixel(kit, region, [&](BYTE* p) {
        // Weights are in thousandths, the first three for red, green and blue. The products are
        // widened to 64 bits so that large weights don't overflow.
        const long long grey =
            (static_cast<long long>(weights[0]) * p[2] + static_cast<long long>(weights[1]) * p[1] +
             static_cast<long long>(weights[2]) * p[0]) / 1000;
        for (int c = 0; c < 3; ++c) {
            // The last three weights are offsets in red, green, blue order, while c runs from
            // blue, hence 5 - c. A weight of 1000 adds 255.
            const long long offset = static_cast<long long>(weights[5 - c]) * 255 / 1000;
            p[c] = static_cast<BYTE>(std::clamp<long long>(grey + offset, 0, 255));
        }
    });
}

int KitRemapLevels(KITBITMAP& kit, const KitRegion* region, const BYTE flags[256], const BYTE table[256])
{
    return PerPixel(kit, region, [&](BYTE* p) {
        const int level = Level(p);
        // Levels with a zero flag keep their pixels untouched, whatever the table holds for them.
        if (!flags[level])
            return;
        const int d = table[level] - level;
        for (int c = 0; c < 3; ++c)
            p[c] = Clamp(p[c] + d);
    });
}

int KitHalftone(KITBITMAP& kit, const KitRegion* region)
{
    return PerPixel(kit, region, [](BYTE* p) {
        // Keeps the top three bits, leaving eight values from 0 to 224 in steps of 32: 200 becomes
        // 192.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<BYTE>(p[c] & 0xE0);
    });
}

namespace {

// Rows swapped top to bottom (vertical) or pixels left to right within the area.
int ReflectRegion(KITBITMAP& kit, const KitRegion* region, bool vertical)
{
    // Without a region the whole-bitmap routines are called directly, so Prepare doesn't convert
    // the depth on this path.
    if (!region)
        return vertical ? KitFlip(kit) : KitMirror(kit);
    Area a;
    if (!Prepare(kit, region, a))
        return KIT_FAILURE;
    const std::size_t n = static_cast<std::size_t>(Step(kit));
    if (vertical) {
        KitSwapRowParts(kit, a.t, a.b, static_cast<std::size_t>(a.l) * n, static_cast<std::size_t>(a.r) * n);
        return KIT_SUCCESS;
    }
    // Any copy of observed pixels is made once, before the threads change rows.
    kit.MutableBits();
    // Measured in bytes and multiplied in 64 bits, so a large area can't overflow an int. Each
    // unit of work below reverses one row only, so rows may be handled in any order.
    const bool spread = KitWorthSpreading(static_cast<std::int64_t>(a.r - a.l) * static_cast<std::int64_t>(n) * (a.b - a.t));
    ForEachUnitSpread(a.t, a.b, spread ? static_cast<std::int64_t>(a.r - a.l) * static_cast<std::int64_t>(n) : 0,
                      [&](int y) { KitReversePixels(kit.MutableRow(y), a.l, a.r, static_cast<int>(n)); });
    return KIT_SUCCESS;
}

} // namespace

int KitFlipRegion(KITBITMAP& kit, const KitRegion* region) { return ReflectRegion(kit, region, true); }

int KitMirrorRegion(KITBITMAP& kit, const KitRegion* region) { return ReflectRegion(kit, region, false); }

int KitColorToLevel(COLORREF colour)
{
    // Uses the same weights as Level, so a colour gets the same level as a pixel of that colour.
    return (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
}

int KitCombine(KITBITMAP& dst, KITBITMAP& src, int scale)
{
    Area a;
    if (!Prepare(dst, nullptr, a) || !src.IsAllocated())
        return KIT_FAILURE;
    // Conversion and the resize below are done on src itself, so the caller's source bitmap is
    // changed too.
    if (src.BitsPerPixel < 24 && KitChangeDepth(src, src, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
        return KIT_FAILURE;
    if (scale && (src.Width > dst.Width || src.Height > dst.Height)) {
        // The smaller ratio keeps the proportions and makes both sides fit: 1000 by 500 onto 200
        // by 200 gives 0.2, so 200 by 100. Sources that already fit are not enlarged.
        const double f = std::min(static_cast<double>(dst.Width) / src.Width, static_cast<double>(dst.Height) / src.Height);
        // A very thin picture could round down to 0 pixels, so each side is held at 1 or more.
        const int w = std::max(1, static_cast<int>(src.Width * f));
        const int h = std::max(1, static_cast<int>(src.Height * f));
        if (const int rc = KitResize(src, w, h, KIT_RESIZE_SMOOTH); rc != KIT_SUCCESS)
            return rc;
    }
    // Centres the source. The offset is negative when the source is larger: 300 onto 200 gives
    // -50, and the loop then starts at source column 50.
    const int ox = (dst.Width - src.Width) / 2;
    const int oy = (dst.Height - src.Height) / 2;
    const int ns = Step(src), nd = Step(dst);
    for (int y = std::max(0, -oy); y < src.Height && y + oy < dst.Height; ++y) {
        const BYTE* s = src.Row(y);
        BYTE* d = dst.MutableRow(y + oy);
        for (int x = std::max(0, -ox); x < src.Width && x + ox < dst.Width; ++x) {
            const BYTE* sp = s + static_cast<std::size_t>(x) * ns;
            BYTE* dp = d + static_cast<std::size_t>(x + ox) * nd;
            // A 24-bit source counts as opaque. With alpha 128, 200 over 100 gives (25600 + 12700)
            // / 255 = 150. The destination's own alpha byte is not written.
            const int alpha = ns == 4 ? sp[3] : 255;
            for (int c = 0; c < 3; ++c)
                dp[c] = static_cast<BYTE>((sp[c] * alpha + dp[c] * (255 - alpha)) / 255);
        }
    }
    return KIT_SUCCESS;
}
