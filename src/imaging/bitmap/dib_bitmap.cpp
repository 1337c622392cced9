/*
 * Owns one DIB section together with a header-and-colours description of it, and changes it
 * through the kit. Creation from a size, from packed bytes or from a kit bitmap ends in Adopt,
 * which takes over the new section after Destroy has emptied the object. The transformations wrap
 * the pixels as a kit bitmap, change that, rebuild a second CDibBitmap from it and move the result
 * in with TakeFrom. The handle, the pixel pointer and both descriptions speak of the same section,
 * so they have to change together.
 */
#include "imaging/bitmap/dib_bitmap.h"

#include "platform/kit/kit_transform.h"

#include <algorithm>
#include <cstring>

namespace {

bool ValidDepth(int bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Little-endian read that needs no alignment. The top byte is widened to unsigned before its
// shift, because a value of 128 or more shifted by 24 does not fit a signed int.
std::uint32_t ReadU32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }

}  // namespace

CDibBitmap::CDibBitmap() = default;

CDibBitmap::CDibBitmap(int width, int height, int bitsPerPixel)
{
    Create(width, height, bitsPerPixel);
}

CDibBitmap::~CDibBitmap()
{
    Destroy();
}

void CDibBitmap::Destroy()
{
    // The DC goes first: GDI does not delete a bitmap that is still selected into a DC.
    ReleaseMemoryDC();
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_hPrevBitmap = nullptr;
    m_pBits = nullptr;
    m_ds = DIBSECTION{};
    m_ds.dsBm.bmPlanes = 0;
    m_ds.dsBmih = BITMAPINFOHEADER{};
    m_ds.dsBmih.biSize = 0;
    m_ds.dsBmih.biPlanes = 0;
    m_kitInfo = KitDescription{};
}

int CDibBitmap::GetRowBytes() const
{
    const int h = GetHeight();
    // The stored image size includes the padding of each row to four bytes. A 24-bit picture 10
    // wide and 4 high has 128 bytes, so 32 per row and not 30. An empty bitmap gives 0 instead of
    // dividing by zero.
    return h > 0 ? static_cast<int>(m_ds.dsBmih.biSizeImage / static_cast<DWORD>(h)) : 0;
}

BYTE* CDibBitmap::DibRow(int yTop) const
{
    // Rows lie bottom-up, so the top row is the last in memory: with a height of 10, yTop 0 is row
    // 9 and yTop 9 is row 0. The caller keeps yTop within the height.
    return m_pBits + static_cast<std::size_t>(GetHeight() - 1 - yTop) * GetRowBytes();
}

// Takes ownership of the section, also on failure, when it is deleted and the object left empty.
// The old section must be gone already, since the handle is simply overwritten. Without a table
// the kit colours stay as they were, and the caller fills them in.
BOOL CDibBitmap::Adopt(HBITMAP bitmap, BYTE* bits, const RGBQUAD* table, int tableEntries)
{
    DIBSECTION ds{};
    // GetObject returns the full DIBSECTION size just for a DIB section; a device bitmap gives the
    // smaller BITMAP and is refused here.
    if (!bitmap || !bits || GetObject(bitmap, sizeof(DIBSECTION), &ds) != static_cast<int>(sizeof(DIBSECTION))) {
        if (bitmap)
            DeleteObject(bitmap);
        Destroy();
        return FALSE;
    }
    m_hBitmap = bitmap;
    m_pBits = bits;
    m_ds = ds;
    // An uncompressed DIB may state an image size of 0, but GetRowBytes divides this field, so it
    // is worked out here.
    if (m_ds.dsBmih.biSizeImage == 0)
        m_ds.dsBmih.biSizeImage = static_cast<DWORD>(DibRowBytes(m_ds.dsBmih.biWidth, m_ds.dsBmih.biBitCount) * m_ds.dsBmih.biHeight);
    m_kitInfo.bmiHeader = m_ds.dsBmih;
    // The kit sees the same colours as the section: without them a kit pass of a picture
    // of 8 bits or fewer would come back black.
    if (table && tableEntries > 0)
        std::memcpy(m_kitInfo.bmiColors, table, sizeof(RGBQUAD) * static_cast<std::size_t>(std::min(tableEntries, 256)));
    return TRUE;
}

