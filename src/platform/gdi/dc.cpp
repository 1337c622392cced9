// The CDC's binding to its surface, its mapping, saved states and selected objects.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

using gdi_detail::DcState;
using gdi_detail::PathPoint;

namespace {

// The casts here and in StockBrushLog are unchecked, so index has to name a stock object of the
// matching kind. The reference leads into the shared stock object; the constructor copies what it
// finds there.
const LOGPEN& StockPenLog(int index) { return static_cast<CPen*>(GetStockObject(index))->Log(); }
const LOGBRUSH& StockBrushLog(int index) { return static_cast<CBrush*>(GetStockObject(index))->Log(); }

}  // namespace

// Each selected object is held twice: as a pointer, which SelectObject hands back when the next
// one comes, and as a copy of its description taken at selection. Starting from stock objects
// means even the first selection of a pen, brush or font has an old object to return.
CDC::CDC() : m_state(std::make_unique<DcState>())
{
    m_state->penObj = GetStockObject(BLACK_PEN);
    m_state->pen = StockPenLog(BLACK_PEN);
    m_state->brushObj = GetStockObject(WHITE_BRUSH);
    m_state->brush = StockBrushLog(WHITE_BRUSH);
    m_state->fontObj = GetStockObject(SYSTEM_FONT);
    m_state->font = static_cast<CFont*>(m_state->fontObj)->Log();
}

CDC::~CDC()
{
    DeleteDC();
}

// Also the first step of CreateCompatibleDC and AttachCairo, which need the former surface gone.
// Pen, brush, mapping and modes in m_state survive it, as do the values in m_caps.
BOOL CDC::DeleteDC()
{
    UnbindSurface();
    if (m_bitmap) {
        // Gives up this DC's count on the section. It has to come before m_defaultBitmap is reset,
        // since the selected section may be the one that bitmap holds.
        SelectBitmapSection(nullptr);
    }
    m_saved.clear();
    m_defaultBitmap.reset();
    m_memory = false;
    if (m_pango) {
        g_object_unref(m_pango);
        m_pango = nullptr;
    }
    m_font.reset();
    return TRUE;
}

// The cairo_save here pairs with the cairo_restore in UnbindSurface, so an attached context gets
// its earlier state back. Callers set m_ownsCr only after this returns: the UnbindSurface below
// still needs the flag's old value for the former context, and then clears it.
void CDC::BindSurface(cairo_t* cr, int width, int height)
{
    UnbindSurface();
    m_cr = cr;
    m_width = width;
    m_height = height;
    cairo_save(cr);
    FindBoundTarget();
    ApplyClip();
}

void CDC::FindBoundTarget()
{
    m_target = BoundTarget{};
    cairo_surface_t* t = cairo_get_target(m_cr);
    // Only image surfaces with 32-bit pixels are recorded; for other targets these fields keep the
    // defaults of BoundTarget.
    if (cairo_surface_get_type(t) == CAIRO_SURFACE_TYPE_IMAGE) {
        const cairo_format_t f = cairo_image_surface_get_format(t);
        if (f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24) {
            m_target.image = t;
            m_target.format = static_cast<int>(f);
            m_target.width = cairo_image_surface_get_width(t);
            m_target.height = cairo_image_surface_get_height(t);
            double dx = 0, dy = 0, sx = 1, sy = 1;
            cairo_surface_get_device_offset(t, &dx, &dy);
            cairo_surface_get_device_scale(t, &sx, &sy);
            // With no device offset and a scale of 1, surface coordinates are pixel coordinates.
            m_target.plain = dx == 0 && dy == 0 && sx == 1 && sy == 1;
        }
    }
    // Has to run before own is set below: with own true, CurrentMatrix would copy the cached
    // matrix onto itself instead of asking Cairo.
    CurrentMatrix(m_target.matrix);
    m_target.tolerance = cairo_get_tolerance(m_cr);
    // Only a section's context is the layer's alone; one handed in stays its owner's too.
    m_target.own = m_bitmap != nullptr;
}

