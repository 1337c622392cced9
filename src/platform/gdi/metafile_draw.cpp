// Playing the object, drawing, path and region records of an enhanced metafile. Every count is
// checked against the record before a point is read.
#include "platform/gdi/metafile_player.h"

#include "platform/core/encoding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points of 32 bits (POINTL) or 16 bits (POINTS) from the record; false when they do not fit.
bool ReadPoints(const CRecordView& r, std::size_t offset, std::uint64_t count, bool small, std::vector<POINT>& out)
{
    // Checked before the resize, so a false count in a small record is refused before memory is
    // taken for it.
    if (!r.Has(offset, count, small ? 4 : 8)) return false;
    out.resize(static_cast<std::size_t>(count));
    const BYTE* p = r.At(offset);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (small) {
            SHORT xy[2];
            // Copied out rather than read in place, as nothing here promises alignment. The 16-bit
            // values are signed: 0xFFFF becomes -1.
            std::memcpy(xy, p + 4 * i, 4);
            out[i] = POINT{xy[0], xy[1]};
        } else {
            LONG xy[2];
            std::memcpy(xy, p + 8 * i, 8);
            out[i] = POINT{xy[0], xy[1]};
        }
    }
    return true;
}

// The counts of a poly-poly record: n counts from byte 32, adding up to the point count.
bool ReadCounts(const CRecordView& r, DWORD polygons, DWORD points, std::vector<int>& counts)
{
    if (!r.Has(32, polygons, 4)) return false;
    counts.resize(polygons);
    std::uint64_t total = 0;
    for (DWORD i = 0; i < polygons; ++i) {
        const DWORD c = r.Get<DWORD>(32 + 4 * std::size_t(i));
        // The drawing calls take the counts as int, so a larger one would turn negative.
        if (c > 0x7FFFFFFF) return false;
        counts[i] = static_cast<int>(c);
        // The 64-bit sum cannot wrap: counts of 0x7FFFFFFF, 0x7FFFFFFF and 2 make 2^32, which in
        // 32 bits would be 0 and match a record of no points.
        total += c;
    }
    // Equality is what lets the callers step through the points by these counts without running
    // past the end.
    return total == points;
}

// Gives no sign of failure, so callers check that the 16 bytes are in the record first.
RECT ReadRect(const CRecordView& r, std::size_t offset)
{
    RECT rc{};
    r.Read(offset, rc);
    return rc;
}

// A 16-bit face name to Windows-1252, up to its end or the field's 32 characters.
void FaceName(const CRecordView& r, std::size_t offset, char* out)
{
    std::u32string wide;
    // Stops one short of the field, leaving room for the end mark. None is written here, so the
    // buffer has to arrive zeroed.
    for (int i = 0; i < LF_FACESIZE - 1 && r.Has(offset + 2 * i, 2); ++i) {
        const WORD c = r.Get<WORD>(offset + 2 * i);
        if (!c) break;
        const int b = UnicodeToCp1252(c);
        // A character that Windows-1252 lacks becomes a question mark, which keeps the name's
        // length.
        out[i] = static_cast<char>(b >= 0 ? b : '?');
    }
}