BOOL CDibBitmap::Create(int width, int height, int bitsPerPixel)
{
    Destroy();
    if (width <= 0 || height <= 0 || !ValidDepth(bitsPerPixel))
        return FALSE;
    KitDescription info{};
    info.bmiHeader = BITMAPINFOHEADER{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    int entries = 0;
    if (bitsPerPixel == 8) {
        entries = 256;
        // Grey ramps: at 8 bits the index is the grey itself, at 4 bits it is multiplied by 16, so
        // index 15 gives 240.
        for (int i = 0; i < 256; ++i)
            info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    } else if (bitsPerPixel == 4) {
        entries = 16;
        for (int i = 0; i < 16; ++i)
            info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(16 * i), static_cast<BYTE>(16 * i), static_cast<BYTE>(16 * i), 0};
    } else if (bitsPerPixel == 1) {
        entries = 2;   // both black, as the program has always made them
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits);
    return Adopt(bitmap, static_cast<BYTE*>(bits), info.bmiColors, entries);
}

BOOL CDibBitmap::CreateFromPackedDib(const BYTE* packed, std::size_t size)
{
    // The old pixels are freed before the input is read, so packed must not point into this
    // bitmap's own bits.
    Destroy();
    if (!packed || size < 40)
        return FALSE;
    const std::uint32_t headerSize = ReadU32(packed);
    if (headerSize < 40 || headerSize > size)
        return FALSE;
    BITMAPINFOHEADER h;
    // Copied out because the packed bytes need not be aligned for the structure.
    std::memcpy(&h, packed, 40);
    const int bpp = h.biBitCount;
    // Only bottom-up, uncompressed rows make the section the picture code expects.
    if (h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1 || !ValidDepth(bpp))
        return FALSE;
    const bool fields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(fields && (bpp == 16 || bpp == 32)))
        return FALSE;
    std::uint64_t entries;
    if (bpp <= 8) {
        // A count of 0 stands for the full table of the depth, 256 entries at 8 bits. A larger
        // count than the depth can index is refused.
        entries = h.biClrUsed ? h.biClrUsed : (1u << bpp);
        if (entries > (1u << bpp))
            return FALSE;
    } else {
        // Above 8 bits a table is optional, and the three bit-field masks are counted as entries
        // of four bytes.
        entries = std::uint64_t{h.biClrUsed} + (fields ? 3 : 0);
    }
    // bmiColors holds 256 entries; this bound keeps the table copy below inside it.
    if (entries > 256)
        return FALSE;
    // A header larger than 40 bytes holds the masks itself; the colour table follows it.
    std::uint64_t tableStart = headerSize;
    KitDescription info{};
    info.bmiHeader = h;
    info.bmiHeader.biSize = 40;
    // With a 40-byte header the masks follow it and are copied as the first three entries: no
    // colours used means 12 table bytes and pixels at 52. With a 108-byte header the masks sit at
    // bytes 40 to 51, the entries drop to 0 and the pixels start at 108. Either way the masks end
    // up at the start of bmiColors.
    if (fields && headerSize > 40) {
        if (headerSize < 52)
            return FALSE;
        std::memcpy(static_cast<void*>(info.bmiColors), packed + 40, 12);
        entries -= 3;
    }
    const std::uint64_t tableBytes = 4 * entries;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(DibRowBytes(h.biWidth, bpp));
    const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(h.biHeight);
    const std::uint64_t imageSize = h.biSizeImage ? h.biSizeImage : needed;
    // A stated image size may exceed what the rows need, but must lie within the input; just the
    // needed bytes are copied. The sums are 64-bit so that large headers do not wrap round.
    if (imageSize < needed || tableStart + tableBytes + imageSize > size || needed > 0x7FFFFFFF)
        return FALSE;
    std::memcpy(static_cast<void*>(fields && headerSize > 40 ? info.bmiColors + 3 : info.bmiColors), packed + tableStart, static_cast<std::size_t>(tableBytes));
    info.bmiHeader.biSizeImage = static_cast<DWORD>(needed);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits);
    if (!Adopt(bitmap, static_cast<BYTE*>(bits), nullptr, 0))
        return FALSE;
    std::memcpy(m_pBits, packed + tableStart + tableBytes, static_cast<std::size_t>(needed));
    // Header and table as the packed DIB gave them, for the kit.
    m_kitInfo = info;
    return TRUE;
}