// Writes six doubles to m, in the order xx, yx, xy, yy, x0, y0. For a section's context the answer
// is the matrix read when it was bound, so code that changes that context's matrix must put it
// back. A context shared with an owner is asked each time, because the owner may have changed it.
void CDC::CurrentMatrix(double* m) const
{
    if (m_target.own) {
        std::copy(m_target.matrix, m_target.matrix + 6, m);
        return;
    }
    cairo_matrix_t cm;
    cairo_get_matrix(m_cr, &cm);
    const double values[6] = {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    std::copy(values, values + 6, m);
}

double CDC::CurrentTolerance() const { return m_target.own ? m_target.tolerance : cairo_get_tolerance(m_cr); }

// Does nothing when no context is bound, so DeleteDC and SelectBitmapSection may both call it in
// one teardown. A cairo_save made while bound must be matched by then, or the restore here would
// pop that one instead of the one from BindSurface.
void CDC::UnbindSurface()
{
    if (!m_cr) return;
    cairo_restore(m_cr);
    if (m_ownsCr) cairo_destroy(m_cr);
    m_cr = nullptr;
    m_ownsCr = false;
    m_target = BoundTarget{};
    m_penOnContext = false;
}

// A memory DC starts on a 1 by 1 bitmap of its own, so it has a surface before the caller selects
// one. Recording that bitmap in bitmapObj lets the first SelectObject return it, and the caller
// can select it back later. m_memory is set after DeleteDC, which clears it.
BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    DeleteDC();
    m_memory = true;
    if (dc) m_caps = dc->m_caps;
    m_defaultBitmap = std::make_unique<CBitmap>();
    m_defaultBitmap->CreateBitmap(1, 1, 1, 32, nullptr);
    SelectBitmapSection(m_defaultBitmap->GetSafeHandle());
    m_state->bitmapObj = m_defaultBitmap.get();
    return TRUE;
}

BOOL CDC::AttachCairo(cairo_t* cr, int width, int height)
{
    if (!cr) return FALSE;
    DeleteDC();
    // The DC holds its own reference, so the caller may drop theirs while the DC still draws.
    cairo_reference(cr);
    BindSurface(cr, width, height);
    m_ownsCr = true;  // our reference, released in UnbindSurface
    return TRUE;
}

// A memory DC keeps its context, which belongs to the selected section and goes with it.
void CDC::DetachCairo()
{
    if (!m_memory) UnbindSurface();
}

BOOL CDC::AttachRecordingSurface(int width, int height)
{
    cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(s);
    // The context holds its own reference to the surface, so the surface now lives exactly as long
    // as the context needs it.
    cairo_surface_destroy(s);
    BindSurface(cr, width, height);
    m_ownsCr = true;
    return TRUE;
}

// Lets go of the former section, then opens a context on the new one; null only lets go. Selecting
// the section already held keeps its context as it is. The count on each section tells how many
// selections hold it, and a section whose deletion was put off is deleted by the last one to
// leave.
void CDC::SelectBitmapSection(HBITMAP section)
{
    if (section == m_bitmap) return;
    if (m_bitmap) {
        HBITMAP old = m_bitmap;
        m_bitmap = nullptr;
        // The context goes first, because the next line may delete the section it draws on.
        UnbindSurface();
        if (--old->m_selectCount <= 0 && old->m_deletePending) delete old;
    }
    if (!section) return;
    // Set before BindSurface, since FindBoundTarget reads m_bitmap to decide whether the context
    // is the layer's alone.
    m_bitmap = section;
    m_state->bitmap = section;
    ++section->m_selectCount;
    cairo_t* cr = cairo_create(section->DrawSurface());
    BindSurface(cr, section->Width(), section->Height());
    m_ownsCr = true;
}

