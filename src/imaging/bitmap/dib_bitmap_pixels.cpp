// Pixel access of CDibBitmap: fills, colour key, blended and tinted copies, and the
// conversions to and from the pixel engine's top-down R, G, B, A images.
#include "imaging/bitmap/dib_bitmap.h"

#include "platform/core/bit_fields.h"

#include <cstring>

namespace {

struct Fields16 {
    BitField red, green, blue;
};
// The section's own masks count only when it is declared BI_BITFIELDS and at least one mask is
// set. Otherwise the 5-5-5 layout of a plain 16-bit DIB applies: red in bits 10 to 14, green in 5
// to 9, blue in 0 to 4.
Fields16 FieldsOf(const DIBSECTION& ds)
{
    if (ds.dsBmih.biCompression == BI_BITFIELDS && (ds.dsBitfields[0] | ds.dsBitfields[1] | ds.dsBitfields[2]))
        return {BitFieldOf(ds.dsBitfields[0]), BitFieldOf(ds.dsBitfields[1]), BitFieldOf(ds.dsBitfields[2])};
    return {BitFieldOf(0x7C00), BitFieldOf(0x3E0), BitFieldOf(0x1F)};
}

// Adding 127 before dividing rounds to the nearest value instead of down: c = 101 and a = 128 give
// (12928 + 127) / 255 = 51, where plain division gives 50. With a = 255 the result is c itself,
// with a = 0 it is 0.
BYTE Premultiply(int c, int a)
{
    return static_cast<BYTE>((c * a + 127) / 255);
}

}  // namespace

// Depths other than 16, 24 and 32 are left unchanged without notice, and alpha matters at 32 bits
// only.
void CDibBitmap::Fill(COLORREF colour, BYTE alpha)
{
    const int bpp = GetBitsPerPixel();
    if (!m_hBitmap || (bpp != 16 && bpp != 24 && bpp != 32))
        return;
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const int w = GetWidth();
    for (int y = 0; y < GetHeight(); ++y) {
        BYTE* p = DibRow(y);
        if (bpp == 16) {
            const Fields16 f = FieldsOf(m_ds);
            const DWORD v = WriteBitField(r, f.red) | WriteBitField(g, f.green) | WriteBitField(b, f.blue);
            for (int x = 0; x < w; ++x, p += 2) {
                // Low byte first, as 16-bit DIB pixels are stored: 0x7C00 becomes 00 7C.
                p[0] = static_cast<BYTE>(v);
                p[1] = static_cast<BYTE>(v >> 8);
            }
        } else if (bpp == 24) {
            for (int x = 0; x < w; ++x, p += 3) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
        } else {
            for (int x = 0; x < w; ++x, p += 4) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = alpha;
            }
        }
    }
}

