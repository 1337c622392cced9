// Every shape type against the figures it is declared with: the kind and vertex count of each
// outline and detail figure, in drawing order, and the rules every chain must keep.
#include "shapes/shape_outlines.h"

#include "figure_expectations.h"

#include <sstream>
#include <string>

namespace {

// One type's expected figures, written as text so that a mismatch prints both lists in readable
// form.
struct DeclaredFigures {
    ShapeType type;
    // One word per figure: P polygon, B Bezier chain, L polyline, S line, E embedded ellipse,
    // then the vertex count it is written with.
    const char* outline;
    // Same notation as the outline; empty when the type has no detail strokes.
    const char* details;
};

// Types left out, such as 8 to 15 and 46, are expected to draw nothing, so a type that gains an
// outline needs a row here as well as its flag in the type table.
constexpr DeclaredFigures kDeclared[] = {
    {2, "S2", ""},
    {3, "P4", ""},
    {4, "B25", ""},
    {5, "B10", ""},
    {6, "E4", ""},
    {7, "P10", ""},
    {16, "P4", ""},
    {17, "P3", ""},
    {18, "P4", ""},
    {19, "P4", ""},
    {20, "P11", ""},
    {21, "E4", "E4 E4 B7"},
    {22, "E4", "E4 E4 B7"},
    {23, "P28", ""},
    {24, "P24", ""},
    {25, "B19", ""},
    {26, "B19", ""},
    {27, "P7", ""},
    {28, "B19", ""},
    {29, "B31", "B13 B13 B7 L2 L2"},
    {30, "P16", ""},
    {31, "P8", ""},
    {32, "P5", "L2 B7"},
    {33, "B16", ""},
    {34, "B10", ""},
    {35, "P7", ""},
    {36, "P10", ""},
    {37, "P4", ""},
    {38, "P8", ""},
    {39, "P3", ""},
    {40, "P8", ""},
    {41, "P12", ""},
    {42, "P12", ""},
    {43, "B13 B19", "B7"},
    {44, "P6 L2 L2 L2", "L2 L2 L2"},
    {45, "P4 P4", "L2 L2 L2 L2"},
    {47, "P11", ""},
    {48, "P36", ""},
    {49, "B28 B7", "B19 B7"},
    {50, "B34", ""},
    {51, "B70", ""},
    {52, "B37 B19 E4 E4 E4 E4 E4", ""},
    {53, "B19 P6 P6 P3 P3", ""},
    {54, "B19 P5 P5 P3 P3", ""},
    {55, "B28 B10 P4", ""},
    {56, "B25", ""},
    {57, "B37", ""},
    {58, "B22 E4 E4 E4 E4 E4", ""},
    {59, "B19 B10", ""},
    {60, "B46", ""},
    {61, "B49", ""},
    {62, "B19 P3", ""},
    {63, "B31", ""},
    {64, "B25 B13 P3 P3 P3", ""},
    {65, "B40", "B10"},
    {66, "B43 P4 P4", ""},
    {67, "E4 E4", ""},
    {68, "B349", ""},
    {69, "P19", ""},
    {70, "B34", ""},
    {71, "B40 B13", "B10 B7 L2 L2 B4 B4"},
    {72, "P4 P4 B16 B19 B19", "P4 E4 E4 B4 E4 E4 E4"},
    {73, "P126", ""},
    {74, "B16 B16 B10", ""},
    {75, "B31", "E4 E4 B7 E4 E4 E4 B7 B4 B4 B4"},
    {76, "B40", "B10 B4 L2 B4 B22 B4 B4 L2 E4 E4"},
    {77, "B28", "B4 B4 L2"},
    {78, "B31 B31 P4", ""},
    {79, "B49", ""},
    {80, "E4 B13 B19", "B4"},
    {81, "P6 E4 B22", "E4"},
    {82, "P19 B13", ""},
    {83, "B34 B25 B25 E4 E4 E4", "B4 B4 B4"},
    {84, "P10 B10", "B7"},
    {85, "B13 B13 B49 B10 B13", "B4"},
    {86, "B13 B16 B49", "B4"},
};

// Has to use the same letters as kDeclared, since the two are compared as text.
char KindLetter(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Polygon: return 'P';
    case FigureKind::Bezier: return 'B';
    case FigureKind::Polyline: return 'L';
    case FigureKind::Line: return 'S';
    case FigureKind::Ellipse: return 'E';
    }
    // Reached only by a value outside the cases above; no declared word starts with '?', so such a
    // figure fails the comparison.
    return '?';
}

