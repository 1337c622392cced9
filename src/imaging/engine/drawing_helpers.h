// Block copy and line drawing on grid images, clipped to the images.
#pragma once

#include "imaging/engine/pixel_grid.h"

#include <cstring>

// Copies a w x h block of 4-byte elements from (sx, sy) of the source to (dx, dy) of the
// destination, clipped to both grids.
template <class T>
void CopyBlock(const CPixelGrid<T>& src, CPixelGrid<T>& dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static_assert(sizeof(T) == 4);
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min({w, src.m_nWidth - sx, dst.m_nWidth - dx});
    h = std::min({h, src.m_nHeight - sy, dst.m_nHeight - dy});
    if (w < 1 || h < 1 || src.IsEmpty() || dst.IsEmpty())
        return;
    for (int y = 0; y < h; ++y)
        std::memmove(dst.PixelAt(dx, dy + y), src.PixelAt(sx, sy + y), static_cast<std::size_t>(w) * sizeof(T));
}

// Sets pixels to the colour (all four bytes), end point excluded. A sloped line never touches
// the last two rows (or columns) of the image.
void DrawLine(CRgbaImage& image, int x1, int y1, int x2, int y2, RgbaPixel colour);
