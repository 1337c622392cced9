// The operations that change each pixel in place (white threshold, stripes, fades to grey,
// the left-half mirror, the grey and two-level passes) on a 4000 x 3000 picture, each beside
// a plain copy of the same bytes timed in the same run: "ratio" is the operation's time over
// the copy's.
#include "imaging/effects/engine_operations.h"
#include "imaging/filters/filters.h"

#include "bench_photo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench_photo::FreshCopy;
using bench_photo::Photo;
using Clock = std::chrono::steady_clock;

template <class Pass>
void RunPass(benchmark::State& state, Pass pass)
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
        CRgbaImage result = pass(image);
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
        const EngineOperation* row = FindEngineOperation(id);
        benchmark::RegisterBenchmark(("BM_PixelPass/" + std::to_string(id)).c_str(), RunPass<std::function<CRgbaImage(CRgbaImage&)>>,
                                     [row](CRgbaImage& image) { return row->pfnRun(image, row->batch); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // The grey pass of operation 43 and the two-level pass, over the whole picture.
    benchmark::RegisterBenchmark("BM_PixelPass/grey", RunPass<std::function<CRgbaImage(CRgbaImage&)>>, [](CRgbaImage& image) {
        GreyPixels(image, RECT{0, 0, image.m_nWidth, image.m_nHeight});
        return image;
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PixelPass/two_level", RunPass<std::function<CRgbaImage(CRgbaImage&)>>, [](CRgbaImage& image) {
        TwoLevelPixels(image, RECT{0, 0, image.m_nWidth, image.m_nHeight}, 128);
        return image;
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

}  // namespace