// Turns a span of the compiled program into the notation of kDeclared: two chains of 13 and 19
// points give "B13 B19". An empty span gives an empty string, which matches a type declared
// without figures.
std::string Describe(const ShapeOutlines& outlines, FigureSpan span)
{
    std::ostringstream out;
    // The span is a start index and a count into the one figure list that all types share, so the
    // end is exclusive.
    for (std::uint32_t f = span.first; f < span.first + span.count; ++f) {
        const CompiledFigure& figure = outlines.Program().figures[f];
        out << (f == span.first ? "" : " ") << KindLetter(figure.kind) << figure.count;
    }
    return out.str();
}

// Returns null for a type without a row, which the catalogue test reads as "draws no outline".
const DeclaredFigures* Declared(ShapeType type)
{
    for (const DeclaredFigures& d : kDeclared)
        if (d.type == type)
            return &d;
    return nullptr;
}

}  // namespace

TEST(OutlineCatalogue, EveryTypeHasTheFiguresItIsDeclaredWith)
{
    const ShapeOutlines& outlines = ShapeOutlines::Instance();
    for (ShapeType t = kFirstShapeType; t <= kLastShapeType; ++t) {
        // The row is used at once, so the type table must hold one for each type in the range,
        // including those that draw nothing.
        const ShapeTypeRow* row = FindShapeType(t);
        const DeclaredFigures* declared = Declared(t);
        // The flag in the type table and the presence of a row in kDeclared must agree. This one
        // is an assertion, so a disagreement ends the test, while the checks below let the loop go
        // on to the next type.
        ASSERT_EQ(row->drawsOutline, declared != nullptr) << "type " << t;
        EXPECT_EQ(declared ? declared->outline : "", Describe(outlines, outlines.OutlineFigures(t))) << "type " << t;
        EXPECT_EQ(declared ? declared->details : "", Describe(outlines, outlines.DetailFigures(t))) << "type " << t;
        // Ties the flag to what was really compiled, so it cannot promise details that are not
        // there or hide ones that are.
        EXPECT_EQ(row->hasDetails, outlines.DetailFigures(t).count > 0) << "type " << t;
    }
}

// A Bezier chain is a start point plus three points for each segment: 25 points make 8 segments,
// and a count of 24 or 26 would leave a segment incomplete.
TEST(OutlineCatalogue, EveryChainHasThreeKPlusOnePoints)
{
    const ShapeOutlines& outlines = ShapeOutlines::Instance();
    // Walks the whole program rather than going type by type, so outline and detail chains are
    // both covered.
    for (const CompiledFigure& figure : outlines.Program().figures)
        if (figure.kind == FigureKind::Bezier) {
            EXPECT_EQ(1u, figure.count % 3) << "a chain of " << figure.count;
        }
}

TEST(OutlineCatalogue, EveryOutlineChainEndsOnItsFirstPoint)
{
    // The fill closes a chain, so it must come back to where it started; the stamp's last vertex
    // is its start measured from the other end of the edge and may sit a pixel off.
    for (ShapeType t = kFirstShapeType; t <= kLastShapeType; ++t) {
        // Only outlines are held to this rule, because detail strokes may stay open. On the
        // rotated frame both coordinates of an edge step get rounded, which brings out ends that
        // are computed in different ways.
        for (const RecordedFigure& f : Outline(*Shape(t), kRotatedFrame)) {
            if (f.kind != FigureKind::Bezier)
                continue;
            const POINT a = f.points.front();
            const POINT b = f.points.back();
            const int slack = t == 68 ? 1 : 0;
            EXPECT_LE(std::abs(a.x - b.x), slack) << "type " << t << " " << a << " " << b;
            EXPECT_LE(std::abs(a.y - b.y), slack) << "type " << t << " " << a << " " << b;
        }
    }
}

TEST(OutlineCatalogue, DegenerateFrameDrawsEveryTypeOnItsPoint)
{
    // The two coordinates differ and neither is zero, so a swapped axis or a point left at the
    // origin would be noticed.
    const TestFrame point{{{7, 9}, {7, 9}, {7, 9}, {7, 9}}};
    for (ShapeType t = kFirstShapeType; t <= kLastShapeType; ++t) {
        auto figures = Outline(*Shape(t), point);
        const auto details = Details(*Shape(t), point);
        // Outline and details are joined to go through the same check. The list may be empty here,
        // since the range includes types that draw nothing.
        figures.insert(figures.end(), details.begin(), details.end());
        for (const RecordedFigure& f : figures)
            for (const POINT& p : f.points)
                EXPECT_EQ((POINT{7, 9}), p) << "type " << t;
    }
}
