/*
 * Keeps a shape's type, mirror flags and adjust values consistent and draws the shape. The drawing
 * methods turn the caller's frame into working corners and pass them, with the type, to the shared
 * ShapeOutlines, which sends figures to the sink. The constructor and the flag setters consult the
 * type's symmetry, so the type has to be set before the flags.
 */
#include "shapes/forme.h"

#include "shapes/shape_outlines.h"

#include <utility>

// Here rather than beside Serialize: the class must be registered wherever a record is used.
IMPLEMENT_SERIAL(CForme, CObject, 0)

CForme::CForme() = default;

CForme::CForme(int type_, BOOL flipV_, BOOL flipH_) : type(type_)
{
    flipV = IsSymmetricTopBottom() ? FALSE : flipV_;
    flipH = IsSymmetricLeftRight() ? FALSE : flipH_;
    SetDefaultAdjust();
}

std::unique_ptr<CForme> CForme::Clone() const
{
    auto copy = std::make_unique<CForme>();
    CopyTo(copy.get());
    return copy;
}

// Assigns the fields directly: going through SetType would reset the adjust values to the type's
// defaults.
void CForme::CopyTo(CForme* other) const
{
    other->type = type;
    other->adjustX = adjustX;
    other->adjustY = adjustY;
    other->flipV = flipV;
    other->flipH = flipH;
}

void CForme::SetType(int newType)
{
    type = newType;
    SetDefaultAdjust();
}

void CForme::SetFlipV(BOOL value) { flipV = IsSymmetricTopBottom() ? FALSE : value; }
void CForme::SetFlipH(BOOL value) { flipH = IsSymmetricLeftRight() ? FALSE : value; }

void CForme::ToggleFlipH()
{
    flipH = flipH == FALSE ? TRUE : FALSE;
    if (IsSymmetricLeftRight())
        flipH = FALSE;
}

BOOL CForme::IsSymmetricTopBottom() const { return IsSymmetricTopBottomType(type) ? TRUE : FALSE; }
BOOL CForme::IsSymmetricLeftRight() const { return IsSymmetricLeftRightType(type) ? TRUE : FALSE; }

// Works on a copy, so the caller's frame is unchanged. From TL, TR, BR, BL, flipV gives BL, BR,
// TR, TL; with flipH as well the result is BR, BL, TL, TR, a half turn.
VertexContext CForme::WorkingCorners(const POINT frame[4]) const
{
    VertexContext c;
    for (int i = 0; i < 4; ++i)
        c.corners[i] = frame[i];
    POINT& A = c.corners[0];
    POINT& B = c.corners[1];
    POINT& C = c.corners[2];
    POINT& D = c.corners[3];
    if (flipV) {
        std::swap(A, D);
        std::swap(B, C);
    }
    if (flipH) {
        std::swap(A, B);
        std::swap(C, D);
    }
    c.adjX = adjustX;
    c.adjY = adjustY;
    return c;
}

BOOL CForme::DrawOutline(FigureSink& sink, const POINT frame[4]) const
{
    return ShapeOutlines::Instance().DrawOutline(type, WorkingCorners(frame), sink);
}

void CForme::DrawDetails(FigureSink& sink, const POINT frame[4]) const
{
    ShapeOutlines::Instance().DrawDetails(type, WorkingCorners(frame), sink);
}

// Takes the frame as it is, since mirroring does not change an inscribed ellipse.
BOOL CForme::DrawEllipse(FigureSink& sink, const POINT frame[4])
{
    return ShapeOutlines::Instance().DrawEllipse(frame, sink);
}
