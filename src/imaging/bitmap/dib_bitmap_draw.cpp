// CDibBitmap on device contexts: fitting, drawing with BitBlt, StretchBlt and AlphaBlend,
// canvases, memory DCs, device bitmaps and packed DIBs of them.
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/core/geometry.h"

#include "platform/kit/kit_transform.h"

#include <cstring>

namespace {

// Releases a memory DC and puts back what was selected in it.
class ScopedMemoryDC {
public:
    explicit ScopedMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}
    // The previous bitmap is put back before the DC is deleted, so the caller's bitmap is free
    // again. A DC that could not be created is skipped.
    ~ScopedMemoryDC()
    {
        if (m_dc) {
            if (m_selected)
                SelectObject(m_dc, m_previous);
            DeleteDC(m_dc);
        }
    }
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
    HDC Get() const { return m_dc; }
    void Select(HBITMAP bitmap)
    {
        // Needs a DC, so callers test Get first. The bitmap found at the first selection is the
        // one remembered; later selections do not replace it, and the original still returns.
        HBITMAP previous = SelectObject(m_dc, bitmap);
        if (!m_selected)
            m_previous = previous;
        m_selected = true;
    }
    // Lets the caller delete its bitmap while this object is still in scope.
    void Deselect()
    {
        if (m_selected)
            SelectObject(m_dc, m_previous);
        m_selected = false;
    }

private:
    HDC m_dc;
    HBITMAP m_previous = nullptr;
    bool m_selected = false;
};

}  // namespace

RECT CDibBitmap::FitRect(const RECT& r, BOOL swap) const
{
    int w = GetWidth();
    int h = GetHeight();
    if (swap)
        std::swap(w, h);
    // With swap the picture is fitted as if its width and height were exchanged; the bitmap itself
    // does not change.
    return FitPictureInRect(r, w, h);
}

BOOL CDibBitmap::Draw(HDC dc, const RECT& r, int alpha, BOOL fit)
{
    if (!dc || !m_hBitmap)
        return FALSE;
    ScopedMemoryDC mem(dc);
    if (!mem.Get())
        return FALSE;
    const RECT d = fit ? FitRect(r, FALSE) : r;
    const int dw = d.right - d.left;
    const int dh = d.bottom - d.top;
    const int w = GetWidth();
    const int h = GetHeight();
    BOOL ok = FALSE;
    // Below 32 bits there is no alpha per pixel, so the section is drawn directly and the constant
    // alpha decides between blending and copying.
    if (GetBitsPerPixel() < 32) {
        mem.Select(m_hBitmap);
        if (alpha < 255) {
            dc->SetStretchBltMode(COLORONCOLOR);
            // Alpha is under 255 here, so just the lower end needs clamping: -5 becomes 0. The
            // zero format tells AlphaBlend to ignore alpha in the source.
            BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha), 0};
            ok = dc->AlphaBlend(d.left, d.top, dw, dh, mem.Get(), 0, 0, w, h, blend);
        } else if (dw == w && dh == h) {
            // Equal sizes need no stretching. The stretch mode that the other paths set stays in
            // the caller's DC afterwards.
            ok = dc->BitBlt(d.left, d.top, w, h, mem.Get(), 0, 0, SRCCOPY);
        } else {
            dc->SetStretchBltMode(COLORONCOLOR);
            ok = dc->StretchBlt(d.left, d.top, dw, dh, mem.Get(), 0, 0, w, h, SRCCOPY);
        }
        mem.Deselect();
    } else {
        // AC_SRC_ALPHA expects colours already multiplied by their alpha: red 200 at alpha 128 has
        // to be about 100. A temporary copy is drawn, so the stored pixels keep their values.
        HBITMAP premultiplied = PremultipliedCopy();
        if (!premultiplied)
            return FALSE;
        mem.Select(premultiplied);
        dc->SetStretchBltMode(COLORONCOLOR);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha), AC_SRC_ALPHA};
        ok = dc->AlphaBlend(d.left, d.top, dw, dh, mem.Get(), 0, 0, w, h, blend);
        // The copy must leave the DC before it can be deleted, and the DC lives on to the end of
        // the function.
        mem.Deselect();
        DeleteObject(premultiplied);
    }
    return ok;
}

