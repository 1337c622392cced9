// Records under a world transform that turns or shears, which window and viewport cannot
// express: points are turned here, curved figures are built as paths in the metafile's units
// and turned point by point, pens and fonts are scaled and fonts turned with the transform.
// Bitmaps are placed on the turned rectangle's bounding box, upright.
#include "platform/gdi/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sixteen steps to the page unit keep the fraction that rounding in Turn would lose: 10.3 becomes
// 165, not 10.
constexpr double kUnits = 16;  // CDC units per page unit while turned

// Rounds, then holds the value within 2^30 either way so that the cast to LONG cannot overflow.
// Two clamped values can still lie 2^31 apart, so their difference needs 64 bits.
LONG Clamp(double v)
{
    return static_cast<LONG>(std::clamp(std::round(v), -1073741824.0, 1073741824.0));
}

bool IsCurvedFigure(DWORD type)
{
    switch (type) {
    case EMR_ELLIPSE: case EMR_ROUNDRECT: case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO:
    case EMR_ANGLEARC:
        return true;
    default:
        return false;
    }
}

}  // namespace

// World transform first, then the window and viewport mapping, then the finer units. With unit
// page scale, zero origins and a world of {0, 1, -1, 0, 0, 0}, the point (10, 5) becomes (-5, 10)
// and is returned as (-80, 160).
POINT HANDLETABLE::Turn(double x, double y) const
{
    double sx, sy;
    PageScale(sx, sy);
    const double* w = map.world;
    const double wx = w[0] * x + w[2] * y + w[4], wy = w[1] * x + w[3] * y + w[5];
    const double px = sx * (wx - map.wox) + map.vox, py = sy * (wy - map.woy) + map.voy;
    return POINT{Clamp(px * kUnits), Clamp(py * kUnits)};
}

// One factor for lengths that have no direction, such as pen widths: the square root of the area
// factor. Scaling by 2 across and 8 down gives an area factor of 16, so 4, times kUnits is 64. A
// pure turn at unit page scale gives 16.
double HANDLETABLE::TurnedScale() const
{
    double sx, sy;
    PageScale(sx, sy);
    const double* w = map.world;
    return std::sqrt(std::fabs((w[0] * w[3] - w[1] * w[2]) * sx * sy)) * kUnits;
}

// Tenths of a degree, as LOGFONT counts them. The device's y runs downwards, hence the minus sign:
// with positive factors, a world that sends x to +y gives atan2(-1, 0), which is -900.
double HANDLETABLE::TurnedAngle() const
{
    double sx, sy;
    PageScale(sx, sy);
    const double* w = map.world;
    // The x axis on the device; angles count counter-clockwise as seen.
    const double dx = kx * sx * w[0], dy = ky * sy * w[1];
    return std::atan2(-dy, dx) * 1800 / std::numbers::pi;
}

// Puts the recorded pen and font into the DC, as they are or as scaled copies. The dynamic casts
// yield null for an index that holds another kind of object, and that selection is then left as it
// was.
void HANDLETABLE::SelectTurnedObjects()
{
    // The high bit marks a stock object, with its number in the low bits: 0x80000007 asks for
    // stock object 7.
    auto lookup = [&](DWORD index) -> CGdiObject* {
        return (index & 0x80000000u) ? GetStockObject(static_cast<int>(index & 0x7FFFFFFF)) : Object(index);
    };
    auto* pen = dynamic_cast<CPen*>(lookup(map.pen));
    auto* font = dynamic_cast<CFont*>(lookup(map.font));
    // Selecting the recorded objects also takes the scaled copies out of the DC.
    if (!turned) {
        if (pen) dc.SelectObject(pen);
        if (font) dc.SelectObject(font);
        return;
    }
    const double k = TurnedScale();
    if (pen) {
        LOGPEN log = pen->Log();
        // Cosmetic pens stay one pixel wide.
        if (log.lopnWidth.x > 0 && (log.lopnStyle & PS_TYPE_MASK) != PS_COSMETIC) log.lopnWidth.x = Clamp(log.lopnWidth.x * k);
        // Made again in place: the DC may still hold the one it had.
        if (!turnedPen) turnedPen = std::make_unique<CPen>();
        turnedPen->CreatePenIndirect(&log);
        dc.SelectObject(turnedPen.get());
    }
    if (font) {
        LOGFONT log = font->Log();
        // The factor is not negative, so the sign of the height survives, and with it the choice
        // between cell and character height: -12 at a factor of 16 becomes -192. A zero height or
        // width stays zero, which leaves the choice to the font mapper.
        log.lfHeight = Clamp(log.lfHeight * k);
        log.lfWidth = Clamp(log.lfWidth * k);
        const LONG turn = Clamp(TurnedAngle());
        // The remainder keeps its sign, so a result may be negative: 0 with a turn of -900 stays
        // -900.
        log.lfEscapement = (log.lfEscapement + turn) % 3600;
        log.lfOrientation = (log.lfOrientation + turn) % 3600;
        if (!turnedFont) turnedFont = std::make_unique<CFont>();
        turnedFont->CreateFontIndirect(&log);
        dc.SelectObject(turnedFont.get());
    }
}

