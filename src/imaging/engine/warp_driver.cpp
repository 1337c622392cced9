/*
 * Sets up the pictures a warp reads and writes; the pixel work itself is left to row templates.
 * Every image made here goes through one helper, whose callers differ only in whether the pixels
 * are set at first. A warp starts with BeginWarp, which hands back a result already filled outside
 * the work area, so that only this area remains to be written.
 */
#include "imaging/engine/warp_driver.h"

#include "imaging/engine/drawing_helpers.h"

#include <cstring>

namespace {

CRgbaImage MakeImage(int width, int height, bool initialise)
{
    CRgbaImage image;
    image.m_nTag = IMAGE_TAG_EFFECT;
    image.m_nRowOrientation = ROWS_FROM_TOP;
    // A left edge of -1 marks the image as having no processing rectangle, so a warp of it takes
    // the whole picture.
    image.m_rcProcess.left = -1;
    if (initialise)
        image.Resize(width, height);
    else
        image.ResizeForOverwrite(width, height);
    return image;
}

}

CRgbaImage MakeEffectImage(int width, int height)
{
    return MakeImage(width, height, true);
}

CRgbaImage MakeEffectImageForOverwrite(int width, int height)
{
    return MakeImage(width, height, false);
}

CRgbaImage CopyOfImage(const CRgbaImage& source)
{
    if (source.IsEmpty())
        return MakeEffectImage(source.m_nWidth, source.m_nHeight);
    CRgbaImage copy = MakeEffectImageForOverwrite(source.m_nWidth, source.m_nHeight);
    if (copy.IsEmpty())
        return copy;
    const int w = source.m_nWidth;
    ForEachRow(0, source.m_nHeight, w, nullptr, [&](int y) { std::memcpy(copy.PixelAt(0, y), source.PixelAt(0, y), static_cast<std::size_t>(w) * sizeof(RgbaPixel)); });
    return copy;
}

bool BeginWarp(CRgbaImage& result, const CRgbaImage& source, RECT& area, bool areaOverwritten)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    result = MakeImage(w, h, !areaOverwritten);
    if (result.IsEmpty() || source.IsEmpty())
        return false;
    if (!source.HasProcessingRect()) {
        area = RECT{0, 0, w, h};
        return true;
    }
    // Held inside the image even when the rectangle was written directly.
    const RECT& rc = source.m_rcProcess;
    area = RECT{std::clamp<LONG>(rc.left, 0, w), std::clamp<LONG>(rc.top, 0, h), std::clamp<LONG>(rc.right, 0, w), std::clamp<LONG>(rc.bottom, 0, h)};
    if (area.right <= area.left || area.bottom <= area.top)
        area = RECT{0, 0, 0, 0};   // the band below then holds the whole picture
    // The side bands span only the area's rows while the top and bottom bands take the full width,
    // so no pixel is copied twice. In a 10 x 8 picture with the area (2, 3, 6, 5) the bands hold
    // 4, 30, 8 and 30 pixels, which leaves 8 to warp.
    if (area.left > 0)
        CopyBlock(source, result, 0, area.top, 0, area.top, area.left, area.bottom - area.top);
    if (area.top > 0)
        CopyBlock(source, result, 0, 0, 0, 0, w, area.top);
    if (area.right < w)
        CopyBlock(source, result, area.right, area.top, area.right, area.top, w - area.right, area.bottom - area.top);
    if (area.bottom < h)
        CopyBlock(source, result, 0, area.bottom, 0, area.bottom, w, h - area.bottom);
    return true;
}

bool WarpImage(CRgbaImage& result, const CRgbaImage& source, const CPointMap& map, const CSampler& sampler)
{
    return WarpImageWith(result, source, map, sampler, false, false);
}

bool WarpImageFolded(CRgbaImage& result, const CRgbaImage& source, const CPointMap& map, const CSampler& sampler)
{
    return WarpImageWith(result, source, map, sampler, true, false);
}
