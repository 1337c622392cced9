// One ruler of a drawing frame without its window: the page length at the view's zoom, the
// scale of ticks and labels in centimetres or inches, the markers of the guides it holds, the
// mouse marker, and dragging guides out of it, along it and off it. The guides themselves are
// the view's (CPageGuides); the ruler edits the slots of its axis. Painted on CDC, so that the
// window layer only forwards paint and mouse events. No window code.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"
#include "view/core/page_guides.h"

#include <vector>

class CDC;
class CDrawViewModel;

// The scale of one display unit, in twips.
struct RulerUnit {
    int twipsPerUnit;   // divisor of the label numbers
    int smallDivision;  // short ticks
    int mediumDivision; // medium ticks
    int largeDivision;  // labels; no tick is drawn there
    int minimumMove;    // a dragged guide snaps to multiples of it
    int abbreviationId; // string of the unit's abbreviation
    BOOL blankBefore;   // a blank before the abbreviation
};

// Indexed by g_bInch: 0 centimetres, 1 inches.
extern const RulerUnit g_rulerUnits[2];

// The band is this many pixels across; markers and ticks are centred on kRulerCross.
inline constexpr int kRulerBand = 17;
inline constexpr int kRulerCross = 8;
// Marker size in pixels (along, across).
inline constexpr int kMarkerLong = 9;
inline constexpr int kMarkerShort = 7;

struct RulerTick {
    int pixel;  // along the ruler, from the page's start
    int length; // 2 short, 5 medium
};
struct RulerLabel {
    int pixel;
    int number;
};
struct RulerScale {
    std::vector<RulerTick> ticks;
    std::vector<RulerLabel> labels;
};

// The ticks and labels of a page pageTwips long shown at pixelsPerInch, at the view's zoom step
// (short ticks above -1, medium ones above -3, every other label from -4 down). Empty below one
// pixel per inch: nothing could be told apart.
RulerScale LayoutRulerScale(int pageTwips, int pixelsPerInch, int zoomStep, const RulerUnit& unit);

// A dragged position snapped to the nearest multiple of the unit's minimum move.
int SnapGuidePosition(int twips, const RulerUnit& unit);
// Where a dragged guide goes: inside the band, between the limits; outside it, to the lower
// limit when that is at least 1, else to 0, which deletes it.
int LimitGuidePosition(int twips, BOOL inside, int minimum, int maximum);

// The colours a ruler paints with (the system's, given by the window).
struct RulerColours {
    COLORREF face = RGB(240, 240, 240);
    COLORREF window = RGB(255, 255, 255);
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF shadow = RGB(160, 160, 160);
    COLORREF highlight = RGB(255, 255, 255);
    COLORREF frame = RGB(100, 100, 100);
};

class CGuideRuler {
public:
    explicit CGuideRuler(BOOL horizontal) : m_bHorizontal(horizontal) {}
    CGuideRuler(const CGuideRuler&) = delete;
    CGuideRuler& operator=(const CGuideRuler&) = delete;

    BOOL IsHorizontal() const { return m_bHorizontal; }

    // The page geometry of an active view: its page origin, scaled and unscaled page size,
    // screen pixels per inch, zoom step and the unit of the settings. viewOrigin is the view's
    // client origin in this ruler's client coordinates. Nothing while a guide is dragged.
    // TRUE when anything the ruler shows changed.
    BOOL UpdateFromView(CDrawViewModel& view, POINT viewOrigin);
    // The same from plain values (tests, and the window without a view).
    BOOL SetGeometry(POINT viewOrigin, POINT pageOrigin, SIZE pageTwips, int pixelsPerInch, int zoomStep);
    // The unit of g_bInch; TRUE when it changed.
    BOOL SetUnit(BOOL inch);
    const RulerUnit& GetUnit() const { return *m_pUnit; }
    // The slots of this ruler's axis; nullptr shows none.
    void SetGuides(CRulerGuides* guides) { m_pGuides = guides; }
    CRulerGuides* GetGuides() const { return m_pGuides; }
    // Hidden guide lines: no markers, no dragging.
    void SetGuideLines(BOOL shown) { m_bGuideLines = shown; }
    // Without an active view the band is shown but no scale.
    void SetScaleShown(BOOL shown) { m_bScaleShown = shown; }

    // --- geometry ---------------------------------------------------------------------------
    int GetPixelsPerInch() const { return m_nPixelsPerInch; }
    int GetPageTwips() const { return m_bHorizontal ? m_pageTwips.cx : m_pageTwips.cy; }
    // The page's start along the ruler, in ruler client pixels.
    int GetPageOrigin() const { return m_nPageOrigin; }
    // Twips along the page to pixels from the page's start.
    int PixelOf(int twips) const { return MulDiv(twips, m_nPixelsPerInch, 1440); }
    int PageLengthPixels() const { return PixelOf(GetPageTwips()); }
    // The next guide after index (start with -1) as a view client coordinate.
    BOOL GetNextGuidePixel(int& index, int& pixel) const;
    // A guide marker's rectangle in ruler client pixels.
    CRect MarkerRect(int twips) const;
    // Whether dragging and the mouse marker can work: at least one pixel per inch.
    BOOL CanTrack() const { return m_nPixelsPerInch >= 1; }

    // --- mouse (ruler client pixels) ------------------------------------------------------------
    // Starts dragging the movable guide under the point, or a new one; FALSE when nothing is
    // dragged (guide lines hidden, every slot in use, no scale to track on).
    BOOL OnButtonDown(POINT p);
    // While dragging: the guide follows; TRUE when its position changed.
    BOOL OnMouseMove(POINT p);
    // Ends the drag at p; TRUE when a guide was dragged.
    BOOL OnButtonUp(POINT p);
    BOOL IsDragging() const { return m_nDragged >= 0; }
    int GetDraggedSlot() const { return m_nDragged; }
    // The mouse marker follows a point along the ruler (0 hides it); TRUE when it moved.
    BOOL TrackMouse(POINT p);
    int GetMouseMarker() const { return m_nMouseMarker; }

    // --- painting -----------------------------------------------------------------------------
    // Band, scale, guide markers and the mouse marker; dc in ruler client pixels.
    void Paint(CDC* dc, const RulerColours& colours) const;

private:
    int Along(POINT p) const { return m_bHorizontal ? p.x : p.y; }
    int Across(POINT p) const { return m_bHorizontal ? p.y : p.x; }
    BOOL InsideBand(POINT p) const;
    void PaintBand(CDC* dc, const RulerColours& colours, int length) const;
    void PaintScale(CDC* dc, const RulerColours& colours, int length) const;
    void PaintMarker(CDC* dc, int pixel, BOOL fixed) const;

    BOOL m_bHorizontal;
    const RulerUnit* m_pUnit = &g_rulerUnits[0];
    CRulerGuides* m_pGuides = nullptr;
    CPoint m_viewOrigin;
    int m_nPageOrigin = 0;
    CSize m_pageTwips;
    int m_nPixelsPerInch = 0;
    int m_nZoomStep = 0;
    BOOL m_bGuideLines = TRUE;
    BOOL m_bScaleShown = TRUE;
    int m_nMouseMarker = 0;
    int m_nDragged = -1;
};
