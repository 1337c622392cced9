// Pens, brushes, fonts, bitmaps and regions that drawing code creates, selects into a CDC and
// deletes. A DC copies a pen's, brush's or font's description when it is selected, so deleting
// an object that is still selected cannot leave the DC drawing with freed memory.
#pragma once

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_types.h"

#include <memory>
#include <string>

typedef struct _cairo_region cairo_region_t;

class CGdiObject {
public:
    enum class Kind { none, pen, brush, font, bitmap, region };

    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    Kind GetKind() const { return m_kind; }
    // Whether the object holds something (the framework's handle test).
    bool IsCreated() const { return m_created; }
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    bool IsStock() const { return m_stock; }
    // Returns to the uncreated state; stock objects are never deleted.
    virtual BOOL DeleteObject();

protected:
    Kind m_kind;
    bool m_created = false;
    bool m_stock = false;
    friend CGdiObject* GetStockObject(int index);
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::pen) {}
    CPen(int style, int width, COLORREF color) : CPen() { CreatePen(style, width, color); }
    // The extended pen: end cap, join and geometric flags in style; the brush gives the colour.
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr)
        : CPen() { CreatePen(style, width, brush, styleCount, styles); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    const LOGPEN& Log() const { return m_log; }

private:
    LOGPEN m_log;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::brush) {}
    explicit CBrush(COLORREF color) : CBrush() { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) : CBrush() { CreateHatchBrush(hatch, color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    int GetLogBrush(LOGBRUSH* brush) const;
    const LOGBRUSH& Log() const { return m_log; }

private:
    LOGBRUSH m_log;
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::font) {}
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    // Height in tenths of a point at the DC's resolution (LOGPIXELSY), as the framework does.
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    const LOGFONT& Log() const { return m_log; }

private:
    LOGFONT m_log;
};

// Owns a DIB section (deleted with the object) or, after Attach, observes one it then owns.
class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::bitmap) {}
    ~CBitmap() override;
    // A bitmap of the given depth (1, 4, 8, 16, 24 or 32 bits; planes must be 1), bits copied
    // from a top-down buffer with WORD-aligned rows when given.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The same, its pixels left as the memory held them: for a bitmap painted all over before
    // anything reads it (clearing a large one costs as much as painting it).
    BOOL CreateUnclearedBitmap(CDC* dc, int width, int height);
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    // Wraps a section without owning it (the framework's temporary objects).
    void Observe(HBITMAP bitmap) { Detach(); m_section = bitmap; m_created = bitmap != nullptr; m_observer = true; }
    HBITMAP GetSafeHandle() const { return m_section; }
    operator HBITMAP() const { return m_section; }
    int GetBitmap(BITMAP* bm) const;
    CSize GetBitmapDimension() const;
    BOOL DeleteObject() override;

private:
    BOOL CreateSection(CDC* dc, int width, int height, bool cleared);

    HBITMAP m_section = nullptr;
    bool m_observer = false;
};

// A set of device pixels, kept as disjoint rectangles; polygons and ellipses are rasterised
// with the pixel-centre rule.
class CRgn : public CGdiObject {
public:
    CRgn() : CGdiObject(Kind::region) {}
    ~CRgn() override;
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
    // The DC's closed path (in device pixels) becomes the region; the path is discarded.
    BOOL CreateFromPath(CDC* dc);
    // The result of combining a and b; this region must already exist.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    void SetRectRgn(int left, int top, int right, int bottom);
    int OffsetRgn(int dx, int dy);
    int GetRgnBox(RECT* rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const;
    BOOL DeleteObject() override;

    // The rectangles, for clipping and tests.
    int RectCount() const;
    RECT RectAt(int i) const;
    int Complexity() const;
    cairo_region_t* Native() const { return m_region; }
    // Takes ownership of a region (the rasterisers build them).
    void Adopt(cairo_region_t* region);

private:
    cairo_region_t* m_region = nullptr;
};

// The shared stock objects; never deleted.
CGdiObject* GetStockObject(int index);
