// Effects that work along rows and columns: bleached edges, shaded columns, deinterlacing.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/progress_hooks.h"

namespace {

void Lighten(RgbaPixel& p, int add)
{
    p = RgbaPixel{ClampByte(p.r + add), ClampByte(p.g + add), ClampByte(p.b + add), 255};
}

// A white ramp of a random width (below the limit) inward from an edge: pixel k of n pixels
// from the edge, n pixels apart in memory by the stride.
void BleachRamp(RgbaPixel* edge, std::ptrdiff_t stride, int limit)
{
    const int r = EngineRand() % limit;
    for (int k = 0; k < r; ++k)
        Lighten(edge[k * stride], 255 - (k * 255) / r);
}

}

CRgbaImage BleachEdges(const CRgbaImage& source, int maxWidth)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int limit = std::max(std::min(maxWidth, std::min(w, h)), 2);
    CRowProgress progress(w + h);
    CRgbaImage result = CopyOfImage(source);
    if (result.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    // A ramp never reaches past the opposite edge: thin pictures have a limit of 2, ramps of 1.
    const int rowLimit = std::min(limit, w + 1);
    const int columnLimit = std::min(limit, h + 1);
    for (int y = 0; y < h; ++y) {
        RgbaPixel* row = result.PixelAt(0, y);
        BleachRamp(row, 1, rowLimit);
        BleachRamp(row + (w - 1), -1, rowLimit);
        if (!progress.RowDone())
            return CRgbaImage();
    }
    for (int x = 0; x < w; ++x) {
        BleachRamp(result.PixelAt(x, 0), w, columnLimit);
        BleachRamp(result.PixelAt(x, h - 1), -static_cast<std::ptrdiff_t>(w), columnLimit);
        if (!progress.RowDone())
            return CRgbaImage();
    }
    progress.Finish();
    return result;
}

CRgbaImage ShadeColumns(const CRgbaImage& source, int period)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int p = std::max(period, 3);
    CRowProgress progress(h);
    CRgbaImage result = CopyOfImage(source);
    if (result.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const auto row = [&](int y) {
        RgbaPixel* d = result.PixelAt(0, y);
        for (int x = 0; x < w; ++x) {
            const int add = static_cast<int>((static_cast<long long>(x % p) - p / 2) * 128 / p);
            d[x] = RgbaPixel{ClampByte(d[x].r + add), ClampByte(d[x].g + add), ClampByte(d[x].b + add), d[x].a};
        }
    };
    if (!ForEachRow(0, h, w, &progress, row))
        return CRgbaImage();
    progress.Finish();
    return result;
}

CRgbaImage Deinterlace(const CRgbaImage& source, int keptField, int method)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int rebuilt = keptField == 1 ? 0 : 1;   // parity of the rows rebuilt
    CRowProgress progress(h);
    // Every row is written once, kept or rebuilt, on whichever core takes it: no copy or fill
    // of the whole picture goes first on one core.
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const auto row = [&](int y) {
        RgbaPixel* d = result.PixelAt(0, y);
        const RgbaPixel* above = y > 0 ? source.PixelAt(0, y - 1) : nullptr;
        const RgbaPixel* below = y + 1 < h ? source.PixelAt(0, y + 1) : nullptr;
        if ((y & 1) != rebuilt || (!above && !below)) {
            std::copy_n(source.PixelAt(0, y), w, d);   // a kept row; a picture of one row keeps it
            return;
        }
        if (method == 0 || !above || !below) {
            const RgbaPixel* from = (y & 1) == 0 ? (below ? below : above) : (above ? above : below);
            std::copy_n(from, w, d);
            return;
        }
        const auto half = [](int a, int b) { return static_cast<std::uint8_t>(static_cast<int>(a * 0.5f) + static_cast<int>(b * 0.5f)); };
        for (int x = 0; x < w; ++x)
            d[x] = RgbaPixel{half(above[x].r, below[x].r), half(above[x].g, below[x].g), half(above[x].b, below[x].b), 255};
    };
    if (!ForEachRow(0, h, w, &progress, row))
        return CRgbaImage();
    progress.Finish();
    return result;
}
