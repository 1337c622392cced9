// The restyled replay: the first enumeration after a load measures the picture's bounds, every
// later one rewrites a copy of each record (points through the replay matrix, colours through
// the grey, invert and shadow switches) before it plays. Every count read from a record is
// checked against the record's size first.
#include "imaging/metafile/meta_picture.h"

#include "platform/gdi/metafile_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Draws a metafile into a destination rectangle with its turn, mirroring and colours changed.
// Replay sets the destination and angle, runs a shadow pass when that mode is on, then the picture
// itself; both go through Enumerate, which feeds the records to MetaReplay::Record. That either
// measures a record into the bounds or draws a rewritten copy of it. Measuring must finish first,
// because the header record of a drawing pass builds the matrix around the centre of the bounds.
// The passes share the bounds, the matrix, the metafile's own current position and the open-path
// flag through the picture.
bool IsShapeRecord(DWORD type)
{
    switch (type) {
    case EMR_ANGLEARC: case EMR_ELLIPSE: case EMR_ROUNDRECT: case EMR_ARC: case EMR_CHORD: case EMR_PIE:
    case EMR_ARCTO: case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW:
        return true;
    default:
        return false;
    }
}

// Closed shapes keep their fill when they are redrawn as paths; arcs are lines only.
bool IsFilledShape(DWORD type)
{
    return type == EMR_ELLIPSE || type == EMR_ROUNDRECT || type == EMR_CHORD || type == EMR_PIE;
}

bool IsText(DWORD type) { return type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW; }

// Where a record keeps its points: 32 or 16 bits each, the count and the first point's offset.
struct PointRun {
    std::size_t at = 0;
    std::uint64_t count = 0;
    bool small = false;
};

// Finds the points of a record and checks that the whole run lies inside it. On true a caller may
// index 0 to count - 1 through GetPoint and SetPoint, which do no checking of their own; other
// record types and runs that do not fit give false.
bool FindPoints(DWORD type, const CRecordView& r, PointRun& run)
{
    switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYDRAW:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
    case EMR_POLYDRAW16:
        run.small = type >= EMR_POLYBEZIER16;
        run.count = r.Get<DWORD>(24);
        run.at = 28;
        break;
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16:
        run.small = type >= EMR_POLYPOLYLINE16;
        run.count = r.Get<DWORD>(28);
        // The points follow one 4-byte count per polygon, so 3 polygons put them at 32 + 12 = 44.
        // The stated number of polygons is tested against the record before that offset is relied
        // on.
        run.at = 32 + 4 * std::size_t(r.Get<DWORD>(24));
        if (!r.Has(24, 8) || !r.Has(32, r.Get<DWORD>(24), 4)) return false;
        break;
    case EMR_SETPIXELV: case EMR_MOVETOEX: case EMR_LINETO:
        run.count = 1;
        run.at = 8;
        break;
    default:
        return false;
    }
    return r.Has(run.at, run.count, run.small ? 4 : 8);
}

POINT GetPoint(const BYTE* base, const PointRun& run, std::size_t i)
{
    if (run.small) {
        SHORT xy[2];
        std::memcpy(xy, base + run.at + 4 * i, 4);
        return POINT{xy[0], xy[1]};
    }
    POINT p;
    std::memcpy(&p, base + run.at + 8 * i, 8);
    return p;
}

void SetPoint(BYTE* base, const PointRun& run, std::size_t i, POINT p)
{
    if (run.small) {
        // A transformed point may leave the 16-bit range; clamping holds 40000 at 32767, where a
        // plain cast would wrap it to -25536.
        const SHORT xy[2] = {static_cast<SHORT>(std::clamp<LONG>(p.x, -32768, 32767)),
                             static_cast<SHORT>(std::clamp<LONG>(p.y, -32768, 32767))};
        std::memcpy(base + run.at + 4 * i, xy, 4);
    } else {
        std::memcpy(base + run.at + 8 * i, &p, 8);
    }
}

