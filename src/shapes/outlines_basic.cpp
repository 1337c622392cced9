// Lines, rectangles and the basic shapes (types 2 to 7 and 16 to 22), with the two faces' detail
// strokes and the ellipse chain that many figures embed.
#include "shapes/outline_tables.h"

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;
constexpr FigureKind Line = FigureKind::Line;
constexpr FigureKind Ellipse = FigureKind::Ellipse;

// Both faces' eyes: a quarter to three eighths down, one a quarter to three eighths across and
// one five eighths to three quarters across.
constexpr std::string_view kLeftEye =
    "AB·DC(1/4; 1/4), AB·DC(3/8; 1/4), AB·DC(3/8; 3/8), AB·DC(1/4; 3/8)";
constexpr std::string_view kRightEye =
    "AB·DC(5/8; 1/4), AB·DC(3/4; 1/4), AB·DC(3/4; 3/8), AB·DC(5/8; 3/8)";

constexpr FigureRow kRows[] = {
    {2, O, Line, 2, "A, C"},
    {3, O, Polygon, 4, "A, B, C, D"},
    // Each corner one curve from 3/8 along one edge to 3/8 along the next; the straight middles
    // are segments whose control points equal their ends.
    {4, O, Bezier, 25,
     "AD(3/8), AD(adjY/200), AB(adjX/200), AB(3/8), AB(3/8), BA(3/8), BA(3/8), BA(adjX/200), "
     "BC(adjY/200), BC(3/8), BC(3/8), CB(3/8), CB(3/8), CB(adjY/200), CD(adjX/200), CD(3/8), "
     "CD(3/8), DC(3/8), DC(3/8), DC(adjX/200), DA(adjY/200), DA(3/8), DA(3/8), AD(3/8), AD(3/8)"},
    {5, O, Bezier, 10, "D, AD(adjY/100), AB(adjX/100), M(AB), BA(adjX/100), BC(adjY/100), C, C, D, D"},
    {6, O, Ellipse, 4, "A, B, C, D"},
    {7, O, Polygon, 10,
     "M(AB), AD·BC(11/30; 19/30), BC(11/30), AD·BC(9/15; 11/15), DC(5/6), AD·BC(23/30; M), "
     "DC(1/6), AD·BC(9/15; 4/15), AD(11/30), AD·BC(11/30; 11/30)"},
    {16, O, Polygon, 4, "M(AD), M(AB), M(BC), M(CD)"},
    {17, O, Polygon, 3, "D, A, C"},
    {18, O, Polygon, 4, "AB(adjX/200), B, CD(adjX/200), D"},
    {19, O, Polygon, 4, "A, BC(adjY/200), C, DA(adjY/200)"},
    {20, O, Polygon, 11,
     "A, AB(2/3), AD·BC(1/3; 5/6), AD·BC(1/3; 2/3), AD·BC(11/18; 11/12), AD·BC(11/18; 9/12), C, "
     "AD·BC(11/18; 5/12), AD·BC(11/18; 7/12), AD·BC(1/3; 1/6), AD·BC(1/3; 1/3)"},
    {21, O, Ellipse, 4, "A, B, C, D"},
    {21, D, Ellipse, 4, kLeftEye},
    {21, D, Ellipse, 4, kRightEye},
    {21, D, Bezier, 7,
     "AD·BC(21/32; 1/4), AD·BC(27/32; 3/8), BC·AD(27/32; 3/8), BC·AD(21/32; 1/4), "
     "BC·AD(27/32; 3/8), AD·BC(27/32; 3/8), AD·BC(21/32; 1/4)"},
    {22, O, Ellipse, 4, "A, B, C, D"},
    {22, D, Ellipse, 4, kLeftEye},
    {22, D, Ellipse, 4, kRightEye},
    {22, D, Bezier, 7,
     "AD·BC(27/32; 1/4), AD·BC(21/32; 3/8), BC·AD(21/32; 3/8), BC·AD(27/32; 1/4), "
     "BC·AD(21/32; 3/8), AD·BC(21/32; 3/8), AD·BC(27/32; 1/4)"},
};

// Four quarter arcs through the edge midpoints, starting and ending in the middle of the left
// edge; each control point lies on an edge, 0.45 of the way from the corner to its midpoint.
constexpr FigureRow kEllipseChain = {
    6, O, Bezier, 13,
    "M(AD), T(A, M(AD), 0.45), T(A, M(AB), 0.45), M(AB), T(B, M(AB), 0.45), T(B, M(BC), 0.45), "
    "M(BC), T(C, M(BC), 0.45), T(C, M(CD), 0.45), M(CD), T(D, M(CD), 0.45), T(D, M(AD), 0.45), "
    "M(AD)"};

}  // namespace

extern const OutlineTable kBasicShapeOutlines;
const OutlineTable kBasicShapeOutlines = {"basic shapes", VertexNotation::Corners, kRows};

const FigureRow& EllipseChainRow() { return kEllipseChain; }
