#include "platform/kit/kit_shear.h"

#include "platform/kit/kit_memory.h"
#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double kMaxQuantum = 65535.0;

// One pixel at 16 bits a channel, in the kit's B, G, R order; with alpha, GraphicsMagick's
// opacity (0 opaque) too.
struct Pixel {
    std::uint16_t b, g, r;
};
struct AlphaPixel {
    std::uint16_t b, g, r, o;
};

std::uint16_t Round(double v)
{
    return static_cast<std::uint16_t>(v < 0.0 ? 0u : v > kMaxQuantum ? 65535u : static_cast<unsigned>(v + 0.5));
}

std::uint16_t Mix(std::uint16_t p, std::uint16_t q, double alpha)
{
    return Round((static_cast<double>(p) * (kMaxQuantum - alpha) + q * alpha) / kMaxQuantum);
}

// p weighted by (65535 - alpha), q by alpha, over 65535, each channel rounded. With alpha, the
// colour of a wholly transparent pixel takes no part: the other pixel's colour is kept whole.
Pixel Blend(const Pixel& p, const Pixel& q, double alpha)
{
    return {Mix(p.b, q.b, alpha), Mix(p.g, q.g, alpha), Mix(p.r, q.r, alpha)};
}
AlphaPixel Blend(const AlphaPixel& p, const AlphaPixel& q, double alpha)
{
    constexpr std::uint16_t kTransparent = 65535;
    AlphaPixel out;
    if (q.o == kTransparent)
        out = p;
    else if (p.o == kTransparent)
        out = q;
    else
        out = {Mix(p.b, q.b, alpha), Mix(p.g, q.g, alpha), Mix(p.r, q.r, alpha), 0};
    out.o = Mix(p.o, q.o, alpha);
    return out;
}

// Shears the part [offset, offset + length) of one line of size pixels by displacement, the
// part moving toward the start for a negative one, as GraphicsMagick moves it: whole pixels
// copied, a fraction blended between neighbours, the uncovered end in the background.
template <class Pixel>
void ShearLine(Pixel* line, long size, long length, long offset, double displacement, const Pixel& background)
{
    if (displacement == 0.0)
        return;
    const bool towardStart = displacement < 0.0;
    if (towardStart)
        displacement = -displacement;
    long step = static_cast<long>(std::floor(displacement));
    const double alpha = kMaxQuantum * (displacement - step);
    const long after = size - length - offset;
    if (alpha == 0.0) {
        if (towardStart) {
            const long skip = step > offset ? step - offset : 0;
            Pixel* p = line + offset + skip;
            Pixel* q = p - step;
            std::memmove(q, p, static_cast<std::size_t>(length - skip) * sizeof(Pixel));
            q += length;
            for (long i = 0; i < step; ++i)
                *q++ = background;
        } else {
            const long skip = step > after ? step - after : 0;
            Pixel* p = line + offset + length - skip;
            Pixel* q = p + step;
            for (long i = 0; i < length - skip; ++i)
                *--q = *--p;
            for (long i = 0; i < step; ++i)
                *--q = background;
        }
        return;
    }
    ++step;
    Pixel pixel = background;
    if (towardStart) {
        Pixel* p = line + offset;
        Pixel* q = p - step;
        for (long i = 0; i < length; ++i) {
            if (offset + i < step) {
                pixel = *++p;
                ++q;
                continue;
            }
            *q = Blend(pixel, *p, alpha);
            ++q;
            pixel = *p++;
        }
        *q = Blend(pixel, background, alpha);
        ++q;
        for (long i = 0; i < step - 1; ++i)
            *q++ = background;
    } else {
        Pixel* p = line + offset + length;
        Pixel* q = p + step;
        for (long i = 0; i < length; ++i) {
            --p;
            --q;
            if (offset + length + step - i > size)
                continue;
            *q = Blend(pixel, *p, alpha);
            pixel = *p;
        }
        --q;
        *q = Blend(pixel, background, alpha);
        for (long i = 0; i < step - 1; ++i)
            *--q = background;
    }
}

// A picture of 16-bit pixels, top-down rows.
template <class Pixel>
struct Plane {
    long width = 0;
    long height = 0;
    Pixel* pixels = nullptr;
    std::size_t bytes = 0;
    Plane() = default;
    Plane(const Plane&) = delete;
    Plane& operator=(const Plane&) = delete;
    ~Plane()
    {
        if (pixels)
            KitRelease(pixels, bytes);
    }
    bool Make(long w, long h)
    {
        width = w;
        height = h;
        bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Pixel);
        try {
            pixels = static_cast<Pixel*>(KitAllocate(bytes));
        } catch (const std::bad_alloc&) {
            pixels = nullptr;
        }
        return pixels != nullptr;
    }
    Pixel* Row(long y) const { return pixels + static_cast<std::size_t>(y) * width; }
};

