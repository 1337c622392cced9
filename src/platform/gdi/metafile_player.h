// The state of one metafile enumeration (the HANDLETABLE of the calls): the object table, the
// metafile's own mapping and world transform with its saved states, and the mapping of the
// picture's frame onto the destination. The target CDC is kept in MM_ANISOTROPIC so that its
// logical units are the metafile's, which lets a record hook draw and read paths in them.
// Internal to the drawing layer.
#pragma once

#include "platform/gdi/dc_state.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_record.h"

#include <memory>
#include <vector>

struct HANDLETABLE {
    HANDLETABLE(CDC& dc, const CEnhMetaFile& metafile, const RECT* rect);

    // Saves the DC, sets the mapping; End restores the DC.
    void Begin();
    void End();
    BOOL Play(const ENHMETARECORD* record);
    int HandleCount() const { return static_cast<int>(objects.size()); }

    struct Mapping {
        int mapMode = MM_TEXT;
        double wox = 0, woy = 0, wex = 1, wey = 1;
        double vox = 0, voy = 0, vex = 1, vey = 1;
        double world[6] = {1, 0, 0, 1, 0, 0};  // eM11, eM12, eM21, eM22, eDx, eDy
        // The pen and font the metafile selected (table indices, stock ones with the high bit).
        DWORD pen = 0x80000000u | BLACK_PEN;
        DWORD font = 0x80000000u | SYSTEM_FONT;
    };

    CDC& dc;
    const CEnhMetaFile& metafile;
    std::vector<std::unique_ptr<CGdiObject>> objects;  // index 0 is the metafile itself
    // Deleted objects live on until the enumeration ends: the DC may still have one selected.
    std::vector<std::unique_ptr<CGdiObject>> retired;
    Mapping map;
    std::vector<Mapping> saved;
    int baseLevel = 0;
    std::vector<gdi_detail::ClipOp> baseClip;
    // Reference-device pixels to the target's device pixels, per axis: device = k * d + c.
    double kx = 1, cx = 0, ky = 1, cy = 0;
    bool nothingVisible = false;  // a destination or frame of no size
    // A world transform that turns or shears: the CDC's logical units are then sixteenths of
    // the page's, points are turned here, and the selected pen and font are scaled copies.
    bool turned = false;
    std::unique_ptr<CPen> turnedPen;
    std::unique_ptr<CFont> turnedFont;

private:
    void ApplyMapping();
    void PageScale(double& sx, double& sy) const;
    bool PlayObjectRecord(DWORD type, const CRecordView& r);
    bool PlayStateRecord(DWORD type, const CRecordView& r);
    bool PlayDrawRecord(DWORD type, const CRecordView& r);
    bool PlayRegionRecord(DWORD type, const CRecordView& r);
    bool PlayBitmapRecord(DWORD type, const CRecordView& r);
    bool PlayTextRecord(DWORD type, const CRecordView& r);
    bool PlayTurnedRecord(DWORD type, const CRecordView& r);
    // A logical point through the world transform and the page, in the CDC's units when turned.
    POINT Turn(double x, double y) const;
    // How much longer a logical length becomes, and by how much the x axis turns on the
    // device (tenths of a degree, counter-clockwise).
    double TurnedScale() const;
    double TurnedAngle() const;
    void SelectTurnedObjects();
    CGdiObject* Object(DWORD index) const;
    bool Store(DWORD index, std::unique_ptr<CGdiObject> object);
    // A region's rectangles (reference-device pixels) as a region in the target's pixels.
    bool RegionFromData(const CRecordView& r, std::size_t offset, std::size_t size, CRgn& out) const;
    // A frame's logical width and height in the target's device pixels.
    SIZE StrokeInPixels(LONG width, LONG height) const;
};

