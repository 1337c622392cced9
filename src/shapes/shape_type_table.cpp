/*
 * Answers questions about a shape type from constant tables. The main table has one row for every
 * type and is indexed directly, while the adjust rows and the two symmetry lists hold only the
 * types concerned and are searched from the front. AdjustCornerOf builds on the adjust rows: it
 * takes the base corner found there and sends it through one small permutation per flip. Nothing
 * here changes at run time, so the functions may be called in any order and from any thread.
 */
#include "shapes/shape_type_table.h"

#include "resources/shapes_ids.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// FindShapeType uses the position as the key, so rows must run upward by type without a hole; even
// types that draw nothing, such as 46, keep their row. Twenty rows have details set, the number
// ShapeOutlines reserves slots for, so changing that count means changing kDetailEntries too. In
// the rows that add to IDS_SHAPE_FIGURE_FIRST the offset is the type minus 47: type 53 has + 6.
constexpr ShapeTypeRow kShapeTypes[] = {
    // type, name, keyword, outline, details
    {2, 0, "LINE", true, false},
    {3, IDS_SHAPE_RECTANGLE, "RECT", true, false},
    {4, IDS_SHAPE_ROUNDRECT, "ROUNDRECT", true, false},
    {5, IDS_SHAPE_FLAT_ARCH, "", true, false},
    {6, IDS_SHAPE_ELLIPSE, "ELLIPSE", true, false},
    {7, IDS_SHAPE_STAR5, "", true, false},
    {8, 0, "", false, false},
    {9, 0, "", false, false},
    {10, 0, "", false, false},
    {11, 0, "", false, false},
    {12, 0, "", false, false},
    {13, 0, "", false, false},
    {14, 0, "", false, false},
    {15, 0, "", false, false},
    {16, IDS_SHAPE_DIAMOND, "", true, false},
    {17, IDS_SHAPE_RIGHT_TRIANGLE, "", true, false},
    {18, IDS_SHAPE_PARALLELOGRAM_H, "", true, false},
    {19, IDS_SHAPE_PARALLELOGRAM_V, "", true, false},
    {20, IDS_SHAPE_LIGHTNING, "", true, false},
    {21, IDS_SHAPE_SMILING_FACE, "", true, true},
    {22, IDS_SHAPE_SAD_FACE, "", true, true},
    {23, IDS_SHAPE_BURST28, "", true, false},
    {24, IDS_SHAPE_BURST24, "", true, false},
    {25, IDS_SHAPE_HEART, "", true, false},
    {26, IDS_SHAPE_OVAL_BUBBLE, "", true, false},
    {27, IDS_SHAPE_RECT_BUBBLE, "", true, false},
    {28, IDS_SHAPE_ROUND_BUBBLE, "", true, false},
    {29, IDS_SHAPE_SCROLL, "", true, true},
    {30, IDS_SHAPE_STAR8, "", true, false},
    {31, IDS_SHAPE_STAR4, "", true, false},
    {32, IDS_SHAPE_TURNED_SHEET, "", true, true},
    {33, IDS_SHAPE_BRIDGE, "", true, false},
    {34, IDS_SHAPE_CRESCENT, "", true, false},
    {35, IDS_SHAPE_ARROW, "", true, false},
    {36, IDS_SHAPE_DOUBLE_ARROW, "", true, false},
    {37, IDS_SHAPE_TRAPEZOID, "", true, false},
    {38, IDS_SHAPE_OCTAGON, "", true, false},
    {39, IDS_SHAPE_APEX_TRIANGLE, "", true, false},
    {40, IDS_SHAPE_HEXAGON, "", true, false},
    {41, IDS_SHAPE_CROSS, "", true, false},
    {42, IDS_SHAPE_FLARED_CROSS, "", true, false},
    {43, IDS_SHAPE_CYLINDER, "", true, true},
    {44, IDS_SHAPE_CUBE, "", true, true},
    {45, IDS_SHAPE_BEVEL, "", true, true},
    {46, 0, "", false, false},
    {47, IDS_SHAPE_FIGURE_FIRST + 0, "", true, false},
    {48, IDS_SHAPE_FIGURE_FIRST + 1, "", true, false},
    {49, IDS_SHAPE_FIGURE_FIRST + 2, "", true, true},
    {50, IDS_SHAPE_FIGURE_FIRST + 3, "", true, false},
    {51, IDS_SHAPE_FIGURE_FIRST + 4, "", true, false},
    {52, IDS_SHAPE_CROWN, "", true, false},
    {53, IDS_SHAPE_FIGURE_FIRST + 6, "", true, false},
    {54, IDS_SHAPE_FIGURE_FIRST + 7, "", true, false},
    {55, IDS_SHAPE_FIGURE_FIRST + 8, "", true, false},
    {56, IDS_SHAPE_FIGURE_FIRST + 9, "", true, false},
    {57, IDS_SHAPE_FIGURE_FIRST + 10, "", true, false},
    {58, IDS_SHAPE_FOOTPRINT, "", true, false},
    {59, IDS_SHAPE_FIGURE_FIRST + 12, "", true, false},
    {60, IDS_SHAPE_FIGURE_FIRST + 13, "", true, false},
    {61, IDS_SHAPE_FIGURE_FIRST + 14, "", true, false},
    {62, IDS_SHAPE_FIGURE_FIRST + 15, "", true, false},
    {63, IDS_SHAPE_FIGURE_FIRST + 16, "", true, false},
    {64, IDS_SHAPE_FIGURE_FIRST + 17, "", true, false},
    {65, IDS_SHAPE_FIGURE_FIRST + 18, "", true, true},
    {66, IDS_SHAPE_FIGURE_LAST, "", true, false},
    {67, IDS_SHAPE_RING, "COIL", true, false},
    {68, 0, "", true, false},
    {69, 0, "", true, false},
    {70, 0, "", true, false},
    {71, 0, "", true, true},
    {72, 0, "", true, true},
    {73, 0, "", true, false},
    {74, 0, "", true, false},
    {75, 0, "", true, true},
    {76, 0, "", true, true},
    {77, 0, "", true, true},
    {78, 0, "", true, false},
    {79, 0, "", true, false},
    {80, 0, "", true, true},
    {81, 0, "", true, true},
    {82, 0, "", true, false},
    {83, 0, "", true, true},
    {84, 0, "", true, true},
    {85, 0, "", true, true},
    {86, 0, "", true, true},
};
// Checks the number of rows, 86 - 2 + 1 = 85, but not their order; two swapped rows would still
// compile and answer for each other.
static_assert(std::size(kShapeTypes) == kLastShapeType - kFirstShapeType + 1);

