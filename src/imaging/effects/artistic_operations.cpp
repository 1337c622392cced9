// Operations 79 to 82, 85 to 91, 100 to 114: mirrors, tiles and repeats, paint dabs and brush
// strokes, the lens flare, the tile, blur, streak and sketch effects and the texture scatter.
#include "imaging/effects/engine_operations.h"

#include "imaging/artistic/artistic.h"
#include "imaging/artistic/lens_flare.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cstring>

namespace {

CRgbaImage RunTileLens(CRgbaImage& image, const ImageOpParams& params)
{
    return TileLensImage(image, params.p[0], params.p[1]);
}

CRgbaImage RunMirrorLeft(CRgbaImage& image, const ImageOpParams&)
{
    return MirrorLeftHalf(image);
}

CRgbaImage RunMirrorTop(CRgbaImage& image, const ImageOpParams&)
{
    return MirrorTopHalf(image);
}

CRgbaImage RunMirrorQuarters(CRgbaImage& image, const ImageOpParams&)
{
    return MirrorQuarters(image);
}

CRgbaImage RunDabs(CRgbaImage& image, const ImageOpParams& params)
{
    return PaintDabs(image, params.p[0]);
}

CRgbaImage RunDabsTransparent(CRgbaImage& image, const ImageOpParams& params)
{
    return PaintDabsTransparent(image, params.p[0]);
}

CRgbaImage RunDabsOutlined(CRgbaImage& image, const ImageOpParams& params)
{
    return PaintDabsOutlined(image, params.p[0]);
}

CRgbaImage RunRepeat(CRgbaImage& image, const ImageOpParams& params)
{
    return RepeatImage(image, params.p[0], params.p[0]);
}

// One pass of the brush painting: brush resource, error threshold, brush size.
struct BrushPass {
    WORD nBrush;
    int nThreshold;
    int nSize;
};

// The brush passes over the canvas, each in its share of one progress bar; a cancelled pass
// (which frees the canvas) ends the sequence, and a pass whose brush cannot be loaded fails
// the operation rather than leave a bare canvas.
CRgbaImage PaintWithBrushes(const CRgbaImage& image, CRgbaImage canvas, std::initializer_list<BrushPass> passes)
{
    CBrushParams params;
    int pass = 0;
    const int count = static_cast<int>(passes.size());
    for (const BrushPass& p : passes) {
        CRgbaImage brush;
        if (!LoadBitmapResourceToRgbaImage(p.nBrush, brush) || brush.IsEmpty()) {
            ResetProgressRange();
            return CRgbaImage();
        }
        params.nErrorThreshold = p.nThreshold;
        params.nBrushSize = p.nSize;
        SetProgressRange(100 * pass / count, 100 * (pass + 1) / count);
        BrushPaint(image, canvas, params, brush);
        ++pass;
        if (canvas.IsEmpty())
            break;
    }
    ResetProgressRange();
    ReportProgress(100);
    return canvas;
}

// Filled on every core: first touching a fresh photo-sized picture costs about as much as
// filling it.
CRgbaImage WhiteCanvas(const CRgbaImage& image)
{
    CRgbaImage canvas = MakeEffectImageForOverwrite(image.m_nWidth, image.m_nHeight);
    if (!canvas.IsEmpty()) {
        const int w = canvas.m_nWidth;
        ForEachRow(0, canvas.m_nHeight, w, nullptr, [&](int y) { std::fill_n(canvas.PixelAt(0, y), w, RgbaPixel{255, 255, 255, 255}); });
    }
    return canvas;
}

CRgbaImage RunBrushFine(CRgbaImage& image, const ImageOpParams&)
{
    return PaintWithBrushes(image, WhiteCanvas(image), {{221, 0, 12}, {233, 100, 6}, {234, 100, 3}, {235, 100, 1}});
}

CRgbaImage RunBrushBroad(CRgbaImage& image, const ImageOpParams&)
{
    return PaintWithBrushes(image, WhiteCanvas(image), {{246, 0, 8}, {245, 100, 4}, {244, 100, 2}});
}

CRgbaImage RunBrushOver(CRgbaImage& image, const ImageOpParams&)
{
    return PaintWithBrushes(image, CopyOfImage(image), {{237, 0, 3}});
}

CRgbaImage RunLensFlare(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    const CLensFlare flare = MakeStandardLensFlare(PercentOf(p[0], image.m_nHeight));
    flare.Render(image, p[0], PercentOf(p[1], image.m_nWidth), PercentOf(p[2], image.m_nHeight));
    return image;
}

CRgbaImage RunScatterTiles(CRgbaImage& image, const ImageOpParams& params)
{
    return ScatterTiles(image, params.p[0], params.p[1], params.p[2]);
}

CRgbaImage RunBleach(CRgbaImage& image, const ImageOpParams& params)
{
    return BleachEdges(image, params.p[0]);
}

CRgbaImage RunShadeColumns(CRgbaImage& image, const ImageOpParams& params)
{
    return ShadeColumns(image, params.p[0]);
}

CRgbaImage RunStreaks(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    return StreakEdges(image, p[4], p[3], p[0], p[1], p[2]);
}

CRgbaImage RunZoomBlur(CRgbaImage& image, const ImageOpParams& params)
{
    return ZoomBlur(image, params.p[0]);
}

CRgbaImage RunSpinBlur(CRgbaImage& image, const ImageOpParams& params)
{
    return SpinBlur(image, params.p[0]);
}

CRgbaImage RunDeinterlace(CRgbaImage& image, const ImageOpParams& params)
{
    return Deinterlace(image, params.p[0], params.p[1]);
}

CRgbaImage RunSketch(CRgbaImage& image, const ImageOpParams& params)
{
    return StrokeSketch(image, params.p[0], params.p[1], 0);
}

CRgbaImage RunExtrude(CRgbaImage& image, const ImageOpParams& params)
{
    return ExtrudeTiles(image, params.p[0], params.p[1]);
}

template <WORD Texture>
CRgbaImage RunTextureScatter(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    CRgbaImage texture;
    if (!LoadBitmapResourceToRgbaImage(Texture, texture) || texture.IsEmpty())
        return CRgbaImage();
    return ScatterTexture(image, CTextureScatter{p[0], p[1], p[2], p[3], p[4]}, texture);
}

constexpr ImageOpParams kTextureBatch{{100, 10, 50, 25, 100}};

constexpr EngineOperation kArtisticRows[] = {
    {79, RunTileLens, 2, {{10, 10}}},
    {80, RunMirrorLeft, 1, {}},
    {81, RunMirrorTop, 1, {}},
    {82, RunMirrorQuarters, 1, {}},
    {85, RunDabs, 1, {{5}}},
    {86, RunDabsTransparent, 1, {{3}}},
    {87, RunDabsOutlined, 1, {{20}}},
    {88, RunRepeat, 1, {{3}}},
    {89, RunBrushFine, 1, {}},
    {90, RunBrushBroad, 1, {}},
    {91, RunBrushOver, 1, {}},
    {100, RunLensFlare, 3, {{100, 70, 20}}},
    {101, RunScatterTiles, 3, {{10, 10, 2}}},
    {102, RunTextureScatter<240>, 5, kTextureBatch},
    {103, RunBleach, 1, {{25}}},
    // The dialog's start is the smaller of the width and 16; a period wider than the picture
    // shades it as one ramp part, so the batch value is 16 whatever the width.
    {104, RunShadeColumns, 1, {{16}}},
    {105, RunStreaks, 5, {{50, 20, 1, 0, 1}}},
    {106, RunZoomBlur, 1, {{10}}},
    {107, RunSpinBlur, 1, {{10}}},
    {108, RunDeinterlace, 2, {{0, 0}}},
    {109, RunSketch, 3, {{10, 128, 0}}},
    {110, RunExtrude, 2, {{32, 32}}},
    {111, RunTextureScatter<267>, 5, kTextureBatch},
    {112, RunTextureScatter<258>, 5, kTextureBatch},
    {113, RunTextureScatter<262>, 5, kTextureBatch},
    {114, RunTextureScatter<266>, 5, kTextureBatch},
};

}

std::span<const EngineOperation> ArtisticOperationRows()
{
    return kArtisticRows;
}
