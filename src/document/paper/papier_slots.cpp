// Slots of a paper: where each element of a zone lies and which one a print job has reached.
#include "document/paper/papier.h"

namespace {

// k wrapped into 0..n-1, so that a counter or index past the end never reads outside the zone.
int Wrap(int k, int n)
{
    if (n <= 0)
        return 0;
    const int r = k % n;
    return r < 0 ? r + n : r;
}

} // namespace

POINT PaperZone::SlotPos(int k, bool rotated) const
{
    if (nbPosElement > 0) {
        const int j = Wrap(k, nbPosElement < kMaxElementPositions ? nbPosElement : kMaxElementPositions);
        return rotated ? POINT{PosElementY[j], PosElementX[j]} : POINT{PosElementX[j], PosElementY[j]};
    }
    // An empty grid (a single disc) has its one element at the origin.
    if (elementx <= 0 || elementy <= 0)
        return rotated ? POINT{originey, originex} : POINT{originex, originey};
    k = Wrap(k, elementx * elementy);
    if (!rotated) {
        const int col = k % elementx;
        const int row = k / elementx;
        return {originex + col * (taillex + interlignex), originey + row * (tailley + interligney)};
    }
    const int q = k / elementy;
    const int r = k % elementy;
    return {originey + r * (tailley + interligney), originex + q * (taillex + interlignex)};
}

int CPapier::GetSlotCount(int zone) const
{
    return Zone(zone).SlotsPerSheet();
}

void CPapier::GetSlotPos(int zone, int k, BOOL rotated, POINT* pos) const
{
    *pos = Zone(zone).SlotPos(k, rotated != 0);
}

void CPapier::GetCurrentSlotPos(int page, POINT* pos, SIZE* foldOffset, BOOL rotated) const
{
    const int z = GetPageZone(page);
    const PaperZone& zone = Zone(z);
    const POINT p = zone.SlotPos(Wrap(slotCounter, zone.SlotsPerSheet()), rotated != 0);
    *pos = {PaperToDoc(p.x), PaperToDoc(p.y)};

    SIZE offset{0, 0};
    if (pli && page == 0) {
        // Page 0 of a folded card is the second half of the element.
        const int halfWidth = PaperToDoc(zone.taillex) / 2;
        const int halfHeight = PaperToDoc(zone.tailley) / 2;
        if (pli == 1)
            offset = rotated ? SIZE{0, halfWidth} : SIZE{halfWidth, 0};
        else if (pli == 2)
            offset = rotated ? SIZE{halfHeight, 0} : SIZE{0, halfHeight};
    }
    if (foldOffset)
        *foldOffset = offset;
}

int CPapier::GetCurrentSheet(int zone, BOOL inPass) const
{
    const int n = GetSlotCount(zone);
    if (n <= 0)
        return 0;
    const int sheet = slotCounter / n;
    return IsDuplexPrinting() && !inPass ? 2 * sheet : sheet;
}

int CPapier::GetSheetCount(int zone, BOOL inPass) const
{
    const int n = GetSlotCount(zone);
    if (n <= 0)
        return 0;
    const int sheets = slotCounter / n + (slotCounter % n ? 1 : 0);
    return IsDuplexPrinting() && !inPass ? 2 * sheets : sheets;
}