// Row 0 is the top of the picture. Points outside it and unsupported depths give 0, which a caller
// cannot tell from a black pixel.
COLORREF CDibBitmap::GetPixelColor(int x, int y) const
{
    if (!m_hBitmap || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return 0;
    const BYTE* p = DibRow(y);
    switch (GetBitsPerPixel()) {
    case 8: {
        // At 8 bits the byte is an index into the palette kept in m_kitInfo, not a colour.
        const RGBQUAD& q = m_kitInfo.bmiColors[p[x]];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case 16: {
        const DWORD v = p[2 * x] | (p[2 * x + 1] << 8);
        const Fields16 f = FieldsOf(m_ds);
        return RGB(ReadBitField(v, f.red), ReadBitField(v, f.green), ReadBitField(v, f.blue));
    }
    case 24:
        return RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
    case 32:
        return RGB(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
    default:
        return 0;
    }
}

// Rewrites the alpha of the whole picture: 0 where the colour matches exactly, 255 elsewhere, so
// earlier alpha values are lost. The colour bytes stay, which lets FillTransparentFrom later blend
// another picture into the keyed pixels.
void CDibBitmap::SetColorKeyAlpha(COLORREF colour)
{
    if (!m_hBitmap || GetBitsPerPixel() != 32)
        return;
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    for (int y = 0; y < GetHeight(); ++y) {
        BYTE* p = DibRow(y);
        for (int x = 0; x < GetWidth(); ++x, p += 4)
            p[3] = p[0] == b && p[1] == g && p[2] == r ? 0 : 255;
    }
}

// Lays source behind this picture, showing it as far as each pixel's alpha lets it through, and
// leaves the covered pixels opaque. r gives the place in this bitmap and must have exactly the
// source's size; an empty source, another size or an unsupported source depth changes nothing and
// still returns TRUE.
BOOL CDibBitmap::FillTransparentFrom(const CDibBitmap& source, const RECT& r)
{
    if (!m_hBitmap || GetBitsPerPixel() != 32)
        return FALSE;
    const int sbpp = source.GetBitsPerPixel();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (source.IsEmpty() || (sbpp != 24 && sbpp != 32) || source.GetWidth() != w || source.GetHeight() != h)
        return TRUE;
    const int n = sbpp / 8;
    for (int sy = 0; sy < h; ++sy) {
        const int y = r.top + sy;
        // The rectangle may reach over the edges: rows here and columns below that fall outside
        // are skipped, while the source position keeps its step.
        if (y < 0 || y >= GetHeight())
            continue;
        const BYTE* s = source.DibRow(sy);
        BYTE* d = DibRow(y);
        for (int sx = 0; sx < w; ++sx) {
            const int x = r.left + sx;
            if (x < 0 || x >= GetWidth())
                continue;
            BYTE* dp = d + 4 * x;
            const BYTE* sp = s + n * sx;
            const int a = dp[3];
            for (int c = 0; c < 3; ++c)
                dp[c] = static_cast<BYTE>(dp[c] + (((sp[c] - dp[c]) * (255 - a)) >> 8));
            // Being opaque now, the pixel would not change if the fill were repeated.
            dp[3] = 255;
        }
    }
    return TRUE;
}

namespace {

// A 32-bit section of the picture's size whose pixels the function fills from the picture's
// B, G, R, A (alpha 255 below 32 bits).
template <class Pixel>
HBITMAP Copy32(const CDibBitmap& bitmap, Pixel pixel)
{
    if (bitmap.IsEmpty())
        return nullptr;
    CRgbaImage image;
    // 32-bit pixels are read straight from the section; other depths go through ToRgbaImage, which
    // resolves palettes and bit fields and supplies alpha 255.
    const bool direct = bitmap.GetBitsPerPixel() == 32;
    if (!direct && !bitmap.ToRgbaImage(image))
        return nullptr;
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    // A positive height makes the section bottom-up, which is why the rows below are addressed
    // from h - 1 - y.
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    if (!copy || !bits) {
        if (copy)
            DeleteObject(copy);
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        // Rows of w * 4 bytes are already aligned to four, so there is no padding to add. With w =
        // 2 and h = 3, the top row (y = 0) starts at byte 16.
        BYTE* d = static_cast<BYTE*>(bits) + static_cast<std::size_t>(h - 1 - y) * w * 4;
        const BYTE* s = bitmap.GetBits() + static_cast<std::size_t>(h - 1 - y) * bitmap.GetRowBytes();
        for (int x = 0; x < w; ++x, d += 4) {
            if (direct) {
                pixel(d, s[4 * x], s[4 * x + 1], s[4 * x + 2], s[4 * x + 3]);
            } else {
                const RgbaPixel& p = *image.PixelAt(x, y);
                pixel(d, p.b, p.g, p.r, p.a);
            }
        }
    }
    // The caller owns the returned handle and has to release it with DeleteObject.
    return copy;
}

}  // namespace

HBITMAP CDibBitmap::PremultipliedCopy() const
{
    // Rounded, so that an opaque pixel keeps 255 in every channel.
    return Copy32(*this, [](BYTE* d, BYTE b, BYTE g, BYTE r, BYTE a) {
        d[0] = Premultiply(b, a);
        d[1] = Premultiply(g, a);
        d[2] = Premultiply(r, a);
        d[3] = a;
    });
}

// Uses the picture's alpha as a stencil for one colour and drops its own colours. Below 32 bits
// the alpha is 255 throughout, so the copy is a solid block of the colour.
HBITMAP CDibBitmap::TintedCopy(COLORREF colour) const
{
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    return Copy32(*this, [=](BYTE* d, BYTE, BYTE, BYTE, BYTE a) {
        d[0] = Premultiply(b, a);
        d[1] = Premultiply(g, a);
        d[2] = Premultiply(r, a);
        d[3] = a;
    });
}

BOOL CDibBitmap::ToRgbaImage(CRgbaImage& image) const
{
    // Emptied first, so an unsupported depth does not leave the caller with an older picture.
    image.Free();
    const int bpp = GetBitsPerPixel();
    if (!m_hBitmap || (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return FALSE;
    const int w = GetWidth();
    const int h = GetHeight();
    if (!image.Resize(w, h))
        return FALSE;
    const Fields16 f = FieldsOf(m_ds);
    for (int y = 0; y < h; ++y) {
        const BYTE* s = DibRow(y);
        RgbaPixel* d = image.PixelAt(0, y);
        switch (bpp) {
        case 8:
            for (int x = 0; x < w; ++x) {
                const RGBQUAD& q = m_kitInfo.bmiColors[s[x]];
                d[x] = RgbaPixel{q.rgbRed, q.rgbGreen, q.rgbBlue, 255};
            }
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const DWORD v = s[2 * x] | (s[2 * x + 1] << 8);
                d[x] = RgbaPixel{ReadBitField(v, f.red), ReadBitField(v, f.green), ReadBitField(v, f.blue), 255};
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = RgbaPixel{s[2], s[1], s[0], 255};
            break;
        // Only 32 bits can arrive here, as the check at the top admits no other remaining depth.
        // This is the one case where alpha comes from the picture.
        default:
            for (int x = 0; x < w; ++x, s += 4)
                d[x] = RgbaPixel{s[2], s[1], s[0], s[3]};
            break;
        }
    }
    return TRUE;
}

BOOL CDibBitmap::FromRgbaImage(const CRgbaImage& image, int bitsPerPixel)
{
    // Palette and 16-bit targets are not written; such requests produce 24 bits, which drops the
    // image's alpha.
    if (bitsPerPixel == 8 || bitsPerPixel == 16)
        bitsPerPixel = 24;
    if (bitsPerPixel != 24 && bitsPerPixel != 32) {
        return FALSE;
    }
    if (image.IsEmpty())
        return FALSE;
    // A section of the same shape is written over in place: every pixel is replaced, and a
    // photo-sized picture is not allocated afresh on every effect.
    const bool reuse = m_hBitmap && GetWidth() == image.GetWidth() && GetHeight() == image.GetHeight()
                       && GetBitsPerPixel() == bitsPerPixel && m_ds.dsBmih.biCompression == BI_RGB;
    // Reuse demands BI_RGB because the loops below write fixed B, G, R, A bytes, which a section
    // with its own masks could order differently. A reused section keeps its handle, so anyone
    // holding that handle sees the new pixels.
    if (!reuse && !Create(image.GetWidth(), image.GetHeight(), bitsPerPixel))
        return FALSE;
    const int w = image.GetWidth();
    for (int y = 0; y < image.GetHeight(); ++y) {
        const RgbaPixel* s = image.PixelAt(0, y);
        BYTE* d = DibRow(y);
        if (bitsPerPixel == 24) {
            for (int x = 0; x < w; ++x, d += 3) {
                d[0] = s[x].b;
                d[1] = s[x].g;
                d[2] = s[x].r;
            }
        } else {
            for (int x = 0; x < w; ++x, d += 4) {
                d[0] = s[x].b;
                d[1] = s[x].g;
                d[2] = s[x].r;
                d[3] = s[x].a;
            }
        }
    }
    return TRUE;
}