// The pixels or colour table of a DIB in a record copy, each colour through f.
template <class F>
void RecolourDib(BYTE* base, const CRecordView& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, F f)
{
    CRecordDib dib;
    if (!dib.Load(r, offBmi, cbBmi, offBits, cbBits)) return;
    const BITMAPINFOHEADER& h = dib.Info()->bmiHeader;
    const DWORD headerSize = r.Get<DWORD>(offBmi);
    // DIB colours are stored blue, green, red, the reverse of RGB's arguments; a fourth byte,
    // where there is one, is left alone.
    auto quad = [&](BYTE* q) {
        const COLORREF c = f(RGB(q[2], q[1], q[0]));
        q[0] = GetBValue(c);
        q[1] = GetGValue(c);
        q[2] = GetRValue(c);
    };
    // With a palette, recolouring the table is enough: the pixels are indexes into it and stay as
    // they are.
    if (h.biBitCount <= 8) {
        std::size_t table = 0;
        std::uint64_t image = 0;
        CRecordDib::Measure(h, table, image);
        for (std::size_t i = 0; i < table / 4; ++i) quad(base + offBmi + headerSize + 4 * i);
        return;
    }
    if (h.biCompression != BI_RGB) return;
    const LONG rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(h.biWidth, h.biBitCount));
    for (LONG y = 0; y < rows; ++y) {
        BYTE* row = base + offBits + rowBytes * std::size_t(y);
        for (LONG x = 0; x < h.biWidth; ++x) {
            if (h.biBitCount == 16) {
                WORD v;
                std::memcpy(&v, row + 2 * x, 2);
                // Five bits per channel are widened to 0-255 and narrowed again by dropping the
                // low three: 16 becomes 131 and returns as 16. The top bit of the word comes out
                // as 0.
                const int r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
                const COLORREF c = f(RGB(r5 * 255 / 31, g5 * 255 / 31, b5 * 255 / 31));
                v = static_cast<WORD>(((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3));
                std::memcpy(row + 2 * x, &v, 2);
            } else {
                quad(row + std::size_t(x) * (h.biBitCount / 8));
            }
        }
    }
}

// Offsets of a record's DIB and its destination rectangle (x, y, w, h), for the bitmap records.
struct BitmapFields {
    // Byte offsets into the record. bmi and bits each give the place of an offset field whose size
    // field is 4 bytes further on. A w of 0 marks the brush records, which have no destination,
    // and the callers test it before using x, y, w and h.
    std::size_t bmi, bits, x, y, w, h;
};

bool FindBitmap(DWORD type, BitmapFields& f)
{
    switch (type) {
    case EMR_STRETCHDIBITS: f = {48, 56, 24, 28, 72, 76}; return true;
    // This record draws unscaled, so its source width and height at 40 and 44 serve as the
    // destination's.
    case EMR_SETDIBITSTODEVICE: f = {48, 56, 24, 28, 40, 44}; return true;
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_ALPHABLEND: f = {84, 92, 24, 28, 32, 36}; return true;
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT: f = {16, 24, 0, 0, 0, 0}; return true;
    default: return false;
    }
}

}  // namespace

// The replay's record hook; it reaches its picture through g_pReplayPicture.
struct MetaReplay {
    static int Record(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM);
    static void Measure(CMetaPicture& p, HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles);
    static void Draw(CMetaPicture& p, HDC dc, HANDLETABLE* table, std::vector<BYTE>& copy, int handles);
    static void Grow(CMetaPicture& p, POINT pt)
    {
        p.m_bounds.left = std::min(p.m_bounds.left, pt.x);
        p.m_bounds.top = std::min(p.m_bounds.top, pt.y);
        p.m_bounds.right = std::max(p.m_bounds.right, pt.x);
        p.m_bounds.bottom = std::max(p.m_bounds.bottom, pt.y);
    }
    static std::vector<POINT> PlayIntoPath(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles,
                                           std::vector<BYTE>& types);
    static void DrawShapeThroughPath(CMetaPicture& p, HDC dc, HANDLETABLE* table, const ENHMETARECORD* record,
                                     int handles);
};

namespace {

// The DC's closed path, which is then discarded.
std::vector<POINT> TakePath(HDC dc, std::vector<BYTE>& types)
{
    std::vector<POINT> points;
    // The first call only asks for the number of points, which is not positive when there is no
    // closed path or it is empty.
    const int n = dc->GetPath(nullptr, nullptr, 0);
    if (n > 0) {
        points.resize(n);
        types.resize(n);
        // types keeps its size when this fails, so an empty points is what tells callers that
        // there is no outline.
        if (dc->GetPath(points.data(), types.data(), n) != n) points.clear();
    }
    dc->AbortPath();
    return points;
}

}  // namespace

