// The device context every drawing of the program goes through, with the calls and argument
// orders of the Windows drawing system, drawn with Cairo and Pango. A CDC draws on a DIB section
// selected into it (a memory DC made with CreateCompatibleDC), on a Cairo context handed in
// (windows and printers build on it), or on nothing at all (the recording DC of the tests).
//
// Pixel model: logical points are mapped to device pixels with the GDI formula and rounded;
// fills cover the pixels whose centres lie inside, strokes of odd width run through pixel
// centres, so a one-pixel pen from (x0, y) to (x1, y) paints row y, and a rectangle's right and
// bottom edges lie outside it. Rendering is aliased unless SetSmoothing(true), as GDI is.
#pragma once

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_matrix cairo_matrix_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace gdi_detail {
struct PathPoint {
    double x;
    double y;
    BYTE type;  // PT_MOVETO, PT_LINETO or PT_BEZIERTO, with PT_CLOSEFIGURE on the last point
};
using Figure = std::vector<PathPoint>;
struct CachedStroke;
struct ClipOp;
struct DcState;
struct FontCache;
enum class Sighting;
}  // namespace gdi_detail

// What the recording DC logs; the kinds are the calls.
enum class GdiOp {
    MoveTo, LineTo, Polyline, PolylineTo, Polygon, PolyPolygon, PolyBezier, PolyBezierTo, PolyDraw,
    Rectangle, Ellipse, RoundRect, Arc, Pie, Chord, FillRect, FrameRect, FillSolidRect, InvertRect,
    Draw3dRect, DrawFocusRect, FillRgn, FrameRgn, PaintRgn, SetPixel,
    BeginPath, EndPath, AbortPath, CloseFigure, StrokePath, FillPath, StrokeAndFillPath,
    SelectClipPath, SelectClipRgn, IntersectClipRect, ExcludeClipRect,
    TextOut, ExtTextOut, DrawText,
    BitBlt, StretchBlt, PatBlt, AlphaBlend, GradientFill,
};

struct CGdiRecord {
    explicit CGdiRecord(GdiOp kind = GdiOp::MoveTo) : op(kind) {}
    GdiOp op;
    std::vector<CPoint> points;  // logical, as passed (rectangles as two corners)
    std::vector<BYTE> types;     // PolyDraw types; the path's types for path operations
    std::vector<int> counts;     // PolyPolygon
    std::string text;            // Windows-1252
    LOGPEN pen;                  // selected when the call was made
    LOGBRUSH brush;
    LOGFONT font;
    const CGdiObject* penObject = nullptr;  // identity only: may be deleted since
    const CGdiObject* brushObject = nullptr;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    DWORD param = 0;  // raster op, text format or alignment, clip mode, gradient mode...
    bool inPath = false;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The framework's handle member; the handle is the object itself.
    CDC* const m_hDC = this;

    static CDC* FromHandle(HDC dc) { return dc; }
    HDC GetSafeHdc() { return this; }
    operator HDC() { return this; }

    // A memory DC with a 1x1 bitmap selected, ready for SelectObject(CBitmap*). dc may be null.
    BOOL CreateCompatibleDC(CDC* dc);
    // Draws on a Cairo context whose user space is device pixels; width and height give
    // HORZRES and VERTRES. The context is referenced, its state saved and restored at the end.
    BOOL AttachCairo(cairo_t* cr, int width, int height);
    void DetachCairo();
    BOOL DeleteDC();
    bool IsMemoryDC() const { return m_memory; }
    // The selected DIB section of a memory DC, null otherwise.
    HBITMAP GetSelectedBitmap() const { return m_bitmap; }
    // Selects a section by handle (memory DCs); returns the one selected before.
    HBITMAP SelectBitmap(HBITMAP bitmap);
    // Whoever is given the context may change its state: from then on the layer reads the state
    // back from it rather than relying on what it found when the context was bound.
    cairo_t* GetCairo() const
    {
        m_target.own = false;
        m_penOnContext = false;
        return m_cr;
    }

    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    // Antialiased drawing (off by default, as the GDI draws).
    void SetSmoothing(bool on) { m_smooth = on; }

