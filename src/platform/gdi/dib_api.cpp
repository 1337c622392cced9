// The handle calls on DIB sections and memory DCs.
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

#include <cstring>

// The caller owns the returned section until DeleteObject. The DC, section and offset arguments
// are ignored, so the pixels always lie in the section's own memory; a refused header gives a null
// handle and a null *bits.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD)
{
    auto section = CDibSection::Create(info, usage);
    if (bits) *bits = section ? section->Bits() : nullptr;
    return section.release();
}

namespace {

HBITMAP SectionOfSize(int width, int height, bool cleared)
{
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row y starts y * RowBytes() into the bits: 100
    // by 50 gives biHeight -50 and rows of 400 bytes.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biBitCount = 32;
    return CDibSection::Create(&bi, DIB_RGB_COLORS, cleared).release();
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return SectionOfSize(width, height, true); }

HBITMAP CreateUnclearedBitmap(HDC, int width, int height) { return SectionOfSize(width, height, false); }

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header) return nullptr;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP b = CreateCompatibleBitmap(dc, header->biWidth, height);
    // With nothing to copy the new bitmap is still returned, its bits zero; a layout that Create
    // refuses below ends the same way.
    if (!b || !(init & CBM_INIT) || !bits || !info) return b;
    auto source = CDibSection::Create(info, usage);
    if (!source) return b;
    // Reads ImageSize() bytes, so bits must hold the whole image of info, row padding included.
    std::memcpy(source->Bits(), bits, source->ImageSize());
    // Both calls count y from the top and pass colours, which evens out differences in depth and
    // row direction.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < b->Width(); ++x) b->SetPixel(x, y, source->GetPixel(x, y));
    return b;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    if (!bitmap || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A query: biBitCount 0 asks for the bitmap's own header and colour table, any other depth
    // only for the image size at the caller's width and height.
    if (!bits) {
        // Fill in the description of the bitmap as it is.
        if (h.biBitCount == 0) {
            h = bitmap->Header();
            // Reported positive even when the section is top-down.
            h.biHeight = bitmap->Height();
            // info needs room for the full table here, 256 entries at 8 bits.
            if (bitmap->BitsPerPixel() <= 8)
                bitmap->GetColorTable(0, 1u << bitmap->BitsPerPixel(), info->bmiColors);
        } else {
            // Width 10 at 24 bits and height -5 gives rows of 32 bytes and a size of 160.
            h.biSizeImage = static_cast<DWORD>(DibRowBytes(h.biWidth, h.biBitCount) * (h.biHeight < 0 ? -h.biHeight : h.biHeight));
        }
        return bitmap->Height();
    }
    // Rows are never scaled or cropped, so the caller's width gives way to the bitmap's and bits
    // must be sized for that.
    if (h.biWidth != bitmap->Width()) h.biWidth = bitmap->Width();
    auto target = CDibSection::Create(info, usage);
    if (!target) return 0;
    const int height = bitmap->Height();
    if (start >= static_cast<UINT>(height)) return 0;
    if (start + lines > static_cast<UINT>(height)) lines = height - start;
    // A target at 8 bits or fewer gets the source's table when the depths agree, else a grey ramp.
    if (target->BitsPerPixel() <= 8) {
        auto& table = target->ColorTable();
        // Equal depths have their indices copied unchanged below, so they need the table those
        // indices refer to.
        if (bitmap->BitsPerPixel() == target->BitsPerPixel()) {
            table = bitmap->ColorTable();
        } else {
            const int n = static_cast<int>(table.size());
            for (int i = 0; i < n; ++i) {
                // Sixteen entries give steps of 17, from 0 to 255; a single entry would divide by
                // zero.
                const BYTE v = static_cast<BYTE>(n == 1 ? 0 : i * 255 / (n - 1));
                table[i] = RGBQUAD{v, v, v, 0};
            }
        }
        std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
    }
    const int targetHeight = target->Height();
    for (UINT k = 0; k < lines; ++k) {
        // With height 10 and start 2, k = 0 reads row 7 from the top and lands on the target's
        // bottom row, whatever start is.
        const int yTop = height - 1 - static_cast<int>(start + k);  // bottom-up line numbers
        const int ty = targetHeight - 1 - static_cast<int>(k);
        if (ty < 0) break;
        if (bitmap->BitsPerPixel() == target->BitsPerPixel() && bitmap->BitsPerPixel() <= 8) {
            // Copying indices keeps entries of equal colour distinct, which a trip through colours
            // could not; the shorter row length bounds the copy on both sides.
            std::memcpy(target->Bits() + static_cast<std::size_t>(target->TopDown() ? ty : targetHeight - 1 - ty) * target->RowBytes(),
                        bitmap->Bits() + static_cast<std::size_t>(bitmap->TopDown() ? yTop : height - 1 - yTop) * bitmap->RowBytes(),
                        std::min(target->RowBytes(), bitmap->RowBytes()));
            continue;
        }
        for (int x = 0; x < bitmap->Width(); ++x) target->SetPixel(x, ty, bitmap->GetPixel(x, yTop));
        // A COLORREF carries no alpha, so the pixel loop above cannot bring it across.
        if (target->BitsPerPixel() == 32 && bitmap->BitsPerPixel() == 32) {
            // Keep the fourth byte as it is.
            BYTE* trow = target->Bits() + static_cast<std::size_t>(target->TopDown() ? ty : targetHeight - 1 - ty) * target->RowBytes();
            const BYTE* srow = bitmap->Bits() + static_cast<std::size_t>(bitmap->TopDown() ? yTop : height - 1 - yTop) * bitmap->RowBytes();
            for (int x = 0; x < bitmap->Width(); ++x) trow[4 * x + 3] = srow[4 * x + 3];
        }
    }
    std::memcpy(bits, target->Bits(), static_cast<std::size_t>(target->RowBytes()) * std::min<UINT>(lines, targetHeight));
    h.biSizeImage = target->ImageSize();
    return static_cast<int>(lines);
}

