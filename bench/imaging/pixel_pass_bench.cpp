// The operations that change each pixel in place (white threshold, stripes, fades to grey,
// the left-half mirror) on a 4000 x 3000 picture, each beside a plain copy of the same bytes
// timed in the same run: "ratio" is the operation's time over the copy's.
#include "imaging/effects/engine_operations.h"

#include "bench_photo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench_photo::FreshCopy;
using bench_photo::Photo;
using Clock = std::chrono::steady_clock;

void RunPass(benchmark::State& state, const EngineOperation* row)
{
    const CRgbaImage& photo = Photo();
    const std::size_t bytes = static_cast<std::size_t>(photo.GetPixelCount()) * sizeof(RgbaPixel);
    std::vector<RgbaPixel> target(photo.GetPixelCount());
    std::memcpy(target.data(), photo.GetBits(), bytes);
    double passTime = 0.0;
    double copyTime = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CRgbaImage image = FreshCopy();
        // The copy between two passes, so that both meet the memory in the same state.
        const auto copyStart = Clock::now();
        std::memcpy(target.data(), photo.GetBits(), bytes);
        benchmark::ClobberMemory();
        copyTime += std::chrono::duration<double>(Clock::now() - copyStart).count();
        image = FreshCopy();
        state.ResumeTiming();
        const auto start = Clock::now();
        CRgbaImage result = row->pfnRun(image, row->batch);
        passTime += std::chrono::duration<double>(Clock::now() - start).count();
        if (result.IsEmpty())
            state.SkipWithError("empty result");
        benchmark::DoNotOptimize(result.GetBits());
    }
    state.counters["copy_ms"] = copyTime * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = copyTime > 0.0 ? passTime / copyTime : 0.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

const bool g_registered = [] {
    for (const int id : {65, 77, 78, 80, 92, 93, 94}) {
        benchmark::RegisterBenchmark(("BM_PixelPass/" + std::to_string(id)).c_str(), RunPass, FindEngineOperation(id))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
