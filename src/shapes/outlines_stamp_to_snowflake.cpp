// Figure shapes drawn on fractions of the frame edges: postage stamp, fir tree, bell, two bells
// under a bow, snowman and snowflake (types 68 to 73), with the inner lines of the bells.
#include "shapes/outline_tables.h"

#include <string>
#include <vector>

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;
constexpr FigureKind Polyline = FigureKind::Polyline;

// The top side of the stamp after its start point T1/40 L: the quarter notch at the top-left
// corner, a straight piece, then nine half-round notches centred k/40 along (k = 4, 8, ..., 36),
// each followed by a straight piece; 87 vertices ending at L39/40 T.
std::vector<std::string> StampTopSide()
{
    std::vector<std::string> side = {"T1/40 L1/80", "L1/40 T1/80", "L1/40 T", "L1/40 T", "L3/40 T", "L3/40 T"};
    auto n = [](int v) { return std::to_string(v); };
    for (int k = 4; k <= 36; k += 4) {
        side.push_back("T1/80 L" + n(k - 1) + "/40");
        side.push_back("T1/40 L" + n(2 * k - 1) + "/80");
        side.push_back("T1/40 L" + n(k) + "/40");
        side.push_back("T1/40 L" + n(2 * k + 1) + "/80");
        side.push_back("T1/80 L" + n(k + 1) + "/40");
        side.push_back(std::string("L") + n(k + 1) + "/40 T");
        side.push_back(std::string("L") + n(k + 1) + "/40 T");
        side.push_back(std::string("L") + n(k + 3) + "/40 T");
        side.push_back(std::string("L") + n(k + 3) + "/40 T");
    }
    return side;
}

// A vertex of one side as it stands on the next side clockwise: every direction letter turns a
// quarter (L to T, T to R, R to B, B to L); the fractions stay as they are.
std::string TurnClockwise(std::string vertex)
{
    for (char& c : vertex) {
        switch (c) {
        case 'L': c = 'T'; break;
        case 'T': c = 'R'; break;
        case 'R': c = 'B'; break;
        case 'B': c = 'L'; break;
        default: break;
        }
    }
    return vertex;
}

// The 349 vertices (116 segments) of the stamp's outline: its start, then the top, right, bottom
// and left sides in turn, each the one before turned a quarter clockwise. Built once.
std::string_view StampVertices()
{
    static const std::string text = [] {
        std::string out = "T1/40 L";
        std::vector<std::string> side = StampTopSide();
        for (int turn = 0; turn < 4; ++turn) {
            for (std::string& vertex : side) {
                out += ", " + vertex;
                vertex = TurnClockwise(vertex);
            }
        }
        return out;
    }();
    return text;
}