std::vector<POINT> MetaReplay::PlayIntoPath(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles,
                                            std::vector<BYTE>& types)
{
    dc->BeginPath();
    PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
    dc->EndPath();
    return TakePath(dc, types);
}

// Widens the bounds and keeps the state that later measuring depends on; only the records listed
// first are played outright. BEGINPATH is among the ignored ones, so PlayIntoPath is free to open
// a path of its own.
void MetaReplay::Measure(CMetaPicture& p, HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles)
{
    const CRecordView r(record, record->nSize);
    const DWORD type = record->iType;
    PointRun run;
    switch (type) {
    case EMR_HEADER: case EMR_EOF:
    // Objects and the text alignment play too, so that text is measured in its own font.
    case EMR_SELECTOBJECT: case EMR_CREATEPEN: case EMR_EXTCREATEPEN: case EMR_CREATEBRUSHINDIRECT:
    case EMR_DELETEOBJECT: case EMR_EXTCREATEFONTINDIRECTW: case EMR_SETTEXTALIGN:
        PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
        return;
    case EMR_SETWINDOWEXTEX:
        if (r.Has(8, 8)) p.m_szWindowExt = SIZE{r.Get<LONG>(8), r.Get<LONG>(12)};
        return;
    case EMR_OFFSETCLIPRGN:
        return;
    case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: case EMR_RECTANGLE:
        if (!r.Has(8, 16)) return;
        Grow(p, POINT{r.Get<LONG>(8), r.Get<LONG>(12)});
        Grow(p, POINT{r.Get<LONG>(16), r.Get<LONG>(20)});
        return;
    default:
        break;
    }
    if (FindPoints(type, r, run)) {
        const auto* base = reinterpret_cast<const BYTE*>(record);
        for (std::size_t i = 0; i < run.count; ++i) Grow(p, GetPoint(base, run, i));
        if (run.count) p.m_rawCurrent = GetPoint(base, run, static_cast<std::size_t>(run.count - 1));
        return;
    }
    BitmapFields f;
    if (FindBitmap(type, f) && f.w && r.Has(f.h, 4)) {
        const std::int64_t x = r.Get<LONG>(f.x), y = r.Get<LONG>(f.y);
        // Summed in 64 bits, then clamped: x 2147483600 with width 100 ends at 2147483647 instead
        // of wrapping negative.
        const std::int64_t x1 = x + r.Get<LONG>(f.w), y1 = y + r.Get<LONG>(f.h);
        auto clamp = [](std::int64_t v) { return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
        Grow(p, POINT{clamp(x), clamp(y)});
        Grow(p, POINT{clamp(x1), clamp(y1)});
        return;
    }
    if (IsShapeRecord(type)) {
        // Arcs drawn on from the current position start where the metafile left it.
        if (type == EMR_ARCTO || type == EMR_ANGLEARC) dc->MoveTo(p.m_rawCurrent);
        std::vector<BYTE> types;
        for (const POINT& pt : PlayIntoPath(dc, table, record, handles, types)) Grow(p, pt);
        if (type == EMR_ARCTO || type == EMR_ANGLEARC) p.m_rawCurrent = dc->GetCurrentPosition();
    }
}

void MetaReplay::DrawShapeThroughPath(CMetaPicture& p, HDC dc, HANDLETABLE* table, const ENHMETARECORD* record,
                                      int handles)
{
    const DWORD type = record->iType;
    // Inside the metafile's own path the shape's outline is built apart and added to it: the
    // path so far is taken out, the shape's path made, and both put back as one open path.
    const bool nested = p.m_inMetafilePath;
    std::vector<POINT> outer;
    std::vector<BYTE> outerTypes;
    const POINT outerCurrent = dc->GetCurrentPosition();
    if (nested) {
        // GetPath reads only a closed path, so the metafile's path is ended, copied out and
        // dropped before the shape opens its own.
        dc->EndPath();
        outer = TakePath(dc, outerTypes);
        dc->MoveTo(outerCurrent);
    }
    // Arcs that go on from the current position start from where the metafile put it.
    const POINT drawnCurrent = dc->GetCurrentPosition();
    if (type == EMR_ARCTO || type == EMR_ANGLEARC) dc->MoveTo(p.m_rawCurrent);
    std::vector<BYTE> types;
    std::vector<POINT> points = PlayIntoPath(dc, table, record, handles, types);
    if (type == EMR_ARCTO || type == EMR_ANGLEARC) {
        p.m_rawCurrent = dc->GetCurrentPosition();
        // The two positions are kept apart: m_rawCurrent goes on in the metafile's units, while
        // the DC returns to the drawn position that the transformed curve must join.
        dc->MoveTo(drawnCurrent);
    }
    // Path points are line ends and Bézier control points, and moving those through the matrix
    // moves the whole curve. That is how an ellipse can be turned, which its own record, holding
    // only an upright box, cannot express.
    for (POINT& pt : points) pt = p.TransformPoint(pt);
    if (nested) {
        // Left open on return, so the metafile's following records add to it until its own
        // ENDPATH.
        dc->BeginPath();
        if (!outer.empty()) dc->PolyDraw(outer.data(), outerTypes.data(), static_cast<int>(outer.size()));
        if (!points.empty()) dc->PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
        return;
    }
    if (points.empty()) return;
    if (type == EMR_ARCTO || type == EMR_ANGLEARC) {
        // The drawn line runs on from the drawn current position.
        dc->PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
        return;
    }
    dc->BeginPath();
    dc->PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
    dc->EndPath();
    if (IsText(type)) {
        // Glyph outlines are filled with the text colour, as the text would be.
        CBrush brush(dc->GetTextColor());
        CBrush* oldBrush = dc->SelectObject(&brush);
        CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
        dc->FillPath();
        // The old objects go back in before brush is destroyed at the end of this block, so the DC
        // is not left holding it.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    } else if (IsFilledShape(type)) {
        dc->StrokeAndFillPath();
    } else {
        dc->StrokePath();
    }
}

void MetaReplay::Draw(CMetaPicture& p, HDC dc, HANDLETABLE* table, std::vector<BYTE>& copy, int handles)
{
    BYTE* base = copy.data();
    // r reads the copy being rewritten, so a field must be read before its new value is written
    // over it.
    const CRecordView r(base, copy.size());
    const auto* record = reinterpret_cast<const ENHMETARECORD*>(base);
    const DWORD type = record->iType;
    auto play = [&] {
        // A rewrite changes fields, never the record's type or size: a DIB whose bits a
        // metafile lays over the record's own header must not hand the player another size.
        const DWORD head[2] = {type, static_cast<DWORD>(copy.size())};
        std::memcpy(base, head, sizeof head);
        PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
    };
    auto colourAt = [&](std::size_t at) {
        if (r.Has(at, 4)) {
            const DWORD c = r.Get<DWORD>(at);
            const DWORD restyled = p.RestyleColour(c & 0xFFFFFF) | (c & 0xFF000000);
            std::memcpy(base + at, &restyled, 4);
        }
    };
    const bool identity = p.IsIdentity();

    const bool restyling = p.m_bShadowMode || p.m_bGrey || p.m_bInvert;
    switch (type) {
    case EMR_HEADER:
        // The header is the first record, so the matrix is ready before anything is drawn, and by
        // now the measuring pass has filled the bounds it needs.
        p.ComputeReplayTransform();
        play();
        if (restyling) {
            // What the metafile draws with before it sets anything: the DC's own colours,
            // pen and brush, restyled too.
            dc->SetTextColor(p.RestyleColour(dc->GetTextColor()));
            dc->SetBkColor(p.RestyleColour(dc->GetBkColor()));
            LOGPEN pen = dc->GetPenLog();
            pen.lopnColor = p.RestyleColour(pen.lopnColor);
            // Owned by the picture because the DC keeps using the pen after this call has
            // returned.
            if (!p.m_restyledCallerPen) p.m_restyledCallerPen = std::make_unique<CPen>();
            p.m_restyledCallerPen->CreatePenIndirect(&pen);
            dc->SelectObject(p.m_restyledCallerPen.get());
            LOGBRUSH brush = dc->GetBrushLog();
            brush.lbColor = p.RestyleColour(brush.lbColor);
            if (!p.m_restyledCallerBrush) p.m_restyledCallerBrush = std::make_unique<CBrush>();
            p.m_restyledCallerBrush->CreateBrushIndirect(&brush);
            dc->SelectObject(p.m_restyledCallerBrush.get());
        }
        return;
    case EMR_SELECTOBJECT: {
        // The high bit marks a stock object: 0x80000007 is BLACK_PEN and uses slot 7 - 6 = 1 of
        // the pens below. NULL_BRUSH and NULL_PEN draw nothing, so they fall outside the test and
        // play as they are, as do the metafile's own objects, which were restyled when created.
        const DWORD index = r.Get<DWORD>(8);
        const DWORD stock = index & 0x7FFFFFFF;
        if (restyling && (index & 0x80000000u) && (stock <= BLACK_BRUSH || stock == WHITE_PEN || stock == BLACK_PEN)) {
            CGdiObject* original = GetStockObject(static_cast<int>(stock));
            if (stock <= BLACK_BRUSH) {
                auto& mine = p.m_restyledBrushes[stock];
                if (!mine) mine = std::make_unique<CBrush>();
                mine->CreateSolidBrush(p.RestyleColour(static_cast<CBrush*>(original)->Log().lbColor));
                dc->SelectObject(mine.get());
            } else {
                auto& mine = p.m_restyledPens[stock - WHITE_PEN];
                if (!mine) mine = std::make_unique<CPen>();
                LOGPEN pen = static_cast<CPen*>(original)->Log();
                pen.lopnColor = p.RestyleColour(pen.lopnColor);
                mine->CreatePenIndirect(&pen);
                dc->SelectObject(mine.get());
            }
            return;
        }
        play();
        return;
    }
    case EMR_SETWINDOWEXTEX:
        if (r.Has(8, 8)) p.m_szWindowExt = SIZE{r.Get<LONG>(8), r.Get<LONG>(12)};
        p.ComputeReplayTransform();
        play();
        return;
    // While this is set, DrawShapeThroughPath splices a shape into the open path instead of
    // drawing it.
    case EMR_BEGINPATH: p.m_inMetafilePath = true; play(); return;
    case EMR_ENDPATH: case EMR_ABORTPATH: p.m_inMetafilePath = false; play(); return;
    case EMR_CREATEPEN: colourAt(24); play(); return;
    case EMR_CREATEBRUSHINDIRECT: colourAt(16); play(); return;
    case EMR_EXTCREATEPEN: colourAt(40); play(); return;
    case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR: colourAt(8); play(); return;
    default:
        break;
    }

    // The current position as the metafile sets it, for arcs drawn on from it.
    if ((type == EMR_MOVETOEX || type == EMR_LINETO) && r.Has(8, 8)) p.m_rawCurrent = POINT{r.Get<LONG>(8), r.Get<LONG>(12)};

    PointRun run;
    if (FindPoints(type, r, run)) {
        // Taken before the loop below overwrites the points, since m_rawCurrent must stay in the
        // metafile's own units.
        if (run.count && (type == EMR_POLYLINETO || type == EMR_POLYBEZIERTO || type == EMR_POLYLINETO16 ||
                          type == EMR_POLYBEZIERTO16 || type == EMR_POLYDRAW || type == EMR_POLYDRAW16))
            p.m_rawCurrent = GetPoint(base, run, static_cast<std::size_t>(run.count - 1));
        if (!identity)
            for (std::size_t i = 0; i < run.count; ++i) SetPoint(base, run, i, p.TransformPoint(GetPoint(base, run, i)));
        play();
        return;
    }
    if (type == EMR_OFFSETCLIPRGN) {
        // An offset moves with the matrix's turn and mirror, not with its translation.
        if (!identity && r.Has(8, 8)) {
            // Subtracting the image of the origin cancels the translation. Mirrored about x = 100,
            // 0 goes to 200 and an offset of 10 to 190, so the clip moves by -10.
            const POINT o = p.TransformPoint(POINT{0, 0});
            const POINT d = p.TransformPoint(POINT{r.Get<LONG>(8), r.Get<LONG>(12)});
            const LONG v[2] = {SaturateToInt(std::int64_t{d.x} - o.x), SaturateToInt(std::int64_t{d.y} - o.y)};
            std::memcpy(base + 8, v, 8);
        }
        play();
        return;
    }
    if (!identity && (type == EMR_EXCLUDECLIPRECT || type == EMR_INTERSECTCLIPRECT || type == EMR_RECTANGLE)) {
        if (!r.Has(8, 16)) return;
        const LONG l = r.Get<LONG>(8), t = r.Get<LONG>(12), rt = r.Get<LONG>(16), b = r.Get<LONG>(20);
        // A turned rectangle no longer fits a record that holds two corners, so all four are
        // mapped and drawn as a polygon, which for clipping becomes a path combined with the clip
        // region.
        POINT corners[4] = {{l, t}, {rt, t}, {rt, b}, {l, b}};
        for (POINT& c : corners) c = p.TransformPoint(c);
        if (type == EMR_RECTANGLE) {
            dc->Polygon(corners, 4);
            return;
        }
        dc->BeginPath();
        dc->Polygon(corners, 4);
        dc->EndPath();
        dc->SelectClipPath(type == EMR_EXCLUDECLIPRECT ? RGN_DIFF : RGN_AND);
        return;
    }
    if (IsShapeRecord(type)) {
        if (identity) {
            if (type == EMR_ARCTO || type == EMR_ANGLEARC) {
                play();
                p.m_rawCurrent = dc->GetCurrentPosition();
                return;
            }
            play();
            return;
        }
        DrawShapeThroughPath(p, dc, table, record, handles);
        return;
    }
    BitmapFields f;
    if (FindBitmap(type, f)) {
        // Grey, invert and shadow recolour the pixels of the copy.
        if (p.m_bShadowMode || p.m_bGrey || p.m_bInvert) {
            // A size of 0 means the blit has no source bitmap, only a fill, and there are no
            // pixels to recolour.
            const DWORD cbBmi = r.Get<DWORD>(f.bmi + 4);
            if (cbBmi) {
                RecolourDib(base, r, r.Get<DWORD>(f.bmi), cbBmi, r.Get<DWORD>(f.bits), r.Get<DWORD>(f.bits + 4),
                            [&](COLORREF c) { return p.RestyleColour(c); });
            }
        }
        if (!identity && f.w && r.Has(f.h, 4)) {
            const LONG x = r.Get<LONG>(f.x), y = r.Get<LONG>(f.y), w = r.Get<LONG>(f.w), h = r.Get<LONG>(f.h);
            // Positions past 32 bits are left for the player to refuse.
            auto far = [](LONG a, LONG b) { return std::llabs(std::int64_t(a) + b) >= (std::int64_t(1) << 30); };
            if (far(x, w) || far(y, h)) {
                play();
                return;
            }
            // Mirror and flip turn the picture exactly; a turn moves its centre but the pixels
            // stay upright, as the target cannot turn a bitmap.
            const POINT c = p.TransformPoint(POINT{x + w / 2, y + h / 2});
            const POINT a = p.TransformPoint(POINT{x, y}), b = p.TransformPoint(POINT{x + w, y + h});
            const bool upright = std::fmod(std::fabs(p.m_fAngle), 1800.0f) == 0;
            LONG nx, ny, nw, nh;
            // The signs of the corner differences carry the mirroring: at a half turn about x =
            // 100, a bitmap at 10, 20 wide, runs from 190 to 170, giving nx 190 and nw -20.
            if (upright) {
                nx = a.x; ny = a.y;
                nw = ClampToLong(std::int64_t(b.x) - a.x);
                nh = ClampToLong(std::int64_t(b.y) - a.y);
            } else {
                nw = ClampToLong(p.m_bMirror ? -std::int64_t(w) : w);
                nh = ClampToLong(p.m_bFlip ? -std::int64_t(h) : h);
                // Half the signed width is taken off the centre: at 50 with nw -20 the picture
                // starts at 60 and runs back to 40.
                nx = ClampToLong(c.x - std::int64_t(nw) / 2);
                ny = ClampToLong(c.y - std::int64_t(nh) / 2);
            }
            const LONG v[4] = {nx, ny, nw, nh};
            std::memcpy(base + f.x, &v[0], 4);
            std::memcpy(base + f.y, &v[1], 4);
            std::memcpy(base + f.w, &v[2], 4);
            std::memcpy(base + f.h, &v[3], 4);
        }
        play();
        return;
    }
    if (type == EMR_GRADIENTFILL && !identity) {
        const DWORD vertices = r.Get<DWORD>(24);
        if (r.Has(36, vertices, 16))
            for (DWORD i = 0; i < vertices; ++i) {
                POINT pt;
                std::memcpy(&pt, base + 36 + 16 * std::size_t(i), 8);
                pt = p.TransformPoint(pt);
                std::memcpy(base + 36 + 16 * std::size_t(i), &pt, 8);
            }
        play();
        return;
    }
    play();
}

int MetaReplay::Record(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM)
{
    CMetaPicture* p = g_pReplayPicture;
    if (!p || !record) return 1;
    if (p->m_bFirstReplay) {
        Measure(*p, dc, table, record, handles);
        return 1;
    }
    // The stored metafile is never changed: the copy is rewritten and played.
    std::vector<BYTE> copy(reinterpret_cast<const BYTE*>(record), reinterpret_cast<const BYTE*>(record) + record->nSize);
    Draw(*p, dc, table, copy, handles);
    return 1;
}

int CMetaPicture::ReplayRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM data)
{
    return MetaReplay::Record(dc, table, record, handles, data);
}

