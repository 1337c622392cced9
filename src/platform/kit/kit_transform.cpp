#include "platform/kit/kit_transform.h"

#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_resample.h"
#include "platform/core/work_pool.h"

#include <magick/api.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Palette index of pixel x of a row at 1, 4 or 8 bits, and its store.
int IndexAt(const BYTE* row, int x, int bpp)
{
    if (bpp == 8)
        return row[x];
    if (bpp == 4)
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
void SetIndex(BYTE* row, int x, int bpp, int v)
{
    if (bpp == 8) {
        row[x] = static_cast<BYTE>(v);
    } else if (bpp == 4) {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
    } else {
        const int shift = 7 - (x & 7);
        row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << shift)) | ((v & 1) << shift));
    }
}

// Copies pixels [sx, sx + w) of a row into dst from pixel 0, at any depth.
void CopyPixels(const BYTE* src, int sx, BYTE* dst, int w, int bpp)
{
    if (bpp >= 8) {
        const int n = bpp / 8;
        std::memcpy(dst, src + static_cast<std::size_t>(sx) * n, static_cast<std::size_t>(w) * n);
        return;
    }
    for (int x = 0; x < w; ++x)
        SetIndex(dst, x, bpp, IndexAt(src, sx + x, bpp));
}

struct ResizeArgs {
    int width;
    int height;
    bool smooth;
};
_Image* DoResize(const _Image* image, void* context, void* exception)
{
    const auto* a = static_cast<const ResizeArgs*>(context);
    auto* e = static_cast<ExceptionInfo*>(exception);
    if (a->smooth)
        return ResizeImage(image, a->width, a->height, TriangleFilter, 1.0, e);
    return SampleImage(image, a->width, a->height, e);
}

}  // namespace

int KitResize(KITBITMAP& kit, int width, int height, int flags)
{
    if (!kit.IsAllocated() || width <= 0 || height <= 0)
        return KIT_FAILURE;
    const bool smooth = flags == KIT_RESIZE_SMOOTH;
    const int depth = kit.BitsPerPixel;
    // Bit fields at 32 bits come back from GraphicsMagick as plain pixels: those stay with it.
    // Everything else is resized by the kit itself, with GraphicsMagick's results, through 24
    // bits as GraphicsMagick's round trip goes (alpha kept at 32).
    if (depth == 32 && kit.Compression == KIT_BI_BITFIELDS) {
        ResizeArgs args{width, height, smooth};
        return KitThroughMagick(kit, DoResize, &args);
    }
    return KitAtTrueColour(kit, [&](const KITBITMAP& source, KITBITMAP& out) {
        const bool done = !smooth                      ? KitSampleResize(source, out, width, height)
                          : source.BitsPerPixel == 32 ? KitFilterResize32(source, out, width, height)
                                                      : KitFilterResize24(source, out, width, height);
        return done ? KIT_SUCCESS : KIT_NO_MEMORY;
    });
}

namespace {
template <int N>
void ReverseRun(BYTE* row, int first, int last)
{
    for (BYTE *a = row + static_cast<std::size_t>(first) * N, *b = row + static_cast<std::size_t>(last - 1) * N; a < b;
         a += N, b -= N) {
        BYTE t[N];
        std::memcpy(t, a, N);
        std::memcpy(a, b, N);
        std::memcpy(b, t, N);
    }
}
}  // namespace

void KitReversePixels(BYTE* row, int first, int last, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1: std::reverse(row + first, row + last); break;
    case 2: ReverseRun<2>(row, first, last); break;
    case 3: ReverseRun<3>(row, first, last); break;
    case 4: ReverseRun<4>(row, first, last); break;
    default: break;
    }
}

// Rows are independent: each is reversed in place on whichever core takes it.
int KitMirror(KITBITMAP& kit)
{
    if (!kit.IsAllocated())
        return KIT_FAILURE;
    const int bpp = kit.BitsPerPixel;
    const int height = kit.Height;
    const bool spread = KitWorthSpreading(static_cast<std::int64_t>(kit.BytesPerLine) * height);
    // A kit bitmap that observes a caller's pixels copies them on its first change: done here
    // once, as the threads below would otherwise each make (and free) that copy at once.
    kit.MutableBits();
    ForEachUnitSpread(0, height, spread ? kit.BytesPerLine : 0, [&kit, bpp](int y) {
        BYTE* row = kit.MutableRow(y);
        if (bpp >= 8) {
            KitReversePixels(row, 0, kit.Width, bpp / 8);
            return;
        }
        std::vector<BYTE> copy(row, row + kit.BytesPerLine);
        for (int x = 0; x < kit.Width; ++x)
            SetIndex(row, x, bpp, IndexAt(copy.data(), kit.Width - 1 - x, bpp));
    });
    return KIT_SUCCESS;
}

void KitSwapRowParts(KITBITMAP& kit, int top, int bottom, std::size_t firstByte, std::size_t lastByte)
{
    if (!kit.IsAllocated() || bottom - top < 2 || lastByte <= firstByte)
        return;
    // A kit bitmap that observes a caller's pixels copies them on its first change: done here
    // once, before the threads below would each make (and free) that copy at once.
    BYTE* bits = kit.MutableBits();
    const std::size_t line = static_cast<std::size_t>(kit.BytesPerLine);
    const std::size_t bytes = lastByte - firstByte;
    const int pairs = (bottom - top) / 2;
    const bool spread = KitWorthSpreading(static_cast<std::int64_t>(bytes) * 2 * pairs);
    // One pair of rows is one unit: no two units touch the same row.
    ForEachUnitSpread(0, pairs, spread ? static_cast<std::int64_t>(bytes) * 2 : 0, [=](int k) {
        BYTE* a = bits + static_cast<std::size_t>(top + k) * line + firstByte;
        BYTE* b = bits + static_cast<std::size_t>(bottom - 1 - k) * line + firstByte;
        std::swap_ranges(a, a + bytes, b);
    });
}

int KitFlip(KITBITMAP& kit)
{
    if (!kit.IsAllocated())
        return KIT_FAILURE;
    KitSwapRowParts(kit, 0, kit.Height, 0, static_cast<std::size_t>(kit.BytesPerLine));
    return KIT_SUCCESS;
}

int KitCrop(KITBITMAP& kit, int left, int top, int width, int height)
{
    if (!kit.IsAllocated() || width <= 0 || height <= 0)
        return KIT_FAILURE;
    const int l = std::max(left, 0);
    const int t = std::max(top, 0);
    const int r = std::min(left + width, kit.Width);
    const int b = std::min(top + height, kit.Height);
    if (l >= r || t >= b)
        return KIT_FAILURE;
    KITBITMAP out;
    if (!out.Allocate(r - l, b - t, kit.BitsPerPixel))
        return KIT_NO_MEMORY;
    out.ColorCount = kit.ColorCount;
    out.Palette = kit.Palette;
    out.Compression = kit.Compression;
    out.Masks = kit.Masks;
    for (int j = 0; j < out.Height; ++j) {
        const int pictureRow = t + (out.Height - 1 - j);
        CopyPixels(kit.Row(kit.Height - 1 - pictureRow), l, out.MutableRow(j), out.Width, kit.BitsPerPixel);
    }
    kit = std::move(out);
    return KIT_SUCCESS;
}
