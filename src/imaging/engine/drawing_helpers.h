// Block copy and line drawing on grid images, clipped to the images.
#pragma once

#include "imaging/engine/pixel_grid.h"

#include <algorithm>
#include <cstring>

// The part of a w x h block from (sx, sy) of a grid of srcW x srcH to (dx, dy) of one of
// dstW x dstH that lies on both; a width or height below 1 when nothing does.
struct ClippedBlock {
    int sx, sy, dx, dy, w, h;
};

inline ClippedBlock ClipBlock(int srcW, int srcH, int dstW, int dstH, int sx, int sy, int dx, int dy, int w, int h)
{
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min({w, srcW - sx, dstW - dx});
    h = std::min({h, srcH - sy, dstH - dy});
    return ClippedBlock{sx, sy, dx, dy, w, h};
}

// Copies a w x h block of 4-byte elements from (sx, sy) of the source to (dx, dy) of the
// destination, clipped to both grids.
template <class T>
void CopyBlock(const CPixelGrid<T>& src, CPixelGrid<T>& dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static_assert(sizeof(T) == 4);
    const ClippedBlock b = ClipBlock(src.m_nWidth, src.m_nHeight, dst.m_nWidth, dst.m_nHeight, sx, sy, dx, dy, w, h);
    if (b.w < 1 || b.h < 1 || src.IsEmpty() || dst.IsEmpty())
        return;
    for (int y = 0; y < b.h; ++y)
        std::memmove(dst.PixelAt(b.dx, b.dy + y), src.PixelAt(b.sx, b.sy + y), static_cast<std::size_t>(b.w) * sizeof(T));
}

// Sets pixels to the colour (all four bytes), end point excluded. A sloped line never touches
// the last two rows (or columns) of the image.
void DrawLine(CRgbaImage& image, int x1, int y1, int x2, int y2, RgbaPixel colour);
// The same line's pixels that lie in rows [firstRow, lastRow) only, so that bands of rows can
// be drawn apart and together give the whole line.
void DrawLineInRows(CRgbaImage& image, int x1, int y1, int x2, int y2, RgbaPixel colour, int firstRow, int lastRow);
