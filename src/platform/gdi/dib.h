// Device-independent bitmaps as the picture code stores and exchanges them: the header records of
// the BMP format and the DIB section, whose pixel rows are bottom-up, DWORD-aligned, B,G,R(,A) at
// 24 and 32 bits, 5-5-5 or bit fields at 16 bits, colour-table indices at 1, 4 and 8 bits.
// A memory DC draws straight into a 32-bit section; other depths are drawn through a 32-bit
// shadow that is read before and written back after every drawing call, so the bits are always
// current between calls.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstdlib>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType = 0x4D42;  // "BM"
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: bottom-up rows; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

// The header followed by its colour table (or the three masks of BI_BITFIELDS); callers that
// need more entries allocate room behind it, as the format does.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {};
    void* dshSection = nullptr;
    DWORD dsOffset = 0;
};

enum : DWORD { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
constexpr DWORD CBM_INIT = 4;

// Bytes of one DWORD-aligned row, in 64 bits: a header's width times its depth overflows 32.
constexpr std::int64_t DibRowBytes(LONG width, int bitsPerPixel)
{
    return ((std::int64_t{width} * bitsPerPixel + 31) / 32) * 4;
}

// The pixel memory of one DIB section with its description. Handles (HBITMAP) point at it.
class CDibSection {
public:
    // nullptr when the header is not one this layer draws (compressed, bad depth, too large).
    // Its bits are zero unless `cleared` is false: then they hold whatever the memory held, for a
    // section every pixel of which is painted before it is read.
    static std::unique_ptr<CDibSection> Create(const BITMAPINFO* info, UINT usage = DIB_RGB_COLORS, bool cleared = true);
    // A section over plain 32-bit bits (BI_RGB) that the caller keeps, the whole image of the
    // header, its rows read where they lie: a source to draw from, never drawn on, gone before
    // the bits are. nullptr for any other header, or bits not aligned to whole pixels.
    static std::unique_ptr<CDibSection> View(const BITMAPINFO* info, const void* bits);
    ~CDibSection();
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bpp; }
    LONG RowBytes() const { return m_rowBytes; }
    BYTE* Bits() { return m_bits; }
    const BYTE* Bits() const { return m_bits; }
    DWORD ImageSize() const { return m_header.biSizeImage; }
    const BITMAPINFOHEADER& Header() const { return m_header; }
    bool TopDown() const { return m_topDown; }
    // Where top-down row y starts in Bits().
    std::ptrdiff_t RowOffset(int yTop) const
    {
        return static_cast<std::ptrdiff_t>(m_topDown ? yTop : m_height - 1 - yTop) * m_rowBytes;
    }
    const DWORD* Masks() const { return m_masks; }  // red, green, blue masks at 16 and 32 bits

    std::vector<RGBQUAD>& ColorTable() { return m_colors; }
    const std::vector<RGBQUAD>& ColorTable() const { return m_colors; }
    UINT SetColorTable(UINT first, UINT count, const RGBQUAD* colors);
    UINT GetColorTable(UINT first, UINT count, RGBQUAD* colors) const;

    void FillDibSection(DIBSECTION* ds) const;

    // Pixel (x, y) counted from the top row, as a colour value; CLR_INVALID outside.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF c);

    // The surface drawing goes to, in device pixels with y downwards: ARGB32 over the bits of
    // a 32-bit section (a bottom-up one's rows read backwards in memory: a negative stride),
    // otherwise a shadow image whose rows must be brought in and out with SyncIn and SyncOut
    // around each drawing call.
    cairo_surface_t* DrawSurface();
    bool DrawsDirect() const { return m_bpp == 32 && m_masksDefault; }
    // Device rectangle (top-down) of the shadow read from or written to the bits.
    void SyncIn(const RECT& box);
    void SyncOut(const RECT& box);
    // Pixels x0..x1-1 of top-down row y set to one colour (0xAARRGGBB, alpha ignored).
    void FillRun(int y, int x0, int x1, std::uint32_t argb);
    // A surface of the pixels for reading, rows top-down: RGB24 (alpha ignored) or, with alpha,
    // ARGB32 taking the fourth byte as premultiplied alpha. A 32-bit section is read in place
    // (a bottom-up one through a negative stride); other depths are converted. The caller
    // releases it.
    cairo_surface_t* CreateSourceSurface(bool withAlpha);
    // The pixels at the given columns of the given rows (both sorted, inside the section) as
    // Cairo's 0xFFRRGGBB into out, a top-down image of the section's size whose rows are
    // outStride pixels apart; the rest of out is left as it is.
    void ReadSampled(const std::vector<int>& rows, const std::vector<int>& columns, std::uint32_t* out,
                     std::ptrdiff_t outStride) const;

    // Selection into memory DCs: a section that is deleted while selected goes when the last
    // DC lets it go.
    int m_selectCount = 0;
    bool m_deletePending = false;

private:
    CDibSection() = default;
    // The section the header describes, without its bits; nullptr where Create refuses it.
    static std::unique_ptr<CDibSection> Described(const BITMAPINFO* info, UINT usage);
    void ReadRow(int y, int x0, int x1, std::uint32_t* argb) const;
    void WriteRow(int y, int x0, int x1, const std::uint32_t* argb);
    int NearestIndex(std::uint32_t rgb) const;
    BYTE* RowPtr(int yTop);
    const BYTE* RowPtr(int yTop) const;
    // The top row's bytes and the step to the next row down (negative for bottom-up rows), as
    // Cairo is given the pixels of a 32-bit section.
    BYTE* TopRow() { return RowPtr(0); }
    int TopDownStride() const { return m_topDown ? m_rowBytes : -m_rowBytes; }

    BITMAPINFOHEADER m_header;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    bool m_topDown = false;
    LONG m_rowBytes = 0;
    DWORD m_masks[3] = {};
    bool m_masksDefault = true;
    std::vector<RGBQUAD> m_colors;
    // Zeroed by calloc, which takes large blocks from the system already zero where it can (freed
    // blocks it hands out again it must clear).
    struct FreeBits {
        void operator()(BYTE* bits) const { std::free(bits); }
    };
    std::unique_ptr<BYTE, FreeBits> m_ownBits;  // null for a view
    BYTE* m_bits = nullptr;
    cairo_surface_t* m_surface = nullptr;
};

// The calls the picture code makes on DIB sections and memory DCs.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section = nullptr,
                         DWORD offset = 0);
// A 32-bit section standing in for a device bitmap of that size; uncleared, its bits are not
// zeroed first (see CDibSection::Create).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateUnclearedBitmap(HDC dc, int width, int height);
// A device bitmap from a header, optionally initialised (CBM_INIT) with bits in the layout of
// info; a 32-bit section here.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// Copies `lines` rows from `start` (bottom-up) into bits in the layout of info (1, 4, 8, 16, 24
// or 32 bits, BI_RGB); with bits null, fills the header (size, image size) and colour table.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// BITMAP (sizeof(BITMAP)) or DIBSECTION (sizeof(DIBSECTION)) of a section; bytes written.
int GetObject(HBITMAP bitmap, int size, void* out);
BOOL DeleteObject(HBITMAP bitmap);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
UINT SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* colors);
// Bits are always current between calls here; kept for code written to call it.
inline BOOL GdiFlush() { return TRUE; }
