/*
 * Parses short vertex texts, evaluates them against a frame and compares the resulting pixels with
 * literal points. One notation names the corners A, B, C, D, the other measures from the edges T,
 * R, B, L. Both take the same path: ParseVertexList fills a program and one root per vertex, then
 * EvaluateVertex turns each root into a point for a given frame and pair of adjust values. Many
 * expected values hang on rounding: a numerator of 1 truncates, while larger ones round to
 * nearest, halves away from zero.
 */
#include "shapes/vertex_notation.h"

#include "figure_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Corners run clockwise on screen from the top left; the same order serves as A, B, C, D.
struct Frame {
    POINT tl, tr, br, bl;
};
constexpr Frame k100x50 = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
constexpr Frame kSquare360 = {{0, 0}, {360, 0}, {360, 360}, {0, 360}};
// A true square turned by about ten degrees: its sides are (295, 52) and (-52, 295), so both
// coordinates change along every edge.
constexpr Frame kRotated = {{100, 50}, {395, 102}, {343, 397}, {48, 345}};

std::vector<POINT> Evaluate(std::string_view text, VertexNotation notation, const Frame& f,
                            int adjX = 0, int adjY = 0)
{
    VertexProgram program;
    std::vector<std::uint32_t> roots;
    std::string error;
    // EXPECT, not ASSERT, since a fatal gtest assertion needs a function returning void. After a
    // failed parse the loop still runs over whatever roots were filled in.
    EXPECT_TRUE(ParseVertexList(text, notation, program, roots, &error)) << error << " in " << text;
    VertexContext context{{f.tl, f.tr, f.br, f.bl}, adjX, adjY};
    std::vector<POINT> points;
    for (std::uint32_t root : roots)
        points.push_back(EvaluateVertex(program, root, context));
    return points;
}

// The default frame is twice as wide as high, so a fraction taken along the wrong side shows up as
// a different pixel.
std::vector<POINT> Corners(std::string_view text, const Frame& f = k100x50, int adjX = 0, int adjY = 0)
{
    return Evaluate(text, VertexNotation::Corners, f, adjX, adjY);
}

std::vector<POINT> Edges(std::string_view text, const Frame& f)
{
    return Evaluate(text, VertexNotation::FrameEdges, f);
}

std::string ErrorOf(std::string_view text, VertexNotation notation)
{
    VertexProgram program;
    std::vector<std::uint32_t> roots;
    std::string error;
    EXPECT_FALSE(ParseVertexList(text, notation, program, roots, &error)) << text;
    return error;
}

using P = std::vector<POINT>;

}  // namespace

TEST(CornersNotation, EdgeMidAndTwoStepPoints)
{
    // 3/8 of 100 is 37.5 and rounds to 38 from either end: 0 + 38 = 38 along AB, 100 - 38 = 62
    // along BA.
    EXPECT_EQ((P{{0, 0}, {100, 50}, {38, 0}, {62, 0}, {50, 0}, {0, 25}}),
              Corners("A, C, AB(3/8), BA(3/8), M(AB), M(DA)"));
    // 11/30 down both sides (18.33), then 19/30 across (63.33).
    EXPECT_EQ((P{{63, 18}}), Corners("AD·BC(11/30; 19/30)"));
    // 23/30 down (38.33), then the midpoint across.
    EXPECT_EQ((P{{50, 38}}), Corners("AD·BC(23/30; M)"));
    EXPECT_EQ((P{{63, 18}}), Corners("AD.BC(11/30; 19/30)"));  // ASCII dot
}

TEST(CornersNotation, PointsOnTheWayBetweenTwoVertices)
{
    // 50/8 truncated.
    EXPECT_EQ((P{{50, 6}}), Corners("M(AB)→M(CD)(1/8)"));
    // BC(50/200) is 12.5 rounded to 13, then 13 - 0.81 rounded to 12.
    EXPECT_EQ((P{{100, 12}}), Corners("BC(adjY/200)→B(adjY/800)", k100x50, 0, 50));
    EXPECT_EQ((P{{100, 12}}), Corners("BC(adjY/200)->B(adjY/800)", k100x50, 0, 50));
}

TEST(CornersNotation, AdjustNumeratorsAreComputedFirst)
{
    // (adjX+5)/200 reaches D at 195.
    EXPECT_EQ((P{{0, 50}}), Corners("CD((adjX+5)/200)", k100x50, 195, 0));
    // A computed numerator of 1 truncates: 100 - 100/200 stays 100 where MulDiv gives 99.
    EXPECT_EQ((P{{100, 50}}), Corners("CD((adjX+5)/200)", k100x50, -4, 0));
    EXPECT_EQ((P{{99, 50}}), Corners("CD((adjX+6)/200)", k100x50, -4, 0));
    // A negative numerator walks beyond the edge's first end: 50 + 2.5 rounded.
    EXPECT_EQ((P{{100, 53}}), Corners("CB((adjY-20)/200)", k100x50, 0, 10));
    // The UTF-8 minus sign reads as the ASCII one. The literal is split after the last escape
    // because a hex escape would otherwise swallow the digits 20.
    EXPECT_EQ((P{{100, 53}}), Corners("CB((adjY\xE2\x88\x92" "20)/200)", k100x50, 0, 10));
    // The adjust value 1 truncates as a constant 1 does: 399/200 gives 1, not 2.
    const Frame wide = {{0, 0}, {399, 0}, {399, 10}, {0, 10}};
    EXPECT_EQ((P{{1, 0}}), Corners("AB(adjX/200)", wide, 1, 0));
}