int CDibBitmap::WrapInKitBitmap(KITBITMAP& kit) const
{
    if (!m_hBitmap)
        return KIT_FAILURE;
    // The kit gets a pointer to these pixels, so the section must outlive the use of the wrapped
    // bitmap.
    return KitWrapDib(kit, &m_kitInfo, m_pBits);
}

BOOL CDibBitmap::FromKitBitmap(KITBITMAP& kit)
{
    // A failed depth change leaves this bitmap untouched, while an unallocated kit bitmap goes on
    // to CreateFromKit and empties it.
    if (kit.IsAllocated() && kit.BitsPerPixel < 16 && KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
        return FALSE;
    // A kit bitmap that still observes this DIB's own pixels was never changed: remaking the
    // DIB from it would read those pixels after freeing them.
    if (kit.IsAllocated() && m_hBitmap && kit.Bits() == m_pBits && kit.Width == GetWidth() && kit.Height == GetHeight()
        && kit.BitsPerPixel == GetBitsPerPixel())
        return TRUE;
    return CreateFromKit(kit);
}

// What a packed DIB of the kit bitmap would give, made without the packed copy in between:
// the same header, table or masks, and rows.
BOOL CDibBitmap::CreateFromKit(const KITBITMAP& kit)
{
    // Frees this bitmap's pixels before the kit's are read, so the kit bitmap must not be
    // observing them.
    Destroy();
    if (!kit.IsAllocated())
        return FALSE;
    KitDescription info{};
    info.bmiHeader.biWidth = kit.Width;
    info.bmiHeader.biHeight = kit.Height;
    info.bmiHeader.biBitCount = static_cast<WORD>(kit.BitsPerPixel);
    const bool fields = kit.Compression == KIT_BI_BITFIELDS && (kit.BitsPerPixel == 16 || kit.BitsPerPixel == 32);
    info.bmiHeader.biCompression = fields ? BI_BITFIELDS : BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(kit.ImageSize());
    if (kit.BitsPerPixel <= 8) {
        const int colours = kit.ColorCount ? kit.ColorCount : 1 << kit.BitsPerPixel;
        info.bmiHeader.biClrUsed = static_cast<DWORD>(colours);
        for (int i = 0; i < colours; ++i) {
            // Palette entries hold blue in the low byte: 0x112233 becomes blue 0x33, green 0x22,
            // red 0x11.
            const std::uint32_t c = kit.Palette[i];
            info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
        }
    } else if (fields) {
        std::memcpy(static_cast<void*>(info.bmiColors), kit.Masks.data(), 12);
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits);
    if (!Adopt(bitmap, static_cast<BYTE*>(bits), nullptr, 0))
        return FALSE;
    // The rows are copied as one block, so both sides need the same row length, and the section
    // needs room for the whole image.
    if (static_cast<std::size_t>(GetRowBytes()) != static_cast<std::size_t>(kit.BytesPerLine)
        || m_ds.dsBmih.biSizeImage < kit.ImageSize()) {
        Destroy();
        return FALSE;
    }
    std::memcpy(m_pBits, kit.Bits(), kit.ImageSize());
    m_kitInfo = info;
    return TRUE;
}

void CDibBitmap::TakeFrom(CDibBitmap& other)
{
    Destroy();
    // The DC members are not exchanged, so both DCs must be released before the sections change
    // owner. After Destroy this object holds empty values, and the swaps hand those to the other.
    other.ReleaseMemoryDC();
    std::swap(m_hBitmap, other.m_hBitmap);
    std::swap(m_pBits, other.m_pBits);
    std::swap(m_ds, other.m_ds);
    std::swap(m_kitInfo, other.m_kitInfo);
}

template <class Op>
void CDibBitmap::KitPass(Op op, const CDibBitmap* source)
{
    KITBITMAP kit;
    // An empty source ends the pass here and leaves this bitmap unchanged.
    if ((source ? source : this)->WrapInKitBitmap(kit) != KIT_SUCCESS)
        return;
    // The operations drop the kit's status, so a refused one still goes through the rebuild.
    op(kit);
    if (kit.BitsPerPixel < 16)
        KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS);
    // Rebuilt into a fresh bitmap first (the kit may still observe this one's pixels), so
    // that a failure leaves this bitmap as it was.
    CDibBitmap rebuilt;
    if (rebuilt.CreateFromKit(kit))
        TakeFrom(rebuilt);
    KitFree(kit);
}