// Device capabilities.
int CDC::GetDeviceCaps(int index) const
{
    // Values set through SetDeviceCaps win over the defaults below.
    for (const auto& [k, v] : m_caps)
        if (k == index) return v;
    switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case HORZRES: case PHYSICALWIDTH: return m_width;
    case VERTRES: case PHYSICALHEIGHT: return m_height;
    // Millimetres, with 25.4 to the inch written as 254 over 10: 1920 pixels at 96 per inch give
    // 1920 * 254 / 960 = 508. The resolution is asked through this same method, so an overridden
    // one counts here too.
    case HORZSIZE: return MulDiv(m_width, 254, GetDeviceCaps(LOGPIXELSX) * 10);
    case VERTSIZE: return MulDiv(m_height, 254, GetDeviceCaps(LOGPIXELSY) * 10);
    case PHYSICALOFFSETX: case PHYSICALOFFSETY: return 0;
    case BITSPIXEL: return m_bitmap ? m_bitmap->BitsPerPixel() : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case TECHNOLOGY: return m_printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case RASTERCAPS: return RC_BITBLT | RC_SCALING | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of the 36 by 36 above: the root of 2592 is about 50.9.
    case ASPECTXY: return 51;
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    default: return 0;
    }
}

// An index already present is replaced, which keeps one entry for each. A new resolution does not
// reach a mapping mode already set, because SetMapMode works out its extents at the time of the
// call.
void CDC::SetDeviceCaps(int index, int value)
{
    for (auto& [k, v] : m_caps)
        if (k == index) { v = value; return; }
    m_caps.emplace_back(index, value);
}

