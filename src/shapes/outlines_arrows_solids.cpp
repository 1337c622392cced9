// Arrows, trapezoid, octagon, triangle with a movable apex, crosses, cylinder, cube and bevelled
// frame (types 35 to 45 but the hexagon), with the detail strokes of the last three.
#include "shapes/outline_tables.h"

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;
constexpr FigureKind Polyline = FigureKind::Polyline;

// The cube's three edges that meet at its front top-right corner: drawn by the outline as open
// figures and again as detail strokes.
constexpr std::string_view kCubeTopEdge = "AD(adjY/200), BC·AD(adjY/200; adjX/200)";
constexpr std::string_view kCubeFrontEdge = "BC·AD(adjY/200; adjX/200), CD(adjX/200)";
constexpr std::string_view kCubeSideEdge = "BC·AD(adjY/200; adjX/200), B";

constexpr FigureRow kRows[] = {
    // 35: arrow pointing to the middle of the right edge.
    {35, O, Polygon, 7,
     "AD(adjY/200), BC·AD(adjY/200; adjX/200), BA(adjX/200), M(BC), CD(adjX/200), "
     "CB·DA(adjY/200; adjX/200), DA(adjY/200)"},
    // 36: double arrow.
    {36, O, Polygon, 10,
     "M(AD), AB(adjX/200), AD·BC(adjY/200; adjX/200), BC·AD(adjY/200; adjX/200), "
     "BA(adjX/200), M(BC), CD(adjX/200), CB·DA(adjY/200; adjX/200), "
     "DA·CB(adjY/200; adjX/200), DC(adjX/200)"},
    // 37: trapezoid.
    {37, O, Polygon, 4, "A, B, CD(adjX/200), DC(adjX/200)"},
    // 38: octagon (adjust values over 100).
    {38, O, Polygon, 8,
     "AD(adjY/100), AB(adjX/100), BA(adjX/100), BC(adjY/100), CB(adjY/100), CD(adjX/100), "
     "DC(adjX/100), DA(adjY/100)"},
    // 39: triangle with a movable apex.
    {39, O, Polygon, 3, "D, BA·CD(adjX/200; adjY/200), C"},
    // 41: cross.
    {41, O, Polygon, 12,
     "AD·BC(adjY/200; adjX/200), AB(adjX/200), BA(adjX/200), BC·AD(adjY/200; adjX/200), "
     "BC(adjY/200), CB(adjY/200), CB·DA(adjY/200; adjX/200), CD(adjX/200), DC(adjX/200), "
     "DA·CB(adjY/200; adjX/200), DA(adjY/200), AD(adjY/200)"},
    // 42: cross with flared arms; the arm ends fixed a quarter from each corner.
    {42, O, Polygon, 12,
     "AD·BC(adjY/200; adjX/200), AB(1/4), BA(1/4), BC·AD(adjY/200; adjX/200), BC(1/4), "
     "CB(1/4), CB·DA(adjY/200; adjX/200), CD(1/4), DC(1/4), DA·CB(adjY/200; adjX/200), "
     "DA(1/4), AD(1/4)"},
    // 43: cylinder: the whole top ellipse, then the body along its front rim.
    {43, O, Bezier, 13,
     "AD(adjY/400), AD(adjY/800), AB(1/4), M(AB), BA(1/4), BC(adjY/800), BC(adjY/400), "
     "BC(adjY/200)→B(adjY/800), BC·AD(adjY/200; 1/4), AD·BC(adjY/200; M), "
     "AD·BC(adjY/200; 1/4), AD(adjY/200)→A(adjY/800), AD(adjY/400)"},
    {43, O, Bezier, 19,
     "AD(adjY/400), AD(adjY/200)→A(adjY/800), AD·BC(adjY/200; 1/4), AD·BC(adjY/200; M), "
     "BC·AD(adjY/200; 1/4), BC(adjY/200)→B(adjY/800), BC(adjY/400), BC(adjY/400), "
     "CB(adjY/400), CB(adjY/400), CB(adjY/800), CD(1/4), M(CD), DC(1/4), DA(adjY/800), "
     "DA(adjY/400), DA(adjY/400), AD(adjY/400), AD(adjY/400)"},
    // 44: cube: the silhouette, then the three front edges as open figures.
    {44, O, Polygon, 6, "AD(adjY/200), AB(adjX/200), B, CB(adjY/200), CD(adjX/200), D"},
    {44, O, Polyline, 2, kCubeTopEdge},
    {44, O, Polyline, 2, kCubeFrontEdge},
    {44, O, Polyline, 2, kCubeSideEdge},
    // 45: bevelled frame; the inner rectangle is a hole under the alternate fill rule.
    {45, O, Polygon, 4, "A, B, C, D"},
    {45, O, Polygon, 4,
     "AD·BC(adjY/200; adjX/200), BC·AD(adjY/200; adjX/200), CB·DA(adjY/200; adjX/200), "
     "DA·CB(adjY/200; adjX/200)"},
    // 43 details: the front rim of the top.
    {43, D, Bezier, 7,
     "AD(adjY/400), AD(adjY/200)→A(adjY/800), AD·BC(adjY/200; 1/4), AD·BC(adjY/200; M), "
     "BC·AD(adjY/200; 1/4), BC(adjY/200)→B(adjY/800), BC(adjY/400)"},
    // 44 details: the three front edges.
    {44, D, Polyline, 2, kCubeTopEdge},
    {44, D, Polyline, 2, kCubeFrontEdge},
    {44, D, Polyline, 2, kCubeSideEdge},
    // 45 details: the four bevel joins.
    {45, D, Polyline, 2, "A, AD·BC(adjY/200; adjX/200)"},
    {45, D, Polyline, 2, "B, BC·AD(adjY/200; adjX/200)"},
    {45, D, Polyline, 2, "C, CB·DA(adjY/200; adjX/200)"},
    {45, D, Polyline, 2, "D, DA·CB(adjY/200; adjX/200)"},
};

}  // namespace

extern const OutlineTable kArrowAndSolidOutlines;
const OutlineTable kArrowAndSolidOutlines = {"arrows and solids", VertexNotation::Corners, kRows};