int GetObject(HBITMAP bitmap, int size, void* out)
{
    if (!bitmap || !out) return 0;
    DIBSECTION ds;
    bitmap->FillDibSection(&ds);
    // The larger record is tried first; a size between the two gets only the BITMAP part, and a
    // smaller one leaves out untouched.
    if (size >= static_cast<int>(sizeof(DIBSECTION))) {
        std::memcpy(out, &ds, sizeof ds);
        return sizeof ds;
    }
    if (size >= static_cast<int>(sizeof(BITMAP))) {
        std::memcpy(out, &ds.dsBm, sizeof ds.dsBm);
        return sizeof ds.dsBm;
    }
    return 0;
}

BOOL DeleteObject(HBITMAP bitmap)
{
    if (!bitmap) return FALSE;
    // A DC still draws into these bits, so the section is only marked; the caller gets TRUE either
    // way and must treat the handle as gone.
    if (bitmap->m_selectCount > 0) {
        bitmap->m_deletePending = true;
        return TRUE;
    }
    delete bitmap;
    return TRUE;
}

HDC CreateCompatibleDC(HDC dc)
{
    auto* mem = new CDC;
    mem->CreateCompatibleDC(dc);
    return mem;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc) return FALSE;
    delete dc;
    return TRUE;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    if (!dc || !bitmap || !dc->IsMemoryDC()) return nullptr;
    return dc->SelectBitmap(bitmap);
}

UINT SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* colors)
{
    // The table belongs to the selected section, not the DC, so a change stays with the bitmap
    // after it is deselected.
    HBITMAP b = dc ? dc->GetSelectedBitmap() : nullptr;
    return b ? b->SetColorTable(first, count, colors) : 0;
}

UINT GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* colors)
{
    HBITMAP b = dc ? dc->GetSelectedBitmap() : nullptr;
    return b ? b->GetColorTable(first, count, colors) : 0;
}
