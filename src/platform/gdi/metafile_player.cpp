// Enumerating and playing enhanced metafiles on a CDC: the frame-to-destination mapping, the
// metafile's mapping modes and world transform, saved states, and the dispatch of records to
// the object, state, drawing, region, bitmap and text players.
#include "platform/gdi/metafile_player.h"

#include <algorithm>
#include <cmath>

namespace {

// Logical to device of the DC's current mapping, per axis: device = k * logical + c.
void DcAxisMapping(const CDC& dc, double& kx, double& cx, double& ky, double& cy)
{
    const CPoint wo = dc.GetWindowOrg(), vo = dc.GetViewportOrg();
    if (dc.GetMapMode() == MM_TEXT) {
        kx = ky = 1;
    } else {
        const CSize we = dc.GetWindowExt(), ve = dc.GetViewportExt();
        kx = we.cx ? static_cast<double>(ve.cx) / we.cx : 1;
        ky = we.cy ? static_cast<double>(ve.cy) / we.cy : 1;
    }
    cx = vo.x - wo.x * kx;
    cy = vo.y - wo.y * ky;
}

// Window and viewport extents whose ratio is k, as precise as 32 bits allow; false when k is
// too small to draw anything.
bool ExtentsFor(double k, LONG& window, LONG& viewport)
{
    const double a = std::fabs(k);
    if (!(a > 1e-7) || !std::isfinite(a)) return false;
    const double w = std::floor(std::min(1073741824.0, 1073741824.0 / std::max(1.0, a)));
    const double v = std::round(k * w);
    if (v == 0) return false;
    window = static_cast<LONG>(w);
    viewport = static_cast<LONG>(v);
    return true;
}

}  // namespace

HANDLETABLE::HANDLETABLE(CDC& target, const CEnhMetaFile& mf, const RECT* rect)
    : dc(target), metafile(mf), objects(std::max<int>(1, mf.Header().nHandles))
{
    double tkx, tcx, tky, tcy;
    DcAxisMapping(dc, tkx, tcx, tky, tcy);
    const ENHMETAHEADER& h = mf.Header();
    if (!rect) {
        kx = tkx; cx = tcx; ky = tky; cy = tcy;
        return;
    }
    // The frame (hundredths of a millimetre) in reference-device pixels; a header without a
    // device size is taken at 96 pixels per inch, a picture without a frame by its bounds.
    const double pxPerMmX = h.szlDevice.cx > 0 && h.szlMillimeters.cx > 0 ? double(h.szlDevice.cx) / h.szlMillimeters.cx : 96 / 25.4;
    const double pxPerMmY = h.szlDevice.cy > 0 && h.szlMillimeters.cy > 0 ? double(h.szlDevice.cy) / h.szlMillimeters.cy : 96 / 25.4;
    double fl = h.rclFrame.left * pxPerMmX / 100, fr = h.rclFrame.right * pxPerMmX / 100;
    double ft = h.rclFrame.top * pxPerMmY / 100, fb = h.rclFrame.bottom * pxPerMmY / 100;
    if (fr - fl <= 0 || fb - ft <= 0) {
        fl = h.rclBounds.left; fr = h.rclBounds.right + 1.0;
        ft = h.rclBounds.top; fb = h.rclBounds.bottom + 1.0;
    }
    const double dw = rect->right - rect->left, dh = rect->bottom - rect->top;
    if (fr - fl <= 0 || fb - ft <= 0 || dw == 0 || dh == 0) {
        // Nothing has a size to map: the records still run (objects, states) but draw nowhere.
        nothingVisible = true;
        kx = ky = 1;
        cx = cy = 0;
        return;
    }
    const double sx = dw / (fr - fl), sy = dh / (fb - ft);
    // target logical = rect.left + (d - fl) * sx, then the target's own mapping.
    kx = tkx * sx;
    cx = tkx * (rect->left - fl * sx) + tcx;
    ky = tky * sy;
    cy = tky * (rect->top - ft * sy) + tcy;
}