// Rewrites the coordinates in a copy of the record and hands that to the ordinary play methods.
// Sizes are still read from r, which stays unturned. False means that the record does not fit its
// size or is of a type not handled here.
bool HANDLETABLE::PlayTurnedRecord(DWORD type, const CRecordView& r)
{
    std::vector<BYTE> copy(r.Data(), r.Data() + r.Size());
    const CRecordView c(copy.data(), copy.size());
    // Turns the two LONGs at a byte offset in place. The caller must have checked that eight bytes
    // are there.
    auto turnAt = [&](std::size_t at) {
        LONG xy[2];
        std::memcpy(xy, copy.data() + at, 8);
        const POINT p = Turn(xy[0], xy[1]);
        std::memcpy(copy.data() + at, &p, 8);
        return p;
    };

    switch (type) {
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
    case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: case EMR_POLYDRAW16: {
        // Widened to the 32-bit form, whose points then turn like the others'.
        const bool poly = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
        // The poly forms hold the number of figures at 24, the total of points at 28 and one count
        // per figure from 32, so three figures put the points at 44.
        const std::size_t countAt = poly ? 28 : 24;
        const DWORD count = r.Get<DWORD>(countAt);
        const std::size_t pointsAt = poly ? 32 + 4 * std::size_t(r.Get<DWORD>(24)) : 28;
        if (!r.Has(countAt, 4) || (poly && !r.Has(32, r.Get<DWORD>(24), 4)) || !r.Has(pointsAt, count, 4)) return false;
        const std::size_t typesAt = pointsAt + 4 * std::size_t(count);
        if (type == EMR_POLYDRAW16 && !r.Has(typesAt, count)) return false;
        // Header and counts are kept as they are; the points after them grow from four bytes to
        // eight.
        std::vector<BYTE> wide(r.Data(), r.Data() + pointsAt);
        for (DWORD i = 0; i < count; ++i) {
            SHORT xy[2];
            std::memcpy(xy, r.At(pointsAt + 4 * std::size_t(i)), 4);
            const POINT p = Turn(xy[0], xy[1]);
            const auto* b = reinterpret_cast<const BYTE*>(&p);
            wide.insert(wide.end(), b, b + 8);
        }
        if (type == EMR_POLYDRAW16) wide.insert(wide.end(), r.At(typesAt), r.At(typesAt) + count);
        while (wide.size() % 4) wide.push_back(0);
        // The 16-bit types run in the same order as the 32-bit ones, so a shift converts them: 86
        // - 85 + 2 = 3 for polygons. EMR_POLYDRAW lies outside that run and is named by itself.
        const DWORD newType = type == EMR_POLYDRAW16 ? EMR_POLYDRAW : type - EMR_POLYBEZIER16 + EMR_POLYBEZIER;
        const DWORD newSize = static_cast<DWORD>(wide.size());
        std::memcpy(wide.data(), &newType, 4);
        std::memcpy(wide.data() + 4, &newSize, 4);
        return PlayDrawRecord(newType, CRecordView(wide.data(), wide.size()));
    }
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYDRAW: case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: {
        const bool poly = type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON;
        const DWORD count = r.Get<DWORD>(poly ? 28 : 24);
        const std::size_t pointsAt = poly ? 32 + 4 * std::size_t(r.Get<DWORD>(24)) : 28;
        if (!r.Has(poly ? 28 : 24, 4) || (poly && !r.Has(32, r.Get<DWORD>(24), 4)) || !r.Has(pointsAt, count, 8)) return false;
        for (DWORD i = 0; i < count; ++i) turnAt(pointsAt + 8 * std::size_t(i));
        return PlayDrawRecord(type, c);
    }
    case EMR_SETPIXELV: case EMR_MOVETOEX: case EMR_LINETO:
        if (!r.Has(8, 8)) return false;
        turnAt(8);
        return PlayDrawRecord(type, c);
    case EMR_RECTANGLE: case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: {
        // A turned rectangle has slanted sides, so it is drawn as a polygon of four turned
        // corners. Clipping takes the same polygon through a path, subtracted for an exclusion and
        // intersected otherwise.
        if (!r.Has(8, 16)) return false;
        const LONG l = r.Get<LONG>(8), t = r.Get<LONG>(12), rt = r.Get<LONG>(16), b = r.Get<LONG>(20);
        const POINT corners[4] = {Turn(l, t), Turn(rt, t), Turn(rt, b), Turn(l, b)};
        if (type == EMR_RECTANGLE) return dc.Polygon(corners, 4) != FALSE;
        dc.BeginPath();
        dc.Polygon(corners, 4);
        dc.EndPath();
        return dc.SelectClipPath(type == EMR_EXCLUDECLIPRECT ? RGN_DIFF : RGN_AND) != FALSE;
    }
    case EMR_OFFSETCLIPRGN:
        return true;  // the clip was made turned; an offset of it is left out
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
        if (!r.Has(36, 40)) return false;
        turnAt(36);
        // The record's rectangle is left unturned, so the two options that would use it are
        // cleared.
        DWORD options = r.Get<DWORD>(52) & ~DWORD(ETO_OPAQUE | ETO_CLIPPED);
        std::memcpy(copy.data() + 52, &options, 4);
        const DWORD count = r.Get<DWORD>(44), offDx = r.Get<DWORD>(72);
        // Character advances grow by the same factor as the font, or the letters would overlap: 8
        // becomes 128 at a factor of 16.
        if (offDx && count && r.Has(offDx, count, 4)) {
            const double k = TurnedScale();
            for (DWORD i = 0; i < count; ++i) {
                const LONG v = Clamp(r.Get<LONG>(offDx + 4 * std::size_t(i)) * k);
                std::memcpy(copy.data() + offDx + 4 * std::size_t(i), &v, 4);
            }
        }
        return PlayTextRecord(type, c);
    }
    case EMR_STRETCHDIBITS: case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_ALPHABLEND: {
        const std::size_t w = type == EMR_STRETCHDIBITS ? 72 : 32, h = w + 4;
        if (!r.Has(24, 8) || !r.Has(w, 8)) return false;
        const LONG x = r.Get<LONG>(24), y = r.Get<LONG>(28), cw = r.Get<LONG>(w), ch = r.Get<LONG>(h);
        // The sums are made in double because x + cw may not fit a LONG.
        const POINT p[4] = {Turn(x, y), Turn(double(x) + cw, y), Turn(double(x) + cw, double(y) + ch), Turn(x, double(y) + ch)};
        LONG x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (const POINT& q : p) {
            x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
        }
        // The box has a positive size even where the record mirrors the picture. A picture 10 wide
        // and 20 high at the origin, turned by {0, 1, -1, 0, 0, 0}, gets x -320, y 0, width 320
        // and height 160.
        const LONG v[4] = {x0, y0, ClampToLong(std::int64_t(x1) - x0), ClampToLong(std::int64_t(y1) - y0)};
        std::memcpy(copy.data() + 24, &v[0], 8);
        std::memcpy(copy.data() + w, &v[2], 8);
        return PlayBitmapRecord(type, c);
    }
    default:
        break;
    }
    if (!IsCurvedFigure(type)) return false;
    // The figure as a path in the metafile's own units, sixteen times finer so that small
    // figures keep their shape, then turned point by point and drawn in the turned units.
    const std::size_t fields = type == EMR_ANGLEARC ? 3 : type == EMR_ELLIPSE ? 4 : type == EMR_ROUNDRECT ? 6 : 8;
    if (!r.Has(8, fields, 4)) return false;
    // All coordinates must stay below 2^26, so that sixteen times as much stays below 2^30. One
    // that is larger sets the factor to 1 for all, since mixed units would distort the figure.
    bool fine = true;
    for (std::size_t i = 0; i < fields; ++i) fine = fine && std::abs(std::int64_t(r.Get<LONG>(8 + 4 * i))) < (1 << 26);
    const LONG factor = fine ? 16 : 1;
    for (std::size_t i = 0; i < fields; ++i) {
        const LONG v = r.Get<LONG>(8 + 4 * i) * factor;
        std::memcpy(copy.data() + 8 + 4 * i, &v, 4);
    }
    const POINT current = dc.GetCurrentPosition();
    const bool wasTurned = turned;
    turned = false;
    // MM_TEXT with zero origins makes logical and device units equal, so GetPath returns the units
    // that were put in. SaveDC and RestoreDC keep this mapping from outlasting the figure.
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.MoveTo(0, 0);  // stands for the current position of arcs drawn on from it
    dc.BeginPath();
    PlayDrawRecord(type, c);
    dc.EndPath();
    // Without buffers GetPath returns the number of points. It is negative on failure, which
    // becomes an empty list here.
    std::vector<POINT> points(std::max(0, dc.GetPath(nullptr, nullptr, 0)));
    std::vector<BYTE> types(points.size());
    if (!points.empty() && dc.GetPath(points.data(), types.data(), static_cast<int>(points.size())) != static_cast<int>(points.size()))
        points.clear();
    dc.AbortPath();
    dc.RestoreDC(-1);
    turned = wasTurned;
    dc.MoveTo(current);
    if (points.empty()) return true;
    // Division in double keeps the sixteenths: a path value of 168 turns as 10.5.
    for (POINT& p : points) p = Turn(double(p.x) / factor, double(p.y) / factor);
    if (type == EMR_ARCTO || type == EMR_ANGLEARC) {
        // The line runs on from the drawn current position; the arc's end becomes it.
        points[0] = current;
        dc.PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
        return true;
    }
    dc.BeginPath();
    dc.PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
    dc.EndPath();
    // An arc is open and has no inside, so it is only stroked; the other figures here are filled
    // as well.
    const BOOL ok = type == EMR_ARC ? dc.StrokePath() : dc.StrokeAndFillPath();
    // These figures do not move the current position, but PolyDraw does, so it is put back.
    dc.MoveTo(current);
    return ok != FALSE;
}