// Mapping: device = (logical - window origin) * viewport extent / window extent + viewport
// origin, rounded to whole pixels.
void CDC::MapPoint(double lx, double ly, double& dx, double& dy) const
{
    const DcState& s = *m_state;
    // In MM_TEXT both extents are 1, so the division can be left out.
    if (s.mapMode == MM_TEXT) {
        dx = lx - s.windowOrg.x + s.viewportOrg.x;
        dy = ly - s.windowOrg.y + s.viewportOrg.y;
        return;
    }
    // The result keeps its fraction, and ToDevice rounds it. With MM_LOMETRIC at 96 dpi and both
    // origins 0, logical (254, 254) gives 254 * 96 / 254 = 96 across and -96 down, which is 96
    // pixels above the origin.
    dx = (lx - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
    dy = (ly - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
}

PathPoint CDC::ToDevice(int x, int y, BYTE type) const
{
    double dx, dy;
    MapPoint(x, y, dx, dy);
    // Far beyond any surface, yet still a 32-bit coordinate after rectangle arithmetic.
    constexpr double kFar = 1 << 29;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return PathPoint{std::clamp(std::round(dx), -kFar, kFar), std::clamp(std::round(dy), -kFar, kFar), type};
}

// The inverse of MapPoint, rounded to whole logical units, so a trip there and back need not
// return the same value: with 254 units to 96 pixels, logical 1 maps to 0.38, is rounded to pixel
// 0, and comes back as 0.
CPoint CDC::ToLogical(double dx, double dy) const
{
    const DcState& s = *m_state;
    if (s.mapMode == MM_TEXT)
        return CPoint(static_cast<int>(std::lround(dx - s.viewportOrg.x + s.windowOrg.x)),
                      static_cast<int>(std::lround(dy - s.viewportOrg.y + s.windowOrg.y)));
    const double lx = (dx - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x;
    const double ly = (dy - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y;
    return CPoint(static_cast<int>(std::lround(lx)), static_cast<int>(std::lround(ly)));
}

double CDC::ScaleX() const
{
    const DcState& s = *m_state;
    return s.mapMode == MM_TEXT ? 1.0 : static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
}

// Pixels for one logical unit, negative where the axis is flipped: -96 / 254 in MM_LOMETRIC at 96
// dpi.
double CDC::ScaleY() const
{
    const DcState& s = *m_state;
    return s.mapMode == MM_TEXT ? 1.0 : static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
}

void CDC::FixIsotropic()
{
    DcState& s = *m_state;
    if (s.mapMode != MM_ISOTROPIC) return;
    // The viewport shrinks along one axis so that a logical unit has the same size on both.
    const double sx = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
    // With a window of 100 by 100 and a viewport of 200 by 100, sx is 2 and sy is 1, so the
    // viewport becomes 100 by 100. The reduced extent replaces the one asked for, and a later
    // change of the window extent starts from it; callers therefore set the window extent first.
    const double sy = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    if (sx > sy) {
        const int sign = (s.viewportExt.cx < 0) != (s.windowExt.cx < 0) ? -1 : 1;
        s.viewportExt.cx = sign * static_cast<LONG>(std::lround(std::fabs(s.windowExt.cx) * sy));
    } else if (sy > sx) {
        const int sign = (s.viewportExt.cy < 0) != (s.windowExt.cy < 0) ? -1 : 1;
        s.viewportExt.cy = sign * static_cast<LONG>(std::lround(std::fabs(s.windowExt.cy) * sx));
    }
}

int CDC::SetMapMode(int mode)
{
    // The modes are consecutive numbers, so one range test covers them; 0 is no mode and marks the
    // refusal.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    DcState& s = *m_state;
    const int old = s.mapMode;
    s.mapMode = mode;
    const int dpiX = GetDeviceCaps(LOGPIXELSX), dpiY = GetDeviceCaps(LOGPIXELSY);
    // Fixed modes: logical units per inch, y upwards.
    int perInch = 0;
    switch (mode) {
    case MM_TEXT: s.windowExt = {1, 1}; s.viewportExt = {1, 1}; break;
    case MM_LOMETRIC: perInch = 254; break;
    case MM_HIMETRIC: perInch = 2540; break;
    case MM_LOENGLISH: perInch = 100; break;
    case MM_HIENGLISH: perInch = 1000; break;
    case MM_TWIPS: perInch = 1440; break;
    case MM_ISOTROPIC:
        // Coming from a mode with set extents, both start again at 1; between the two adjustable
        // modes the caller's extents carry over.
        if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC) { s.windowExt = {1, 1}; s.viewportExt = {1, 1}; }
        FixIsotropic();
        break;
    case MM_ANISOTROPIC:
        if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC) { s.windowExt = {1, 1}; s.viewportExt = {1, 1}; }
        break;
    }
    if (perInch) {
        // One inch of logical units spans one inch of pixels: MM_TWIPS at 96 dpi maps 1440 units
        // to 96 pixels, 15 to a pixel. The minus sign makes y grow upwards.
        s.windowExt = {perInch, perInch};
        s.viewportExt = {dpiX, -dpiY};
    }
    // The cached font depends on the scale, so changes of mode or extent drop it; the origin
    // setters keep it, since moving the origin scales nothing.
    m_font.reset();
    return old;
}

int CDC::GetMapMode() const { return m_state->mapMode; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint old(m_state->windowOrg);
    m_state->windowOrg = {x, y};
    return old;
}
CPoint CDC::GetWindowOrg() const { return CPoint(m_state->windowOrg); }
CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint old(m_state->windowOrg);
    m_state->windowOrg = {old.x + dx, old.y + dy};
    return old;
}

// Outside the two adjustable modes nothing changes and the current extent is returned. A zero is
// refused with an empty size, because MapPoint divides by the window extent and ToLogical by the
// viewport's.
CSize CDC::SetWindowExt(int cx, int cy)
{
    DcState& s = *m_state;
    const CSize old(s.windowExt);
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return old;
    if (cx == 0 || cy == 0) return CSize();
    s.windowExt = {cx, cy};
    FixIsotropic();
    m_font.reset();
    return old;
}
CSize CDC::GetWindowExt() const { return CSize(m_state->windowExt); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old(m_state->viewportOrg);
    m_state->viewportOrg = {x, y};
    return old;
}
CPoint CDC::GetViewportOrg() const { return CPoint(m_state->viewportOrg); }
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint old(m_state->viewportOrg);
    m_state->viewportOrg = {old.x + dx, old.y + dy};
    return old;
}

// In MM_ISOTROPIC the extent kept may be smaller than the one passed, as FixIsotropic runs on it;
// GetViewportExt tells the result.
CSize CDC::SetViewportExt(int cx, int cy)
{
    DcState& s = *m_state;
    const CSize old(s.viewportExt);
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return old;
    if (cx == 0 || cy == 0) return CSize();
    s.viewportExt = {cx, cy};
    FixIsotropic();
    m_font.reset();
    return old;
}
CSize CDC::GetViewportExt() const { return CSize(m_state->viewportExt); }

// The new extents pass through SetViewportExt and its checks on mode and zero. An extent of 1
// scaled by 1/3 rounds to 0, so that call is refused and the extent stays.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e(m_state->viewportExt);
    return SetViewportExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e(m_state->windowExt);
    return SetWindowExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