// Found by the type column, so the order of rows does not matter, but a type needs a single row
// because the first match wins. Types 18 and 19 show the limits at work: the handle of 18 moves
// only along x, up to twice the frame width, and that of 19 only along y, up to twice the height.
constexpr AdjustRow kAdjustRows[] = {
    // type, default x, y, base corner, limits x, y
    {4, 15, 15, CORNER_BR, 0.25, 0.25},
    {5, 20, 20, CORNER_TR, 0.5, 0.5},
    {18, 40, 0, CORNER_BR, 2, 0},
    {19, 0, 40, CORNER_BL, 0, 2},
    {26, 40, 0, CORNER_BL, 2, 0},
    {27, 40, 0, CORNER_BL, 2, 0},
    {28, 40, 0, CORNER_BL, 2, 0},
    {30, 35, 70, CORNER_BR, 1, 1},
    {31, 70, 70, CORNER_BR, 1, 1},
    {32, 50, 50, CORNER_BR, 2, 2},
    {33, 20, 20, CORNER_TR, 0.5, 1},
    {34, 20, 20, CORNER_BL, 1, 0.5},
    {35, 50, 35, CORNER_BR, 2, 1},
    {36, 50, 35, CORNER_BR, 1, 1},
    {37, 40, 0, CORNER_BR, 1, 0},
    {38, 30, 30, CORNER_TR, 0.5, 0.5},
    {39, 40, 0, CORNER_TR, 2, 2},
    {40, 45, 0, CORNER_BR, 1, 0},
    {41, 70, 70, CORNER_TR, 1, 1},
    {42, 70, 70, CORNER_TR, 1, 1},
    {43, 50, 50, CORNER_TR, 0, 1},
    {44, 50, 50, CORNER_TR, 2, 2},
    {45, 20, 20, CORNER_TR, 1, 1},
    {67, 15, 15, CORNER_TR, 1, 1},
};

// The two lists are independent: 34 and 35 stand only in this one, 5 and 33 only in the next, and
// 36 in both. A type in neither counts as symmetric in no direction.
constexpr ShapeType kSymmetricTopBottom[] = {3, 4, 30, 31, 34, 35, 36, 38, 40, 41, 42, 45, 68, 73};
constexpr ShapeType kSymmetricLeftRight[] = {3, 4, 5, 30, 31, 33, 36, 37, 38, 40, 41, 42, 43,
                                             45, 68, 69, 70, 71, 73, 74, 78};

// A template because the two lists are arrays of different lengths; taking them by reference keeps
// the length that std::end needs.
template <typename Range>
bool Contains(const Range& r, ShapeType type)
{
    return std::find(std::begin(r), std::end(r), type) != std::end(r);
}

}  // namespace

// Type 21 is found at index 19. The pointer leads into the constant table, so it stays valid for
// the whole run and must not be freed.
const ShapeTypeRow* FindShapeType(ShapeType type)
{
    if (type < kFirstShapeType || type > kLastShapeType)
        return nullptr;
    return &kShapeTypes[type - kFirstShapeType];
}

const AdjustRow* FindAdjustRow(ShapeType type)
{
    for (const AdjustRow& row : kAdjustRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

bool IsSymmetricTopBottomType(ShapeType type) { return Contains(kSymmetricTopBottom, type); }
bool IsSymmetricLeftRightType(ShapeType type) { return Contains(kSymmetricLeftRight, type); }

FrameCorner AdjustCornerOf(ShapeType type, bool flipV, bool flipH)
{
    FrameCorner corner = CORNER_NONE;
    if (const AdjustRow* row = FindAdjustRow(type))
        corner = row->baseCorner;
    else if (type == 3)
        corner = CORNER_BR;
    // Must come before the lookups below: CORNER_NONE is -1 and would read in front of the arrays.
    if (corner == CORNER_NONE)
        return corner;
    // Corners 0..3 run TL, TR, BR, BL: top-bottom pairs are (0,3) and (1,2), left-right pairs
    // (0,1) and (2,3).
    static constexpr FrameCorner kUpsideDown[] = {CORNER_BL, CORNER_BR, CORNER_TR, CORNER_TL};
    static constexpr FrameCorner kMirrored[] = {CORNER_TR, CORNER_TL, CORNER_BL, CORNER_BR};
    // Type 5 starts at CORNER_TR (1); upside down makes it CORNER_BR (2), and mirroring that gives
    // CORNER_BL (3). The two flips can be applied in either order with the same result.
    if (flipV)
        corner = kUpsideDown[corner];
    if (flipH)
        corner = kMirrored[corner];
    return corner;
}