    // Device capabilities: defaults from the surface (96 pixels per inch); any can be set.
    int GetDeviceCaps(int index) const;
    void SetDeviceCaps(int index, int value);

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void LPtoDP(POINT* points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;

    int SaveDC();
    // A positive level restores that saved state; a negative one counts back (-1: the last).
    BOOL RestoreDC(int saved);

    // Objects: each returns the object selected before (a stock object when none was).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    int SelectObject(CRgn* region) { return SelectClipRgn(region); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    const LOGPEN& GetPenLog() const;
    const LOGBRUSH& GetBrushLog() const;
    const LOGFONT& GetFontLog() const;

    // Modes and colours.
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint GetBrushOrg() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    float SetMiterLimit(float limit);

    // Lines and curves.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyBezier(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL PolyDraw(const POINT* points, const BYTE* types, int count);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* rect, POINT start, POINT end);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // Filled figures: the brush fills, the pen outlines.
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(const RECT* r, POINT corner) { return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(const RECT* rect, CBrush* brush);
    // Also sets the background colour, as the framework does.
    void FillSolidRect(const RECT* rect, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void FrameRect(const RECT* rect, CBrush* brush);
    void InvertRect(const RECT* rect);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The dotted rectangle drawn by XOR; drawing it twice removes it.
    void DrawFocusRect(const RECT* rect);
    // Region fills: the region is in logical units, mapped like any figure; the mix mode applies
    // and an open path is left alone. The records hold the region's rectangles as corner pairs
    // and the brush filled with; FrameRgn's end with (width, height).
    BOOL FillRgn(CRgn* region, CBrush* brush);
    // A border width across and height high painted inside the region's edge: the region less
    // what stays of it when moved that far either way across and up and down.
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    // FillRgn with the selected brush.
    BOOL PaintRgn(CRgn* region);

    // Paths, kept in device pixels.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL FlattenPath();
    // The closed path in logical points and types; with count 0, the number of points.
    int GetPath(POINT* points, BYTE* types, int count) const;
    bool HasPath() const;

    // Clipping: regions and paths in device pixels combined with the current clip.
    BOOL SelectClipPath(int mode);
    int SelectClipRgn(CRgn* region);  // null: no clip
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int OffsetClipRgn(int dx, int dy);
    // The clip steps as they stand, and putting saved ones back: a metafile being played resets
    // its own clip to the one its caller had set, not to none.
    const std::vector<gdi_detail::ClipOp>& GetClipSteps() const;
    void SetClipSteps(const std::vector<gdi_detail::ClipOp>& steps);
    // In logical units.
    int GetClipBox(RECT* rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(const RECT* rect) const;

    // Text (Windows-1252 bytes; the W forms take 16-bit codes).
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const std::string& text) { return TextOut(x, y, text.data(), static_cast<int>(text.size())); }
    BOOL TextOutW(int x, int y, const WORD* text, int count);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text, const int* dx = nullptr)
    { return ExtTextOut(x, y, options, rect, text.data(), static_cast<UINT>(text.size()), dx); }
    BOOL ExtTextOutW(int x, int y, UINT options, const RECT* rect, const WORD* text, UINT count, const int* dx = nullptr);
    // Returns the height of the text; with DT_CALCRECT the rectangle is fitted and nothing drawn.
    int DrawText(const char* text, int count, RECT* rect, UINT format);
    int DrawText(const std::string& text, RECT* rect, UINT format) { return DrawText(text.data(), static_cast<int>(text.size()), rect, format); }
    int DrawTextW(const WORD* text, int count, RECT* rect, UINT format);
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const std::string& text) const { return GetTextExtent(text.data(), static_cast<int>(text.size())); }
    CSize GetTextExtentW(const WORD* text, int count) const;
    // The extent of each prefix of Windows-1252 text that ends at one of `ends` (byte counts, in
    // ascending order) into `out`: each one what GetTextExtent of that prefix gives.
    void GetPrefixExtents(std::string_view text, std::span<const int> ends, std::span<CSize> out) const;
    BOOL GetTextExtentPoint32(const char* text, int count, SIZE* size) const;
    CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    BOOL GetOutputTextMetrics(TEXTMETRIC* metrics) const { return GetTextMetrics(metrics); }
    int GetTextFace(int count, char* faceName) const;
    std::string GetTextFace() const;
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;

    // Raster.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // Gradient rectangles (GRADIENT_RECT mesh, horizontal or vertical) and Gouraud triangles;
    // channels are 16 bits, of which the upper 8 are used.
    BOOL GradientFill(const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode);
    // Source-over with a constant alpha, and with AC_SRC_ALPHA the source's premultiplied alpha.
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, BLENDFUNCTION blend);
    // Draws a DIB from memory (StretchDIBits).
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    // Copies into this DC made on several threads at once, each of rows no other copies into
    // (the bands of a repaint), straight between the bits. BeginRowCopies, on the thread that
    // draws on the DC, says whether this DC takes them (an image with alpha, its clip one
    // rectangle, nothing recorded); CopyRows then does on any thread what BitBlt with SRCCOPY
    // does in device pixels, from a DC with a 32-bit section selected, changing nothing else
    // of either DC (false, with nothing copied, where it cannot); EndRowCopies, on the first
    // thread once they are done, tells Cairo what the copies changed.
    bool BeginRowCopies();
    bool CopyRows(int x, int y, int width, int height, const CDC& source, int xSrc, int ySrc) const;
    void EndRowCopies();

protected:
    // CRecordingDC turns logging on and receives the records.
    virtual void OnRecord(const CGdiRecord&) {}
    bool m_logging = false;
    // Whether primitives reach the surface; the recording DC only measures and records.
    bool m_render = true;
    // A surface-less context for clip state and text measurement.
    BOOL AttachRecordingSurface(int width, int height);

private:
    using Figure = gdi_detail::Figure;
    friend class CRgn;
    friend struct RasterAccess;