// Columns [xOffset, xOffset + length) of the plane, rows [yOffset, yOffset + height) of each
// sheared along the column by factor * (its place from the middle of the region): each column
// gathered, sheared and put back, a few neighbouring columns at a time so that each row is read
// a cache line at a time. False when the memory for the gathered columns cannot be had.
template <class Pixel>
bool ShearColumns(Plane<Pixel>& plane, double factor, long length, long height, long xOffset, long yOffset, const Pixel& background)
{
    constexpr long kColumns = 16;
    const std::int64_t groupBytes = static_cast<std::int64_t>(plane.height) * kColumns * static_cast<std::int64_t>(sizeof(Pixel));
    const bool spread = KitWorthSpreading(static_cast<std::int64_t>(plane.height) * length * static_cast<std::int64_t>(sizeof(Pixel)));
    // Each thread's own columns, made when it first takes a group.
    std::vector<std::vector<Pixel>> scratch(static_cast<std::size_t>(WorkThreadSlots()));
    std::atomic<bool> failed{false};
    const int groups = static_cast<int>((length + kColumns - 1) / kColumns);
    ForEachUnitSpread(0, groups, spread ? groupBytes : 0, [&](int group) {
        std::vector<Pixel>& columns = scratch[static_cast<std::size_t>(WorkThreadIndex())];
        try {
            columns.resize(static_cast<std::size_t>(plane.height) * kColumns);
        } catch (const std::bad_alloc&) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        {
            const long first = static_cast<long>(group) * kColumns;
            const long n = std::min(kColumns, length - first);
            for (long y = 0; y < plane.height; ++y) {
                const Pixel* row = plane.Row(y) + xOffset + first;
                for (long c = 0; c < n; ++c)
                    columns[static_cast<std::size_t>(c) * plane.height + y] = row[c];
            }
            for (long c = 0; c < n; ++c)
                ShearLine(columns.data() + static_cast<std::size_t>(c) * plane.height, plane.height, height, yOffset,
                          factor * ((first + c) - length / 2.0), background);
            for (long y = 0; y < plane.height; ++y) {
                Pixel* row = plane.Row(y) + xOffset + first;
                for (long c = 0; c < n; ++c)
                    row[c] = columns[static_cast<std::size_t>(c) * plane.height + y];
            }
        }
    });
    return !failed.load();
}

