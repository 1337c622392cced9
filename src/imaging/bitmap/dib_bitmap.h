// The program's one raster bitmap: a DIB section (bottom-up rows; B, G, R and A at 32 bits)
// with a copy of its description and, on demand, a memory DC. Files, depth changes and
// geometry go through the imaging kit; the pixel effects through CRgbaImage.
// Model code: no window library here.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_formats.h"

#include <string>
#include <vector>

// The description handed with the bits to the kit: header, then room for 256 colour entries
// (or the three bit-field masks and the entries after them).
struct KitDescription {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

class CDibBitmap {
public:
    CDibBitmap();
    CDibBitmap(int width, int height, int bitsPerPixel);
    ~CDibBitmap();
    CDibBitmap(const CDibBitmap&) = delete;
    CDibBitmap& operator=(const CDibBitmap&) = delete;

    // Lifetime and creation.
    void Destroy();
    BOOL Create(int width, int height, int bitsPerPixel);
    // A packed DIB (header, colour table or masks, rows). One whose header, table, size or
    // rows do not fit its bytes is refused and leaves the bitmap empty.
    BOOL CreateFromPackedDib(const BYTE* packed, std::size_t size);
    BOOL CreateFromPackedDib(const std::vector<BYTE>& packed) { return CreateFromPackedDib(packed.data(), packed.size()); }
    BOOL FromKitBitmap(KITBITMAP& kit);
    int WrapInKitBitmap(KITBITMAP& kit) const;
    CDibBitmap& CopyFrom(const CDibBitmap& other);

    // Kit transformations (the kit pass); none reports failure.
    void Rotate(int angle, BOOL grow);
    void Resize(int width, int height, BOOL smooth, BOOL keepAspect);
    void ResizeAndRotate(int width, int height, int angle, BOOL smoothAndGrow, BOOL keepAspect);
    void Mirror();
    void Crop(const RECT& r);

    // Depth.
    void ConvertBitsPerPixel(int bitsPerPixel);
    void ConvertBitsPerPixelOpaque(int bitsPerPixel);

    // Files and memory (kit format numbers); paths are UTF-8.
    BOOL LoadFromFile(const std::string& path, int bitsPerPixel);
    BOOL SaveToFile(const std::string& path, int format, int bitsPerPixel, int quality);
    BOOL LoadFromMemory(const std::vector<BYTE>& bytes);
    BOOL SaveToMemory(std::vector<BYTE>& bytes, int format, int bitsPerPixel);

    // Resources of the resource library.
    BOOL LoadBitmapResource(WORD id);
    BOOL LoadCustomResource(WORD id, const char* type);

    // DCs, device bitmaps, clipboard.
    HDC GetMemoryDC();
    void ReleaseMemoryDC();
    UINT SetColorTable(UINT first, UINT count, const RGBQUAD* colors);
    HBITMAP CreateDDB(HDC dc);
    std::vector<BYTE> CopyToPackedDib();
    static std::vector<BYTE> PackedDibFromBitmap(HBITMAP bitmap);
    static HBITMAP CopyDibSection(HBITMAP bitmap);
    BOOL CopyToClipboard(BOOL emptyFirst);
    BOOL PasteFromClipboard();

    // Pixels.
    void Fill(COLORREF colour, BYTE alpha);
    COLORREF GetPixelColor(int x, int y) const;
    void SetColorKeyAlpha(COLORREF colour);
    BOOL FillTransparentFrom(const CDibBitmap& source, const RECT& r);
    HBITMAP PremultipliedCopy() const;
    HBITMAP TintedCopy(COLORREF colour) const;

    // Pixel-engine conversions.
    BOOL ToRgbaImage(CRgbaImage& image) const;
    BOOL FromRgbaImage(const CRgbaImage& image, int bitsPerPixel);

    // Drawing.
    RECT FitRect(const RECT& r, BOOL swap) const;
    BOOL Draw(HDC dc, const RECT& r, int alpha, BOOL fit);
    BOOL DrawSilhouette(HDC dc, const RECT& r, COLORREF colour, BOOL fit);
    BOOL DrawBlended(HDC dc, const RECT& r, int alpha);
    BOOL DrawComposited(HDC dc, const RECT& r);
    void FitToCanvas(int width, int height, COLORREF colour, BOOL smooth);
    void FitToCanvasOpaque(int width, int height, COLORREF colour, BOOL smooth);

    // The description.
    bool IsEmpty() const { return m_hBitmap == nullptr; }
    int GetWidth() const { return m_ds.dsBmih.biWidth; }
    int GetHeight() const { return m_ds.dsBmih.biHeight; }
    int GetBitsPerPixel() const { return m_ds.dsBmih.biBitCount; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BYTE* GetBits() const { return m_pBits; }
    const DIBSECTION& GetDibSection() const { return m_ds; }
    const KitDescription& GetKitDescription() const { return m_kitInfo; }
    // Bytes from one DIB row to the next (image size / height).
    int GetRowBytes() const;

private:
    // One kit pass: wrap (this bitmap or the source), operate, raise under 16 bits to 24,
    // rebuild from the kit's packed DIB when it gives one.
    template <class Op>
    void KitPass(Op op, const CDibBitmap* source = nullptr);
    // Takes the description of a new section; the kit description gets its header and table.
    BOOL Adopt(HBITMAP bitmap, BYTE* bits, const RGBQUAD* table, int tableEntries);
    BYTE* DibRow(int yTop) const;
    BOOL CreateFromKit(const KITBITMAP& kit);
    // Takes the other's section; the other becomes empty.
    void TakeFrom(CDibBitmap& other);
    // The picture fitted, centred, on a new canvas of the colour: a clear 32-bit one, or an
    // opaque one of the picture's depth.
    void FitOnCanvas(int width, int height, COLORREF colour, BOOL smooth, bool opaque);

    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hPrevBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    DIBSECTION m_ds{};
    KitDescription m_kitInfo{};
    HDC m_hMemDC = nullptr;
};

// The resource library as the bitmap wrapper reads it: the bytes of a resource by id and type
// (RT_BITMAP_TYPE for bitmaps, held as packed DIBs; RT_RCDATA_TYPE; or a type name).
class IBitmapResources {
public:
    virtual ~IBitmapResources() = default;
    virtual bool GetResource(WORD id, const char* type, std::vector<BYTE>& bytes) = 0;
};
extern const char* const RT_BITMAP_TYPE;
extern const char* const RT_RCDATA_TYPE;
IBitmapResources* SetBitmapResources(IBitmapResources* resources);

// The clipboard as the bitmap wrapper uses it, filled in by the application: pictures travel
// as packed DIBs.
class IDibClipboard {
public:
    virtual ~IDibClipboard() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool Empty() = 0;
    virtual bool SetPackedDib(const std::vector<BYTE>& packed) = 0;
    // False when the clipboard holds no picture.
    virtual bool GetPackedDib(std::vector<BYTE>& packed) = 0;
};
IDibClipboard* SetDibClipboard(IDibClipboard* clipboard);

// Kit-bitmap helpers of the picture operations.
BOOL MixThroughMask(KITBITMAP& first, KITBITMAP& second, KITBITMAP& mask);
BOOL KitBitmapToRgbaImage(CRgbaImage& image, const KITBITMAP& kit);
BOOL LoadBitmapResourceToRgbaImage(WORD id, CRgbaImage& image);
