// Convolution of an image with a kernel of taps: the edge detection of the engine. Not
// cancellable and without progress: it is one fast pass.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/shared_array.h"

#include <cstdint>

class CConvolutionKernel {
public:
    // Room for n taps, offsets and weights not set. Copies share the arrays.
    explicit CConvolutionKernel(int n);

    int GetCount() const { return static_cast<int>(m_taps.GetSize()); }

    // The pixels all of whose taps lie inside a width x height picture: x0 <= x < x1,
    // y0 <= y < y1. False when there are none (the kernel is larger than the picture).
    bool GetInteriorBounds(int width, int height, int& x0, int& y0, int& x1, int& y1) const;
    // Each tap as an offset in a pixel array of the row stride: dy x stride + dx.
    CSharedArray<std::int32_t> GetLinearOffsets(int stride) const;

    CSharedArray<IntPair> m_taps;
    CSharedArray<float> m_weights;
};

// The 3 x 3 edge kernel: 8 at the centre, -1 around it.
CConvolutionKernel MakeEdgeKernel();

// A new grid of the picture's size: per channel the sum of the taps inside the picture (each
// product truncated); a pixel whose luminance passes 255 becomes white, one whose weighted sum
// is negative black, the others keep their sums held to 0-255; opaque. When the kernel is
// larger than the picture the grid shares the picture's pixels unchanged.
CPixelGrid<RgbaPixel> ConvolveImage(const CRgbaImage& image, const CConvolutionKernel& kernel);