    // Mapping.
    void MapPoint(double lx, double ly, double& dx, double& dy) const;
    gdi_detail::PathPoint ToDevice(int x, int y, BYTE type) const;
    CPoint ToLogical(double dx, double dy) const;
    double ScaleX() const;
    double ScaleY() const;
    int PenDeviceWidth() const;
    void FixIsotropic();
    RECT ToDeviceRect(int left, int top, int right, int bottom) const;

    // Figures.
    void AddRectFigure(Figure& f, int l, int t, int r, int b) const;
    void AddEllipseFigure(Figure& f, double l, double t, double r, double b) const;
    void AddRoundRectFigure(Figure& f, int l, int t, int r, int b, int w, int h) const;
    void AddArcFigure(Figure& f, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                      int kind, bool connectFromCurrent) const;
    // Draws a figure (or adds it to the open path): fills closed subpaths, strokes all. In a path,
    // a figure that goes on from the current position (the *To calls) continues the last figure
    // when that ends there; every other call starts a figure of its own.
    void Draw(const Figure& f, bool fill, bool stroke, int fillMode, bool fromCurrent = false);
    void RenderFill(const Figure& f, int fillMode, COLORREF colour, const LOGBRUSH& brush);
    void RenderStroke(const Figure& f);
    void BuildCairoPath(const Figure& f, double shift) const;
    static void BuildCairoPath(cairo_t* cr, const Figure& f, double shift);
    void ApplyPen();
    // Strokes and fills kept between paints (stroke_cache.h): drawn through the cache (false
    // when the drawing does not qualify and the caller draws it), the image surface they may be
    // replayed on, their key (its hash, and with text its bytes), the replay and the keeping.
    // fillRule < 0: a stroke.
    bool DrawThroughCoverageCache(const Figure& f, double shift, COLORREF colour, int fillRule);
    cairo_surface_t* CacheableStrokeTarget() const;
    bool SingleClipRect(RECT& clip) const;
    std::uint64_t StrokeKey(const Figure& f, double shift, COLORREF colour, const RECT& clip, int fillRule,
                            std::string* text = nullptr) const;
    bool ReplayStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                      const RECT& clip, int fillRule);
    void RememberStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour, cairo_surface_t* target,
                        const RECT& clip, int fillRule);
    const gdi_detail::CachedStroke* FindKeptStroke(std::uint64_t hash, const Figure& f, double shift, COLORREF colour,
                                                   cairo_surface_t* target, const RECT& clip, int fillRule) const;
    // writeNow: the runs are set to that pixel in the shadowed section's bits as they are found
    // (only their bounds are kept in stroke).
    bool RasteriseSpans(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip, int fillRule,
                        gdi_detail::CachedStroke& stroke, const std::uint32_t* writeNow = nullptr) const;
    void WriteSpans(cairo_surface_t* target, const gdi_detail::CachedStroke& stroke, std::uint32_t pixel);
    bool FillPixelBox(const Figure& f, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel);
    bool StrokePixelRing(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel);
    // One slanted segment with butt ends, its pixels found without Cairo and written into a
    // shadowed section's bits or the target's pixels; false when it does not qualify.
    bool StrokeSegmentOnSection(const Figure& f, double shift, cairo_surface_t* target, const RECT& clip,
                                std::uint32_t pixel);
    // The same on a section drawn in place, in the pen's colour (the caller's mix mode copies).
    bool StrokeSegmentOnSurface(const Figure& f, double shift, COLORREF colour);
    bool PaintPixelBoxes(const RECT* boxes, int count, cairo_surface_t* target, const RECT& clip, std::uint32_t pixel);
    // Solid colour without smoothing on a section drawn through a shadow, written into its bits
    // as runs of pixels; false when the figure must be drawn through the shadow.
    bool PaintSolidOnSection(const Figure& f, bool fill, int fillMode);
    // The same for a fill and its outline together: each done flag false where that part must be
    // drawn through the shadow.
    void PaintFramedOnSection(const Figure& f, int fillMode, bool& fillDone, bool& strokeDone);
    struct SolidOnSection {
        bool fill = true;
        COLORREF colour = 0;
        double shift = 0;
        int fillRule = -1;
        cairo_surface_t* target = nullptr;
        RECT clip{};
        std::uint32_t pixel = 0;
    };
    bool PrepareSolidOnSection(bool fill, int fillMode, SolidOnSection& paint);
    bool PaintQuickOnSection(const Figure& f, const SolidOnSection& paint);
    bool PaintSightedOnSection(const Figure& f, const SolidOnSection& paint, std::uint64_t hash,
                               gdi_detail::Sighting seen);
    bool RasteriseFramedOnSection(const Figure& f, const SolidOnSection& fill, const SolidOnSection& stroke);
    // The scratch box a figure can touch and the context drawing it there (dc_stroke_cache.cpp).
    struct CoverageBox {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool inside = false;       // nothing of the figure reaches the clip
        double deviceReach = 0;    // how far the pen reaches from the path, in device pixels at most
    };
    static bool FigureCoverageBox(const Figure& f, double lowShift, double highShift, double reach,
                                  const cairo_matrix_t& m, int width, int height, const RECT& clip, CoverageBox& box);
    cairo_t* ScratchContext(cairo_surface_t* scratch, const CoverageBox& box, const RECT& clip,
                            const cairo_matrix_t& m) const;
    double StrokeReach(const Figure& f, const cairo_matrix_t& m) const;
    // Brush fills of device rectangles: no pen, never into a path; the mix mode only if asked.
    void FillDeviceRects(const std::vector<RECT>& rects, const LOGBRUSH& brush, bool withMix);
    void FillRegion(const CRgn& region, const LOGBRUSH& brush);
    bool RopOnImage(const Figure& f, bool fill, int fillMode, COLORREF colour, int rop);
    void ApproximateRop(int rop, COLORREF colour);

    // Device bounding box of what a call may touch, clipped to the surface.
    RECT FigureBox(const Figure& f, bool stroke) const;
    void BeginTouch(const RECT& box);
    void EndTouch(const RECT& box);

    // Clip.
    void ApplyClip();
    int AddClip(const gdi_detail::ClipOp& op);
    int ClipComplexity() const;

    // Text.
    PangoLayout* MakeLayout(const std::string& utf8) const;
    // cp1252: the text as the records hold it (only read when logging).
    void DrawTextLine(int x, int y, const std::string& utf8, UINT options, const RECT* rect, const int* dx,
                      GdiOp op, std::string_view cp1252);
    void LogTextLine(int x, int y, UINT options, const RECT* rect, GdiOp op, std::string_view cp1252);
    CSize ExtentUtf8(const std::string& utf8) const;
    // A logical width and height in device pixels as an extent in logical units, at the DC's
    // scales (their sizes).
    static CSize ExtentOfLogical(double widthPixels, double heightPixels, double scaleX, double scaleY);
    double DeviceWidthUtf8(const std::string& utf8) const;
    int DrawTextUtf8(const std::string& utf8, RECT* rect, UINT format, const std::string& logText);
    double FontEmPixels() const;
    void EnsureFont() const;

    // Raster helpers.
    cairo_surface_t* ImageTarget() const;
    bool PixelAligned() const;
    // filter: the cairo_filter_t the pattern will be drawn with.
    bool SourcePattern(CDC* source, int xSrc, int ySrc, int srcW, int srcH, const RECT& dst, bool withAlpha,
                       int filter, cairo_surface_t** surfaceOut, double* matrix) const;
    // A pattern of the surface (referenced) placed by a SourceMatrix, sampled with the filter.
    static cairo_pattern_t* PlacedPattern(cairo_surface_t* surface, const double* matrix, int filter);
    bool SourceMatrix(CDC* source, int xSrc, int ySrc, int srcW, int srcH, const RECT& dst, double* matrix) const;
    cairo_surface_t* SampledSourceSurface(const CDibSection& section, const RECT& dst, const double* matrix,
                                          bool smooth) const;
    // A section copied (SRCCOPY, not smoothed) onto this DC's image or 24-bit section, each
    // visible pixel read straight from the bits; false when the blit does not qualify.
    bool StretchSectionDirect(const CDibSection& section, const RECT& box, const double* matrix);
    // How Cairo draws what the probes stand for: a copy onto the target, a blend onto it (which
    // Cairo bounds by the source's extents), or into a surface of the box's own.
    enum class Probe { Copy, Blend, InBox };
    bool ProbeSamples(const CDibSection& section, const RECT& box, const RECT& v, const double* matrix, Probe how,
                      int* columns, int* rows);
    void CopyRowsOntoSection(const CDibSection& section, const RECT& v, const int* rows, const int* columns);
    bool VisibleOnSection(const RECT& box, RECT& v, bool deepToo = false) const;
    bool RasterOpOntoSection(const CDibSection* source, const RECT& box, const double* matrix, unsigned code);
    bool GradientOntoSection(cairo_pattern_t* pattern, const RECT& box, bool across);
    bool AlphaBlendOntoSection(const CDibSection& source, const RECT& box, const double* matrix, bool perPixel,
                               unsigned opacity);
    // The blits that go straight between bits (direct_blits.h); false for those Cairo draws.
    bool BlitDirect(CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight, const RECT& dst, const RECT& box,
                    unsigned code, bool usesSource);
    BOOL Blit(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
              int srcHeight, DWORD rop, GdiOp op);

    // Logging.
    void Log(GdiOp op, const POINT* pts, int n, DWORD param = 0);
    // With a brush, the record holds it in place of the selected one.
    void LogRecord(CGdiRecord& rec, const CBrush* brush = nullptr);
    void LogRegion(GdiOp op, const CRgn& region, const CBrush* brush, const POINT* size = nullptr);

    // Binding to a surface.
    void BindSurface(cairo_t* cr, int width, int height);
    void UnbindSurface();
    void SelectBitmapSection(HBITMAP section);

    // What the bound context draws on, found once when it is bound: every stroke and fill asks
    // for it, and each query of Cairo is a call into code that the drawing itself then has to
    // bring back into the processor's caches. A section's own context (`own`: made here and
    // given to no caller) also keeps its matrix and tolerance, which only the layer could change
    // and never does outside a save and restore.
    struct BoundTarget {
        cairo_surface_t* image = nullptr;  // a 32-bit image surface (ARGB32 or RGB24), else null
        int format = 0;
        int width = 0, height = 0;
        bool plain = false;  // neither device offset nor device scale
        mutable bool own = false;
        double matrix[6] = {1, 0, 0, 1, 0, 0};  // xx, yx, xy, yy, x0, y0 (own contexts)
        double tolerance = 0.1;
    };
    void FindBoundTarget();
    void CurrentMatrix(double* m) const;  // the context's, as BoundTarget::matrix holds it
    double CurrentTolerance() const;
    // The pen as ApplyPen last set it on the context: what a stroke's key and its kept copy are
    // made from.
    struct StrokeStyle {
        double width = 1;
        int cap = 0, join = 0;
        double miterLimit = 10;
        int dashes = 0;
        double dash[6] = {};
        bool operator==(const StrokeStyle&) const = default;
    };
    // The figure the common calls build, kept so that a call allocates nothing; only those calls
    // fill it, each before it draws, and nothing they draw through builds another.
    Figure& FreshFigure()
    {
        m_figure.clear();
        return m_figure;
    }

    cairo_t* m_cr = nullptr;
    BoundTarget m_target;
    StrokeStyle m_strokeStyle;
    // Whether the context still has m_strokeStyle set: the layer's own saves and restores never
    // hold a change of pen, and the clip's reset (which restores the bound state) and whoever is
    // given the context end it.
    mutable bool m_penOnContext = false;
    Figure m_figure;
    bool m_ownsCr = false;
    RECT m_rowCopyClip{};  // the device clip, while copies from other threads come in
    bool m_memory = false;
    bool m_printing = false;
    bool m_smooth = false;
    int m_width = 1;
    int m_height = 1;
    HBITMAP m_bitmap = nullptr;
    std::unique_ptr<CBitmap> m_defaultBitmap;
    CBitmap m_tempBitmap;  // wraps a section selected by handle
    std::vector<std::pair<int, int>> m_caps;

    std::unique_ptr<gdi_detail::DcState> m_state;
    std::vector<std::unique_ptr<gdi_detail::DcState>> m_saved;
    mutable std::unique_ptr<gdi_detail::FontCache> m_font;
    PangoContext* m_pango = nullptr;
};