// Not constexpr: the stamp's row takes its text from the generator during static initialisation.
const FigureRow kRows[] = {
    // 68: postage stamp with perforation notches along its sides and a quarter notch at each
    // corner.
    {68, O, Bezier, 349, StampVertices()},
    // 69: fir tree.
    {69, O, Polygon, 19,
     "BR, BL, T4/5 L1/5, T4/5 L1/10, T3/5 L4/15, T3/5 L1/6, T2/5 L1/3, T2/5 L1/4, T1/5 L2/5, "
     "T1/5 L7/20, M T, T1/5 R7/20, T1/5 R2/5, T2/5 R1/4, T2/5 R1/3, T3/5 R1/6, T3/5 R4/15, "
     "T4/5 R1/10, T4/5 R1/5"},
    // 70: bell with a loop and a clapper.
    {70, O, Bezier, 34,
     "L14/30 T, L14/30 T, R14/30 T, R14/30 T, R14/30 T, T1/15 R14/30, T1/15 R14/30, "
     "T1/15 R1/4, R1/8 T1/4, R1/8 T1/2, R1/8 B3/8, B1/5 R, B1/5 R, B1/5 R, B1/15 R1/4, "
     "B1/15 R27/60, B1/30 R27/60, R14/30 B, R1/2 B, L14/30 B, B1/30 L27/60, B1/15 L27/60, "
     "B1/15 L1/4, B1/5 L, B1/5 L, B1/5 L, L1/8 B3/8, L1/8 T1/2, L1/8 T1/4, T1/15 L1/4, "
     "T1/15 L14/30, T1/15 L14/30, L14/30 T, L14/30 T"},
    // 71: two bells under a bow; the bells and the bow, the gap between the two rims.
    {71, O, Bezier, 40,
     "L16/36 T3/26, L16/36 T3/26, L13/36 T, L12/36 T, L7/36 T, T7/26 L7/36, T7/26 L10/36, "
     "T7/26 L10/36, T15/26 L7/36, T15/26 L, T16/26 L, L7/36 B5/26, L7/36 B5/26, B1/26 L7/36, "
     "B1/26 L9/36, L11/36 B3/26, L11/36 B3/26, L15/36 B, L1/2 B, R15/36 B, R11/36 B3/26, "
     "R11/36 B3/26, B1/26 R9/36, B1/26 R7/36, R7/36 B5/26, R7/36 B5/26, T16/26 R, T15/26 R, "
     "T15/26 R7/36, T7/26 R10/36, T7/26 R10/36, T7/26 R7/36, R7/36 T, R12/36 T, R13/36 T, "
     "R16/36 T3/26, R16/36 T3/26, R16/36 T2/26, L16/36 T2/26, L16/36 T3/26"},
    {71, O, Bezier, 13,
     "L1/2 B, L1/2 B, L17/36 B1/26, L17/36 B5/26, L17/36 B8/26, L1/2 B9/26, L1/2 B9/26, "
     "L1/2 B9/26, L19/36 B8/26, L19/36 B5/26, L19/36 B1/26, L1/2 B, L1/2 B"},
    // 71 details: the edge of the right bell where it lies over the left one, the top of the left
    // bell, the two sides of the knot, the inner curves of the two loops.
    {71, D, Bezier, 10,
     "B9/26 L1/2, B9/26 L1/2, L15/36 T11/26, L15/36 T9/26, L15/36 T6/26, T5/36 R19/36, "
     "T5/36 R16/36, T5/36 R11/36, R10/36 T39/144, R10/36 T39/144"},
    {71, D, Bezier, 7,
     "L10/36 T7/26, L10/36 T7/26, T5/36 L11/36, T5/36 L15/36, T5/36 L17/36, T6/36 L35/72, "
     "T6/36 L35/72"},
    {71, D, Polyline, 2, "L16/36 T3/26, L16/36 T15/104"},
    {71, D, Polyline, 2, "R16/36 T3/26, R16/36 T29/208"},
    {71, D, Bezier, 4, "L12/36 T, L10/36 T1/26, T5/36 L11/36, T5/36 L16/36"},
    {71, D, Bezier, 4, "R12/36 T, R10/36 T1/26, T5/36 R11/36, T5/36 R16/36"},
    // 72: snowman; the crown of the hat, the brim of the hat, the head, the scarf, the body.
    {72, O, Polygon, 4, "L10/16 T, T1/30 L5/16, T5/30 L4/16, T5/30 R4/16"},
    {72, O, Polygon, 4, "T5/30 L2/16, T5/30 R2/16, T7/30 R2/16, T7/30 L2/16"},
    {72, O, Bezier, 16,
     "T7/30 L3/16, T7/30 L3/16, T7/30 R3/16, T7/30 R3/16, T7/30 R3/16, R2/16 T8/30, "
     "R2/16 T11/30, R2/16 T14/30, T16/30 R4/16, T16/30 L1/2, T16/30 L4/16, L2/16 T14/30, "
     "L2/16 T11/30, L2/16 T8/30, T7/30 L3/16, T7/30 L3/16"},
    {72, O, Bezier, 19,
     "T17/30 L2/16, T17/30 L2/16, B11/30 L, B8/30 L, B2/30 L, L1/4 B, L1/2 B, R1/4 B, "
     "B2/30 R, B8/30 R, B11/30 R, T17/30 R2/16, T17/30 R2/16, T17/30 R2/16, B11/30 R4/16, "
     "B11/30 R1/2, B11/30 L4/16, T17/30 L2/16, T17/30 L2/16"},
    {72, O, Bezier, 19,
     "T14/30 L3/16, T14/30 L3/16, T17/30 L2/16, T17/30 L2/16, T17/30 L2/16, B11/30 L15/64, "
     "B11/30 L1/2, B11/30 R15/64, T17/30 R2/16, T17/30 R2/16, T17/30 R2/16, T14/30 R3/16, "
     "T14/30 R3/16, T14/30 R3/16, T16/30 R4/16, T16/30 L1/2, T16/30 L4/16, T14/30 L3/16, "
     "T14/30 L3/16"},
    // 73: snowflake.
    {73, O, Polygon, 126,
     "T10/29 L27/58, T8/29 L27/58, T6/29 L21/58, T4/29 L21/58, T6/29 L27/58, T4/29 L27/58, "
     "T2/29 L21/58, L21/58 T, T2/29 L27/58, L27/58 T, R27/58 T, T2/29 R27/58, R21/58 T, "
     "T2/29 R21/58, T4/29 R27/58, T6/29 R27/58, T4/29 R21/58, T6/29 R21/58, T8/29 R27/58, "
     "T10/29 R27/58, T9/29 R23/58, T11/29 R11/29, T10/29 R9/29, T7/29 R9/29, T6/29 R7/29, "
     "T9/29 R7/29, T8/29 R5/29, T5/29 R5/29, T4/29 R3/29, T7/29 R3/29, T6/29 R1/29, T8/29 R, "
     "T9/29 R2/29, T11/29 R, T12/29 R2/29, T10/29 R4/29, T11/29 R6/29, T13/29 R4/29, "
     "T14/29 R6/29, T12/29 R8/29, T13/29 R10/29, T1/2 R9/29, B13/29 R10/29, B12/29 R8/29, "
     "B14/29 R6/29, B13/29 R4/29, B11/29 R6/29, B10/29 R4/29, B12/29 R2/29, B11/29 R, "
     "B9/29 R2/29, B8/29 R, B6/29 R1/29, B7/29 R3/29, B4/29 R3/29, B5/29 R5/29, B8/29 R5/29, "
     "B9/29 R7/29, B6/29 R7/29, B7/29 R9/29, B10/29 R9/29, B11/29 R11/29, B9/29 R23/58, "
     "B10/29 R27/58, B8/29 R27/58, B6/29 R21/58, B4/29 R21/58, B6/29 R27/58, B4/29 R27/58, "
     "B2/29 R21/58, R21/58 B, B2/29 R27/58, R27/58 B, L27/58 B, B2/29 L27/58, L21/58 B, "
     "B2/29 L21/58, B4/29 L27/58, B6/29 L27/58, B4/29 L21/58, B6/29 L21/58, B8/29 L27/58, "
     "B10/29 L27/58, B9/29 L23/58, B11/29 L11/29, B10/29 L9/29, B7/29 L9/29, B6/29 L7/29, "
     "B9/29 L7/29, B8/29 L5/29, B5/29 L5/29, B4/29 L3/29, B7/29 L3/29, B6/29 L1/29, B8/29 L, "
     "B9/29 L2/29, B11/29 L, B12/29 L2/29, B10/29 L4/29, B11/29 L6/29, B13/29 L4/29, "
     "B14/29 L6/29, B12/29 L8/29, B13/29 L10/29, T1/2 L9/29, T13/29 L10/29, T12/29 L8/29, "
     "T14/29 L6/29, T13/29 L4/29, T11/29 L6/29, T10/29 L4/29, T12/29 L2/29, T11/29 L, "
     "T9/29 L2/29, T8/29 L, T6/29 L1/29, T7/29 L3/29, T4/29 L3/29, T5/29 L5/29, T8/29 L5/29, "
     "T9/29 L7/29, T6/29 L7/29, T7/29 L9/29, T10/29 L9/29, T11/29 L11/29, T9/29 L23/58"},
};

}  // namespace

extern const OutlineTable kStampToSnowflakeOutlines;
const OutlineTable kStampToSnowflakeOutlines = {"stamp to snowflake", VertexNotation::FrameEdges, kRows};