void HANDLETABLE::Begin()
{
    baseLevel = dc.SaveDC();
    baseClip = dc.GetClipSteps();
    ApplyMapping();
}

void HANDLETABLE::End()
{
    dc.RestoreDC(baseLevel);
}

// Reference-device pixels per logical unit of the metafile's page (before the world transform).
void HANDLETABLE::PageScale(double& sx, double& sy) const
{
    const ENHMETAHEADER& h = metafile.Header();
    const double pxPerMmX = h.szlDevice.cx > 0 && h.szlMillimeters.cx > 0 ? double(h.szlDevice.cx) / h.szlMillimeters.cx : 96 / 25.4;
    const double pxPerMmY = h.szlDevice.cy > 0 && h.szlMillimeters.cy > 0 ? double(h.szlDevice.cy) / h.szlMillimeters.cy : 96 / 25.4;
    double mmPerUnit = 0;
    switch (map.mapMode) {
    case MM_LOMETRIC: mmPerUnit = 0.1; break;
    case MM_HIMETRIC: mmPerUnit = 0.01; break;
    case MM_LOENGLISH: mmPerUnit = 0.254; break;
    case MM_HIENGLISH: mmPerUnit = 0.0254; break;
    case MM_TWIPS: mmPerUnit = 25.4 / 1440; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = map.vex / map.wex;
        sy = map.vey / map.wey;
        if (map.mapMode == MM_ISOTROPIC) {
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        return;
    default: sx = sy = 1; return;
    }
    sx = mmPerUnit * pxPerMmX;
    sy = -mmPerUnit * pxPerMmY;
}

// The CDC maps the metafile's logical units straight to device pixels. World transforms that
// turn or shear cannot be expressed by window and viewport: their scale and offset are kept.
void HANDLETABLE::ApplyMapping()
{
    double sx, sy;
    PageScale(sx, sy);
    const double* w = map.world;
    const bool wasTurned = turned;
    turned = std::fabs(w[1]) > 1e-9 || std::fabs(w[2]) > 1e-9;
    // page = (world - windowOrg) * s + viewportOrg; device = k * page + c. Turned, the CDC
    // maps sixteenths of a page unit and the points are turned before they reach it.
    double ax = kx * sx * w[0];
    double bx = kx * (sx * (w[4] - map.wox) + map.vox) + cx;
    double ay = ky * sy * w[3];
    double by = ky * (sy * (w[5] - map.woy) + map.voy) + cy;
    if (turned) {
        ax = kx / 16;
        bx = cx;
        ay = ky / 16;
        by = cy;
    }
    LONG wex, vex, wey, vey;
    const bool okX = ExtentsFor(ax, wex, vex), okY = ExtentsFor(ay, wey, vey);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    if (okX && okY && !nothingVisible) {
        dc.SetWindowExt(wex, wey);
        dc.SetViewportExt(vex, vey);
        dc.SetViewportOrg(static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)));
    } else {
        // Everything falls on one point far outside any surface.
        dc.SetWindowExt(1073741824, 1073741824);
        dc.SetViewportExt(1, 1);
        dc.SetViewportOrg(-1000000, -1000000);
    }
    if (turned || wasTurned) SelectTurnedObjects();
}

CGdiObject* HANDLETABLE::Object(DWORD index) const
{
    return index < objects.size() && index != 0 ? objects[index].get() : nullptr;
}

bool HANDLETABLE::Store(DWORD index, std::unique_ptr<CGdiObject> object)
{
    if (index == 0 || index >= objects.size()) return false;
    if (objects[index]) retired.push_back(std::move(objects[index]));
    objects[index] = std::move(object);
    return true;
}

