/*
 * Copies alpha between an image and a one-byte-per-pixel mask, so that a saved channel can be
 * written back later.
 */
#include "imaging/engine/pixel_grid.h"

CMaskImage CRgbaImage::GetAlphaMask() const
{
    CMaskImage mask;
    mask.m_nTag = IMAGE_TAG_EFFECT;
    // Resize also succeeds for a 0 x 0 image, which has no pixels to read.
    if (!mask.Resize(m_nWidth, m_nHeight) || IsEmpty())
        return mask;
    const RgbaPixel* src = GetBits();
    std::uint8_t* dst = mask.GetBits();
    const std::size_t n = static_cast<std::size_t>(m_nWidth) * m_nHeight;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = src[i].a;
    return mask;
}

bool CRgbaImage::SetAlphaFromMask(const CMaskImage& mask)
{
    if (IsEmpty())
        return true;
    if (mask.IsEmpty() || mask.m_nWidth < m_nWidth || mask.m_nHeight < m_nHeight)
        return false;
    // Rows are addressed separately because a wider mask has a longer row stride.
    for (int y = 0; y < m_nHeight; ++y) {
        RgbaPixel* dst = PixelAt(0, y);
        const std::uint8_t* src = mask.PixelAt(0, y);
        for (int x = 0; x < m_nWidth; ++x)
            dst[x].a = src[x];
    }
    return true;
}