bool CMetaPicture::IsIdentity() const
{
    // Angles are tenths of a degree, so full turns count as none: 3600 and -7200 both leave a
    // remainder of 0.
    return !m_bMirror && !m_bFlip && std::fmod(m_fAngle, 3600.0f) == 0;
}

COLORREF CMetaPicture::RestyleColour(COLORREF c) const
{
    // The shadow colour overrides grey and invert, so the switches for those have no effect on a
    // shadow.
    if (m_bShadowMode) return m_crShadow;
    if (m_bGrey) {
        // The weights 11, 16 and 5 add up to 32, so the shift by 5 divides them out: white stays
        // 255 and pure red gives 2805 >> 5 = 87. With invert on as well, that red ends at 168.
        const int grey = (11 * GetRValue(c) + 16 * GetGValue(c) + 5 * GetBValue(c)) >> 5;
        c = RGB(grey, grey, grey);
    }
    if (m_bInvert) c = RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
    return c;
}

POINT CMetaPicture::TransformPoint(POINT p) const
{
    // Besides saving work this keeps large coordinates exact, as a float holds whole numbers
    // without gaps only up to 16777216.
    if (IsIdentity()) return p;
    CVector3 v(static_cast<float>(p.x), static_cast<float>(p.y), 1.0f), out;
    v.Transform(out, m_matrix);
    auto toLong = [](float f) {
        // Rounded and clamped before the cast, because converting a double outside LONG's range is
        // undefined.
        const double d = std::round(static_cast<double>(f));
        return static_cast<LONG>(std::clamp(d, -2147483648.0, 2147483647.0));
    };
    return POINT{toLong(out.x), toLong(out.y)};
}