// The average colour of a pattern brush's DIB, which the target draws as a solid brush.
COLORREF AverageColour(const CRecordDib& dib)
{
    auto section = CDibSection::Create(dib.Info(), DIB_RGB_COLORS);
    if (!section) return RGB(128, 128, 128);
    std::memcpy(section->Bits(), dib.bits, section->ImageSize());
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Samples a grid instead of every pixel: 100 by 40 pixels give steps of 3 and 1, so 34 by 40
    // samples. Below 32 pixels the division gives 0, and the lower bound of 1 keeps the loops
    // moving.
    const int stepX = std::max(1, section->Width() / 32), stepY = std::max(1, section->Height() / 32);
    for (int y = 0; y < section->Height(); y += stepY)
        for (int x = 0; x < section->Width(); x += stepX) {
            const COLORREF c = section->GetPixel(x, y);
            r += GetRValue(c); g += GetGValue(c); b += GetBValue(c);
            ++n;
        }
    if (!n) return RGB(128, 128, 128);
    // Adding 0.5 before the cut to int rounds to nearest, so a mean of 127.5 becomes 128.
    return RGB(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

}  // namespace

// Creates, selects and deletes the objects of the table. The create cases build the object from
// the record's fields and hand it to Store under the index at byte 8, by which later records name
// it. False when the record is too short or the index cannot be used.
bool HANDLETABLE::PlayObjectRecord(DWORD type, const CRecordView& r)
{
    switch (type) {
    case EMR_SELECTOBJECT: {
        if (!r.Has(8, 4)) return false;
        const DWORD index = r.Get<DWORD>(8);
        CGdiObject* object = nullptr;
        // The top bit marks a stock object, whose number is in the remaining bits; without it the
        // index is a place in the metafile's own table.
        if (index & 0x80000000u) {
            const int stock = static_cast<int>(index & 0x7FFFFFFF);
            if (stock > DC_PEN) return false;
            object = GetStockObject(stock);
        } else {
            object = Object(index);
        }
        if (!object) return false;
        dc.SelectObject(object);
        // The index is noted as the record gave it, top bit included, so a stock pen or font stays
        // distinct from a table entry.
        if (object->GetKind() == CGdiObject::Kind::pen) map.pen = index;
        if (object->GetKind() == CGdiObject::Kind::font) map.font = index;
        // Comes last, after the DC has the new object and the map its index.
        if (turned) SelectTurnedObjects();
        return true;
    }
    case EMR_DELETEOBJECT:
        // The DC keeps a copy of what is selected, so the object can go at once.
        return r.Has(8, 4) && Object(r.Get<DWORD>(8)) && Store(r.Get<DWORD>(8), nullptr);
    case EMR_CREATEPEN: {
        if (!r.Has(8, 20)) return false;
        LOGPEN pen;
        pen.lopnStyle = r.Get<DWORD>(12);
        // The width is stored as a point, of which only x counts; y at byte 20 is passed over and
        // the colour follows at 24.
        pen.lopnWidth.x = r.Get<LONG>(16);
        // The top byte of a colour can mark a palette reference; without it the value is plain
        // red, green and blue.
        pen.lopnColor = r.Get<DWORD>(24) & 0xFFFFFF;
        auto object = std::make_unique<CPen>();
        object->CreatePenIndirect(&pen);
        return Store(r.Get<DWORD>(8), std::move(object));
    }
    case EMR_EXTCREATEPEN: {
        if (!r.Has(8, 44)) return false;
        const DWORD entries = r.Get<DWORD>(48);
        if (!r.Has(52, entries, 4)) return false;
        LOGBRUSH brush;
        brush.lbStyle = r.Get<DWORD>(36);
        brush.lbColor = r.Get<DWORD>(40) & 0xFFFFFF;
        brush.lbHatch = r.Get<DWORD>(44);
        DWORD style = r.Get<DWORD>(28);
        LONG width = r.Get<LONG>(32);
        // Cosmetic pens are one pixel wide whatever the record says.
        if ((style & PS_TYPE_MASK) == PS_COSMETIC) width = 1;
        if (brush.lbStyle > BS_HATCHED) brush.lbStyle = BS_SOLID;  // pattern pens draw in their colour
        auto object = std::make_unique<CPen>();
        object->CreatePen(static_cast<int>(style), width, &brush);
        return Store(r.Get<DWORD>(8), std::move(object));
    }
    case EMR_CREATEBRUSHINDIRECT: {
        if (!r.Has(8, 16)) return false;
        LOGBRUSH brush;
        brush.lbStyle = r.Get<DWORD>(12);
        brush.lbColor = r.Get<DWORD>(16) & 0xFFFFFF;
        brush.lbHatch = r.Get<DWORD>(20);
        // Pattern styles have no image in this record, so they fall back to the plain colour.
        if (brush.lbStyle > BS_HATCHED) brush.lbStyle = BS_SOLID;
        // An unknown hatch number also falls back to solid, so CreateBrushIndirect gets only
        // hatches up to HS_DIAGCROSS.
        if (brush.lbStyle == BS_HATCHED && brush.lbHatch > HS_DIAGCROSS) brush.lbStyle = BS_SOLID;
        auto object = std::make_unique<CBrush>();
        object->CreateBrushIndirect(&brush);
        return Store(r.Get<DWORD>(8), std::move(object));
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        if (!r.Has(8, 24)) return false;
        CRecordDib dib;
        // Mid-grey stands in when the image cannot be loaded. The brush is stored all the same, so
        // that later records selecting this index still find one.
        COLORREF colour = RGB(128, 128, 128);
        if (dib.Load(r, r.Get<DWORD>(16), r.Get<DWORD>(20), r.Get<DWORD>(24), r.Get<DWORD>(28)))
            colour = AverageColour(dib);
        return Store(r.Get<DWORD>(8), std::make_unique<CBrush>(colour));
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        if (!r.Has(8, 96)) return false;  // the index and a LOGFONTW
        LOGFONT font;
        font.lfHeight = r.Get<LONG>(12);
        font.lfWidth = r.Get<LONG>(16);
        font.lfEscapement = r.Get<LONG>(20);
        font.lfOrientation = r.Get<LONG>(24);
        font.lfWeight = r.Get<LONG>(28);
        font.lfItalic = r.Get<BYTE>(32);
        font.lfUnderline = r.Get<BYTE>(33);
        font.lfStrikeOut = r.Get<BYTE>(34);
        font.lfCharSet = r.Get<BYTE>(35);
        font.lfOutPrecision = r.Get<BYTE>(36);
        font.lfClipPrecision = r.Get<BYTE>(37);
        font.lfQuality = r.Get<BYTE>(38);
        font.lfPitchAndFamily = r.Get<BYTE>(39);
        // The name fills bytes 40 to 103, the end of the 96 bytes checked above: 4 for the index
        // and 92 for the font.
        FaceName(r, 40, font.lfFaceName);
        auto object = std::make_unique<CFont>();
        object->CreateFontIndirect(&font);
        return Store(r.Get<DWORD>(8), std::move(object));
    }
    default:
        return false;
    }
}

// Plays one drawing, path or clip record through the matching CDC call. Sizes and counts from the
// record are checked before the DC is touched, so an unsound record draws nothing. Where the
// call's result is returned, false can also mean that the drawing itself failed.
bool HANDLETABLE::PlayDrawRecord(DWORD type, const CRecordView& r)
{
    std::vector<POINT> pts;
    switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16: {
        // The 16-bit types of this group are numbered from 85 and the 32-bit ones end at 6, so one
        // comparison tells them apart.
        const bool small = type >= EMR_POLYBEZIER16;
        const DWORD count = r.Get<DWORD>(24);
        if (!r.Has(24, 4) || !ReadPoints(r, 28, count, small, pts)) return false;
        const int n = static_cast<int>(pts.size());
        // Both groups run in the same order, so shifting a 16-bit type gives its 32-bit twin:
        // EMR_POLYLINE16 is 87 - 85 + 2 = 4, EMR_POLYLINE.
        switch (small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type) {
        case EMR_POLYBEZIER: return dc.PolyBezier(pts.data(), n) != FALSE;
        case EMR_POLYGON: return dc.Polygon(pts.data(), n) != FALSE;
        case EMR_POLYLINE: return dc.Polyline(pts.data(), n) != FALSE;
        case EMR_POLYBEZIERTO: return dc.PolyBezierTo(pts.data(), n) != FALSE;
        default: return dc.PolylineTo(pts.data(), n) != FALSE;
        }
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
        const bool small = type >= EMR_POLYPOLYLINE16;
        const DWORD polygons = r.Get<DWORD>(24), count = r.Get<DWORD>(28);
        std::vector<int> counts;
        if (!r.Has(24, 8) || !ReadCounts(r, polygons, count, counts)) return false;
        // The points follow the counts: with 3 polygons they begin at 32 + 12 = 44.
        if (!ReadPoints(r, 32 + 4 * std::size_t(polygons), count, small, pts)) return false;
        if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16)
            return dc.PolyPolygon(pts.data(), counts.data(), static_cast<int>(polygons)) != FALSE;
        std::size_t at = 0;
        for (int c : counts) {
            // The result is not looked at, so one line that cannot be drawn does not stop the rest
            // or fail the record.
            dc.Polyline(pts.data() + at, c);
            at += static_cast<std::size_t>(c);
        }
        return true;
    }
    case EMR_POLYDRAW: case EMR_POLYDRAW16: {
        const bool small = type == EMR_POLYDRAW16;
        const DWORD count = r.Get<DWORD>(24);
        if (!r.Has(24, 4) || !ReadPoints(r, 28, count, small, pts)) return false;
        // One type byte per point follows the points: 10 small points end at 28 + 40 = 68.
        const std::size_t typesAt = 28 + pts.size() * (small ? 4 : 8);
        if (!r.Has(typesAt, count)) return false;
        return dc.PolyDraw(pts.data(), r.At(typesAt), static_cast<int>(count)) != FALSE;
    }
    case EMR_SETPIXELV:
        if (!r.Has(8, 12)) return false;
        dc.SetPixel(r.Get<LONG>(8), r.Get<LONG>(12), r.Get<DWORD>(16) & 0xFFFFFF);
        return true;
    case EMR_MOVETOEX:
        if (!r.Has(8, 8)) return false;
        dc.MoveTo(r.Get<LONG>(8), r.Get<LONG>(12));
        return true;
    case EMR_LINETO:
        if (!r.Has(8, 8)) return false;
        return dc.LineTo(r.Get<LONG>(8), r.Get<LONG>(12)) != FALSE;
    case EMR_RECTANGLE: case EMR_ELLIPSE: {
        if (!r.Has(8, 16)) return false;
        const RECT b = ReadRect(r, 8);
        return (type == EMR_RECTANGLE ? dc.Rectangle(&b) : dc.Ellipse(&b)) != FALSE;
    }
    case EMR_ROUNDRECT: {
        if (!r.Has(8, 24)) return false;
        const RECT b = ReadRect(r, 8);
        return dc.RoundRect(b.left, b.top, b.right, b.bottom, r.Get<LONG>(24), r.Get<LONG>(28)) != FALSE;
    }
    case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: {
        if (!r.Has(8, 32)) return false;
        const RECT b = ReadRect(r, 8);
        // The two points only give the directions in which the arc starts and ends, seen from the
        // middle of the box; they need not lie on the curve.
        const LONG x3 = r.Get<LONG>(24), y3 = r.Get<LONG>(28), x4 = r.Get<LONG>(32), y4 = r.Get<LONG>(36);
        switch (type) {
        case EMR_ARC: return dc.Arc(b.left, b.top, b.right, b.bottom, x3, y3, x4, y4) != FALSE;
        case EMR_CHORD: return dc.Chord(b.left, b.top, b.right, b.bottom, x3, y3, x4, y4) != FALSE;
        case EMR_PIE: return dc.Pie(b.left, b.top, b.right, b.bottom, x3, y3, x4, y4) != FALSE;
        default: return dc.ArcTo(b.left, b.top, b.right, b.bottom, x3, y3, x4, y4) != FALSE;
        }
    }
    case EMR_ANGLEARC: {
        if (!r.Has(8, 20)) return false;
        const LONG x = r.Get<LONG>(8), y = r.Get<LONG>(12);
        const DWORD radius = r.Get<DWORD>(16);
        const float start = r.Get<float>(20), sweep = r.Get<float>(24);
        // An angle that is not finite has no usable rounded end point. The radius limit of 2^30 -
        // 1 keeps the radius and its double within a LONG.
        if (!std::isfinite(start) || !std::isfinite(sweep) || radius > 0x3FFFFFFF) return false;
        // A line from the current position to the arc's start, then the arc (counter-clockwise
        // for a positive sweep, y upwards as the angles count).
        const double a0 = start * std::numbers::pi / 180, a1 = (start + sweep) * std::numbers::pi / 180;
        const LONG rr = static_cast<LONG>(radius);
        // With the centre at (100, 100), radius 50, start 0 and sweep 90, the arc runs from (150,
        // 100) to (100, 50): y is subtracted because the angles count upwards.
        const int sx = x + static_cast<int>(std::lround(rr * std::cos(a0)));
        const int sy = y - static_cast<int>(std::lround(rr * std::sin(a0)));
        const int ex = x + static_cast<int>(std::lround(rr * std::cos(a1)));
        const int ey = y - static_cast<int>(std::lround(rr * std::sin(a1)));
        // With no sweep the start and end fall together, which ArcTo would take as a whole
        // ellipse, so only the line to the start is drawn.
        if (sweep == 0 || rr == 0) return dc.LineTo(sx, sy) != FALSE;
        // The direction is state of the DC that later arc records depend on, so the old one is put
        // back after this arc.
        const int old = dc.SetArcDirection(sweep > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
        dc.ArcTo(x - rr, y - rr, x + rr, y + rr, sx, sy, ex, ey);
        dc.SetArcDirection(old);
        return true;
    }
    case EMR_BEGINPATH: return dc.BeginPath() != FALSE;
    case EMR_ENDPATH: return dc.EndPath() != FALSE;
    case EMR_CLOSEFIGURE: return dc.CloseFigure() != FALSE;
    case EMR_FILLPATH: return dc.FillPath() != FALSE;
    case EMR_STROKEANDFILLPATH: return dc.StrokeAndFillPath() != FALSE;
    case EMR_STROKEPATH: return dc.StrokePath() != FALSE;
    case EMR_FLATTENPATH: return dc.FlattenPath() != FALSE;
    case EMR_WIDENPATH: return true;  // the path stays as it is; strokes of it still draw
    case EMR_ABORTPATH: return dc.AbortPath() != FALSE;
    case EMR_SELECTCLIPPATH:
        return r.Has(8, 4) && dc.SelectClipPath(r.Get<LONG>(8)) != FALSE;
    case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: {
        if (!r.Has(8, 16)) return false;
        const RECT b = ReadRect(r, 8);
        // Clip calls answer with the kind of region that results, and an empty one is still a
        // success; only ERROR fails the record.
        return (type == EMR_EXCLUDECLIPRECT ? dc.ExcludeClipRect(&b) : dc.IntersectClipRect(&b)) != ERROR;
    }
    case EMR_OFFSETCLIPRGN:
        if (!r.Has(8, 8)) return false;
        dc.OffsetClipRgn(r.Get<LONG>(8), r.Get<LONG>(12));
        return true;
    case EMR_GRADIENTFILL: {
        const DWORD vertices = r.Get<DWORD>(24), meshes = r.Get<DWORD>(28), mode = r.Get<DWORD>(32);
        if (!r.Has(24, 12) || mode > GRADIENT_FILL_TRIANGLE || !r.Has(36, vertices, 16)) return false;
        // The mesh begins after the 16-byte vertices, at 100 for 4 of them. A triangle names three
        // vertices in 12 bytes, a rectangle two corners in 8.
        const std::size_t meshAt = 36 + std::size_t(vertices) * 16;
        const std::size_t meshSize = mode == GRADIENT_FILL_TRIANGLE ? 12 : 8;
        if (!r.Has(meshAt, meshes, meshSize)) return false;
        std::vector<TRIVERTEX> v(vertices);
        // No vertices or meshes leave the vectors without storage to copy into.
        if (!v.empty()) std::memcpy(v.data(), r.At(36), v.size() * 16);
        std::vector<ULONG> mesh(std::size_t(meshes) * meshSize / 4);
        if (!mesh.empty()) std::memcpy(mesh.data(), r.At(meshAt), mesh.size() * 4);
        // The indices come from the record and GradientFill looks vertices up by them, so one out
        // of range refuses the whole record.
        for (ULONG index : mesh)
            if (index >= vertices) return false;
        return dc.GradientFill(v.data(), vertices, mesh.data(), meshes, mode) != FALSE;
    }
    default:
        return false;
    }
}

