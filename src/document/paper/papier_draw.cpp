// Drawing a paper's layout (elements, holes, guide marks and fold) into a rectangle, for the
// paper wizard's previews and the printed outlines.
#include "document/paper/papier.h"

#include "platform/gdi/dc.h"

#include <vector>

namespace {

// Paints a paper in layers, each covering part of the one before: margin colour, grid area,
// elements with their holes, guide marks, and last the fold. Positions stay in tenths of a
// millimetre until a SheetMapping scales them to the rectangle, so the drawing code handles no
// device units itself. Highlighting adds the coloured areas and fills the elements white; without
// it only outlines are drawn.
constexpr COLORREF kLightGrey = RGB(224, 224, 224);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Maps sheet coordinates (tenths of a millimetre) onto the rectangle; turned, the sheet's x
// runs down and its y across.
struct SheetMapping {
    POINT offset;
    RECT rect;
    int sheetWidth;
    int sheetHeight;
    bool landscape;

    // Each axis is scaled on its own, so the sheet fills the rectangle whatever its proportions.
    // With a rectangle of 0, 0, 210, 297 and a sheet of 2100 x 2970, the point (2100, 0) maps to
    // (210, 0), or to (0, 210) when turned.
    POINT Map(int x, int y, bool turned) const
    {
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        if (turned)
            return {offset.x + rect.top + MulDiv(y, h, sheetHeight),
                    offset.y + rect.left + MulDiv(x, w, sheetWidth)};
        return {offset.x + rect.left + MulDiv(x, w, sheetWidth),
                offset.y + rect.top + MulDiv(y, h, sheetHeight)};
    }
    POINT operator()(int x, int y) const { return Map(x, y, landscape); }
};

void Box(CDC* dc, BOOL (CDC::*shape)(int, int, int, int), POINT a, POINT b)
{
    (dc->*shape)(a.x, a.y, b.x, b.y);
}

void Line(CDC* dc, POINT a, POINT b)
{
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

} // namespace

void CPapier::Draw(CDC* dc, const POINT* offset, const RECT* rect, int zone, BOOL highlight,
                   BOOL landscape) const
{
    const SheetMapping map{offset ? *offset : POINT{0, 0}, *rect, taillex, tailley, landscape != 0};

    std::vector<int> drawn;
    if (zone == -1)
        for (int z = 0; z < nbZones && z < kMaxPaperZones; ++z)
            drawn.push_back(z);
    else
        drawn.push_back(zone >= 0 && zone < kMaxPaperZones ? zone : 0);

    const PaperZone& first = Zone(drawn.empty() ? 0 : drawn.front());
    // The whole sheet is filled first; what the later layers leave uncovered shows as the margin.
    // Only the first drawn zone's origin decides.
    if (highlight && !sansMarge && (first.originex > 0 || first.originey > 0)) {
        RECT all = *rect;
        all.left += map.offset.x, all.right += map.offset.x;
        all.top += map.offset.y, all.bottom += map.offset.y;
        dc->FillSolidRect(&all, RGB(0, 255, 0));
    }

    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);

    for (int z : drawn) {
        const PaperZone& zn = zones[z];
        if (highlight && (zn.interlignex > 0 || zn.interligney > 0)) {
            // The area of the whole grid, never turned.
            const POINT a = map.Map(zn.originex, zn.originey, false);
            // There is one gap fewer than there are columns: 3 columns of 600 with gaps of 50 span
            // 3 * 600 + 2 * 50 = 1900. The white elements drawn on top leave just the gaps in this
            // colour.
            const POINT b = map.Map(zn.originex + zn.elementx * zn.taillex + (zn.elementx - 1) * zn.interlignex,
                                    zn.originey + zn.elementy * zn.tailley + (zn.elementy - 1) * zn.interligney,
                                    false);
            const RECT area{a.x, a.y, b.x, b.y};
            dc->FillSolidRect(&area, RGB(255, 0, 255));
        }

        CPen elementPen(highlight ? PS_SOLID : PS_DOT, highlight ? 2 : 1, highlight ? kBlue : RGB(0, 0, 0));
        CPen markPen(PS_DOT, 1, kLightGrey);
        dc->SelectObject(&elementPen);
        dc->SelectStockObject(highlight ? WHITE_BRUSH : NULL_BRUSH);
        // Slots are asked for unrotated because the mapping does the turning; rotating here too
        // would exchange the axes twice.
        for (int k = 0; k < zn.SlotsPerSheet(); ++k) {
            const POINT p = zn.SlotPos(k, false);
            if (zn.forme == PAPER_ELEMENT_RECT) {
                Box(dc, &CDC::Rectangle, map(p.x, p.y), map(p.x + zn.taillex, p.y + zn.tailley));
            } else if (zn.forme == PAPER_ELEMENT_DISC) {
                Box(dc, &CDC::Ellipse, map(p.x, p.y), map(p.x + zn.taillex, p.y + zn.tailley));
                // The centre is the mean of the two edges: a disc of 1200 at x 300 gives (300 +
                // 300 + 1200) / 2 = 900, and a hole of 150 then runs from 825 to 975.
                const int cx = (p.x + p.x + zn.taillex) / 2;
                const int cy = (p.y + p.y + zn.tailley) / 2;
                Box(dc, &CDC::Ellipse, map(cx - zn.rondx / 2, cy - zn.rondy / 2),
                    map(cx + zn.rondx / 2, cy + zn.rondy / 2));
            }
        }

        // Guide marks are placed on the sheet, not in the zone.
        dc->SelectObject(&markPen);
        for (int j = 0; j < zn.nbReperes && j < kMaxGuideMarks; ++j) {
            if (zn.dirRepere[j] == 0)
                Line(dc, map(0, zn.RepereY[j]), map(taillex, zn.RepereY[j]));
            else
                Line(dc, map(zn.RepereX[j], 0), map(zn.RepereX[j], tailley));
        }
        // Takes markPen out of the device context before it is destroyed at the end of this pass;
        // a GDI pen must not be deleted while selected.
        dc->SelectStockObject(NULL_PEN);
    }

    CPen foldPen(PS_DOT, 1, highlight ? kBlue : kLightGrey);
    // The fold is drawn once, through the middle of the sheet and not of each element; other
    // values of pli draw none.
    if (pli == 1 || pli == 2) {
        dc->SelectObject(&foldPen);
        if (pli == 1)
            Line(dc, map(taillex / 2, 0), map(taillex / 2, tailley));
        else
            Line(dc, map(0, tailley / 2), map(taillex, tailley / 2));
    }

    // Restores the caller's objects while foldPen still exists, so that it is no longer selected
    // when its destructor runs.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}