void CMetaPicture::ComputeReplayTransform()
{
    const bool measured = m_bounds.left <= m_bounds.right && m_bounds.top <= m_bounds.bottom;
    const float bw = measured ? static_cast<float>(static_cast<double>(m_bounds.right) - m_bounds.left) : 0.0f;
    const float bh = measured ? static_cast<float>(static_cast<double>(m_bounds.bottom) - m_bounds.top) : 0.0f;
    const float mx = measured ? static_cast<float>(m_bounds.left + bw / 2) : 0.0f;
    const float my = measured ? static_cast<float>(m_bounds.top + bh / 2) : 0.0f;
    // Only the destination's size is used here, so the shifted rectangle of the shadow pass gives
    // the same matrix as the picture's.
    const float dw = static_cast<float>(m_rcDest.right - m_rcDest.left);
    const float dh = static_cast<float>(m_rcDest.bottom - m_rcDest.top);
    // The turn happens in the destination's proportions; with no size on either side there is
    // no proportion to keep and it happens in the picture's own units.
    const bool proportions = bw != 0 && bh != 0 && dw != 0 && dh != 0;
    const float kx = proportions ? bw / dw : 1, ky = proportions ? bh / dh : 1;
    // Tenths of a degree to radians, negated because y grows downwards: 900 gives -90 degrees,
    // which turns counter-clockwise to the eye.
    const double theta = m_fAngle * (-0.1) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));

    CMatrix3 t1, s1, rot, s2, f, t2;
    t1.m[2] = mx; t1.m[5] = my;
    s1.m[0] = kx; s1.m[4] = ky;
    rot.m[0] = c; rot.m[1] = -s; rot.m[3] = s; rot.m[4] = c;
    s2.m[0] = 1 / kx; s2.m[4] = 1 / ky;
    f.m[0] = m_bMirror ? -1.0f : 1.0f;
    f.m[4] = m_bFlip ? -1.0f : 1.0f;
    t2.m[2] = -mx; t2.m[5] = -my;
    // Read from right to left: move the centre of the bounds to the origin, mirror and flip, scale
    // to the destination's proportions, turn, scale back, move back. Take bounds 200 by 100, a
    // destination 100 by 100, so kx is 2 and ky 1, and an angle of 900: the middle of the right
    // edge, (100, 0) from the centre, becomes (50, 0), then (0, -50), and ends at the middle of
    // the top edge.
    CMatrix3 m = t1;
    m.Multiply(m, s1);
    m.Multiply(m, rot);
    m.Multiply(m, s2);
    m.Multiply(m, f);
    m.Multiply(m, t2);
    m_matrix = m;
}