void CDC::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        const PathPoint p = ToDevice(points[i].x, points[i].y, 0);
        points[i] = POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
    }
}
// A RECT is laid out as two points, left-top and right-bottom, and each is mapped on its own. In a
// mode with y upwards, a rectangle with top below bottom in value comes out the other way round.
void CDC::LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
// A size has no position, so only the scale applies and the origins stay out of it.
void CDC::LPtoDP(SIZE* size) const
{
    size->cx = static_cast<LONG>(std::lround(size->cx * ScaleX()));
    size->cy = static_cast<LONG>(std::lround(size->cy * ScaleY()));
}
void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i) points[i] = ToLogical(points[i].x, points[i].y);
}
void CDC::DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
void CDC::DPtoLP(SIZE* size) const
{
    size->cx = static_cast<LONG>(std::lround(size->cx / ScaleX()));
    size->cy = static_cast<LONG>(std::lround(size->cy / ScaleY()));
}

// Saved states.
int CDC::SaveDC()
{
    // The copy goes on the stack while m_state stays in use. The depth returned, 1 for the first
    // save, is the level RestoreDC accepts.
    m_saved.push_back(std::make_unique<DcState>(*m_state));
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    const int depth = static_cast<int>(m_saved.size());
    // Negative values count back from the newest: with three states saved, -1 is level 3 and -2 is
    // level 2. Zero falls outside the range and is refused.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) return FALSE;
    // Moved out before the resize, which destroys this level's slot and every later one; those
    // states cannot be restored afterwards.
    std::unique_ptr<DcState> state = std::move(m_saved[level - 1]);
    m_saved.resize(level - 1);
    // The selected bitmap stays: one saved with the state may have been deleted since.
    state->bitmap = m_state->bitmap;
    state->bitmapObj = m_state->bitmapObj;
    m_state = std::move(state);
    m_font.reset();
    // Swapping m_state does not touch the Cairo context, so the clip has to be applied to it
    // again.
    ApplyClip();
    return TRUE;
}

// Objects.
CPen* CDC::SelectObject(CPen* pen)
{
    // A null or uncreated pen leaves the current one selected. The DC does not own what is
    // selected, so the pen has to outlive its selection for the pointer handed back later to be
    // usable.
    if (!pen || !pen->IsCreated()) return nullptr;
    auto* old = static_cast<CPen*>(m_state->penObj);
    m_state->penObj = pen;
    m_state->pen = pen->Log();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->IsCreated()) return nullptr;
    auto* old = static_cast<CBrush*>(m_state->brushObj);
    m_state->brushObj = brush;
    m_state->brush = brush->Log();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->IsCreated()) return nullptr;
    auto* old = static_cast<CFont*>(m_state->fontObj);
    m_state->fontObj = font;
    m_state->font = font->Log();
    // Built for the font selected before.
    m_font.reset();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_memory || !bitmap || !bitmap->GetSafeHandle()) return nullptr;
    auto* old = static_cast<CBitmap*>(m_state->bitmapObj);
    // After SelectBitmap there is a section but no CBitmap object for it, so m_tempBitmap stands
    // in to give the caller something to select back. It must observe m_bitmap before
    // SelectBitmapSection changes it, and the next such call reuses the same object.
    if (!old) {
        m_tempBitmap.Observe(m_bitmap);
        old = &m_tempBitmap;
    }
    m_state->bitmapObj = bitmap;
    m_state->bitmap = bitmap->GetSafeHandle();
    SelectBitmapSection(bitmap->GetSafeHandle());
    return old;
}

HBITMAP CDC::SelectBitmap(HBITMAP bitmap)
{
    if (!m_memory || !bitmap) return nullptr;
    HBITMAP old = m_bitmap;
    // No CBitmap stands behind a bare handle, so GetCurrentBitmap returns null until one is
    // selected again.
    m_state->bitmapObj = nullptr;
    SelectBitmapSection(bitmap);
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object) return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::bitmap: return SelectObject(static_cast<CBitmap*>(object));
    // A region becomes the clip and is not kept as a selected object, so null here does not mean
    // failure.
    case CGdiObject::Kind::region: SelectClipRgn(static_cast<CRgn*>(object)); return nullptr;
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObject(index));
}

