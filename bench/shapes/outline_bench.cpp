// Outlines are evaluated from their tables on every paint, several times per object: this
// measures one outline into a sink that only counts, and the one-off compilation of the tables.
#include "shapes/forme.h"
#include "shapes/shape_outlines.h"

#include <benchmark/benchmark.h>

namespace {

class CountingSink : public FigureSink {
public:
    BOOL Figure(FigureKind, const POINT* points, int count) override
    {
        benchmark::DoNotOptimize(points);
        vertices += count;
        return TRUE;
    }
    long vertices = 0;
};

void BM_Outline(benchmark::State& state)
{
    const CForme shape(static_cast<int>(state.range(0)), 0, 0);
    const POINT frame[4] = {{100, 50}, {395, 102}, {343, 397}, {48, 345}};
    CountingSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.DrawOutline(sink, frame));
    state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(sink.vertices), benchmark::Counter::kIsRate);
}
// The largest figures: the stamp (349 vertices), the snowflake (126), the crown and the holly
// with their embedded ellipses.
BENCHMARK(BM_Outline)->Arg(4)->Arg(6)->Arg(7)->Arg(20)->Arg(21)->Arg(52)->Arg(68)->Arg(73)->Arg(83);

void BM_CompileTables(benchmark::State& state)
{
    for (auto _ : state) {
        ShapeOutlines outlines(ShapeOutlineTables(), EllipseChainRow());
        benchmark::DoNotOptimize(outlines.Program().nodes.data());
    }
}
BENCHMARK(BM_CompileTables);

}  // namespace
