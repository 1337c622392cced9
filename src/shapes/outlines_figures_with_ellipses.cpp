// Crown, footprint, ring, pointed cap, angel and holly sprig (types 52, 58, 67, 80, 81, 83), and
// the detail strokes of the snowman, the bear, the bearded face and the angel: figures built
// mostly of Bezier chains and embedded ellipses.
#include "shapes/outline_tables.h"

namespace {

// Gives two sets of figures as text in corner notation: complete outlines for six types, with the
// angel's halo, and detail strokes for three types outlined elsewhere. Nothing here draws; the
// rows are data that is compiled on the first draw and then reaches a device context figure by
// figure. An Outline row takes part in the fill, the clip, the shadow and the outline stroke,
// while a Detail row is only drawn over the finished shape. Changing a row's layer or place
// therefore changes what is painted, not just how the table reads.
constexpr StrokeLayer O = StrokeLayer::Outline;
// Details are drawn after the outline stroke, once CForme::Draw has selected the fill brush again,
// and they enter neither the filled path nor the shadow. Moving a row such as the angel's halo
// from D to O would make it part of the fill, the clip and the shadow as well.
constexpr StrokeLayer D = StrokeLayer::Detail;
// Closes itself from the last vertex to the first and fills with the current brush, so the angel's
// trumpet and the snowman's scarf end do not repeat their first vertex.
constexpr FigureKind Polygon = FigureKind::Polygon;
// PolyBezier takes a start point and then three points per curve, two controls and an end, so each
// Bezier count here is 3n + 1: the crown's body has 37 vertices for 12 curves. A corner written
// three times serves as control, end and next control, which makes the sides between such corners
// straight, as on the crown's points. PolyBezier does not close a figure, so the outline chains
// repeat their first vertex at the end; without that the outline stroke could show a gap, even
// though filling closes the path.
constexpr FigureKind Bezier = FigureKind::Bezier;
// Neither closed nor filled; only the bearded face's details use it, for two single segments given
// by their ends.
constexpr FigureKind Polyline = FigureKind::Polyline;
// The four vertices are the corners of the box around the ellipse, listed in order around it. The
// start corner and the direction are free: the snowman's second eye runs right to left and its
// buttons start at the bottom. Swapping the last two corners is not harmless, because the chain
// passes through the midpoints of neighbouring corners, and two of those midpoints would then fall
// on the centre and pinch the figure. The ellipse is drawn as a Bezier chain, so as a detail it is
// stroked but not filled, unlike a Polygon.
constexpr FigureKind Ellipse = FigureKind::Ellipse;

// The first fraction runs along the edge named first, and the second goes from there towards the
// opposite edge. AD·BC(3/29; 6/36) is thus 3/29 down and 6/36 across, while AB·DC(3/36; 7/29) is
// 3/36 across and 7/29 down; BC·AD measures across from the right and DA·CB measures up from the
// bottom. The crown's middle pearl ends 3/29 down, where the middle point of the body starts, so
// the two must move together. In the ring, adjust values of 50 give 50/200 = 1/4, an inner ellipse
// half as wide and high as the outer; at 100 its four corners meet in the centre.
constexpr FigureRow kRows[] = {
    // 52: crown: the body, the band under it, the five pearls.
    {52, O, Bezier, 37,
     "CB·DA(3/29; 6/36), CB·DA(3/29; 6/36), CB·DA(2/29; 10/36), DA·CB(2/29; 18/36), "
     "DA·CB(2/29; 11/36), DA·CB(3/29; 6/36), DA·CB(3/29; 6/36), DA·CB(3/29; 6/36), "
     "AD·BC(10/29; 2/36), AD·BC(10/29; 2/36), AD·BC(10/29; 2/36), AD·BC(16/29; 8/36), "
     "AD·BC(16/29; 8/36), AD·BC(16/29; 8/36), AD·BC(6/29; 8/36), AD·BC(6/29; 8/36), "
     "AD·BC(6/29; 8/36), AD·BC(15/29; 13/36), AD·BC(15/29; 13/36), AD·BC(15/29; 13/36), "
     "AD·BC(3/29; 18/36), AD·BC(3/29; 18/36), AD·BC(3/29; 18/36), BC·AD(15/29; 13/36), "
     "BC·AD(15/29; 13/36), BC·AD(15/29; 13/36), BC·AD(6/29; 8/36), BC·AD(6/29; 8/36), "
     "BC·AD(6/29; 8/36), BC·AD(16/29; 7/36), BC·AD(16/29; 7/36), BC·AD(16/29; 7/36), "
     "BC·AD(10/29; 2/36), BC·AD(10/29; 2/36), BC·AD(10/29; 2/36), CB·DA(3/29; 6/36), "
     "CB·DA(3/29; 6/36)"},
    {52, O, Bezier, 19,
     "CB·DA(2/29; 5/36), CB·DA(2/29; 5/36), CB·DA(1/29; 5/36), CB·DA(1/29; 5/36), "
     "CB·DA(1/29; 5/36), CD(10/36), DC(18/36), DC(10/36), DA·CB(1/29; 5/36), "
     "DA·CB(1/29; 5/36), DA·CB(1/29; 5/36), DA·CB(2/29; 5/36), DA·CB(2/29; 5/36), "
     "DA·CB(2/29; 5/36), DA·CB(1/29; 10/36), DA·CB(1/29; 18/36), CB·DA(1/29; 10/36), "
     "CB·DA(2/29; 5/36), CB·DA(2/29; 5/36)"},
    {52, O, Ellipse, 4, "AD(7/29), AB·DC(3/36; 7/29), AB·DC(3/36; 10/29), AD(10/29)"},
    {52, O, Ellipse, 4,
     "AD·BC(3/29; 6/36), AD·BC(3/29; 9/36), AD·BC(6/29; 9/36), AD·BC(6/29; 6/36)"},
    {52, O, Ellipse, 4, "AB(16/36), BA(16/36), BC·AD(3/29; 16/36), AD·BC(3/29; 16/36)"},
    {52, O, Ellipse, 4,
     "BC·AD(3/29; 9/36), BC·AD(3/29; 6/36), BC·AD(6/29; 6/36), BC·AD(6/29; 9/36)"},
    {52, O, Ellipse, 4, "BA·CD(3/36; 7/29), BC(7/29), BC(10/29), BA·CD(3/36; 10/29)"},
    // 58: footprint: the sole and five toes.
    {58, O, Bezier, 22,
     "AD·BC(8/52; 14/33), BC·AD(8/52; 12/33), BA·CD(1/11; 14/52), BA·CD(1/11; 16/52), "
     "BA·CD(1/11; 20/52), CD·BA(5/33; 12/52), CD·BA(5/33; 12/52), CD·BA(5/33; 5/52), "
     "CD(9/33), CD(15/33), DC(12/33), DC·AB(10/33; 3/52), DC·AB(10/33; 9/52), "
     "DC·AB(10/33; 14/52), DC·AB(14/33; 16/52), DC·AB(14/33; 22/52), DC·AB(14/33; 26/52), "
     "AB·DC(4/33; 17/52), AB·DC(4/33; 13/52), AB·DC(4/33; 11/52), AD·BC(8/52; 7/33), "
     "AD·BC(8/52; 14/33)"},
    {58, O, Ellipse, 4, "A, AB(9/33), AD·BC(10/52; 9/33), AD(10/52)"},
    {58, O, Ellipse, 4, "AB(10/33), AB(16/33), AD·BC(7/52; 16/33), AD·BC(7/52; 10/33)"},
    {58, O, Ellipse, 4,
     "AD·BC(2/52; 17/33), AD·BC(2/52; 23/33), AD·BC(8/52; 23/33), AD·BC(8/52; 17/33)"},
    {58, O, Ellipse, 4,
     "AD·BC(4/52; 23/33), AD·BC(4/52; 29/33), AD·BC(10/52; 29/33), AD·BC(10/52; 23/33)"},
    {58, O, Ellipse, 4, "BC·AD(8/52; 5/33), BC(8/52), BC(13/52), BC·AD(13/52; 5/33)"},
    // 67: ring; the inner ellipse is a hole under the alternate fill rule.
    {67, O, Ellipse, 4, "A, B, C, D"},
    {67, O, Ellipse, 4,
     "AD·BC(adjY/200; adjX/200), BC·AD(adjY/200; adjX/200), CB·DA(adjY/200; adjX/200), "
     "DA·CB(adjY/200; adjX/200)"},
    // 80: pointed cap: the pompom, the brim, the cap drooping to the pompom.
    {80, O, Ellipse, 4, "DA(11/31), DA·CB(11/31; 12/45), DC(12/45), D"},
    {80, O, Bezier, 13,
     "BC(20/31), BC(20/31), BC(15/31), BC(15/31), BC·AD(12/31; 5/45), BC·AD(12/31; 21/45), "
     "DA·CB(14/31; 17/45), DA·CB(14/31; 17/45), DA·CB(9/31; 17/45), DA·CB(9/31; 17/45), "
     "CB·DA(14/31; 21/45), CB·DA(14/31; 5/45), BC(20/31)"},
    {80, O, Bezier, 19,
     "BA·CD(2/45; 14/31), BA·CD(2/45; 9/31), BA(8/45), BA(21/45), AB(14/45), "
     "AB·DC(7/45; 12/31), DC·AB(7/45; 11/31), DC·AB(7/45; 11/31), DC·AB(17/90; 21/62), "
     "DC·AB(17/90; 21/62), DC·AB(17/90; 12/31), AD·BC(10/31; 19/45), AD·BC(10/31; 20/45), "
     "AD·BC(10/31; 20/45), AB·DC(18/45; 13/31), AB·DC(18/45; 65/124), BC·AD(25/62; 21/45), "
     "BC·AD(25/62; 7/45), BA·CD(2/45; 14/31)"},
    // 81: angel: the trumpet, the head, the body and wing.
    {81, O, Polygon, 6,
     "AD·BC(7/30; 1/3), AD·BC(7/30; 1/11), AD(17/60), AD(10/60), AD·BC(13/60; 1/11), "
     "AD·BC(13/60; 1/3)"},
    {81, O, Ellipse, 4,
     "AD·BC(3/30; 1/3), AD·BC(3/30; 6/11), AD·BC(10/30; 6/11), AD·BC(10/30; 1/3)"},
    {81, O, Bezier, 22,
     "AD·BC(7/30; 4/33), AD·BC(7/30; 8/33), AD·BC(10/30; 11/33), AD·BC(10/30; 13/33), "
     "AD·BC(10/30; 13/33), AD·BC(10/30; 15/33), AD·BC(10/30; 15/33), AD·BC(14/30; 17/33), "
     "AD·BC(14/30; 23/33), BC(8/30), BC(8/30), AD·BC(15/30; 26/33), CD(6/33), "
     "DA·CB(5/30; 23/33), AD·BC(20/30; 13/33), AD·BC(15/30; 13/33), AD·BC(15/30; 13/33), "
     "AD·BC(20/30; 11/33), AD·BC(20/30; 11/33), AD·BC(15/30; 9/33), AD·BC(15/30; 4/33), "
     "AD·BC(7/30; 4/33)"},
    // 83: holly sprig: three leaves and three berries.
    {83, O, Bezier, 34,
     "A, AB(1/31), AB·DC(2/31; 2/31), AB·DC(2/31; 3/31), AB·DC(2/31; 4/31), "
     "AD·BC(6/31; 2/31), AD·BC(6/31; 1/31), AD·BC(6/31; 3/31), AB·DC(4/31; 9/31), "
     "AB·DC(4/31; 11/31), AB·DC(4/31; 10/31), AB·DC(8/31; 10/31), AB·DC(8/31; 11/31), "
     "AB·DC(8/31; 10/31), AB·DC(11/31; 10/31), AB·DC(11/31; 11/31), AB·DC(11/31; 10/31), "
     "AD·BC(9/31; 12/31), AD·BC(9/31; 13/31), AD·BC(9/31; 12/31), AB·DC(10/31; 9/31), "
     "AB·DC(10/31; 8/31), AB·DC(10/31; 7/31), AD·BC(6/31; 11/31), AD·BC(6/31; 12/31), "
     "AD·BC(6/31; 10/31), AB·DC(8/31; 5/31), AB·DC(8/31; 4/31), AB·DC(8/31; 3/31), "
     "AD·BC(1/31; 9/31), AB(10/31), AD·BC(1/31; 9/31), AD·BC(1/31; 3/31), A"},
    {83, O, Bezier, 25,
     "AB·DC(9/31; 63/124), AB·DC(9/31; 17/31), AD·BC(18/31; 6/31), AD·BC(18/31; 4/31), "
     "AB·DC(8/31; 19/31), AB·DC(8/31; 23/31), AD·BC(25/31; 3/31), AD·BC(25/31; 5/31), "
     "DC·AB(6/31; 3/31), DC(6/31), DC·AB(6/31; 2/31), AD·BC(27/31; 10/31), "
     "AD·BC(27/31; 12/31), DC·AB(10/31; 5/31), DC·AB(10/31; 8/31), AD·BC(22/31; 15/31), "
     "DC·AB(12/31; 10/31), DC·AB(12/31; 12/31), AD·BC(17/31; 16/31), AD·BC(17/31; 15/31), "
     "AB·DC(12/31; 15/31), AB·DC(12/31; 15/31), AD·BC(16/31; 11/31), AD·BC(16/31; 10/31), "
     "AB·DC(9/31; 63/124)"},
    {83, O, Bezier, 25,
     "AD·BC(11/31; 13/31), AD·BC(11/31; 14/31), AB·DC(16/31; 6/31), AB·DC(16/31; 5/31), "
     "AB·DC(16/31; 6/31), BA·CD(9/31; 5/31), BA·CD(9/31; 3/31), BA·CD(9/31; 5/31), "
     "BC·AD(4/31; 2/31), BC·AD(4/31; 2/31), BC·AD(4/31; 3/31), BC·AD(9/31; 3/31), BC(9/31), "
     "BC·AD(9/31; 2/31), BA·CD(5/31; 10/31), BA·CD(5/31; 13/31), BA·CD(5/31; 10/31), "
     "BA·CD(11/31; 10/31), BA·CD(11/31; 13/31), BA·CD(11/31; 10/31), AD·BC(12/31; 57/124), "
     "AD·BC(12/31; 57/124), AD·BC(11/31; 14/31), AD·BC(11/31; 13/31), AD·BC(11/31; 13/31)"},
    {83, O, Ellipse, 4,
     "AD·BC(41/124; 31/124), AD·BC(41/124; 45/124), AD·BC(13/31; 45/124), AD·BC(13/31; 31/124)"},
    {83, O, Ellipse, 4,
     "AD·BC(11/31; 89/248), AD·BC(11/31; 115/248), AD·BC(28/62; 115/248), AD·BC(28/62; 89/248)"},
    {83, O, Ellipse, 4,
     "AD·BC(13/31; 16/62), AD·BC(13/31; 96/248), AD·BC(127/248; 96/248), AD·BC(127/248; 16/62)"},
    // 81 details: the halo.
    {81, D, Ellipse, 4, "AB(12/33), AB(18/33), AD·BC(3/30; 18/33), AD·BC(3/30; 12/33)"},
};

// The detail strokes drawn over outlines that another table gives.
constexpr FigureRow kDetailRows[] = {
    // 72 details: the scarf end (filled by the fill brush), eyes, mouth, buttons.
    {72, D, Polygon, 4,
     "CB·DA(23/60; 5/16), CB·DA(49/120; 3/16), CB·DA(10/30; 2/16), CB·DA(9/30; 4/16)"},
    {72, D, Ellipse, 4,
     "AD·BC(9/30; 11/32), AD·BC(9/30; 13/32), AD·BC(10/30; 13/32), AD·BC(10/30; 11/32)"},
    {72, D, Ellipse, 4,
     "BC·AD(9/30; 11/32), BC·AD(9/30; 13/32), BC·AD(10/30; 13/32), BC·AD(10/30; 11/32)"},
    {72, D, Bezier, 4,
     "AD·BC(12/30; 5/16), AD·BC(14/30; 6/16), BC·AD(14/30; 6/16), BC·AD(12/30; 5/16)"},
    {72, D, Ellipse, 4,
     "DA·CB(9/30; 7/16), CB·DA(9/30; 7/16), CB·DA(10/30; 7/16), DA·CB(10/30; 7/16)"},
    {72, D, Ellipse, 4,
     "DA·CB(7/30; 7/16), CB·DA(7/30; 7/16), CB·DA(6/30; 7/16), DA·CB(6/30; 7/16)"},
    {72, D, Ellipse, 4,
     "DA·CB(4/30; 7/16), CB·DA(4/30; 7/16), CB·DA(3/30; 7/16), DA·CB(3/30; 7/16)"},
    // 75 details: ears, eyes, nose and face strokes; the first two ellipses are tilted.
    {75, D, Ellipse, 4,
     "BC·AD(1/30; 7/35), BC·AD(5/30; 1/35), BC·AD(8/30; 3/35), BC·AD(4/30; 8/35)"},
    {75, D, Ellipse, 4, "AD(11/30), AD·BC(4/30; 4/35), AD·BC(7/30; 7/35), AD·BC(13/30; 3/35)"},
    {75, D, Bezier, 7,
     "DC·AB(15/35; 14/30), DC·AB(15/35; 16/30), AD·BC(11/30; 18/35), AD·BC(11/30; 21/35), "
     "BC·AD(11/30; 9/35), BA·CD(9/35; 14/30), BA·CD(9/35; 14/30)"},
    {75, D, Ellipse, 4,
     "AD·BC(13/30; 15/35), AD·BC(13/30; 16/35), AD·BC(14/30; 16/35), AD·BC(14/30; 15/35)"},
    {75, D, Ellipse, 4,
     "BC·AD(11/30; 21/70), BC·AD(11/30; 19/70), BC·AD(12/30; 19/70), BC·AD(12/30; 21/70)"},
    {75, D, Ellipse, 4,
     "BC·AD(11/30; 16/35), BC·AD(11/30; 13/35), BC·AD(13/30; 13/35), BC·AD(13/30; 16/35)"},
    {75, D, Bezier, 7,
     "CB·DA(13/30; 17/35), CB·DA(13/30; 17/35), BC·AD(19/30; 33/70), BC·AD(19/30; 29/70), "
     "BC·AD(19/30; 26/70), CB·DA(13/30; 12/35), CB·DA(13/30; 12/35)"},
    {75, D, Bezier, 4,
     "AD·BC(1/30; 16/35), AD·BC(1/30; 17/35), AD·BC(8/30; 20/35), AD·BC(11/30; 41/70)"},
    {75, D, Bezier, 4,
     "BC·AD(13/30; 29/70), BC·AD(13/30; 29/70), BC·AD(14/30; 14/35), BC·AD(19/30; 14/35)"},
    {75, D, Bezier, 4, "CB·DA(9/30; 27/70), CB·DA(7/30; 13/35), CD(14/35), CD(14/35)"},
    // 76 details: beard, face and cap strokes.
    {76, D, Bezier, 10,
     "BC·AD(8/30; 2/25), BC·AD(6/30; 12/25), AB·DC(5/25; 10/30), AB·DC(5/25; 12/30), "
     "AB·DC(5/25; 12/30), AB·DC(9/50; 47/120), AB·DC(9/50; 47/120), AB·DC(9/50; 47/120), "
     "AB·DC(5/25; 19/60), AB·DC(5/25; 19/60)"},
    {76, D, Bezier, 4,
     "BA·CD(3/25; 47/120), BC·AD(10/30; 9/25), AB·DC(6/25; 13/30), AB·DC(6/25; 14/30)"},
    {76, D, Polyline, 2, "AB·DC(6/25; 14/30), AB·DC(6/25; 21/60)"},
    {76, D, Bezier, 4,
     "AD·BC(2/30; 11/25), AD·BC(2/30; 10/25), AB·DC(13/50; 9/30), AB·DC(13/50; 41/120)"},
    {76, D, Bezier, 22,
     "AB·DC(6/25; 14/30), AB·DC(6/25; 15/30), DA·CB(13/30; 11/25), DA·CB(13/30; 12/25), "
     "DA·CB(13/30; 13/25), CB·DA(15/30; 9/25), CB·DA(15/30; 8/25), CB·DA(15/30; 8/25), "
     "CB·DA(15/30; 5/25), CB·DA(15/30; 5/25), CB·DA(14/30; 4/25), CB·DA(14/30; 3/25), "
     "CB·DA(14/30; 3/50), CB·DA(12/30; 3/25), CB·DA(12/30; 5/25), CB·DA(13/30; 6/25), "
     "CB·DA(13/30; 6/25), CB·DA(13/30; 8/25), CB·DA(13/30; 8/25), CB·DA(12/30; 9/25), "
     "CB·DA(12/30; 11/25), CB·DA(13/30; 13/25)"},
    {76, D, Bezier, 4,
     "BA·CD(3/25; 14/30), BA·CD(3/25; 29/60), BA·CD(5/50; 30/60), BA·CD(3/25; 16/30)"},
    {76, D, Bezier, 4,
     "CB·DA(13/30; 8/25), CB·DA(12/30; 7/25), CB·DA(12/30; 7/25), CB·DA(13/30; 6/25)"},
    {76, D, Polyline, 2, "CB·DA(15/30; 6/25), BC·AD(27/60; 7/25)"},
    {76, D, Ellipse, 4,
     "BC·AD(13/30; 10/25), BC·AD(13/30; 9/25), BC·AD(14/30; 9/25), BC·AD(14/30; 10/25)"},
    {76, D, Ellipse, 4,
     "BC·AD(13/30; 5/25), BC·AD(13/30; 4/25), BC·AD(14/30; 4/25), BC·AD(14/30; 5/25)"},
};

}  // namespace

// A const object at namespace scope has internal linkage unless it is declared extern first, so
// without these two declarations the list in outline_tables.cpp would not link.
extern const OutlineTable kEllipseFigureOutlines;
extern const OutlineTable kSnowmanBearFaceDetails;
// The details of the pointed cap and the holly sprig are not in these rows but in the bauble to
// bows table, in the other notation, so a change to either outline has to be matched there by
// hand.
const OutlineTable kEllipseFigureOutlines = {"figures with ellipses", VertexNotation::Corners, kRows};
// Notation is set for the whole table, so rows cannot be copied unchanged between this one and the
// table with the bear's and the bearded face's outlines, which uses FrameEdges. The bear's outline
// starts at T9/30 R2/35, which would be BC·AD(9/30; 2/35) here. Nothing ties the details to those
// outlines except the shared fractions, for the bear thirtieths down and thirty-fifths across, so
// moving a part of an outline leaves its strokes where they were until these rows are changed too.
const OutlineTable kSnowmanBearFaceDetails = {"snowman, bear and face details", VertexNotation::Corners,
                                              kDetailRows};
