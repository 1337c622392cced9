// The grid images of the pixel engine: a shared element array with its size, a tag, a
// processing and a selection rectangle and the row-orientation flag. Copies share pixels.
// Depends on nothing but the standard library and the core geometry types.
#pragma once

#include "imaging/engine/rgba_pixel.h"
#include "imaging/engine/shared_array.h"
#include "platform/core/geometry.h"

#include <algorithm>
#include <cstdint>

// Images made by the effects carry this tag; AssignPixels sets the convolution's.
constexpr int IMAGE_TAG_EFFECT = 3;
constexpr int IMAGE_TAG_ASSIGNED = 24;

// Row-orientation flag: 0 means the centre-based effects count their centre's row from the
// bottom (y becomes height - 1 - y); any other value means rows count from the top.
constexpr int ROWS_FROM_BOTTOM = 0;
constexpr int ROWS_FROM_TOP = 1;

// The row of a centre counted from the top: height - 1 - y when the flag says rows count from
// the bottom (held in the int range for centres far off the picture).
inline int CentreRowFromTop(int rowOrientation, int height, int y)
{
    if (rowOrientation != ROWS_FROM_BOTTOM)
        return y;
    const long long flipped = static_cast<long long>(height) - 1 - y;
    return static_cast<int>(std::clamp<long long>(flipped, -2147483647 - 1, 2147483647));
}

template <class T>
class CPixelGrid {
public:
    CPixelGrid() { m_rcProcess.left = -1; }
    CPixelGrid(const CPixelGrid&) = default;
    CPixelGrid& operator=(const CPixelGrid&) = default;
    virtual ~CPixelGrid() = default;

    virtual int GetWidth() const { return m_nWidth; }
    virtual int GetHeight() const { return m_nHeight; }

    bool IsEmpty() const { return m_pixels.GetData() == nullptr; }

    // Releases the array; width and height become 0.
    void Free()
    {
        m_pixels.Release();
        m_nWidth = 0;
        m_nHeight = 0;
    }

    // A fresh width x height array (RgbaPixel elements start opaque black). A size that cannot
    // be held or allocated leaves the image 0 x 0. Rectangles, tag and flag are kept.
    bool Resize(int width, int height) { return Make(width, height, true); }
    // The same with the elements left unset, for a caller that writes every pixel first.
    bool ResizeForOverwrite(int width, int height) { return Make(width, height, false); }

    T* PixelAt(int x, int y) const { return m_pixels.GetData() + (static_cast<std::ptrdiff_t>(y) * m_nWidth + x); }
    T* GetBits() const { return m_pixels.GetData(); }
    std::uint32_t GetPixelCount() const { return m_pixels.GetSize(); }

    // Arguments in the order x1, x2, y1, y2; normalised, then clipped to the image, (0,0,0,0)
    // when nothing of it lies on the image.
    void SetProcessingRect(int x1, int x2, int y1, int y2)
    {
        m_rcProcess = ClipToImage(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
    bool HasProcessingRect() const { return m_rcProcess.left != -1; }

    // (x, y, x + w, y + h), normalised and clipped like the processing rectangle; true when
    // something of it lies on the image.
    bool SetSelectionRect(int x, int y, int w, int h)
    {
        const int x2 = x + w;
        const int y2 = y + h;
        m_rcSelection = ClipToImage(std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2));
        return m_rcSelection.right > m_rcSelection.left && m_rcSelection.bottom > m_rcSelection.top;
    }

    CSharedArray<T> m_pixels;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTag = 0;
    RECT m_rcProcess;          // right and bottom exclusive; left -1 when not set
    RECT m_rcSelection;
    int m_nRowOrientation = ROWS_FROM_TOP;

private:
    bool Make(int width, int height, bool initialise)
    {
        Free();
        if (width < 0 || height < 0)
            return false;
        if (width == 0 || height == 0)
            return true;
        const std::uint64_t n = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        if (n > 0xFFFFFFFFull || !m_pixels.Allocate(static_cast<std::uint32_t>(n), initialise))
            return false;
        m_nWidth = width;
        m_nHeight = height;
        return true;
    }

    RECT ClipToImage(int l, int t, int r, int b) const
    {
        RECT c{std::max(l, 0), std::max(t, 0), std::min(r, m_nWidth), std::min(b, m_nHeight)};
        if (c.left >= c.right || c.top >= c.bottom)
            return RECT{0, 0, 0, 0};
        return c;
    }
};

// One channel per pixel, in practice a saved alpha channel.
class CMaskImage : public CPixelGrid<std::uint8_t> {
};

// The depth buffer of the painting effects.
class CFloatImage : public CPixelGrid<float> {
};

// The image every effect takes and returns.
class CRgbaImage : public CPixelGrid<RgbaPixel> {
public:
    // Shares the array of a plain pixel grid (the convolution's result): width and height
    // copied, tag 24, no processing rectangle; other fields unchanged.
    void AssignPixels(const CPixelGrid<RgbaPixel>& grid)
    {
        m_pixels = grid.m_pixels;
        m_nWidth = grid.m_nWidth;
        m_nHeight = grid.m_nHeight;
        m_nTag = IMAGE_TAG_ASSIGNED;
        m_rcProcess.left = -1;
    }

    // A new mask of the same size holding each pixel's alpha (empty when it cannot be made).
    CMaskImage GetAlphaMask() const;
    // Writes the mask into every pixel's alpha. A mask smaller than this image is refused
    // (returns false, nothing written) rather than read past its end.
    bool SetAlphaFromMask(const CMaskImage& mask);
};