// The handle forms of the raster calls, for code that works on HDCs.
inline BOOL BitBlt(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop)
{
    return dc ? dc->BitBlt(x, y, w, h, src, xs, ys, rop) : FALSE;
}
inline BOOL StretchBlt(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop)
{
    return dc ? dc->StretchBlt(x, y, w, h, src, xs, ys, ws, hs, rop) : FALSE;
}
inline BOOL AlphaBlend(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, BLENDFUNCTION bf)
{
    return dc ? dc->AlphaBlend(x, y, w, h, src, xs, ys, ws, hs, bf) : FALSE;
}
inline BOOL GradientFill(HDC dc, const TRIVERTEX* v, ULONG nv, const void* mesh, ULONG nm, ULONG mode)
{
    return dc ? dc->GradientFill(v, nv, mesh, nm, mode) : FALSE;
}
inline int SetStretchBltMode(HDC dc, int mode) { return dc ? dc->SetStretchBltMode(mode) : 0; }
inline int GetDeviceCaps(HDC dc, int index) { return dc ? dc->GetDeviceCaps(index) : 0; }
inline int StretchDIBits(HDC dc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                         const BITMAPINFO* info, UINT usage, DWORD rop)
{
    return dc ? dc->StretchDIBits(x, y, w, h, xs, ys, ws, hs, bits, info, usage, rop) : 0;
}
