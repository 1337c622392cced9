// Playing the bitmap records of an enhanced metafile and the text records, with the DIB and
// the string checked against the record first.
#include "platform/gdi/metafile_player.h"

#include <algorithm>

// Works out from the header alone how many bytes the colour table and the pixels must take, so
// that Load can compare both with the record before it copies anything. False for a layout the
// drawing calls are not given.
bool CRecordDib::Measure(const BITMAPINFOHEADER& h, std::size_t& tableBytes, std::uint64_t& imageBytes)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return false;
    const WORD bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
    // Widened before the sign is turned, since the lowest 32-bit height has no positive
    // counterpart.
    const std::uint64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    // Rows are padded to whole DWORDs: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // DWORDs, so 16 bytes.
    const std::uint64_t row = ((std::uint64_t(h.biWidth) * bpp + 31) / 32) * 4;
    imageBytes = row * height;
    // A row takes at least 4 bytes, so this limit also holds the height to 2^28 rows, and negating
    // a top-down height later cannot overflow.
    if (imageBytes > (std::uint64_t(1) << 30)) return false;
    std::size_t colours = 0;
    // A count of zero means the full table: 256 entries, 1024 bytes, at 8 bits per pixel.
    if (bpp <= 8) colours = h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, std::size_t(1) << bpp) : std::size_t(1) << bpp;
    else colours = std::min<std::size_t>(h.biClrUsed, 256);
    tableBytes = colours * 4;
    // With the 40-byte header the three colour masks stand between header and pixels and count as
    // table; longer headers hold them inside.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) tableBytes += 12;
    return true;
}

bool CRecordDib::Load(const CRecordView& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits)
{
    // Emptied first, so that a failed load leaves no header or pixels of an earlier one behind.
    info.clear();
    bits = nullptr;
    BITMAPINFOHEADER h;
    if (cbBmi < sizeof h || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits) || !r.Read(offBmi, h)) return false;
    std::size_t table = 0;
    std::uint64_t image = 0;
    if (!Measure(h, table, image)) return false;
    // Added in 64 bits, because biSize comes from the record and could wrap a 32-bit sum.
    if (std::uint64_t(h.biSize) + table > cbBmi || image > cbBits) return false;
    // The layer's header is the 40-byte one: a longer header's extra fields are dropped.
    info.assign(sizeof(BITMAPINFOHEADER) + std::max<std::size_t>(table, sizeof(RGBQUAD)), 0);
    std::memcpy(info.data(), &h, sizeof h);
    // The size must say 40 now, because the table is placed right behind the first 40 bytes.
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof(BITMAPINFOHEADER);
    // A table of more than 256 entries cannot be read by the DIB layer; masks stay.
    std::memcpy(info.data() + sizeof h, r.At(offBmi + h.biSize), table);
    if (h.biCompression == BI_BITFIELDS && h.biSize > sizeof(BITMAPINFOHEADER) && h.biSize >= 52) {
        // Masks of a version 4 or 5 header follow its first 40 bytes.
        info.resize(sizeof(BITMAPINFOHEADER) + 12 + table);
        // The table moves 12 bytes back to make room for the masks, so it is copied a second time,
        // behind them.
        std::memcpy(info.data() + sizeof h, r.At(offBmi + 40), 12);
        std::memcpy(info.data() + sizeof h + 12, r.At(offBmi + h.biSize), table);
    }
    // Only a pointer is kept, so the pixels last no longer than the record's bytes.
    bits = r.At(offBits);
    width = h.biWidth;
    height = h.biHeight;
    return true;
}

namespace {

// A position and an extent whose sum stays well inside 32 bits, as the drawing calls add them.
bool Fits(LONG at, LONG extent)
{
    // Summed in 64 bits, as two 32-bit values from a record may overflow before they can be
    // compared.
    const std::int64_t end = std::int64_t(at) + extent;
    return end > -(std::int64_t(1) << 30) && end < (std::int64_t(1) << 30);
}

}  // namespace

