// Figure shapes drawn on fractions of the frame edges: house, maple leaf, flame, musical note,
// hand, two banners, mug, shield and badge (types 47 to 57 but the crown), with the flame's
// inner strokes.
#include "shapes/outline_tables.h"

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;

constexpr FigureRow kRows[] = {
    // 47: house with a chimney on the right slope.
    {47, O, Polygon, 11,
     "T13/30 L, M T, T4/15 R7/36, T2/15 R7/36, T2/15 R5/36, T1/3 R5/36, T13/30 R, "
     "T13/30 R1/12, R1/12 B, L1/12 B, T13/30 L1/12"},
    // 48: maple leaf with its stalk.
    {48, O, Polygon, 36,
     "L8/17 T, T2/35 M, T1/7 L20/34, T4/35 L23/34, T8/35 L22/34, T2/7 L23/34, T12/35 L22/34, "
     "T13/35 L24/34, T12/35 L26/34, T12/35 L30/34, T8/35 L32/34, T13/35 L33/34, "
     "T17/35 L31/34, T17/35 R, T23/35 L27/34, T28/35 L32/34, T30/35 L24/34, T29/35 L18/34, "
     "L18/34 B, L17/34 B, T29/35 L17/34, T30/35 L12/34, T28/35 L5/34, T24/35 L9/34, "
     "T23/35 L3/34, T18/35 L, T17/35 L3/34, T12/35 L1/34, T8/35 L2/34, T11/35 L6/34, "
     "T12/35 L10/34, T2/7 L11/34, T6/35 L12/34, T3/35 L11/34, T4/35 L13/34, T2/35 L16/34"},
    // 49: curling flame, and a crescent-shaped tongue above its left side.
    {49, O, Bezier, 28,
     "T23/36 R, T7/9 R, R1/4 B, M B, L1/4 B, T31/36 L, T27/36 L, T23/36 L, M L2/9, M L5/18, "
     "T19/36 L2/9, T5/9 L2/9, T7/12 L2/9, T11/18 L2/9, T2/3 L2/9, T2/3 L5/18, T2/3 L7/18, "
     "T11/18 M, T19/36 M, M M, T13/36 L1/3, T1/3 L1/3, T11/36 L1/3, T5/36 L4/9, T5/36 M, "
     "T7/36 M, M R, T23/36 R"},
    {49, O, Bezier, 7, "L2/9 T, T1/18 L, T1/6 L, T7/36 L2/9, L1/9 T1/6, L1/9 T1/18, L2/9 T"},
    // 49 details: the inner tongue and a drop inside the flame.
    {49, D, Bezier, 19,
     "T11/18 L11/18, T11/18 L2/3, T29/36 L2/3, T15/18 L2/3, T11/12 L2/3, T35/36 L5/9, "
     "T35/36 M, T35/36 L4/9, T11/12 L5/18, T15/18 L5/18, T29/36 L5/18, T27/36 L5/18, "
     "T27/36 L1/3, T29/36 L1/3, T29/36 L7/18, T29/36 L4/9, T29/36 M, T27/36 L11/18, "
     "T11/18 L11/18"},
    {49, D, Bezier, 7,
     "T31/36 M, T8/9 L8/18, T11/12 L8/18, T17/18 M, T11/12 L10/18, T8/9 L10/18, T31/36 M"},
    // 50: musical note.
    {50, O, Bezier, 34,
     "M T, M T, L11/20 T, L11/20 T, L11/20 T7/36, T10/36 R, T17/36 R, T23/36 R, B9/36 R1/5, "
     "B9/36 R1/5, B9/36 R1/5, R1/20 T23/36, R1/20 T19/36, R1/10 T10/36, L11/20 T5/18, "
     "L11/20 T5/18, L11/20 T5/18, L11/20 B5/36, L11/20 B5/36, L11/20 T8/9, L2/5 B, L1/5 B, "
     "L1/10 B, B1/36 L, B3/36 L, B5/36 L, B9/36 L3/20, B9/36 L2/5, M B2/9, M B2/9, M B2/9, "
     "M B2/9, M T, M T"},
    // 51: open hand, thumb on the right.
    {51, O, Bezier, 70,
     "M R, M R, R1/21 B13/36, R1/21 B13/36, R1/21 B13/36, R2/21 B8/36, R2/21 B8/36, "
     "R2/21 B8/36, R5/21 B3/36, R5/21 B3/36, R5/21 B3/36, L14/21 B, M B, L2/21 B, B2/36 L, "
     "B9/36 L, B9/36 L, M L1/21, M L1/21, M L1/21, T8/36 L, T8/36 L, T7/36 L, T7/36 L, "
     "T6/36 L1/21, T6/36 L2/21, T6/36 L2/21, T8/36 L2/21, T8/36 L2/21, L4/21 T16/36, "
     "L4/21 T16/36, L4/21 T16/36, T5/36 L4/21, T5/36 L4/21, T4/36 L4/21, T2/36 L5/21, "
     "T2/36 L6/21, T2/36 L7/21, T4/36 L7/21, T5/36 L7/21, T5/36 L7/21, T15/36 L8/21, "
     "T15/36 L8/21, T15/36 L8/21, T3/36 L8/21, T3/36 L8/21, T2/36 L8/21, L9/21 T, L10/21 T, "
     "L11/21 T, T2/36 L11/21, T3/36 L11/21, T3/36 L11/21, T16/36 L12/21, T16/36 L12/21, "
     "T6/36 L13/21, T6/36 L13/21, T5/36 L13/21, T5/36 L13/21, T3/36 L14/21, T3/36 L15/21, "
     "T3/36 L16/21, T5/36 L16/21, T6/36 L16/21, T5/36 L16/21, T24/36 L16/21, T24/36 L16/21, "
     "T24/36 L16/21, M R4/21, M R"},
    // 53: ribbon banner with swallow-tailed ends hanging down; the arched band, the left end, the
    // right end, the left fold, the right fold.
    {53, O, Bezier, 19,
     "T2/11 L5/36, T2/11 L5/36, L7/36 T, M T, R7/36 T, T2/11 R5/36, T2/11 R5/36, T2/11 R5/36, "
     "B4/11 R5/36, B4/11 R5/36, B4/11 R5/36, T5/11 R7/36, T5/11 M, T5/11 L7/36, B4/11 L5/36, "
     "B4/11 L5/36, B4/11 L5/36, T2/11 L5/36, T2/11 L5/36"},
    {53, O, Polygon, 6, "B4/11 L, T5/11 L5/36, B4/11 L5/36, B3/11 L7/36, L2/36 B, B3/11 L3/36"},
    {53, O, Polygon, 6, "B4/11 R, T5/11 R5/36, B4/11 R5/36, B3/11 R7/36, R2/36 B, B3/11 R3/36"},
    {53, O, Polygon, 3, "B4/11 L5/36, B5/11 L7/36, B3/11 L7/36"},
    {53, O, Polygon, 3, "B4/11 R5/36, B5/11 R7/36, B3/11 R7/36"},
    // 54: ribbon banner with pointed ends standing up; the arched band, the left end, the right
    // end, the left fold, the right fold.
    {54, O, Bezier, 19,
     "T3/11 L4/36, T3/11 L4/36, L9/36 T, M T, R9/36 T, T3/11 R4/36, T3/11 R4/36, T3/11 R4/36, "
     "R6/36 B, R6/36 B, R6/36 B, B3/11 R11/36, B3/11 M, B3/11 L11/36, L6/36 B, L6/36 B, "
     "L6/36 B, T3/11 L4/36, T3/11 L4/36"},
    {54, O, Polygon, 5, "T3/11 L, L5/36 T, T3/11 L4/36, B3/11 L5/36, B2/11 L3/36"},
    {54, O, Polygon, 5, "T3/11 R, R5/36 T, T3/11 R4/36, B3/11 R5/36, B2/11 R3/36"},
    {54, O, Polygon, 3, "L5/36 T, T3/11 L4/36, T2/11 L6/36"},
    {54, O, Polygon, 3, "R5/36 T, T3/11 R4/36, T2/11 R6/36"},
    // 55: mug on a saucer; the mug and its handle, the opening of the handle, the saucer.
    {55, O, Bezier, 28,
     "L7/35 T, L7/35 T, R7/35 T, R7/35 T, R7/35 T, T2/23 R7/35, T2/23 R7/35, T2/23 R4/35, "
     "T4/23 R, T8/23 R, T12/23 R, B9/23 R4/35, B9/23 R7/35, B9/23 R7/35, B9/23 R7/35, "
     "R7/35 B6/23, R7/35 B5/23, B4/23 R8/35, B4/23 R9/35, B4/23 R9/35, B4/23 L9/35, "
     "B4/23 L9/35, B4/23 L8/35, L7/35 B5/23, L7/35 B6/23, L7/35 B6/23, L7/35 T, L7/35 T"},
    {55, O, Bezier, 10,
     "R7/35 T4/23, T4/23 R4/35, R2/35 T6/23, R2/35 T8/23, R2/35 T10/23, B11/23 R4/35, "
     "B11/23 R7/35, B11/23 R7/35, R7/35 T4/23, R7/35 T4/23"},
    {55, O, Polygon, 4, "B3/23 L, L1/35 B, R1/35 B, B3/23 R"},
    // 56: shield rising to a point in the middle of its top.
    {56, O, Bezier, 25,
     "M T, M T, T3/36 L22/32, T3/36 L25/32, T3/36 L27/32, T2/36 R2/32, T2/36 R2/32, "
     "T2/36 R2/32, T7/36 R, T13/36 R, B12/36 R, R13/32 B, M B, L13/32 B, B12/36 L, T13/36 L, "
     "T7/36 L, T2/36 L2/32, T2/36 L2/32, T2/36 L2/32, T3/36 L5/32, T3/36 L7/32, T3/36 L9/32, "
     "M T, M T"},
    // 57: badge with a scalloped top and waisted sides.
    {57, O, Bezier, 37,
     "L7/33 T, L7/33 T, T2/35 L9/33, T2/35 L12/33, T2/35 L14/33, M T, M T, M T, T2/35 R14/33, "
     "T2/35 R12/33, T2/35 R9/33, R7/33 T, R7/33 T, R7/33 T, T6/35 R, T6/35 R, T6/35 R, "
     "R4/33 T9/35, R4/33 T13/35, R4/33 T16/35, T18/35 R, B11/35 R, B2/35 R, B3/35 R14/33, "
     "M B, B3/35 L14/33, B2/35 L, B11/35 L, T18/35 L, L4/33 T16/35, L4/33 T13/35, "
     "L4/33 T9/35, T6/35 L, T6/35 L, T6/35 L, L7/33 T, L7/33 T"},
};

}  // namespace

extern const OutlineTable kHouseToBadgeOutlines;
const OutlineTable kHouseToBadgeOutlines = {"house to badge", VertexNotation::FrameEdges, kRows};
