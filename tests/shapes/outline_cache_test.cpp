// Outlines are kept per thread once emitted: whatever is asked again, in any order, must give
// the figures and the result a program evaluated afresh gives.
#include "shapes/shape_outlines.h"
#include "shapes/shape_type_table.h"

#include "figure_recorder.h"

#include <gtest/gtest.h>

namespace {

// Records like FigureRecorder, but answers FALSE to every other figure, so that the result
// passed back (the last figure's) can be told apart.
class AlternatingSink : public FigureRecorder {
public:
    BOOL Figure(FigureKind kind, const POINT* points, int count) override
    {
        FigureRecorder::Figure(kind, points, count);
        return (figures.size() % 2) ? TRUE : FALSE;
    }
};

struct Emitted {
    std::vector<RecordedFigure> figures;
    BOOL result;
};

void ExpectSame(const Emitted& a, const Emitted& b, const std::string& what)
{
    ASSERT_EQ(a.figures.size(), b.figures.size()) << what;
    for (std::size_t i = 0; i < a.figures.size(); ++i) {
        EXPECT_EQ(a.figures[i].kind, b.figures[i].kind) << what << " figure " << i;
        EXPECT_EQ(a.figures[i].points, b.figures[i].points) << what << " figure " << i;
    }
    EXPECT_EQ(a.result, b.result) << what;
}

}  // namespace

TEST(OutlineCache, RepeatedOutlinesMatchAFreshEvaluation)
{
    const ShapeOutlines& shared = ShapeOutlines::Instance();
    const VertexContext contexts[] = {
        {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0, 0},
        {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 30, 10},  // only the adjust values differ
        {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 10, 30},
        {{{5, 0}, {100, 0}, {100, 50}, {0, 50}}, 0, 0},    // one corner moved
        {{{-40, 70}, {60, 20}, {110, 120}, {10, 170}}, 7, 3},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const VertexContext& context : contexts) {
            // A program of its own evaluates every figure anew.
            const ShapeOutlines fresh(ShapeOutlineTables(), EllipseChainRow());
            for (ShapeType type = kFirstShapeType; type <= kLastShapeType; ++type) {
                const std::string what = "type " + std::to_string(type) + " pass " + std::to_string(pass) +
                                         " adjust " + std::to_string(context.adjX) + "," + std::to_string(context.adjY);
                AlternatingSink a, b;
                const BOOL ra = shared.DrawOutline(type, context, a);
                const BOOL rb = fresh.DrawOutline(type, context, b);
                ExpectSame({a.figures, ra}, {b.figures, rb}, "outline " + what);
                AlternatingSink c, d;
                shared.DrawDetails(type, context, c);
                fresh.DrawDetails(type, context, d);
                ExpectSame({c.figures, TRUE}, {d.figures, TRUE}, "details " + what);
            }
        }
    }
}
