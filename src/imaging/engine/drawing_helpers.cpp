/*
 * Draws straight lines in one colour, clipped to the image and to a band of rows; a whole line is
 * simply the band of all rows. Vertical and horizontal lines are filled as runs, and sloped ones
 * advance one pixel at a time along their longer axis.
 */
#include "imaging/engine/drawing_helpers.h"

#include <cstdlib>
#include <utility>

void DrawLine(CRgbaImage& image, int x1, int y1, int x2, int y2, RgbaPixel colour)
{
    DrawLineInRows(image, x1, y1, x2, y2, colour, 0, image.m_nHeight);
}

void DrawLineInRows(CRgbaImage& image, int x1, int y1, int x2, int y2, RgbaPixel colour, int firstRow, int lastRow)
{
    const int width = image.m_nWidth;
    const int height = image.m_nHeight;
    if (image.IsEmpty())
        return;
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, height);
    // The end with the larger coordinate is the one left out, whichever is given first: y from 5
    // to 2 sets rows 2, 3 and 4. A line whose ends coincide also lands here and sets nothing.
    if (x1 == x2) {
        if (x1 < 0 || x1 >= width)
            return;
        for (int y = std::max(std::min(y1, y2), firstRow); y < std::max(y1, y2) && y < lastRow; ++y)
            *image.PixelAt(x1, y) = colour;
        return;
    }
    if (y1 == y2) {
        if (y1 < firstRow || y1 >= lastRow)
            return;
        for (int x = std::max(std::min(x1, x2), 0); x < std::max(x1, x2) && x < width; ++x)
            *image.PixelAt(x, y1) = colour;
        return;
    }
    // The sloped lines step a float along the line from its first end, so every pixel of the
    // line is found the same way whatever rows are drawn.
    if (std::abs(y2 - y1) < std::abs(x2 - x1)) {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float step = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
        float y = static_cast<float>(y1);
        const int below = std::min(lastRow, height - 2);
        // Starts at the line's own end even when that is left of the image, since y is a running
        // sum. From (0, 0) to (4, 2) the step is 0.5 and the rows are 0, 0, 1, 1.
        for (int x = x1; x < x2; ++x, y += step) {
            const int iy = static_cast<int>(y);
            if (x >= 0 && x < width && iy >= firstRow && iy < below)
                *image.PixelAt(x, iy) = colour;
        }
    } else {
        // Lines at exactly 45 degrees come here too, and the height difference is never zero, so
        // the division below holds.
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float step = static_cast<float>(x2 - x1) / static_cast<float>(y2 - y1);
        float x = static_cast<float>(x1);
        // Rows above the band are stepped through without drawing, so that x reaches the band with
        // the same rounding as in a whole line.
        for (int y = y1; y < y2 && y < lastRow; ++y, x += step) {
            const int ix = static_cast<int>(x);
            if (ix >= 0 && ix < width - 2 && y >= firstRow)
                *image.PixelAt(ix, y) = colour;
        }
    }
}
