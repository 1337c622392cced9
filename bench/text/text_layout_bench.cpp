// Layout of a text on a device context: the first layout measures every character as a prefix
// of its run; a repaint without change keeps the measures; typing re-measures from the edit.
#include "platform/gdi/recording_dc.h"
#include "text/text_buffer.h"

#include <benchmark/benchmark.h>

namespace {
std::unique_ptr<CTextBuffer> MakeText(int n)
{
    auto b = std::make_unique<CTextBuffer>();
    b->AddDefaultRun();
    for (int i = 0; i < n; ++i)
        b->TypeChar(i % 7 == 6 ? ' ' : 'a' + i % 26);
    return b;
}

void BM_FirstLayout(benchmark::State& state)
{
    CRecordingDC dc;
    for (auto _ : state) {
        auto b = MakeText(static_cast<int>(state.range(0)));
        int h = 0;
        b->LayoutInFrame(&dc, 600, &h, 1, 1);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_FirstLayout)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RepaintLayout(benchmark::State& state)
{
    CRecordingDC dc;
    auto b = MakeText(static_cast<int>(state.range(0)));
    int h = 0;
    b->LayoutInFrame(&dc, 600, &h, 1, 1);
    for (auto _ : state) {
        b->LayoutInFrame(&dc, 600, &h, 1, 1);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_RepaintLayout)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TypeAtEndAndLayout(benchmark::State& state)
{
    CRecordingDC dc;
    auto b = MakeText(static_cast<int>(state.range(0)));
    int h = 0;
    b->LayoutInFrame(&dc, 600, &h, 1, 1);
    for (auto _ : state) {
        b->TypeChar('z');
        b->LayoutInFrame(&dc, 600, &h, 1, 1);
        state.PauseTiming();
        b->TypeChar(VK_BACK);
        b->LayoutInFrame(&dc, 600, &h, 1, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAtEndAndLayout)->Arg(500)->Unit(benchmark::kMicrosecond);
} // namespace