bool HANDLETABLE::PlayBitmapRecord(DWORD type, const CRecordView& r)
{
    CRecordDib dib;
    switch (type) {
    case EMR_STRETCHDIBITS: {
        // Bytes 8 to 79, which takes in the last field read, the destination height at 76.
        if (!r.Has(8, 72)) return false;
        const LONG x = r.Get<LONG>(24), y = r.Get<LONG>(28), xs = r.Get<LONG>(32), ys = r.Get<LONG>(36);
        const LONG ws = r.Get<LONG>(40), hs = r.Get<LONG>(44), w = r.Get<LONG>(72), h = r.Get<LONG>(76);
        if (!dib.Load(r, r.Get<DWORD>(48), r.Get<DWORD>(52), r.Get<DWORD>(56), r.Get<DWORD>(60))) return false;
        if (r.Get<DWORD>(64) != DIB_RGB_COLORS || !Fits(x, w) || !Fits(y, h) || !Fits(xs, ws) || !Fits(ys, hs)) return false;
        return dc.StretchDIBits(x, y, w, h, xs, ys, ws, hs, dib.bits, dib.Info(), DIB_RGB_COLORS, r.Get<DWORD>(68)) != 0;
    }
    case EMR_SETDIBITSTODEVICE: {
        if (!r.Has(8, 68)) return false;
        const LONG x = r.Get<LONG>(24), y = r.Get<LONG>(28), xs = r.Get<LONG>(32), ys = r.Get<LONG>(36);
        const LONG ws = r.Get<LONG>(40), hs = r.Get<LONG>(44);
        if (!dib.Load(r, r.Get<DWORD>(48), r.Get<DWORD>(52), r.Get<DWORD>(56), r.Get<DWORD>(60))) return false;
        const DWORD start = r.Get<DWORD>(68), scans = r.Get<DWORD>(72);
        const LONG rows = dib.height < 0 ? -dib.height : dib.height;
        // Only a record that brings the whole image in one piece is played; a band of its rows is
        // refused.
        if (r.Get<DWORD>(64) != DIB_RGB_COLORS || start != 0 || scans != static_cast<DWORD>(rows)) return false;
        if (!Fits(x, ws) || !Fits(y, hs) || !Fits(xs, ws) || !Fits(ys, hs)) return false;
        // The record has no destination size of its own, so the source size serves for both and
        // nothing is scaled.
        return dc.StretchDIBits(x, y, ws, hs, xs, ys, ws, hs, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY) != 0;
    }
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_ALPHABLEND: {
        if (!r.Has(8, 92)) return false;
        const LONG x = r.Get<LONG>(24), y = r.Get<LONG>(28), w = r.Get<LONG>(32), h = r.Get<LONG>(36);
        const DWORD rop = r.Get<DWORD>(40);
        const LONG xs = r.Get<LONG>(44), ys = r.Get<LONG>(48);
        const DWORD cbBmi = r.Get<DWORD>(88);
        if (!Fits(x, w) || !Fits(y, h) || !Fits(xs, w) || !Fits(ys, h)) return false;
        if (cbBmi == 0) {
            // No source: a pattern fill with the brush.
            if (type == EMR_ALPHABLEND) return false;
            return dc.PatBlt(x, y, w, h, rop) != FALSE;
        }
        if (!dib.Load(r, r.Get<DWORD>(84), cbBmi, r.Get<DWORD>(92), r.Get<DWORD>(96))) return false;
        LONG ws = w, hs = h;
        if (type == EMR_STRETCHBLT || type == EMR_ALPHABLEND) {
            // Only these two types carry a source size, at 100 and 104; for the others it equals
            // the destination size set above.
            if (!r.Has(100, 8)) return false;
            ws = r.Get<LONG>(100);
            hs = r.Get<LONG>(104);
            if (!Fits(xs, ws) || !Fits(ys, hs)) return false;
        }
        // The source rectangle counts rows from the top here; StretchDIBits from the bottom.
        const LONG rows = dib.height < 0 ? -dib.height : dib.height;
        // In a bottom-up image of 100 rows, a source 20 rows high starting at row 10 from the top
        // starts at 100 - 10 - 20 = 70 from the bottom.
        const LONG ysBottom = dib.height < 0 ? ys : rows - ys - hs;
        if (type != EMR_ALPHABLEND)
            return dc.StretchDIBits(x, y, w, h, xs, ysBottom, ws, hs, dib.bits, dib.Info(), DIB_RGB_COLORS,
                                    type == EMR_MASKBLT ? SRCCOPY : rop) != 0;
        // AlphaBlend reads from a DC, not from loose bits, so the image goes into a section
        // selected into a temporary one.
        auto section = CDibSection::Create(dib.Info(), DIB_RGB_COLORS);
        if (!section) return false;
        // Relies on ImageSize being no more than the image bytes Load checked against the record.
        std::memcpy(section->Bits(), dib.bits, section->ImageSize());
        CDC source;
        source.CreateCompatibleDC(&dc);
        source.SelectBitmap(section.get());
        BLENDFUNCTION blend;
        // In an alpha blend the four bytes at 40, read above as the raster operation, are the
        // blend function.
        std::memcpy(&blend, r.At(40), sizeof blend);
        const BOOL ok = dc.AlphaBlend(x, y, w, h, &source, xs, ys, ws, hs, blend);
        source.DeleteDC();
        return ok != FALSE;
    }
    default:
        return false;
    }
}

