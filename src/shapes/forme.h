// CForme: the stored shape record of a shape object or a picture's frame: shape type, two mirror
// flags and two adjust values. It has no geometry of its own; the owner passes its frame to the
// drawing operations. Painting with a style (shadows, fills, transparency) is in forme_paint.cpp.
#pragma once

#include "platform/archive/object.h"
#include "platform/core/geometry.h"
#include "shapes/shape_type_table.h"
#include "shapes/vertex_program.h"

#include <memory>

class CDC;
class CDrawEffect;

class CForme : public CObject {
    DECLARE_SERIAL(CForme)

public:
    // A record never given a type: type 0, no flags, adjust values -1.
    CForme();
    // The flags are forced off on an axis where the type is symmetric; the adjust values take
    // the type's defaults.
    CForme(int type, BOOL flipV, BOOL flipH);
    ~CForme() override = default;
    CForme(const CForme&) = delete;
    CForme& operator=(const CForme&) = delete;

    // The same five values, unchanged (no symmetry rule).
    std::unique_ptr<CForme> Clone() const;
    void CopyTo(CForme* other) const;

    int GetShapeType() const { return type; }
    // Stores the type and its default adjust values; the flags stay as they are.
    void SetType(int newType);
    void SetFlipV(BOOL value);
    void SetFlipH(BOOL value);
    // 0 becomes 1 and anything else 0, then 0 anyway on a type symmetric left-right.
    void ToggleFlipH();

    BOOL IsSymmetricTopBottom() const;
    BOOL IsSymmetricLeftRight() const;

    // Adjust handle.
    void SetDefaultAdjust();
    BOOL HasAdjustHandle() const;
    // The frame corner (0 TL, 1 TR, 2 BR, 3 BL) the handle is measured from, after the flips; -1
    // for types without a handle.
    int GetAdjustCorner() const;
    // Upper bounds of a drag as fractions of the frame's width and height.
    void GetAdjustLimits(double* fx, double* fy) const;
    // Per axis whose doubled offset is not -1: the value MulDiv(offset, 100, frame size).
    void SetAdjustFromPoint(const POINT* doubledOffset, const SIZE* frameSize);
    // Per axis whose adjust value is not -1: the doubled offset MulDiv(frame size, value, 100);
    // the other coordinate of `offset` is left as it was.
    void GetAdjustPoint(POINT* offset, const SIZE* frameSize) const;
    // A drag of the handle to the doubled offset from its corner (in the frame's axes): an axis
    // moves only when 1 < offset < frame size times its limit, the other is kept.
    void DragAdjustTo(POINT doubledOffset, SIZE frameSize);

    // The 20-byte record: version 1, the type's low 16 bits, both adjust values as one 8-byte
    // block, both flags. Reading refuses another version with badSchema and leaves the record as
    // it was when the archive fails inside it; nothing read is validated.
    void Serialize(CArchive& ar) override;

    // The outline of the frame's four device points (TL, TR, BR, BL of the unflipped frame),
    // the flips permuting the corners first, with the DC's pen and brush or into its open path.
    // Returns the last drawing call's result (FALSE when the type draws nothing).
    BOOL DrawOutline(CDC* dc, const POINT frame[4]) const;
    // The detail strokes drawn over the filled outline, for the types that have them.
    void DrawDetails(CDC* dc, const POINT frame[4]) const;
    // The ellipse inscribed in the four points, as one 13-point PolyBezier; no flips. Also used
    // on a temporary default record for ellipses of the editing view.
    static BOOL DrawEllipse(CDC* dc, const POINT frame[4]);

    // Painting with a drawing object's style, in device units. frame: the object's four corners
    // (TL, TR, BR, BL of the unflipped frame) and its rotation handle, which moves with a shadow
    // but is never drawn. Pen widths and the shadow distance scale by num->cx / den->cx. Each
    // leaves the DC with the pen and brush it came with, no path open and its saved states
    // balanced.
    // The shadow of an unfilled shape: the moved outline stroked in the shadow colour.
    void DrawShadowOutline(CDC* dc, const POINT frame[5], const CDrawEffect* style, const SIZE* num,
                           const SIZE* den) const;
    // The shadow of a filled shape: the moved outline filled in the shadow colour.
    void DrawShadowFill(CDC* dc, const POINT frame[5], const CDrawEffect* style, const SIZE* num,
                        const SIZE* den) const;
    // The shape: opaque or translucent fill (solid or gradient), outline, detail strokes.
    // mirrored (a mirrored print) only swaps the colours of a horizontal gradient.
    void Draw(CDC* dc, const POINT frame[5], CDrawEffect* style, const SIZE* num, const SIZE* den,
              BOOL mirrored) const;

    // The same figures into any sink, for geometry without a device context.
    BOOL DrawOutline(FigureSink& sink, const POINT frame[4]) const;
    void DrawDetails(FigureSink& sink, const POINT frame[4]) const;
    static BOOL DrawEllipse(FigureSink& sink, const POINT frame[4]);

    // The working corners A, B, C, D: the frame with upside-down exchanging A with D and B with
    // C, then left-right exchanging A with B and C with D.
    VertexContext WorkingCorners(const POINT frame[4]) const;

    // Stored fields, in record order. A flag keeps whatever nonzero value it was given.
    BOOL flipV = FALSE;
    BOOL flipH = FALSE;
    int adjustX = -1;
    int adjustY = -1;
    int type = 0;
};
