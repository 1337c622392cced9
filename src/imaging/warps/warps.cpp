/*
 * Warps a picture by giving a map, which says where in the source a result pixel comes from, to a
 * shared driver together with a sampler. Most warps only prepare the map and go through
 * BilinearWarp. The background is not an argument of the sampler, so it has to be set before the
 * warp starts. Jitter walks the rows itself to keep its random numbers in order, and the bubble
 * warps a cut-out block and pastes it back.
 */
#include "imaging/warps/warps.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class Map>
CRgbaImage BilinearWarp(const CRgbaImage& source, const Map& map)
{
    CRgbaImage result;
    WarpImageWith(result, source, map, CBilinearSampler(), false, true);
    return result;
}

// The whole picture, whatever processing rectangle the caller set.
CRgbaImage WholePicture(const CRgbaImage& source)
{
    CRgbaImage whole = source;
    // A left edge of -1 means that no rectangle is set. It goes into a copy, as the caller's image
    // must keep its own.
    whole.m_rcProcess.left = -1;
    return whole;
}

}

CRgbaImage TwirlImage(const CRgbaImage& source, float angle, int radius, int cx, int cy, int background)
{
    SetSamplerBackgroundChoice(background);
    // At least 1, as the angle is divided by it below. The map gets the turn per pixel of radius:
    // 3.0 over a radius of 100 gives 0.03.
    const int r = radius < 1 ? 1 : radius;
    return BilinearWarp(source, CTwirlMap(cx, cy, r, angle / static_cast<float>(r)));
}

CRgbaImage SphereImage(const CRgbaImage& source, float index, float rx, float ry)
{
    if (rx == -1.0f)
        rx = static_cast<float>(source.m_nWidth) * 0.5f;
    if (ry == -1.0f)
        ry = static_cast<float>(source.m_nHeight) * 0.5f;
    SetSamplerBackground(SAMPLER_GREY_BACKGROUND);
    return BilinearWarp(source, CSphereMap(index, rx, ry));
}

CRgbaImage CylinderImage(const CRgbaImage& source, int variant, float fraction, int background)
{
    SetSamplerBackgroundChoice(background);
    return BilinearWarp(source, CCylinderMap(variant, source.m_nWidth, source.m_nHeight, fraction));
}

CRgbaImage JitterImage(const CRgbaImage& source, int spanX, int spanY)
{
    // Rows run on every core, each drawing from a private stream moved ahead to the numbers
    // its row would have drawn in order; the generator is left as the serial walk leaves it.
    const CJitterMap map(spanX, spanY);
    const CNearestSampler sampler;
    CRowProgress progress(source.m_nHeight);
    CRgbaImage result;
    RECT area;
    // The generator's state is read only after this test, so a warp that cannot begin uses up no
    // random numbers.
    if (!BeginWarp(result, source, area)) {
        progress.Finish();
        return CRgbaImage();
    }
    const std::uint32_t start = GetEngineRandState();
    // An area 300 wide uses 600 numbers a row, so the sixth row skips 3000. The product with the
    // row count is made in 64 bits, as large pictures can pass 32.
    const std::uint64_t perRow = 2u * static_cast<std::uint64_t>(area.right - area.left);
    const auto row = [&](int y) {
        CEngineRandStream stream(start);
        stream.Skip(perRow * static_cast<std::uint64_t>(y - area.top));
        RgbaPixel* dst = result.PixelAt(0, y);
        FloatPoint p;
        for (int x = area.left; x < area.right; ++x) {
            // Drawn in two statements because C++ leaves the order of evaluation of function
            // arguments open; swapped numbers would give another picture.
            const int r1 = stream.Next();
            const int r2 = stream.Next();
            WarpFoldedPixel(dst[x], source, sampler, map.MapDrawn(p, x, y, r1, r2));
        }
    };
    const bool finished = ForEachRow(area.top, area.bottom, area.right - area.left, &progress, row);
    // When cancelled, the rows reported up to the poll that stopped are those that drew.
    CEngineRandStream after(start);
    // With 600 numbers a row, 200 finished rows move the generator on by 120000; a cancel after 50
    // rows moves it by 30000.
    after.Skip(perRow * static_cast<std::uint64_t>(finished ? area.bottom - area.top : progress.GetRowsDone()));
    SetEngineRandState(after.GetState());
    if (!finished)
        return CRgbaImage();
    progress.Finish();
    return result;
}

CRgbaImage WaveImage(const CRgbaImage& source, int shiftX, float wavesY, int shiftY, float wavesX, int background)
{
    SetSamplerBackgroundChoice(background);
    // The map takes both shifts first and then both wave values, unlike this function's own
    // parameter order.
    return BilinearWarp(source, CWaveMap(shiftX, shiftY, wavesY, wavesX, source.m_nWidth, source.m_nHeight));
}

CRgbaImage BubbleImage(const CRgbaImage& source, float index, int rx, int ry, int cx, int cy)
{
    if (source.IsEmpty())
        return CRgbaImage();
    // Has to come before the block's top is worked out, which counts rows from the top.
    cy = CentreRowFromTop(source.m_nRowOrientation, source.m_nHeight, cy);
    rx = rx < 1 ? 1 : rx;
    ry = ry < 1 ? 1 : ry;
    // Doubled in 64 bits: a radius of 1073741824 gives 2147483648, one more than an int holds, and
    // is refused below.
    const std::int64_t bw = 2 * static_cast<std::int64_t>(rx);
    const std::int64_t bh = 2 * static_cast<std::int64_t>(ry);
    if (bw > INT32_MAX || bh > INT32_MAX)
        return CRgbaImage();
    CRgbaImage copy = MakeEffectImage(source.m_nWidth, source.m_nHeight);
    CRgbaImage block = MakeEffectImage(static_cast<int>(bw), static_cast<int>(bh));
    if (copy.IsEmpty() || block.IsEmpty())
        return CRgbaImage();
    CopyBlock(source, copy, 0, 0, 0, 0, source.m_nWidth, source.m_nHeight);
    // Far-off centres are held where the block's offsets cannot overflow; it misses the picture.
    const int left = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(cx) - rx, -(1 << 30), 1 << 30));
    const int top = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(cy) - ry, -(1 << 30), 1 << 30));
    // The same left and top serve for cutting out and pasting back. Centre 100 with radius 40
    // gives left 60 and a block 80 wide; centre 10 gives left -30, a block that hangs over the
    // edge.
    CopyBlock(source, block, left, top, 0, 0, block.m_nWidth, block.m_nHeight);
    const CRgbaImage lensed = BilinearWarp(block, CLensMap(index, static_cast<float>(rx), static_cast<float>(ry)));
    // Without this test a cancelled lens would return the plain copy as if it were the finished
    // result.
    if (lensed.IsEmpty())
        return CRgbaImage();
    CopyBlock(lensed, copy, 0, 0, left, top, lensed.m_nWidth, lensed.m_nHeight);
    return copy;
}

CRgbaImage CentreZoomImage(const CRgbaImage& source, int radius, int cx, int cy)
{
    return BilinearWarp(source, CCentreZoomMap(cx, cy, radius));
}

CRgbaImage ImplodeImage(const CRgbaImage& source, int radius, int, int)
{
    return BilinearWarp(WholePicture(source), CImplodeMap(source.m_nWidth / 2, source.m_nHeight / 2, radius));
}