bool HANDLETABLE::RegionFromData(const CRecordView& r, std::size_t offset, std::size_t size, CRgn& out) const
{
    // RGNDATAHEADER: size 32, type 1, rectangle count, buffer size, bounds; then the rectangles.
    if (size < 32 || !r.Has(offset, size)) return false;
    const DWORD count = r.Get<DWORD>(offset + 8);
    // The rectangles must fit both the record and the size it states for the region: two of them
    // need 32 + 32 = 64 bytes. The sum is in 64 bits so that a huge count cannot wrap.
    if (r.Get<DWORD>(offset) < 32 || !r.Has(offset + 32, count, 16) || 32 + std::uint64_t(count) * 16 > size) return false;
    // Starts empty so that the rectangles can be joined to it one by one; a count of zero leaves a
    // valid empty region.
    out.CreateRectRgn(0, 0, 0, 0);
    for (DWORD i = 0; i < count; ++i) {
        const RECT rc = ReadRect(r, offset + 32 + 16 * std::size_t(i));
        // Scale, then shift, into the target's device pixels: with kx 0.5 and cx 10, a left edge
        // of 20 lands on 20. Edges are rounded singly, not as origin and size, so rectangles that
        // share an edge still share it afterwards.
        auto to = [](double k, double c, LONG v) { return static_cast<int>(std::lround(k * v + c)); };
        CRgn piece;
        piece.CreateRectRgn(to(kx, cx, rc.left), to(ky, cy, rc.top), to(kx, cx, rc.right), to(ky, cy, rc.bottom));
        out.CombineRgn(&out, &piece, RGN_OR);
    }
    return true;
}