bool HANDLETABLE::PlayTextRecord(DWORD type, const CRecordView& r)
{
    if (type != EMR_EXTTEXTOUTA && type != EMR_EXTTEXTOUTW) return false;
    // The text part: reference point, count, string offset, options, rectangle, offset of the
    // character advances.
    if (!r.Has(36, 40)) return false;
    const LONG x = r.Get<LONG>(36), y = r.Get<LONG>(40);
    const DWORD count = r.Get<DWORD>(44), offString = r.Get<DWORD>(48), options = r.Get<DWORD>(52);
    const DWORD offDx = r.Get<DWORD>(72);
    RECT rect{};
    r.Read(56, rect);
    constexpr DWORD ETO_PDY = 0x2000;
    if (options & ETO_GLYPH_INDEX) return false;  // glyph numbers of a font this layer does not have
    const bool wide = type == EMR_EXTTEXTOUTW;
    // An empty string has no bytes to check, so its offset may be anything.
    if (count && !r.Has(offString, count, wide ? 2 : 1)) return false;
    std::vector<int> dx;
    if (count && offDx) {
        const std::size_t per = (options & ETO_PDY) ? 2 : 1;
        if (!r.Has(offDx, std::uint64_t(count) * per, 4)) return false;
        dx.resize(count);
        // With ETO_PDY the advances are stored as x, y pairs and only x is taken: character 3 then
        // reads at offDx + 24, otherwise at offDx + 12.
        for (DWORD i = 0; i < count; ++i) dx[i] = r.Get<LONG>(offDx + 4 * per * i);
    }
    const RECT* clip = (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &rect : nullptr;
    // ETO_PDY must not be passed on, since the advances are now one per character.
    const UINT opts = options & (ETO_OPAQUE | ETO_CLIPPED);
    const int* advances = dx.empty() ? nullptr : dx.data();
    if (wide) {
        std::vector<WORD> text(count);
        // Copied because the offset in the record need not be aligned for 16-bit reads.
        if (count) std::memcpy(text.data(), r.At(offString), 2 * std::size_t(count));
        return dc.ExtTextOutW(x, y, opts, clip, text.data(), count, advances) != FALSE;
    }
    const char* text = count ? reinterpret_cast<const char*>(r.At(offString)) : "";
    return dc.ExtTextOut(x, y, opts, clip, text, count, advances) != FALSE;
}
