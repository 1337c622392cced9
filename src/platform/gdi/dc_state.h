// The saved state of a CDC (what SaveDC keeps and RestoreDC brings back): mapping, selected
// objects, modes, colours, current position, clip and path. Internal to the drawing layer.
#pragma once

#include "platform/gdi/dc.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

namespace gdi_detail {

// One step of the clip: a path or a set of rectangles, in device pixels, combined with what
// came before. The steps are replayed on the Cairo context after every change.
struct ClipOp {
    std::shared_ptr<const Figure> path;  // null: rects
    std::vector<RECT> rects;
    int fillMode = ALTERNATE;
    int mode = RGN_AND;
};

struct DcState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};

    CGdiObject* penObj = nullptr;  // what SelectObject returns; may be freed
    CGdiObject* brushObj = nullptr;
    CGdiObject* fontObj = nullptr;
    CGdiObject* bitmapObj = nullptr;
    HBITMAP bitmap = nullptr;
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;

    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    POINT brushOrg{0, 0};
    int arcDirection = AD_COUNTERCLOCKWISE;
    double miterLimit = 10.0;
    int charExtra = 0;
    POINT current{0, 0};

    std::vector<ClipOp> clip;
    bool clipEmpty = false;  // a COPY with an empty region

    bool pathOpen = false;    // between BeginPath and EndPath
    bool pathClosed = false;  // after EndPath, until used
    Figure path;
};

// The Pango description of the selected font at the current scale, rebuilt when either changes.
struct FontCache {
    LOGFONT font;
    double scale = 0;
    double emPixels = 0;
    PangoFontDescription* desc = nullptr;
    std::string layoutKey;  // what of `desc` a layout depends on, as the start of its cache key
    ~FontCache() { if (desc) pango_font_description_free(desc); }
};

}  // namespace gdi_detail