TEST(CornersNotation, EllipseControlPointsTruncateTheWholeSum)
{
    // 0.45 * 50 = 22.5 gives 22 here, where rounding would give 23.
    EXPECT_EQ((P{{0, 11}, {22, 0}}), Corners("T(A, M(AD), 0.45), T(A, M(AB), 0.45)"));
    // -10 + 4.5 = -5.5 truncates toward zero to -5.
    const Frame left = {{-10, 0}, {0, 0}, {0, 10}, {-10, 10}};
    // Truncating the step alone, 4.5 to 4, would give -6.
    EXPECT_EQ((P{{-5, 0}}), Corners("T(A, B, 0.45)", left));
}

TEST(FrameEdgesNotation, HouseOnASquareFrame)
{
    // A letter with a fraction measures inward from that edge, and a bare letter puts the point on
    // it. T4/15 R7/36 is y = 96, x = 360 - 70 = 290.
    constexpr std::string_view kHouse =
        "T13/30 L, M T, T4/15 R7/36, T2/15 R7/36, T2/15 R5/36, T1/3 R5/36, T13/30 R, "
        "T13/30 R1/12, R1/12 B, L1/12 B, T13/30 L1/12";
    EXPECT_EQ((P{{0, 156}, {180, 0}, {290, 96}, {290, 48}, {310, 48}, {310, 120}, {360, 156},
                 {330, 156}, {330, 360}, {30, 360}, {30, 156}}),
              Edges(kHouse, kSquare360));
    // The same vertices walk the edges of a rotated frame.
    EXPECT_EQ((P{{77, 178}, {247, 76}, {324, 171}, {331, 131}, {347, 134}, {337, 193}, {372, 230},
                 {348, 226}, {319, 393}, {72, 349}, {101, 182}}),
              Edges(kHouse, kRotated));
}

TEST(FrameEdgesNotation, MidpointStepsAndCorners)
{
    // A drop drawn with midpoints as second steps.
    EXPECT_EQ((P{{180, 310}, {160, 320}, {160, 330}, {180, 340}, {200, 330}, {200, 320}, {180, 310}}),
              Edges("T31/36 M, T8/9 L8/18, T11/12 L8/18, T17/18 M, T11/12 L10/18, T8/9 L10/18, T31/36 M",
                    kSquare360));
    // A tail with a midpoint as first step, then measured from the bottom.
    EXPECT_EQ((P{{180, 135}, {180, 225}, {342, 360}, {180, 360}, {90, 270}, {144, 135}}),
              Edges("T3/8 M, M T5/8, R1/20 B, L1/2 B, L1/4 B1/4, T3/8 L8/20", kSquare360));
    EXPECT_EQ((P{{360, 360}, {0, 360}, {0, 0}, {360, 0}, {180, 180}, {360, 180}}),
              Edges("BR, BL, TL, TR, M M, M R", kSquare360));
}

TEST(FrameEdgesNotation, PointsBetweenTwoVertices)
{
    // T6/31 L is (0, 70), and a quarter of the 290 down to BL is 72.5. The numerator 1 truncates
    // it to 72, which gives 142 going down and 360 - 72 = 288 coming back up.
    EXPECT_EQ((P{{125, 70}, {69, 70}, {0, 142}, {0, 215}, {0, 288}, {90, 360}}),
              Edges("T6/31 L9/26, T6/31 L5/26, (T6/31 L to BL 1/4), (T6/31 L to BL 1/2), "
                    "(BL to T6/31 L 1/4), L1/4 B",
                    kSquare360));
}

TEST(VertexNotation, SyntaxErrorsNameTheOffset)
{
    EXPECT_NE(std::string::npos, ErrorOf("AD(3/8", VertexNotation::Corners).find("expected ')'"));
    EXPECT_NE(std::string::npos, ErrorOf("AE(1/2)", VertexNotation::Corners).find("offset"));
    EXPECT_NE(std::string::npos, ErrorOf("AD(1/0)", VertexNotation::Corners).find("positive"));
    EXPECT_NE(std::string::npos, ErrorOf("A C", VertexNotation::Corners).find("expected ','"));
    // T and B are parallel, so together they fix no point.
    EXPECT_NE(std::string::npos, ErrorOf("T1/3 B", VertexNotation::FrameEdges).find("cross"));
    EXPECT_NE(std::string::npos, ErrorOf("X1/3 L", VertexNotation::FrameEdges).find("vertex"));
    EXPECT_NE(std::string::npos, ErrorOf("(TL to BR)", VertexNotation::FrameEdges).find("number"));
}
