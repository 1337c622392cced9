// Bursts, heart, speech bubbles, scroll, eight- and four-pointed stars, turned-up sheet, arch and
// crescent (types 23 to 34), the hexagon (40) that shares the four-pointed star's outline, and
// the detail strokes of the scroll and the sheet.
#include "shapes/outline_tables.h"

namespace {

constexpr StrokeLayer O = StrokeLayer::Outline;
constexpr StrokeLayer D = StrokeLayer::Detail;
constexpr FigureKind Polygon = FigureKind::Polygon;
constexpr FigureKind Bezier = FigureKind::Bezier;
constexpr FigureKind Polyline = FigureKind::Polyline;

constexpr std::string_view kFourPointedStar =
    "M(AB), BC·AD(adjY/200; adjX/200), M(BC), CB·DA(adjY/200; adjX/200), M(CD), "
    "DA·CB(adjY/200; adjX/200), M(AD), AD·BC(adjY/200; adjX/200)";

constexpr FigureRow kRows[] = {
    // 23: burst with 28 vertices.
    {23, O, Polygon, 28,
     "AD·BC(3/18; 3/26), AD·BC(2/9; 7/26), AB(4/13), AD·BC(2/9; M), AB(15/26), "
     "AD·BC(2/9; 17/26), AB(11/13), AD·BC(7/18; 19/26), AD·BC(2/9; 12/13), AD·BC(4/9; 21/26), "
     "BC(5/9), AD·BC(11/18; 10/13), AD·BC(13/18; 11/13), AD·BC(7/9; 19/26), DC(10/13), "
     "AD·BC(15/18; 8/13), DC(15/26), AD·BC(8/9; M), DC(11/26), AD·BC(8/9; 9/26), DC(7/26), "
     "AD·BC(8/9; 3/13), DC(3/26), AD·BC(15/18; 2/13), AD(13/18), AD·BC(11/18; 3/26), "
     "AD(7/18), AD·BC(4/9; 5/26)"},
    // 24: burst with 24 vertices.
    {24, O, Polygon, 24,
     "AD(1/11), AD·BC(3/11; 3/10), AD·BC(3/22; 2/5), AD·BC(5/22; M), AB(7/10), "
     "AD·BC(3/11; 13/20), AD·BC(5/22; 17/20), AD·BC(4/11; 3/4), BC(9/22), AD·BC(6/11; 17/20), "
     "BC(13/22), AD·BC(7/11; 4/5), AD·BC(9/11; 17/20), AD·BC(8/11; 13/20), AD·BC(21/22; 3/5), "
     "AD·BC(8/11; M), DC(2/5), AD·BC(17/22; 7/20), AD·BC(9/11; 1/5), AD·BC(7/11; 1/5), "
     "AD(7/11), AD·BC(6/11; 3/20), AD(9/22), AD·BC(4/11; 1/5)"},
    // 25: heart: the left lobe into the notch, the right lobe, the point and back up.
    {25, O, Bezier, 19,
     "AB(1/4), AB(3/8), M(AB)→M(CD)(1/8), M(AB)→M(CD)(1/4), M(AB)→M(CD)(1/8), AB(5/8), "
     "AB(3/4), AB(7/8), BC(1/8), BC(1/4), M(BC), M(CD), M(CD), M(CD), M(AD), AD(1/4), "
     "AD(1/8), AB(1/8), AB(1/4)"},
    // 26: oval speech bubble; the pointer tip is DC(adjX/200), reached by straight segments.
    {26, O, Bezier, 19,
     "M(AB), AB(7/8), BC(1/4), BC(3/8), BC(5/8), AD·BC(13/16; 7/8), AD·BC(13/16; 7/16), "
     "AD·BC(13/16; 7/16), DC(adjX/200), DC(adjX/200), DC(adjX/200), AD·BC(3/4; 3/16), "
     "AD·BC(3/4; 3/16), AD·BC(3/4; 3/16), AD(5/8), AD(3/8), AD(1/4), AB(1/8), M(AB)"},
    // 27: rectangular speech bubble.
    {27, O, Polygon, 7, "A, B, BC(5/7), AD·BC(5/7; 3/7), DC(adjX/200), AD·BC(5/7; 1/7), AD(5/7)"},
    // 28: rounded speech bubble.
    {28, O, Bezier, 19,
     "M(AB), AB(15/16), BC(1/16), BC(3/8), BC(3/4), AD·BC(13/16; 15/16), AD·BC(13/16; 7/16), "
     "AD·BC(13/16; 7/16), DC(adjX/200), DC(adjX/200), DC(adjX/200), AD·BC(13/16; 3/16), "
     "AD·BC(13/16; 3/16), AD·BC(13/16; 1/16), AD(3/4), AD(3/8), AD(1/16), AB(1/16), M(AB)"},
    // 29: scroll rolled up along its top edge and at its bottom-left corner.
    {29, O, Bezier, 31,
     "AB(3/16), AB(3/16), AB(15/16), AB(15/16), B, BC(1/8), BC·AD(1/8; 1/16), "
     "BC·AD(1/8; 1/16), BC·AD(1/8; 1/8), BC·AD(1/8; 1/8), BC·AD(1/8; 1/8), CB·DA(1/8; 1/8), "
     "CB·DA(1/8; 1/8), CD(1/8), CD(1/8), CD(1/4), CD(1/4), DC(1/16), DC(1/16), D, DA(1/8), "
     "DA·CB(1/8; 1/16), DA·CB(1/8; 1/16), DC·AB(1/8; 1/8), DC·AB(1/8; 1/8), DC·AB(1/8; 1/8), "
     "AB·DC(1/8; 1/8), AD·BC(1/8; 1/8), AB(1/8), AB(1/8), AB(3/16)"},
    // 30: eight-pointed star; the eight inner vertices follow the adjust values.
    {30, O, Polygon, 16,
     "M(AB), BC·AD(adjX/200; adjY/200), AD·BC(2/15; 13/15), BC·AD(adjY/200; adjX/200), M(BC), "
     "CB·DA(adjY/200; adjX/200), AD·BC(13/15; 13/15), CB·DA(adjX/200; adjY/200), M(CD), "
     "DA·CB(adjX/200; adjY/200), AD·BC(13/15; 2/15), DA·CB(adjY/200; adjX/200), M(AD), "
     "AD·BC(adjY/200; adjX/200), AD·BC(2/15; 2/15), AD·BC(adjX/200; adjY/200)"},
    // 31: four-pointed star.
    {31, O, Polygon, 8, kFourPointedStar},
    // 40: hexagon, the star's outline with adjust values that put its inner vertices on the top
    // and bottom edges.
    {40, O, Polygon, 8, kFourPointedStar},
    // 32: sheet with the corner at C cut off.
    {32, O, Polygon, 5, "A, B, CB(adjY/200), CD((adjX+5)/200), D"},
    // 33: arch: the outer curve of the flat arch, then an inner curve through the centre line.
    {33, O, Bezier, 16,
     "D, AD(adjY/100), AB(adjX/100), M(AB), BA(adjX/100), BC(adjY/100), C, C, CD(1/4), "
     "CD(1/4), M(BC)→M(AD)(1/4), M(AD)→M(BC)(1/4), DC(1/4), DC(1/4), D, D"},
    // 34: crescent: an inner curve from B to C, then the outer one through the middle of the
    // left edge.
    {34, O, Bezier, 10,
     "B, M(AB)→M(CD)(1/4), M(CD)→M(AB)(1/4), C, DC(adjX/100), DA(adjY/100), M(AD), "
     "AD(adjY/100), AB(adjX/100), B"},
    // 29 details: the curls.
    {29, D, Bezier, 13,
     "AB(3/16), AB(1/4), AD·BC(1/8; 1/4), AD·BC(1/8; 3/16), AB·DC(1/8; 1/8), "
     "AB·DC(1/8; 1/16), AD·BC(1/16; 3/16), AB·DC(1/8; 1/16), AB·DC(1/8; 1/8), "
     "AD·BC(1/8; 3/16), AD·BC(1/8; 1/4), AB(1/4), AB(3/16)"},
    {29, D, Bezier, 13,
     "DA·CB(1/8; 1/16), DC·AB(1/8; 1/8), DC·AB(1/8; 1/16), DA·CB(1/16; 1/16), "
     "DA·CB(1/16; 1/16), DC·AB(1/8; 1/16), DC·AB(1/8; 1/16), DC·AB(1/8; 1/16), "
     "DA·CB(1/16; 1/16), DA·CB(1/16; 1/16), DC·AB(1/8; 1/16), DC·AB(1/8; 1/8), "
     "DA·CB(1/8; 1/16)"},
    {29, D, Bezier, 7, "DC(1/16), DC(1/8), DC(1/8), DC·AB(1/8; 1/8), DC(1/8), DC(1/8), DC(1/16)"},
    {29, D, Polyline, 2, "AD·BC(1/16; 3/16), AD·BC(1/16; 15/64)"},
    {29, D, Polyline, 2, "AD·BC(1/8; 3/16), BC·AD(1/8; 1/8)"},
    // 32 details: the flap, an edge from the bottom cut to the tip, then a curve to the side cut
    // and back along itself.
    {32, D, Polyline, 2, "CD((adjX+5)/200), CB·DA(adjY/200; adjX/200)"},
    {32, D, Bezier, 7,
     "CB·DA(adjY/200; adjX/200), CB·DA((adjY-20)/200; adjX/200), CB(adjY/200), CB(adjY/200), "
     "CB(adjY/200), CB·DA((adjY-20)/200; adjX/200), CB·DA(adjY/200; adjX/200)"},
};

}  // namespace

extern const OutlineTable kStarAndBubbleOutlines;
const OutlineTable kStarAndBubbleOutlines = {"stars and bubbles", VertexNotation::Corners, kRows};
