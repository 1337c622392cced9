// Figure shapes drawn on fractions of the frame edges: spade, club, cloud, apple, glass,
// pumpkin lantern, perched bird and car (types 59 to 66), with the bird's wing.
#include "shapes/outline_tables.h"

namespace {

// Short local aliases keep the rows below narrow. They sit in the unnamed namespace, so the same
// names in the neighbouring tables do not clash at link time.
constexpr StrokeLayer O = StrokeLayer::Outline;
// Marks the one stroke here that is not part of an outline, the bird's wing. It is an open curve
// whose two ends, T7/20 L20/29 and B6/20 L8/29, are also joints of the body's outline, so moving
// either joint means moving it in both rows.
constexpr StrokeLayer D = StrokeLayer::Detail;
// Polygon rows list each corner once and do not repeat the first at the end: a triangle has 3
// vertices.
constexpr FigureKind Polygon = FigureKind::Polygon;
// Bezier rows hold a start point, then two control points and an end point per segment, so the
// count is 3n + 1: the spade's foot has 10 vertices for 3 segments. Repeated vertices are
// deliberate. In R5/16 B, R5/16 B, L5/16 B, L5/16 B the controls coincide with the ends, which
// makes the base straight. Dropping one repeat would shift the role of every vertex after it.
constexpr FigureKind Bezier = FigureKind::Bezier;

// The number before each text is its vertex count and must change with it. A vertex names one
// position across and one down, in either order, as a fraction inwards from an edge; a bare letter
// is the edge itself and M the middle. In a frame 400 wide and 200 high, B1/4 R1/4 lies 300 from
// the left and 150 from the top. Rows with the same type number build one figure, and the apple's
// stalk reuses the outline joint T13/56 L29/60 to stay attached.
constexpr FigureRow kRows[] = {
    // 59: spade; the blade, the foot.
    {59, O, Bezier, 19,
     "B1/4 R1/4, B1/4 R3/8, M B1/4, M B1/2, M B1/4, B1/4 L3/8, B1/4 L1/4, B1/4 L1/8, B3/8 L, "
     "B1/2 L, B3/4 L, M T, M T, M T, B3/4 R, B1/2 R, B3/8 R, B1/4 R1/8, B1/4 R1/4"},
    {59, O, Bezier, 10,
     "R5/16 B, R5/16 B, L5/16 B, L5/16 B, R19/32 B, M B3/8, M B1/2, M B3/8, R13/32 B, R5/16 B"},
    // 60: club.
    {60, O, Bezier, 46,
     "M T, L21/35 T, R10/35 T4/41, R10/35 T8/41, R10/35 T14/41, T20/41 R16/35, T20/41 R16/35, "
     "T20/41 R16/35, B26/41 R11/35, B26/41 R7/35, B26/41 R3/35, B21/41 R, B17/41 R, B13/41 R, "
     "B9/41 R3/35, B9/41 R7/35, B9/41 R11/35, B15/41 R16/35, B15/41 R16/35, B15/41 R16/35, "
     "M B7/41, R11/35 B, R11/35 B, L11/35 B, L11/35 B, M B7/35, B15/41 L16/35, B15/41 L16/35, "
     "B15/41 L16/35, B9/41 L11/35, B9/41 L7/35, B9/41 L3/35, B13/41 L, B17/41 L, B21/41 L, "
     "B26/41 L3/35, B26/41 L7/35, B26/41 L11/35, T20/41 L16/35, T20/41 L16/35, T20/41 L16/35, "
     "L10/35 T14/41, L10/35 T8/41, L10/35 T4/41, R21/35 T, M T"},
    // 61: cloud.
    {61, O, Bezier, 49,
     "T15/37 L, T8/37 L, T10/37 L6/33, T10/37 L6/33, T10/37 L6/33, L5/33 T9/37, L5/33 T7/37, "
     "L5/33 T5/37, T3/37 L7/33, T3/37 L10/33, T3/37 L12/33, L13/33 T5/37, L13/33 T5/37, "
     "L13/33 T2/37, L14/33 T, L17/33 T, L20/33 T, R7/33 T3/37, R7/33 T8/37, R7/33 T8/37, "
     "T8/37 R, T13/37 R, T16/37 R, R3/33 T18/37, R3/33 T18/37, R3/33 T18/37, T18/37 R, "
     "T21/37 R, T25/37 R, R4/33 B12/37, R4/33 B12/37, R4/33 B12/37, B2/37 R4/33, B2/37 R9/33, "
     "B2/37 R13/33, B5/37 R14/33, B5/37 R14/33, B2/37 R14/33, R15/33 B, R18/33 B, L11/33 B, "
     "B5/37 L10/33, B5/37 L10/33, B5/37 L10/33, B7/37 L, L4/33 B16/37, L4/33 B16/37, "
     "T20/37 L, T15/37 L"},
    // 62: apple with its stalk; the apple, the stalk.
    {62, O, Bezier, 19,
     "T9/56 L16/60, T9/56 L25/60, T13/56 L24/60, T13/56 L29/60, T13/56 L31/60, T9/56 L31/60, "
     "T9/56 R21/60, T9/56 R1/6, T14/56 R, B29/56 R, B8/56 R, R1/3 B, R31/60 B, L18/60 B, "
     "B5/56 L, B26/56 L, T14/56 L, T9/56 L9/60, T9/56 L16/60"},
    {62, O, Polygon, 3, "L27/60 T, T13/56 L29/60, T1/56 L23/60"},
    // 63: stemmed glass.
    {63, O, Bezier, 31,
     "L3/18 T, L3/18 T, R3/18 T, R3/18 T, R3/18 T3/37, T10/37 R, T15/37 R, T20/37 R, "
     "B14/37 R4/18, B14/37 R8/18, B14/37 R8/18, B2/37 R8/18, B2/37 R8/18, B2/37 R8/18, "
     "R3/18 B, R3/18 B, R3/18 B, L3/18 B, L3/18 B, L3/18 B, B2/37 L8/18, B2/37 L8/18, "
     "B2/37 L8/18, B14/37 L8/18, B14/37 L8/18, B14/37 L4/18, T20/37 L, T15/37 L, T10/37 L, "
     "L3/18 T3/37, L3/18 T"},
    // 64: pumpkin lantern; the pumpkin, then the mouth, the right eye, the nose and the left eye,
    // which the even-odd fill leaves as holes.
    {64, O, Bezier, 25,
     "L10/27 T, L10/27 T, L13/27 T, L13/27 T, L13/27 T, T3/25 R14/27, T3/25 R14/27, "
     "T3/25 R14/27, T3/25 R14/27, T3/25 L18/27, T3/25 R3/27, T5/25 R, T11/25 R, B5/25 R, "
     "R6/27 B, R13/27 B, L7/27 B, B5/25 L, T12/25 L, T6/25 L, T3/25 L3/27, T3/25 L11/27, "
     "T3/25 L11/27, L10/27 T, L10/27 T"},
    {64, O, Bezier, 13,
     "T18/25 L6/27, T18/25 L6/27, B5/25 L8/27, B5/25 R12/27, B5/25 R8/27, T19/25 R5/27, "
     "T19/25 R5/27, B5/25 R7/27, B3/25 R7/27, B3/25 R13/27, B3/25 L8/27, B5/25 L6/27, "
     "T18/25 L6/27"},
    {64, O, Polygon, 3, "T8/25 R7/27, T8/25 R11/27, T13/25 R10/27"},
    {64, O, Polygon, 3, "T13/25 R12/27, T13/25 R15/27, T17/25 R14/27"},
    {64, O, Polygon, 3, "T8/25 L7/27, T8/25 L11/27, T13/25 L10/27"},
    // 65: perched bird.
    {65, O, Bezier, 40,
     "T2/20 R, T2/20 R1/29, R3/29 T3/20, R3/29 M, R3/29 B3/20, R6/29 B, R13/29 B, L9/29 B, "
     "B2/20 L8/29, B2/20 L7/29, B2/20 L7/29, B1/20 L3/29, B1/20 L3/29, B2/20 L4/29, B3/20 L, "
     "B4/20 L, B4/20 L, B4/20 L1/29, B4/20 L5/29, B4/20 L5/29, B7/20 L3/29, B7/20 L3/29, "
     "B7/20 L3/29, B5/20 L6/29, B5/20 L6/29, B5/20 L6/29, B5/20 L9/29, B5/20 L9/29, "
     "B5/20 L9/29, B6/20 L8/29, B6/20 L8/29, B6/20 L13/29, T7/20 L16/29, T7/20 L20/29, "
     "T1/20 L20/29, R8/29 T, R5/29 T, R3/29 T, T2/20 R2/29, T2/20 R"},
    // 65 details: the wing.
    {65, D, Bezier, 10,
     "T7/20 L20/29, T7/20 L21/29, R5/29 T9/20, R5/29 M, R5/29 B6/20, B3/20 R8/29, "
     "B3/20 L14/29, B3/20 L9/29, B6/20 L8/29, B6/20 L8/29"},
    // 66: car with two windows; the car, the left window, the right window.
    {66, O, Bezier, 43,
     "L20/67 T, L20/67 T, L43/67 T, L43/67 T, L43/67 T, T7/21 R19/67, T7/21 R19/67, "
     "T7/21 R19/67, T7/21 R2/67, T7/21 R2/67, T7/21 R2/67, B6/21 R, B6/21 R, B6/21 R, "
     "B6/21 R7/67, B6/21 R7/67, R7/67 B3/21, R9/67 B, R12/67 B, R15/67 B, R17/67 B2/21, "
     "R17/67 B4/21, R17/67 B4/21, L23/67 B4/21, L23/67 B4/21, L23/67 B2/21, L21/67 B, "
     "L18/67 B, L15/67 B, L13/67 B3/21, L13/67 B6/21, L13/67 B6/21, B6/21 L, B6/21 L, "
     "B6/21 L, T7/21 L4/67, T7/21 L4/67, T7/21 L4/67, T7/21 L12/67, T7/21 L12/67, "
     "T7/21 L12/67, L20/67 T, L20/67 T"},
    {66, O, Polygon, 4, "T2/21 L22/67, T2/21 L27/67, T7/21 L27/67, T7/21 L18/67"},
    {66, O, Polygon, 4, "T2/21 L30/67, T2/21 L40/67, T7/21 L45/67, T7/21 L30/67"},
};

}  // namespace

// A const object at namespace scope has internal linkage by default; declaring it extern first
// lets other source files link to the table.
extern const OutlineTable kSpadeToCarOutlines;
// The notation must match the row texts, since the corner-based tables write their vertices
// differently. These rows are compile-time constants, so they are ready before any dynamic
// initialisation runs.
const OutlineTable kSpadeToCarOutlines = {"spade to car", VertexNotation::FrameEdges, kRows};