int CMetaPicture::Enumerate(CDC* dc)
{
    // Saved so that an enumeration started inside another one gives the outer one its picture
    // back.
    CMetaPicture* saved = g_pReplayPicture;
    g_pReplayPicture = this;
    // Reset for each pass, as a metafile that ends with a path still open would otherwise leave
    // the flag set for the next one.
    m_inMetafilePath = false;
    m_rawCurrent = POINT{};
    int result = EnumEnhMetaFile(dc, m_hMetafile, ReplayRecord, 0, &m_rcDest);
    // The flag is cleared before the second pass, or that would measure again and draw nothing. If
    // the first pass fails it stays set, and the next replay starts by measuring again.
    if (result && m_bFirstReplay) {
        // That pass only measured the picture; the drawing one follows.
        m_bFirstReplay = FALSE;
        m_inMetafilePath = false;
        m_rawCurrent = POINT{};
        result = EnumEnhMetaFile(dc, m_hMetafile, ReplayRecord, 0, &m_rcDest);
    }
    g_pReplayPicture = saved;
    return result;
}

int CMetaPicture::ReplayShadow(CDC* dc)
{
    float dx = m_fShadowX, dy = m_fShadowY;
    // The direction has length 1, so this scales it to the distance: the default direction at 25
    // gives 17.68 each way, rounded to 18.
    ScaleVector2(dx, dy, static_cast<float>(m_nShadowDistance));
    // Halves round away from zero, so that shadows up and to the left are as far as the others.
    const LONG ox = static_cast<LONG>(std::lround(dx)), oy = static_cast<LONG>(std::lround(dy));
    const RECT keep = m_rcDest;
    m_rcDest = RECT{keep.left + ox, keep.top + oy, keep.right + ox, keep.bottom + oy};
    const int result = Enumerate(dc);
    // Without this the picture itself, drawn next, would land at the shadow's offset.
    m_rcDest = keep;
    return result;
}

int CMetaPicture::Replay(CDC* dc, const POINT& centre, const SIZE& size, int angle)
{
    if (!dc || !m_hMetafile) return 0;
    // Halves are truncated and the far sides built from the near ones, so odd sizes stay exact: 75
    // about 100 runs from 63 to 138.
    m_rcDest = RECT{centre.x - size.cx / 2, centre.y - size.cy / 2, 0, 0};
    m_rcDest.right = m_rcDest.left + size.cx;
    m_rcDest.bottom = m_rcDest.top + size.cy;
    // This replaces the size the load worked out, so later FitRect calls follow the proportions
    // last drawn.
    m_szDisplay = size;
    m_fAngle = static_cast<float>(angle);
    // The shadow goes first, so the picture covers it. The switch is then off during the second
    // pass, as RestyleColour would otherwise paint the picture in the shadow colour, and is
    // restored for the next replay.
    if (m_bShadowMode) ReplayShadow(dc);
    const BOOL shadow = m_bShadowMode;
    m_bShadowMode = FALSE;
    const int result = Enumerate(dc);
    m_bShadowMode = shadow;
    return result;
}