BOOL HANDLETABLE::Play(const ENHMETARECORD* record)
{
    if (!record) return FALSE;
    DWORD size = 0;
    std::memcpy(&size, reinterpret_cast<const BYTE*>(record) + 4, 4);
    if (size < 8 || size % 4) return FALSE;
    const CRecordView r(record, size);
    const DWORD type = r.Get<DWORD>(0);
    switch (type) {
    case EMR_HEADER:
    case EMR_EOF:
    case EMR_GDICOMMENT:
        return TRUE;
    default:
        break;
    }
    if (turned && PlayTurnedRecord(type, r)) return TRUE;
    bool ok = PlayStateRecord(type, r) || PlayObjectRecord(type, r) || PlayDrawRecord(type, r) ||
              PlayRegionRecord(type, r) || PlayBitmapRecord(type, r) || PlayTextRecord(type, r);
    return ok ? TRUE : FALSE;
}

// Mapping, saved states, modes and colours. False for records of other kinds or unsound ones.
bool HANDLETABLE::PlayStateRecord(DWORD type, const CRecordView& r)
{
    const LONG a = r.Get<LONG>(8), b = r.Get<LONG>(12);
    const bool has8 = r.Has(8, 4), has16 = r.Has(8, 8);
    switch (type) {
    case EMR_SETWINDOWEXTEX:
        if (!has16 || a == 0 || b == 0) return false;
        if (map.mapMode == MM_ISOTROPIC || map.mapMode == MM_ANISOTROPIC) { map.wex = a; map.wey = b; ApplyMapping(); }
        return true;
    case EMR_SETWINDOWORGEX:
        if (!has16) return false;
        map.wox = a; map.woy = b; ApplyMapping();
        return true;
    case EMR_SETVIEWPORTEXTEX:
        if (!has16 || a == 0 || b == 0) return false;
        if (map.mapMode == MM_ISOTROPIC || map.mapMode == MM_ANISOTROPIC) { map.vex = a; map.vey = b; ApplyMapping(); }
        return true;
    case EMR_SETVIEWPORTORGEX:
        if (!has16) return false;
        map.vox = a; map.voy = b; ApplyMapping();
        return true;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const LONG c = r.Get<LONG>(16), d = r.Get<LONG>(20);
        if (!r.Has(8, 16) || b == 0 || d == 0 || a == 0 || c == 0) return false;
        if (map.mapMode != MM_ISOTROPIC && map.mapMode != MM_ANISOTROPIC) return true;
        double& ex = type == EMR_SCALEVIEWPORTEXTEX ? map.vex : map.wex;
        double& ey = type == EMR_SCALEVIEWPORTEXTEX ? map.vey : map.wey;
        ex = ex * a / b;
        ey = ey * c / d;
        ApplyMapping();
        return true;
    }
    case EMR_SETMAPMODE:
        if (!has8 || a < MM_TEXT || a > MM_ANISOTROPIC) return false;
        if ((a == MM_ISOTROPIC || a == MM_ANISOTROPIC) && map.mapMode != MM_ISOTROPIC && map.mapMode != MM_ANISOTROPIC) {
            map.wex = map.wey = map.vex = map.vey = 1;
        }
        map.mapMode = a;
        ApplyMapping();
        return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        float f[6];
        if (!r.Has(8, 6, 4)) return false;
        std::memcpy(f, r.At(8), sizeof f);
        for (float v : f)
            if (!std::isfinite(v)) return false;
        const DWORD mode = type == EMR_SETWORLDTRANSFORM ? 4 : r.Get<DWORD>(32);
        if (type == EMR_MODIFYWORLDTRANSFORM && !r.Has(32, 4)) return false;
        double* w = map.world;
        const double x[6] = {f[0], f[1], f[2], f[3], f[4], f[5]};
        // Row vectors: p' = p * M, M = [[m11 m12 0] [m21 m22 0] [dx dy 1]].
        auto product = [](const double* p, const double* q, double* out) {
            const double o[6] = {p[0] * q[0] + p[1] * q[2], p[0] * q[1] + p[1] * q[3],
                                 p[2] * q[0] + p[3] * q[2], p[2] * q[1] + p[3] * q[3],
                                 p[4] * q[0] + p[5] * q[2] + q[4], p[4] * q[1] + p[5] * q[3] + q[5]};
            std::copy(o, o + 6, out);
        };
        switch (mode) {
        case 1: { const double id[6] = {1, 0, 0, 1, 0, 0}; std::copy(id, id + 6, w); break; }
        case 2: product(x, w, w); break;  // left multiply: the new transform applies first
        case 3: product(w, x, w); break;
        case 4: std::copy(x, x + 6, w); break;
        default: return false;
        }
        ApplyMapping();
        return true;
    }
    case EMR_SAVEDC:
        dc.SaveDC();
        saved.push_back(map);
        return true;
    case EMR_RESTOREDC: {
        // Only states the metafile saved itself can be restored: never the caller's.
        if (!has8 || a >= 0 || static_cast<std::size_t>(-static_cast<long long>(a)) > saved.size()) return false;
        const std::size_t keep = saved.size() - static_cast<std::size_t>(-static_cast<long long>(a));
        dc.RestoreDC(baseLevel + static_cast<int>(keep) + 1);
        map = saved[keep];
        saved.resize(keep);
        ApplyMapping();
        return true;
    }
    case EMR_SETBKMODE: return has8 && dc.SetBkMode(a) != 0;
    case EMR_SETPOLYFILLMODE: return has8 && dc.SetPolyFillMode(a) != 0;
    case EMR_SETROP2: return has8 && dc.SetROP2(a) != 0;
    case EMR_SETSTRETCHBLTMODE: return has8 && dc.SetStretchBltMode(a) != 0;
    case EMR_SETTEXTALIGN: return has8 && (dc.SetTextAlign(static_cast<UINT>(a)), true);
    case EMR_SETTEXTCOLOR: return has8 && (dc.SetTextColor(static_cast<COLORREF>(a)), true);
    case EMR_SETBKCOLOR: return has8 && (dc.SetBkColor(static_cast<COLORREF>(a)), true);
    case EMR_SETARCDIRECTION: return has8 && dc.SetArcDirection(a) != 0;
    case EMR_SETMITERLIMIT: return has8 && (dc.SetMiterLimit(static_cast<float>(static_cast<DWORD>(a))), true);
    case EMR_SETBRUSHORGEX: return has16 && (dc.SetBrushOrg(a, b), true);
    case EMR_SETMAPPERFLAGS:
    case 23:  // SETCOLORADJUSTMENT
    case 28:  // SETMETARGN
    case 48: case 49: case 50: case 51: case 52:  // palettes: the target has true colour
    case 98:  // SETICMMODE
    case 115: // SETLAYOUT
        if (type == 49) Store(r.Get<DWORD>(8), nullptr);
        return true;
    default:
        return false;
    }
}

BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC proc, LPARAM data, const RECT* rect)
{
    if (!dc || !metafile || !proc) return FALSE;
    HANDLETABLE table(*dc, *metafile, rect);
    table.Begin();
    BOOL ok = TRUE;
    for (std::size_t i = 0; i < metafile->RecordOffsets().size(); ++i) {
        if (!proc(dc, &table, metafile->RecordAt(i), table.HandleCount(), data)) {
            ok = FALSE;
            break;
        }
    }
    table.End();
    return ok;
}

BOOL PlayEnhMetaFileRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, UINT)
{
    if (!dc || !table || &table->dc != dc) return FALSE;
    return table->Play(record);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect)
{
    auto playAll = [](HDC d, HANDLETABLE* t, const ENHMETARECORD* rec, int n, LPARAM) -> int {
        PlayEnhMetaFileRecord(d, t, rec, static_cast<UINT>(n));
        return 1;  // an unsound record is left out; the rest of the picture still plays
    };
    return EnumEnhMetaFile(dc, metafile, playAll, 0, rect);
}