template <class Pixel>
bool ShearRotate(const KITBITMAP& src, double degrees, COLORREF fill, KITBITMAP& out)
{
    constexpr bool kAlpha = sizeof(Pixel) == sizeof(AlphaPixel);
    constexpr int n = kAlpha ? 4 : 3;
    double angle = degrees - 360.0 * static_cast<int>(degrees / 360.0);
    if (angle < -45.0)
        angle += 360.0;
    int turns = 0;
    for (; angle > 45.0; ++turns)
        angle -= 90.0;
    turns %= 4;
    const double radians = angle * 3.14159265358979323846264338327950288419716939937510 / 180.0;
    const double shearX = -std::tan(radians / 2.0);
    const double shearY = std::sin(radians);
    const long width = turns % 2 ? src.Height : src.Width;
    const long height = turns % 2 ? src.Width : src.Height;
    const auto shear1Width = static_cast<long>(std::floor(std::fabs(height * shearX) + width + 0.5));
    const auto shear2Height = static_cast<long>(std::floor(std::fabs(shear1Width * shearY) + height + 0.5));
    const auto shear3Width = static_cast<long>(std::floor(std::fabs(shear2Height * shearX) + shear1Width + 0.5));
    const long maxWidth = std::max(shear3Width, shear1Width) + 2;
    const long maxHeight = shear2Height + 2;
    const auto xOffset = static_cast<long>(std::floor((maxWidth - width) / 2.0 + 0.5));
    const auto yOffset = static_cast<long>(std::floor((maxHeight - height) / 2.0 + 0.5));
    Pixel background{};
    background.b = static_cast<std::uint16_t>(GetBValue(fill) * 257u);
    background.g = static_cast<std::uint16_t>(GetGValue(fill) * 257u);
    background.r = static_cast<std::uint16_t>(GetRValue(fill) * 257u);

    // The quarter-turned picture inside a border of the background.
    Plane<Pixel> plane;
    if (!plane.Make(width + 2 * xOffset, height + 2 * yOffset))
        return false;
    // The box of the turned corners.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const double corners[4][2] = {{-width / 2.0, -height / 2.0}, {width / 2.0, -height / 2.0}, {-width / 2.0, height / 2.0},
                                  {width / 2.0, height / 2.0}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0];
        double y = corners[i][1];
        x += shearX * y;
        y += shearY * x;
        x += shearX * y;
        x += plane.width / 2.0;
        y += plane.height / 2.0;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    long cropWidth = static_cast<long>(std::floor(maxX - minX + 0.5));
    long cropHeight = static_cast<long>(std::floor(maxY - minY + 0.5));
    long left = static_cast<long>(std::ceil(minX - 0.5));
    long top = static_cast<long>(std::ceil(minY - 0.5));
    // Within the plane, as a crop keeps it.
    if (left < 0) {
        cropWidth += left;
        left = 0;
    }
    if (top < 0) {
        cropHeight += top;
        top = 0;
    }
    cropWidth = std::min(cropWidth, plane.width - left);
    cropHeight = std::min(cropHeight, plane.height - top);
    KITBITMAP result;
    if (cropWidth <= 0 || cropHeight <= 0 || !result.AllocateForOverwrite(static_cast<int>(cropWidth), static_cast<int>(cropHeight), 8 * n))
        return false;

    // Each row is sheared along itself as soon as it is made, and again just before it is
    // cropped, so that the plane is crossed three times rather than five; every row's shear
    // depends on that row alone, so the pixels are those of the passes one after the other.
    const bool sheared = shearX != 0.0 && shearY != 0.0;
    const long w = src.Width;
    const long h = src.Height;
    const std::int64_t planeRow = static_cast<std::int64_t>(plane.width) * static_cast<std::int64_t>(sizeof(Pixel));
    ForEachUnitSpread(0, static_cast<int>(plane.height), KitWorthSpreading(static_cast<std::int64_t>(plane.bytes)) ? planeRow : 0, [&](int y) {
        Pixel* row = plane.Row(y);
        for (long x = 0; x < plane.width; ++x) {
            const long px = x - xOffset;
            const long py = y - yOffset;
            if (px < 0 || py < 0 || px >= width || py >= height) {
                row[x] = background;
                continue;
            }
            long sx, sy;
            KitQuarterTurnSource(turns, px, py, w, h, sx, sy);
            const BYTE* p = src.Row(static_cast<int>(h - 1 - sy)) + n * sx;
            Pixel& to = row[x];
            to.b = static_cast<std::uint16_t>(p[0] * 257u);
            to.g = static_cast<std::uint16_t>(p[1] * 257u);
            to.r = static_cast<std::uint16_t>(p[2] * 257u);
            if constexpr (kAlpha)
                to.o = static_cast<std::uint16_t>((255u - p[3]) * 257u);
        }
        if (sheared && y >= yOffset && y < yOffset + height)
            ShearLine(row, plane.width, width, xOffset, shearX * ((y - yOffset) - height / 2.0), background);
    });
    const long middleLeft = (plane.width - shear1Width) / 2;
    if (sheared && !ShearColumns(plane, shearY, shear1Width, height, middleLeft, yOffset, background))
        return false;
    const long lastTop = (plane.height - shear2Height) / 2;
    BYTE* bits = result.MutableBits();
    const int rows = result.Height;
    const std::size_t stride = static_cast<std::size_t>(result.BytesPerLine);
    ForEachUnitSpread(0, rows, KitWorthSpreading(static_cast<std::int64_t>(result.ImageSize())) ? planeRow : 0, [&](int y) {
        const long py = top + y;
        if (sheared && py >= lastTop && py < lastTop + shear2Height)
            ShearLine(plane.Row(py), plane.width, shear1Width, middleLeft, shearX * ((py - lastTop) - shear2Height / 2.0), background);
        const Pixel* from = plane.Row(py) + left;
        BYTE* to = bits + static_cast<std::size_t>(rows - 1 - y) * stride;
        for (long x = 0; x < cropWidth; ++x, ++from, to += n) {
            to[0] = static_cast<BYTE>(from->b / 257u);
            to[1] = static_cast<BYTE>(from->g / 257u);
            to[2] = static_cast<BYTE>(from->r / 257u);
            if constexpr (kAlpha)
                to[3] = static_cast<BYTE>(255u - from->o / 257u);
        }
        std::memset(to, 0, stride - static_cast<std::size_t>(cropWidth) * n);
    });
    out = std::move(result);
    return true;
}

}  // namespace

bool KitShearRotate(const KITBITMAP& src, double degrees, COLORREF fill, KITBITMAP& out)
{
    if (!src.IsAllocated())
        return false;
    if (src.BitsPerPixel == 24)
        return ShearRotate<Pixel>(src, degrees, fill, out);
    if (src.BitsPerPixel == 32 && src.Compression != KIT_BI_BITFIELDS)
        return ShearRotate<AlphaPixel>(src, degrees, fill, out);
    return false;
}