SIZE HANDLETABLE::StrokeInPixels(LONG width, LONG height) const
{
    // Each side through the world transform and the page: under a turn the width runs along
    // the turned x axis, so its length on the device is what counts.
    double sx, sy;
    PageScale(sx, sy);
    const double* w = map.world;
    auto pixels = [](LONG logical, double dx, double dy) {
        if (logical == 0) return LONG(0);
        // The sign of the width is dropped and only its length on the device counts.
        const double length = std::fabs(double(logical)) * std::hypot(dx, dy);
        // Never thinner than a pixel, as a pen is not.
        return static_cast<LONG>(std::clamp(std::lround(length), 1L, 1L << 20));
    };
    // The first two world entries show where a step along x goes, the next two a step along y.
    // With scales of 1 and a world of 0, 2, -2, 0 (a quarter turn, doubled), a width of 3 becomes
    // 3 * hypot(0, 2) = 6 pixels.
    return SIZE{pixels(width, kx * sx * w[0], ky * sy * w[1]), pixels(height, kx * sx * w[2], ky * sy * w[3])};
}

// Plays the records that carry a region, which RegionFromData first turns into device pixels of
// the target. One type changes the clip; the others paint, with the DC's mapping set aside
// meanwhile.
bool HANDLETABLE::PlayRegionRecord(DWORD type, const CRecordView& r)
{
    CRgn region;
    switch (type) {
    case EMR_EXTSELECTCLIPRGN: {
        const DWORD bytes = r.Get<DWORD>(8);
        const LONG mode = r.Get<LONG>(12);
        if (!r.Has(8, 8)) return false;
        if (bytes == 0) {
            // No region: back to the clip the caller set.
            if (mode != RGN_COPY) return false;
            dc.SetClipSteps(baseClip);
            return true;
        }
        if (!RegionFromData(r, 16, bytes, region)) return false;
        if (mode == RGN_COPY) {
            // A copy replaces the metafile's earlier clip but must stay within the caller's, so
            // the caller's clip is put back and the region intersected with it.
            dc.SetClipSteps(baseClip);
            return dc.SelectClipRgn(&region, RGN_AND) != ERROR;
        }
        // The other modes combine with the clip as it stands, earlier clip records included.
        return dc.SelectClipRgn(&region, mode) != ERROR;
    }
    case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_PAINTRGN: case EMR_INVERTRGN: {
        const bool withBrush = type == EMR_FILLRGN || type == EMR_FRAMERGN;
        // The region data follows the fields of each type: the size at 24, a brush index at 28 for
        // fill and frame, and the frame's width and height at 32 and 36.
        const std::size_t dataAt = type == EMR_FILLRGN ? 32 : type == EMR_FRAMERGN ? 40 : 28;
        if (!r.Has(24, withBrush ? 8 : 4) || !RegionFromData(r, dataAt, r.Get<DWORD>(24), region)) return false;
        if (type == EMR_FRAMERGN && !r.Has(32, 8)) return false;
        // The index may name a pen or font, or nothing; the cast then gives null and the record is
        // refused below.
        CBrush* brush = withBrush ? dynamic_cast<CBrush*>(Object(r.Get<DWORD>(28))) : dc.GetCurrentBrush();
        if (!brush && type != EMR_INVERTRGN) return false;
        // Without a frame or destination the region has no place on the target.
        if (nothingVisible) return true;
        // The frame's width and height are logical; the region is already in device pixels.
        const SIZE frame = type == EMR_FRAMERGN ? StrokeInPixels(r.Get<LONG>(32), r.Get<LONG>(36)) : SIZE{};
        // The region is in device pixels, so the mapping is made one to one while it is painted.
        // No return may come between this and RestoreDC, or the playback would go on with the
        // wrong mapping.
        dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        BOOL ok = TRUE;
        if (type == EMR_FILLRGN) ok = dc.FillRgn(&region, brush);
        else if (type == EMR_PAINTRGN) ok = dc.PaintRgn(&region);
        else if (type == EMR_FRAMERGN) ok = dc.FrameRgn(&region, brush, frame.cx, frame.cy);
        else
            for (int i = 0, n = region.RectCount(); i < n; ++i) {
                // Inverting goes rectangle by rectangle and relies on their not overlapping, as a
                // pixel inverted twice is back where it was.
                const RECT box = region.RectAt(i);
                dc.InvertRect(&box);
            }
        dc.RestoreDC(-1);
        return ok != FALSE;
    }
    default:
        return false;
    }
}
