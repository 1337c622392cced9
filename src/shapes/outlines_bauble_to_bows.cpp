// Figure shapes drawn on fractions of the frame edges: bauble, bear's head, bearded face,
// stocking, candy canes, dove, candle, shooting star and two bows (types 74 to 86 but 80, 81
// and 83), with their detail strokes and those of the pointed cap (80) and the holly sprig (83).
#include "shapes/outline_tables.h"

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;
constexpr FigureKind Polyline = FigureKind::Polyline;

constexpr FigureRow kRows[] = {
    // 74: bauble with a cap and a loop; the ball, the cap with the loop, the opening of the loop.
    {74, O, Bezier, 16,
     "T6/31 L9/26, T6/31 L5/26, (T6/31 L to BL 1/4), (T6/31 L to BL 1/2), "
     "(BL to T6/31 L 1/4), L1/4 B, L1/2 B, R1/4 B, (BR to T6/31 R 1/4), (T6/31 R to BR 1/2), "
     "(T6/31 R to BR 1/4), T6/31 R5/26, T6/31 R9/26, T6/31 R9/26, T6/31 L9/26, T6/31 L9/26"},
    {74, O, Bezier, 16,
     "T6/31 R9/26, T6/31 R9/26, T6/31 L9/26, T6/31 L9/26, L9/26 T7/62, T3/31 L19/52, "
     "T3/31 L11/26, L11/26 T1/31, L12/26 T, L1/2 T, R12/26 T, R11/26 T1/31, T3/31 R11/26, "
     "T3/31 R19/52, R9/26 T7/62, T6/31 R9/26"},
    {74, O, Bezier, 10,
     "T3/31 R12/26, T3/31 R12/26, T3/31 L12/26, T3/31 L12/26, T3/31 L12/26, T1/31 L12/26, "
     "T1/31 L1/2, T1/31 R12/26, T3/31 R12/26, T3/31 R12/26"},
    // 75: bear's head.
    {75, O, Bezier, 31,
     "T9/30 R2/35, T9/30 R1/35, T8/30 R, T7/30 R, T5/30 R, R3/35 T, R8/35 T, R10/35 T, "
     "T2/30 R10/35, T2/30 R10/35, R14/35 T, L12/35 T, T5/30 L8/35, T5/30 L8/35, T3/30 L8/35, "
     "T3/30 L6/35, T3/30 L4/35, T7/30 L, T11/30 L, T14/30 L, L2/35 T14/30, L2/35 T14/30, "
     "L2/35 T21/30, L3/16 B, L19/35 B, R1/4 B, B1/8 R, B14/30 R, T12/30 R, T9/30 R2/35, "
     "T9/30 R2/35"},
    // 76: bearded face under a cap.
    {76, O, Bezier, 40,
     "L11/25 T, L9/25 T, L5/25 T8/30, L5/25 T19/60, T9/30 L2/25, T10/30 L, T13/30 L, "
     "T15/30 L, T16/30 L2/25, T16/30 L3/25, T16/30 L6/25, L6/25 T14/30, L6/25 T14/30, "
     "L6/25 T14/30, L5/25 T17/30, L5/25 T20/30, L5/25 T26/30, R10/25 B, R6/25 B, R3/25 B, "
     "B5/30 R, B8/30 R, B13/30 R, R3/25 T14/30, R3/25 T14/30, R3/25 T14/30, R3/25 T47/120, "
     "R3/25 T47/120, R3/25 T47/120, R2/25 T12/30, R2/25 T12/30, R2/25 T12/30, R2/25 T8/30, "
     "R2/25 T8/30, R2/25 T8/30, R3/25 T31/120, R3/25 T31/120, R3/25 T7/30, L15/25 T, L11/25 T"},
    // 77: stocking.
    {77, O, Bezier, 28,
     "T2/30 L2/19, T2/30 L2/19, T1/30 L, T1/30 L, T1/30 L, L1/19 T, L1/19 T, T2/30 L3/19, "
     "T2/30 L3/19, T2/30 L12/19, T2/30 L13/19, T2/30 L13/19, L13/19 T3/30, L13/19 T3/30, "
     "L13/19 T19/30, L13/19 T19/30, L13/19 T19/30, B6/30 R, B4/30 R, B1/30 R, R1/19 B, "
     "R4/19 B, R5/19 B, L3/19 B4/30, L3/19 B5/30, L3/19 B5/30, T2/30 L2/19, T2/30 L2/19"},
    // 77 details: the toe, the heel and the line under the cuff.
    {77, D, Bezier, 4, "B6/30 R1/19, B6/30 R4/19, R5/19 B4/30, R5/19 B1/60"},
    {77, D, Bezier, 4, "B9/30 L3/19, B9/30 L5/19, L7/19 B5/30, L7/19 B3/30"},
    {77, D, Polyline, 2, "T4/30 L2/19, T4/30 R6/19"},
    // 78: two crossed candy canes; the front cane, the upper part of the back cane, the lower part
    // of the back cane.
    {78, O, Bezier, 31,
     "L13/36 B, L13/36 B, B3/33 L9/36, B3/33 L9/36, B3/33 L9/36, T3/33 R12/36, T3/33 R12/36, "
     "R10/36 T, R8/36 T, R8/36 T, R2/36 T, T4/33 R, T6/33 R, T8/33 R, T11/33 R2/36, "
     "T11/33 R3/36, T11/33 R6/36, T11/33 R6/36, T9/33 R6/36, T9/33 R6/36, T7/33 R5/36, "
     "T7/33 R5/36, T7/33 R5/36, T6/33 R5/36, T6/33 R6/36, T6/33 R8/36, T7/33 R8/36, "
     "T7/33 R8/36, T7/33 R8/36, L13/36 B, L13/36 B"},
    {78, O, Bezier, 31,
     "T19/33 L15/36, T19/33 L15/36, T27/66 L18/36, T27/66 L18/36, T27/66 L18/36, "
     "T3/33 L12/36, T3/33 L12/36, L10/36 T, L8/36 T, L8/36 T, L2/36 T, T4/33 L, T6/33 L, "
     "T8/33 L, T11/33 L2/36, T11/33 L3/36, T11/33 L6/36, T11/33 L6/36, T9/33 L6/36, "
     "T9/33 L6/36, T7/33 L5/36, T7/33 L5/36, T7/33 L5/36, T6/33 L5/36, T6/33 L6/36, "
     "T6/33 L8/36, T7/33 L8/36, T7/33 L8/36, T7/33 L8/36, T19/33 L15/36, T19/33 L15/36"},
    {78, O, Polygon, 4, "R13/36 B, B3/33 R9/36, T37/66 R29/72, B17/66 R18/36"},
    // 79: flying dove.
    {79, O, Bezier, 49,
     "R13/35 B, R13/35 B, B5/35 L18/35, B5/35 L11/35, B5/35 L6/35, B5/31 L, B11/31 L, "
     "B15/31 L, B18/31 L5/35, B18/31 L7/35, B18/31 L6/35, T7/31 L6/35, T7/31 L6/35, "
     "L3/35 T6/31, L3/35 T5/31, L3/35 T5/31, L3/35 T5/31, T4/31 L4/35, T4/31 L7/35, "
     "T4/31 L11/35, L15/35 T10/31, L15/35 T10/31, L15/35 T10/31, L17/35 T, L23/35 T, "
     "L30/35 T, T8/31 R, T8/31 R, T8/31 R, R5/35 T9/31, R5/35 T9/31, R5/35 T10/31, "
     "T13/31 R10/35, T13/31 R15/35, T15/31 R9/35, T14/31 R, T14/31 R, T14/31 R, B9/31 R, "
     "B7/31 R2/35, B7/31 R2/35, T18/31 R10/35, T18/31 R10/35, T19/31 R11/35, T19/31 R18/35, "
     "T18/31 R20/35, T18/31 R17/35, R13/35 B, R13/35 B"},
    // 80 details: one curved stroke on the cap.
    {80, D, Bezier, 4, "L20/45 T10/31, L20/45 T10/31, T4/31 L23/45, T4/31 L24/45"},
    // 82: candle in a holder with its flame; the candle and the holder, the flame.
    {82, O, Polygon, 19,
     "L2/27 B, B2/31 L, L9/27 B2/31, L9/27 B6/31, L8/27 B7/31, L9/27 B7/31, L9/27 T10/31, "
     "L8/27 T9/31, R1/2 T9/31, R1/2 T7/31, R1/2 T9/31, R8/27 T9/31, R9/27 T10/31, "
     "R9/27 B7/31, R8/27 B7/31, R9/27 B6/31, R9/27 B2/31, B2/31 R, R2/27 B"},
    {82, O, Bezier, 13,
     "L13/27 T, L15/27 T, R11/27 T3/31, R11/27 T4/31, R11/27 T6/31, T7/31 R12/27, T7/31 R1/2, "
     "T7/31 L12/27, L11/27 T6/31, L11/27 T5/31, L11/27 T2/31, R1/2 T2/31, L13/27 T"},
    // 83 details: three curved strokes, at the upper left, the lower left and the right.
    {83, D, Bezier, 4, "T3/31 L4/31, T3/31 L5/31, L9/31 T8/31, L9/31 T9/31"},
    {83, D, Bezier, 4, "T17/31 L11/31, T17/31 L10/31, L8/31 B9/31, L8/31 B7/31"},
    {83, D, Bezier, 4, "L16/31 T9/31, L16/31 T8/31, T7/31 R8/31, T7/31 R6/31"},
    // 84: shooting star; the star, the tail.
    {84, O, Polygon, 10,
     "M T, T1/6 R1/3, T1/6 R, T7/24 R1/4, T14/30 R1/8, T3/8 M, T14/30 L1/8, T7/24 L1/4, "
     "T1/6 L, T1/6 L1/3"},
    {84, O, Bezier, 10,
     "T3/8 M, M T5/8, R1/20 B, R1/20 B, R1/20 B, L1/2 B, L1/2 B, L1/4 B1/4, T3/8 L8/20, T3/8 M"},
    // 84 details: a stroke along the tail, out and back.
    {84, D, Bezier, 7, "T3/8 M, L1/4 B1/3, R1/4 B, R1/4 B, R1/4 B, L1/4 B1/3, T3/8 M"},
    // 85: bow with two loops and two hanging ribbons; the left loop, the right loop, the knot and
    // the ribbons, the opening of the left loop, the opening of the right loop.
    {85, O, Bezier, 13,
     "L42/88 T5/31, L42/88 T5/31, L14/44 T, L9/44 T, L6/44 T, T4/31 L, T9/31 L, T13/31 L, "
     "T16/31 L3/44, T16/31 L7/44, T16/31 L13/44, T6/31 L14/44, L42/88 T5/31"},
    {85, O, Bezier, 13,
     "R19/44 T35/124, R19/44 T10/31, T16/31 R12/44, T16/31 R7/44, T16/31 R2/44, T14/31 R, "
     "T9/31 R, T4/31 R, R2/44 T, R7/44 T, R11/44 T, R19/44 T8/31, R19/44 T35/124"},
    {85, O, Bezier, 49,
     "L17/44 T7/31, L19/44 T23/124, L19/44 T5/31, T5/31 L23/44, T5/31 L23/44, R18/44 T5/31, "
     "R18/44 T7/31, R18/44 T8/31, R20/44 T9/31, R20/44 T10/31, R20/44 T11/31, R14/44 T17/31, "
     "R14/44 T21/31, R14/44 T25/31, R10/44 B5/31, R10/44 B5/31, R10/44 B4/31, R13/44 B, "
     "R14/44 B, R18/44 B, R19/44 B2/31, R19/44 B7/31, R19/44 B11/31, R23/44 B11/31, "
     "R23/44 B16/31, R23/44 B16/31, L19/44 B15/31, L19/44 B14/31, L19/44 B10/31, "
     "L20/44 B9/31, L20/44 B8/31, L20/44 B2/31, L19/44 B, L15/44 B, L14/44 B, L14/44 B1/31, "
     "L14/44 B2/31, L14/44 B5/31, L17/44 B6/31, L17/44 B7/31, L17/44 B10/31, L14/44 B11/31, "
     "L14/44 B14/31, L14/44 B16/31, L20/44 T13/31, L20/44 T11/31, L20/44 T10/31, "
     "L16/44 T9/31, L17/44 T7/31"},
    {85, O, Bezier, 10,
     "L19/44 T11/62, L19/44 T11/62, T6/31 L17/44, T6/31 L13/44, T6/31 L7/44, T9/31 L7/44, "
     "T9/31 L8/44, T9/31 L14/44, L19/44 T11/62, L19/44 T11/62"},
    {85, O, Bezier, 13,
     "T29/124 R18/44, T5/31 R16/44, T5/31 R10/44, T5/31 R10/44, T5/31 R5/44, T6/31 R4/44, "
     "T6/31 R4/44, T6/31 R4/44, T9/31 R5/44, T9/31 R10/44, T9/31 R10/44, T9/31 R16/44, "
     "T29/124 R18/44"},
    // 85 details: the line of the knot.
    {85, D, Bezier, 4, "T19/62 L147/352, T11/31 L20/44, T11/31 L24/44, T19/62 L193/352"},
    // 86: bow with two loops and two long ribbons; the left loop, the right loop, the knot and the
    // ribbons.
    {86, O, Bezier, 13,
     "L10/41 T, L4/41 T, T2/40 L, T6/40 L, T11/40 L, T13/40 L1/41, T13/40 L7/41, "
     "T13/40 L13/41, T13/40 L16/41, L19/41 T7/40, L19/41 T3/40, L15/41 T, L10/41 T"},
    {86, O, Bezier, 16,
     "R11/41 T, R13/41 T, L26/41 T1/40, L26/41 T3/40, L26/41 T3/40, L28/41 T5/40, "
     "L28/41 T10/40, L28/41 T10/40, T16/40 R8/41, T16/40 R5/41, T16/40 R2/41, T14/40 R, "
     "T11/40 R, T5/40 R, R6/41 T, R11/41 T"},
    {86, O, Bezier, 49,
     "L17/41 T5/80, L17/41 T1/40, L18/41 T, L21/41 T, L24/41 T, L28/41 T3/40, L28/41 T10/40, "
     "L28/41 T11/40, T12/40 R14/41, R17/41 T13/40, R17/41 T14/40, R4/41 B18/40, R4/41 B12/40, "
     "R4/41 B8/40, B3/40 R8/41, B3/40 R16/41, B3/40 R15/41, R13/41 B9/40, R13/41 B14/40, "
     "R13/41 B18/40, L19/41 T17/40, L19/41 T14/40, L19/41 T11/40, L19/41 T11/40, "
     "L19/41 T11/40, L19/41 T11/40, L14/41 T14/40, L14/41 T18/40, L14/41 T23/40, "
     "L24/41 B11/40, L24/41 B7/40, L24/41 B3/40, L18/41 B, L14/41 B, L15/41 B, L16/41 B1/40, "
     "L16/41 B7/40, L16/41 B12/40, L7/41 B16/40, L7/41 B20/40, L7/41 B22/40, L18/41 T10/40, "
     "L18/41 T9/40, L19/41 T8/40, L19/41 T7/40, L19/41 T6/40, L19/41 T5/40, L17/41 T5/80, "
     "L17/41 T5/80"},
    // 86 details: the line of the knot.
    {86, D, Bezier, 4, "L75/164 T8/40, L75/164 T9/40, T13/40 L19/41, T13/40 L24/41"},
};

}  // namespace

extern const OutlineTable kBaubleToBowsOutlines;
const OutlineTable kBaubleToBowsOutlines = {"bauble to bows", VertexNotation::FrameEdges, kRows};