CDibBitmap& CDibBitmap::CopyFrom(const CDibBitmap& other)
{
    // Copying runs a pass without an operation, so an 8-bit source arrives as 24-bit. Copying onto
    // itself is skipped and keeps the depth.
    if (&other != this)
        KitPass([](KITBITMAP&) {}, &other);
    return *this;
}

void CDibBitmap::Rotate(int angle, BOOL grow)
{
    KitPass([&](KITBITMAP& kit) { KitRotate(kit, angle, grow ? KIT_ROTATE_GROW : KIT_ROTATE_KEEP_SIZE, RGB(0, 0, 255)); });
}

void CDibBitmap::Resize(int width, int height, BOOL smooth, BOOL keepAspect)
{
    if (keepAspect) {
        const RECT r = FitRect(RECT{0, 0, width, height}, FALSE);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    KitPass([&](KITBITMAP& kit) { KitResize(kit, width, height, smooth ? KIT_RESIZE_SMOOTH : KIT_RESIZE_PLAIN); });
}

void CDibBitmap::ResizeAndRotate(int width, int height, int angle, BOOL smoothAndGrow, BOOL keepAspect)
{
    // Both steps share one pass and one rebuild. The size is that of the picture before it is
    // turned, so a growing rotation can exceed it.
    if (keepAspect) {
        const RECT r = FitRect(RECT{0, 0, width, height}, FALSE);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    KitPass([&](KITBITMAP& kit) {
        KitResize(kit, width, height, smoothAndGrow ? KIT_RESIZE_SMOOTH : KIT_RESIZE_PLAIN);
        KitRotate(kit, angle, smoothAndGrow ? KIT_ROTATE_GROW : KIT_ROTATE_KEEP_SIZE, RGB(255, 255, 255));
    });
}

void CDibBitmap::Mirror()
{
    KitPass([](KITBITMAP& kit) { KitMirror(kit); });
}

void CDibBitmap::Crop(const RECT& r)
{
    // The right and bottom edges are exclusive: left 10 and right 30 give a width of 20.
    KitPass([&](KITBITMAP& kit) { KitCrop(kit, r.left, r.top, r.right - r.left, r.bottom - r.top); });
}

void CDibBitmap::ConvertBitsPerPixel(int bitsPerPixel)
{
    if (bitsPerPixel == GetBitsPerPixel() || !m_hBitmap)
        return;
    KITBITMAP kit;
    if (WrapInKitBitmap(kit) != KIT_SUCCESS || KitChangeDepth(kit, kit, bitsPerPixel, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
        return;
    CDibBitmap rebuilt;
    // FromKitBitmap raises depths under 16 to 24, so asking for 8 reduces the colours but stores
    // the result at 24 bits. A failure before TakeFrom keeps the old picture.
    if (rebuilt.FromKitBitmap(kit)) {
        TakeFrom(rebuilt);
    }
}

void CDibBitmap::ConvertBitsPerPixelOpaque(int bitsPerPixel)
{
    if (bitsPerPixel == GetBitsPerPixel() || !m_hBitmap)
        return;
    if (bitsPerPixel != 32) {
        ConvertBitsPerPixel(bitsPerPixel);
        return;
    }
    CRgbaImage image;
    // For 32 bits the pixels go through a CRgbaImage instead of the kit. If they cannot be read,
    // the bitmap stays as it is.
    if (ToRgbaImage(image))
        FromRgbaImage(image, 32);
}