BOOL CDibBitmap::DrawSilhouette(HDC dc, const RECT& r, COLORREF colour, BOOL fit)
{
    if (!dc || !m_hBitmap)
        return FALSE;
    HBITMAP tinted = TintedCopy(colour);
    if (!tinted)
        return FALSE;
    BOOL ok = FALSE;
    {
        // The inner scope ends the DC before the tinted copy is deleted, and that deletion is
        // reached even when no DC could be made.
        ScopedMemoryDC mem(dc);
        if (mem.Get()) {
            const RECT d = fit ? FitRect(r, FALSE) : r;
            mem.Select(tinted);
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ok = dc->AlphaBlend(d.left, d.top, d.right - d.left, d.bottom - d.top, mem.Get(), 0, 0, GetWidth(), GetHeight(), blend);
            mem.Deselect();
        }
    }
    DeleteObject(tinted);
    return ok;
}

// Only the NT drawing path exists here: constant alpha blends directly.
BOOL CDibBitmap::DrawBlended(HDC dc, const RECT& r, int alpha)
{
    return Draw(dc, r, alpha, FALSE);
}

// Copies the target area to a canvas, draws the picture over it there and puts the result back, so
// the target DC receives one finished block. For a rectangle from (10, 20) to (110, 70) the canvas
// is 100 by 50 and drawing on it starts at (0, 0).
BOOL CDibBitmap::DrawComposited(HDC dc, const RECT& r)
{
    if (!dc || !m_hBitmap)
        return FALSE;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    CDibBitmap canvas;
    // Create refuses sizes of zero or less, so an empty or reversed rectangle ends here with
    // nothing drawn.
    if (!canvas.Create(w, h, 24))
        return FALSE;
    HDC cdc = canvas.GetMemoryDC();
    if (!cdc)
        return FALSE;
    cdc->BitBlt(0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    Draw(cdc, RECT{0, 0, w, h}, 255, FALSE);
    // A bitmap can be selected into one DC at a time, and the Draw below selects the canvas into
    // another. At 24 bits and equal size that Draw is a plain BitBlt.
    canvas.ReleaseMemoryDC();
    return canvas.Draw(dc, r, 255, FALSE);
}

void CDibBitmap::FitToCanvas(int width, int height, COLORREF colour, BOOL smooth)
{
    FitOnCanvas(width, height, colour, smooth, false);
}

void CDibBitmap::FitToCanvasOpaque(int width, int height, COLORREF colour, BOOL smooth)
{
    FitOnCanvas(width, height, colour, smooth, true);
}

void CDibBitmap::FitOnCanvas(int width, int height, COLORREF colour, BOOL smooth, bool opaque)
{
    if (!m_hBitmap)
        return;
    // Worked out while this object still has the picture's size; Create below replaces it with the
    // canvas size.
    const RECT fitted = FitRect(RECT{0, 0, width, height}, FALSE);
    CDibBitmap temp;
    // Create destroys this bitmap's pixels, so the picture has to be in temp first. CopyFrom
    // raises depths under 16 to 24, and an opaque canvas takes on that depth.
    temp.CopyFrom(*this);
    temp.Resize(fitted.right - fitted.left, fitted.bottom - fitted.top, smooth, FALSE);
    const int depth = !opaque ? 32 : temp.IsEmpty() ? 24 : temp.GetBitsPerPixel();
    // The old section is already gone when this fails, so the bitmap is then empty.
    if (!Create(width, height, depth))
        return;
    // The clear canvas gets alpha 0, so the margins the picture does not cover stay transparent.
    Fill(colour, opaque ? 255 : 0);
    HDC dc = GetMemoryDC();
    // The rectangle is already fitted, so no second fit is asked for. If the resize did not
    // happen, Draw stretches temp to it.
    if (dc)
        temp.Draw(dc, fitted, 255, FALSE);
    ReleaseMemoryDC();
}

// Made on the first call and returned again on later ones. The DC belongs to this bitmap: release
// it with ReleaseMemoryDC, not with DeleteDC. An empty bitmap gives null.
HDC CDibBitmap::GetMemoryDC()
{
    if (m_hMemDC || !m_hBitmap)
        return m_hMemDC;
    m_hMemDC = CreateCompatibleDC(nullptr);
    if (m_hMemDC)
        m_hPrevBitmap = SelectObject(m_hMemDC, m_hBitmap);
    return m_hMemDC;
}

void CDibBitmap::ReleaseMemoryDC()
{
    if (!m_hMemDC)
        return;
    // Takes the section out of the DC, which Destroy needs before it can delete it.
    SelectObject(m_hMemDC, m_hPrevBitmap);
    DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
    m_hPrevBitmap = nullptr;
}

UINT CDibBitmap::SetColorTable(UINT first, UINT count, const RGBQUAD* colors)
{
    if (!m_hBitmap || !colors)
        return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    HBITMAP previous = SelectObject(dc, m_hBitmap);
    // GDI changes the table of the bitmap selected in a DC, hence the temporary one. It returns
    // how many entries were set, and just that many are mirrored below.
    const UINT set = SetDIBColorTable(dc, first, count, colors);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // The kit sees the new colours too.
    for (UINT i = 0; i < set && first + i < 256; ++i)
        m_kitInfo.bmiColors[first + i] = colors[i];
    return set;
}

HBITMAP CDibBitmap::CreateDDB(HDC dc)
{
    if (!m_hBitmap)
        return nullptr;
    // The pixels are read with the kit description's colours, so that copy has to match the
    // section. The caller deletes the returned bitmap.
    return CreateDIBitmap(dc, &m_ds.dsBmih, CBM_INIT, m_pBits, reinterpret_cast<const BITMAPINFO*>(&m_kitInfo), DIB_RGB_COLORS);
}

std::vector<BYTE> CDibBitmap::CopyToPackedDib()
{
    HBITMAP ddb = CreateDDB(nullptr);
    if (!ddb)
        return {};
    // The depth comes from the device bitmap, which need not have this section's depth.
    std::vector<BYTE> packed = PackedDibFromBitmap(ddb);
    DeleteObject(ddb);
    return packed;
}

// Asks GetDIBits twice: first without a buffer, to have the header filled in with the image size,
// then for the rows behind the header and table. A failure gives an empty vector.
std::vector<BYTE> CDibBitmap::PackedDibFromBitmap(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof(BITMAP), &bm))
        return {};
    const int bits = bm.bmBitsPixel;
    // At 8 bits the table has 256 entries, so the rows start at 40 + 1024 = 1064; above 8 bits
    // they start at 40.
    const std::size_t colours = bits <= 8 ? (std::size_t{1} << bits) : 0;
    std::vector<BYTE> block;
    try {
        block.assign(40 + 4 * colours, 0);
    } catch (const std::exception&) {
        return {};
    }
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    BITMAPINFOHEADER header{};
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biBitCount = static_cast<WORD>(bits);
    std::memcpy(&info->bmiHeader, &header, sizeof header);
    if (!GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, info, DIB_RGB_COLORS))
        return {};
    BITMAPINFOHEADER filled;
    std::memcpy(&filled, block.data(), sizeof filled);
    const std::size_t size = filled.biSizeImage ? filled.biSizeImage
                                                : static_cast<std::size_t>(DibRowBytes(bm.bmWidth, bits)) * bm.bmHeight;
    const std::size_t offset = block.size();
    if (size == 0 || size > 0x7FFFFFFF)
        return {};
    try {
        block.resize(offset + size);
    } catch (const std::exception&) {
        return {};
    }
    // Growing the vector may have moved its storage, so the earlier pointer is no longer valid.
    info = reinterpret_cast<BITMAPINFO*>(block.data());
    if (!GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), block.data() + offset, info, DIB_RGB_COLORS))
        return {};
    // The fourth byte of a 32-bit device bitmap carries no dependable alpha, so each pixel is made
    // opaque.
    if (bits == 32)
        for (std::size_t i = offset + 3; i < block.size(); i += 4)
            block[i] = 255;
    return block;
}

HBITMAP CDibBitmap::CopyDibSection(HBITMAP bitmap)
{
    if (!bitmap)
        return nullptr;
    KitDescription info{};
    info.bmiHeader = bitmap->Header();
    // Masks and colour table use the same place behind the header, so one or the other is copied.
    if (bitmap->Header().biCompression == BI_BITFIELDS) {
        std::memcpy(static_cast<void*>(info.bmiColors), bitmap->Masks(), 12);
    } else {
        const std::vector<RGBQUAD>& table = bitmap->ColorTable();
        if (!table.empty())  // sections above 8 bits have none
            std::memcpy(info.bmiColors, table.data(), sizeof(RGBQUAD) * std::min<std::size_t>(table.size(), 256));
    }
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits);
    if (!copy || !bits) {
        if (copy)
            DeleteObject(copy);
        return nullptr;
    }
    // The smaller of the two sizes keeps the copy within both sections. The caller owns the
    // result.
    std::memcpy(bits, bitmap->Bits(), std::min<std::size_t>(bitmap->ImageSize(), copy->ImageSize()));
    return copy;
}
