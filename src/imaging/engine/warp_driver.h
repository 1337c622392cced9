// The warp drivers: walk the destination, ask a coordinate map where each pixel comes from and
// a sampler what is there. Colours come from the sampler, transparency follows the geometry.
// Warps never write into their source.
#pragma once

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/samplers.h"

// A new effect image of the given size: opaque black, tag 3, rows from the top, no processing
// rectangle. Stays empty when it cannot be allocated.
CRgbaImage MakeEffectImage(int width, int height);
// The same with the pixels left unset, for an effect that writes every one of them first.
CRgbaImage MakeEffectImageForOverwrite(int width, int height);
// A new effect image holding a copy of the source's pixels, copied on every core (so that the
// fresh pages are also first touched there); empty when it cannot be made.
CRgbaImage CopyOfImage(const CRgbaImage& source);

// Makes the warp's result for the source (see MakeEffectImage) and copies the parts outside
// the source's processing rectangle into it unchanged; area is what is left to warp (the
// whole image without a rectangle). False when the result cannot be allocated. A caller that
// writes every pixel of the area may leave the result's area unset at first.
bool BeginWarp(CRgbaImage& result, const CRgbaImage& source, RECT& area, bool areaOverwritten = false);

// One row of the work area [x0, x1) of a warp.
template <class Map, class Sampler>
void WarpRow(CRgbaImage& result, const CRgbaImage& source, const Map& map, const Sampler& sampler, int y, int x0, int x1)
{
    RgbaPixel* dst = result.PixelAt(0, y);
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    FloatPoint p;
    for (int x = x0; x < x1; ++x) {
        map.Map(p, x, y);
        sampler.Sample(dst[x], source, p);
        const int xi = TruncToInt(p.x);
        const int yi = TruncToInt(p.y);
        if (xi >= 0 && xi < w && yi >= 0 && yi < h)
            dst[x].a = source.PixelAt(xi, yi)->a;
    }
}

// A position reflected once at each edge it lies beyond, then held inside the image (a
// displacement larger than the image would still lie outside after one reflection).
inline FloatPoint FoldInside(FloatPoint p, int w, int h)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    if (p.x < 0.0f)
        p.x = -p.x - 1.0f;
    else if (p.x >= fw)
        p.x = 2.0f * fw - p.x - 1.0f;
    if (p.y < 0.0f)
        p.y = -p.y - 1.0f;
    else if (p.y >= fh)
        p.y = 2.0f * fh - p.y - 1.0f;
    p.x = p.x > 0.0f ? (p.x < fw - 1.0f ? p.x : fw - 1.0f) : 0.0f;   // NaN becomes 0 too
    p.y = p.y > 0.0f ? (p.y < fh - 1.0f ? p.y : fh - 1.0f) : 0.0f;
    return p;
}

// One pixel of the folded warp at a position the map gave.
template <class Sampler>
inline void WarpFoldedPixel(RgbaPixel& out, const CRgbaImage& source, const Sampler& sampler, FloatPoint p)
{
    p = FoldInside(p, source.m_nWidth, source.m_nHeight);
    sampler.Sample(out, source, p);
    out.a = source.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y))->a;
}

template <class Map, class Sampler>
void WarpRowFolded(CRgbaImage& result, const CRgbaImage& source, const Map& map, const Sampler& sampler, int y, int x0, int x1)
{
    RgbaPixel* dst = result.PixelAt(0, y);
    FloatPoint p;
    for (int x = x0; x < x1; ++x) {
        map.Map(p, x, y);
        WarpFoldedPixel(dst[x], source, sampler, p);
    }
}

// The warp of the source through the map and sampler, with progress per row and cancel. The
// rows run on every core when parallel is set, which needs a map and a sampler without state.
// On cancel or allocation failure the result is empty and false is returned.
template <class Map, class Sampler>
bool WarpImageWith(CRgbaImage& result, const CRgbaImage& source, const Map& map, const Sampler& sampler, bool folded, bool parallel)
{
    CRowProgress progress(source.m_nHeight);
    CRgbaImage work;
    RECT area;
    if (!BeginWarp(work, source, area)) {
        result = CRgbaImage();
        progress.Finish();
        return false;
    }
    const auto row = [&](int y) {
        if (folded)
            WarpRowFolded(work, source, map, sampler, y, area.left, area.right);
        else
            WarpRow(work, source, map, sampler, y, area.left, area.right);
    };
    if (!ForEachRow(area.top, area.bottom, parallel ? area.right - area.left : 0, &progress, row)) {
        result = CRgbaImage();
        return false;
    }
    progress.Finish();
    result = work;
    return true;
}

// The drivers for any map and sampler; they run on one thread, since a map may keep state.
bool WarpImage(CRgbaImage& result, const CRgbaImage& source, const CPointMap& map, const CSampler& sampler);
bool WarpImageFolded(CRgbaImage& result, const CRgbaImage& source, const CPointMap& map, const CSampler& sampler);
