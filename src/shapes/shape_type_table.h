// What the shape library knows of each shape type besides its geometry: name string, tool
// keyword, whether it draws an outline and detail strokes, its adjust handle (defaults, base
// corner, drag limits) and its symmetry. Pure tables; no drawing, no record.
#pragma once

#include <string_view>

// The shape types are the shape tools' kinds: 2 to 86, with gaps (8 to 15, 46) for tools that
// make other objects.
using ShapeType = int;

constexpr ShapeType kFirstShapeType = 2;
constexpr ShapeType kLastShapeType = 86;

// Frame corners in the drawing object's order.
enum FrameCorner : int { CORNER_NONE = -1, CORNER_TL = 0, CORNER_TR = 1, CORNER_BR = 2, CORNER_BL = 3 };

struct ShapeTypeRow {
    ShapeType type;
    unsigned nameId;          // 0: the type has no name on the shape property page
    std::string_view keyword; // sent to the tool palette for the current tool; empty for most
    bool drawsOutline;        // false for the kinds that are not shapes
    bool hasDetails;          // detail strokes drawn over the filled outline
};

struct AdjustRow {
    ShapeType type;
    int defaultX, defaultY;
    FrameCorner baseCorner;   // before the flips
    double limitX, limitY;    // drag bounds as fractions of the frame size; 0 freezes the axis
};

// The row of a type, or nullptr outside 2 to 86.
const ShapeTypeRow* FindShapeType(ShapeType type);

// The adjust row of a type with an adjust handle, or nullptr.
const AdjustRow* FindAdjustRow(ShapeType type);

// What a type without an adjust handle answers.
constexpr int kDefaultAdjust = 20;
constexpr double kDefaultAdjustLimit = 0.5;

bool IsSymmetricTopBottomType(ShapeType type);
bool IsSymmetricLeftRightType(ShapeType type);

// The corner from which the adjust handle is measured once the flips have moved the base corner
// (upside down exchanges top and bottom, left-right exchanges left and right); CORNER_NONE for
// types without a handle. Type 3 answers like the bottom-right group although it has no handle.
FrameCorner AdjustCornerOf(ShapeType type, bool flipV, bool flipH);
