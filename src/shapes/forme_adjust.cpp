// The adjust handle of CForme: defaults, corner, limits and the mapping between a handle's
// offset from its corner and the two stored percentages.
#include "shapes/forme.h"

void CForme::SetDefaultAdjust()
{
    const AdjustRow* row = FindAdjustRow(type);
    adjustX = row ? row->defaultX : kDefaultAdjust;
    adjustY = row ? row->defaultY : kDefaultAdjust;
}

BOOL CForme::HasAdjustHandle() const { return FindAdjustRow(type) ? TRUE : FALSE; }

int CForme::GetAdjustCorner() const { return AdjustCornerOf(type, flipV != FALSE, flipH != FALSE); }

void CForme::GetAdjustLimits(double* fx, double* fy) const
{
    const AdjustRow* row = FindAdjustRow(type);
    *fx = row ? row->limitX : kDefaultAdjustLimit;
    *fy = row ? row->limitY : kDefaultAdjustLimit;
}

void CForme::SetAdjustFromPoint(const POINT* doubledOffset, const SIZE* frameSize)
{
    if (doubledOffset->x != -1)
        adjustX = MulDiv(doubledOffset->x, 100, frameSize->cx);
    if (doubledOffset->y != -1)
        adjustY = MulDiv(doubledOffset->y, 100, frameSize->cy);
}

void CForme::GetAdjustPoint(POINT* offset, const SIZE* frameSize) const
{
    if (adjustX != -1)
        offset->x = MulDiv(frameSize->cx, adjustX, 100);
    if (adjustY != -1)
        offset->y = MulDiv(frameSize->cy, adjustY, 100);
}

void CForme::DragAdjustTo(POINT doubledOffset, SIZE frameSize)
{
    double fx, fy;
    GetAdjustLimits(&fx, &fy);
    // Exactly 1, or exactly the limit, keeps the old value too.
    if (!(doubledOffset.x > 1 && doubledOffset.x < frameSize.cx * fx))
        doubledOffset.x = -1;
    if (!(doubledOffset.y > 1 && doubledOffset.y < frameSize.cy * fy))
        doubledOffset.y = -1;
    SetAdjustFromPoint(&doubledOffset, &frameSize);
}