CPen* CDC::GetCurrentPen() const { return static_cast<CPen*>(m_state->penObj); }
CBrush* CDC::GetCurrentBrush() const { return static_cast<CBrush*>(m_state->brushObj); }
CFont* CDC::GetCurrentFont() const { return static_cast<CFont*>(m_state->fontObj); }
CBitmap* CDC::GetCurrentBitmap() const { return static_cast<CBitmap*>(m_state->bitmapObj); }
const LOGPEN& CDC::GetPenLog() const { return m_state->pen; }
const LOGBRUSH& CDC::GetBrushLog() const { return m_state->brush; }
const LOGFONT& CDC::GetFontLog() const { return m_state->font; }

// Modes and colours.
int CDC::SetROP2(int mode)
{
    // A refused mode returns 0 and leaves the current one in place; the setters below that check
    // their argument do the same.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(m_state->rop2, mode);
}
int CDC::GetROP2() const { return m_state->rop2; }
int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(m_state->polyFillMode, mode);
}
int CDC::GetPolyFillMode() const { return m_state->polyFillMode; }
int CDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(m_state->bkMode, mode);
}
int CDC::GetBkMode() const { return m_state->bkMode; }
// Only the three colour bytes are kept: 0xFF123456 is stored as 0x123456.
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(m_state->bkColor, c & 0xFFFFFF); }
COLORREF CDC::GetBkColor() const { return m_state->bkColor; }
COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(m_state->textColor, c & 0xFFFFFF); }
COLORREF CDC::GetTextColor() const { return m_state->textColor; }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(m_state->textAlign, align); }
UINT CDC::GetTextAlign() const { return m_state->textAlign; }
int CDC::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(m_state->stretchMode, mode);
}
int CDC::GetStretchBltMode() const { return m_state->stretchMode; }
CPoint CDC::SetBrushOrg(int x, int y) { return CPoint(std::exchange(m_state->brushOrg, POINT{x, y})); }
CPoint CDC::GetBrushOrg() const { return CPoint(m_state->brushOrg); }
int CDC::SetArcDirection(int direction)
{
    if (direction != AD_CLOCKWISE && direction != AD_COUNTERCLOCKWISE) return 0;
    return std::exchange(m_state->arcDirection, direction);
}
int CDC::GetArcDirection() const { return m_state->arcDirection; }
float CDC::SetMiterLimit(float limit)
{
    return static_cast<float>(std::exchange(m_state->miterLimit, static_cast<double>(limit)));
}
int CDC::SetTextCharacterExtra(int extra) { return std::exchange(m_state->charExtra, extra); }
int CDC::GetTextCharacterExtra() const { return m_state->charExtra; }

CPoint CDC::GetCurrentPosition() const { return CPoint(m_state->current); }

// Logging for the recording DC.
void CDC::Log(GdiOp op, const POINT* pts, int n, DWORD param)
{
    // LogRecord makes no such test, so code that calls it directly has to check m_logging itself.
    if (!m_logging) return;
    CGdiRecord rec{op};
    rec.points.assign(pts, pts + n);
    rec.param = param;
    LogRecord(rec);
}

// Completes a record with the drawing state of this moment, so later changes to the DC do not
// alter it. A brush passed in replaces the selected one for this record alone, in both description
// and pointer. The object pointers are not owned and may outlast their objects; the copied
// descriptions do not depend on them.
void CDC::LogRecord(CGdiRecord& rec, const CBrush* brush)
{
    const DcState& s = *m_state;
    rec.pen = s.pen;
    rec.brush = brush ? brush->Log() : s.brush;
    rec.font = s.font;
    rec.penObject = s.penObj;
    rec.brushObject = brush ? brush : s.brushObj;
    rec.rop2 = s.rop2;
    rec.polyFillMode = s.polyFillMode;
    rec.textColor = s.textColor;
    rec.bkColor = s.bkColor;
    rec.bkMode = s.bkMode;
    rec.inPath = s.pathOpen;
    // Comes last, so that the receiver sees every field filled.
    OnRecord(rec);
}
