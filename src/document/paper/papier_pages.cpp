// Pages of a paper: which zone a page shows, its size, its sheet side, its guide marks, and
// the standard size of the sheet.
#include "document/paper/papier.h"

#include <utility>

const PaperZone& CPapier::Zone(int z) const
{
    return zones[(z < 0 || z >= kMaxPaperZones) ? 0 : z];
}

int CPapier::GetPageZone(int page) const
{
    int z = page;
    // The back side repeats the zones, and so does the extra half of a folded element.
    if (IsDuplexPrinting() && z >= nbZones)
        z -= nbZones;
    if (pli && z >= nbZones)
        z -= nbZones;
    if (z < 0 || z >= nbZones || z >= kMaxPaperZones)
        z = 0;
    return z;
}

int CPapier::GetPageCount() const
{
    return nbZones * (IsDuplexPrinting() ? 2 : 1) + (pli ? 1 : 0);
}

bool CPapier::IsHalfPage(int page) const
{
    // Printed on both sides, page 1 of a folded card is the whole inside.
    return pli && !(IsDuplexPrinting() && page != 0 && page != 2);
}

void CPapier::GetPageSize(int page, SIZE* size, int* borderless, BOOL rotated) const
{
    const PaperZone& zone = Zone(GetPageZone(page));
    SIZE s{PaperToDoc(zone.taillex), PaperToDoc(zone.tailley)};
    if (IsHalfPage(page)) {
        if (pli == 1)
            s.cx /= 2;
        else if (pli == 2)
            s.cy /= 2;
    }
    if (rotated)
        std::swap(s.cx, s.cy);
    if (size)
        *size = s;
    if (borderless)
        *borderless = sansMarge;
}

void CPapier::GetElementSize(int page, SIZE* size, BOOL rotated) const
{
    const PaperZone& zone = Zone(GetPageZone(page));
    *size = {PaperToDoc(zone.taillex), PaperToDoc(zone.tailley)};
    if (rotated)
        std::swap(size->cx, size->cy);
}

void CPapier::GetHoleSize(int page, SIZE* size) const
{
    const PaperZone& zone = Zone(GetPageZone(page));
    *size = {PaperToDoc(zone.rondy), PaperToDoc(zone.rondx)};
}

void CPapier::GetZoneOrigin(SIZE* origin, int zone, BOOL rotated) const
{
    const PaperZone& z = Zone(zone);
    *origin = {PaperToDoc(z.originex), PaperToDoc(z.originey)};
    if (rotated)
        std::swap(origin->cx, origin->cy);
}

int CPapier::GetPageSheet(int page, BOOL inPass) const
{
    if (inPass)
        return 0;
    if (pli) {
        if (!IsDuplexPrinting() && page == 1)
            return 0;
        if (IsDuplexPrinting() && page == 2)
            return 0;
        return page;
    }
    if (page < nbZones)
        return 0;
    if (IsDuplexPrinting() && page < 2 * nbZones)
        return 1;
    return 0;
}

void CPapier::SetPaperSize(const SIZE* size)
{
    taillex = zones[0].taillex = MulDiv(size->cx, 254, 100);
    tailley = zones[0].tailley = MulDiv(size->cy, 254, 100);
}

int CPapier::GetRepereCount(int page) const
{
    return Zone(GetPageZone(page)).nbReperes;
}

BOOL CPapier::GetRepere(int page, BOOL rotated, int j, POINT* pos, BOOL* horizontal) const
{
    const PaperZone& zone = Zone(GetPageZone(page));
    if (j < 0 || j >= zone.nbReperes || j >= kMaxGuideMarks)
        return FALSE;
    POINT p{zone.RepereX[j] - zone.originex, zone.RepereY[j] - zone.originey};
    if (IsHalfPage(page)) {
        // Marks are placed on the whole element in sheet coordinates, whatever the
        // orientation; a half page shows those of its own half. Page 0 is printed on the
        // second half of the element (see GetCurrentSlotPos), the other half pages on the first.
        const int pageWidth = pli == 1 ? zone.taillex / 2 : zone.taillex;
        const int pageHeight = pli == 2 ? zone.tailley / 2 : zone.tailley;
        if (page == 0) {
            if (pli == 1)
                p.x -= pageWidth;
            else
                p.y -= pageHeight;
        }
        if (p.x <= 0 || p.x >= pageWidth || p.y <= 0 || p.y >= pageHeight)
            return FALSE;
    }
    if (pos)
        *pos = p;
    if (horizontal)
        *horizontal = zone.dirRepere[j] == 0;
    return TRUE;
}

int CPapier::GetDmPaperSize() const
{
    const int row = FindStandardSize(taillex, tailley);
    return row < kStandardPaperSizeCount ? g_standardPaperSizes[row].dmPaperSize : 0;
}

int CPapier::FindStandardSize(int width, int height)
{
    return FindStandardPaperSize(width, height);
}
