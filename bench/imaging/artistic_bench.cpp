// The artistic effects on a 4000 x 3000 picture beyond their batch values (which the engine
// operation benchmark runs): the brush and texture operations with brushes and textures
// installed as bitmap resources, the blurs at their strongest, the smallest extruded tiles,
// the strongest flare, the page turn and the box blur; and the operations that spread over the
// cores, each timed on one core and on every core in the same run.
#include "imaging/artistic/artistic.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/engine.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"

#include "bench_photo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench_photo::FreshCopy;
using bench_photo::kHeight;
using bench_photo::kWidth;
using bench_photo::Photo;

// Soft discs of 24 pixels serve as every brush and texture.
class CDiscResources : public IBitmapResources {
public:
    CDiscResources()
    {
        CRgbaImage disc;
        disc.Resize(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const int d2 = (x - 12) * (x - 12) + (y - 12) * (y - 12);
                const auto v = static_cast<std::uint8_t>(d2 < 144 ? 255 - d2 : 0);
                *disc.PixelAt(x, y) = RgbaPixel{v, static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(x * 10), 255};
            }
        CDibBitmap dib;
        dib.FromRgbaImage(disc, 24);
        m_bytes = dib.CopyToPackedDib();
    }
    bool GetResource(WORD, const char* type, std::vector<BYTE>& bytes) override
    {
        if (std::strcmp(type, RT_BITMAP_TYPE) != 0)
            return false;
        bytes = m_bytes;
        return true;
    }

private:
    std::vector<BYTE> m_bytes;
};

void RunOperation(benchmark::State& state, int id, ImageOpParams params)
{
    static CDiscResources resources;
    SetBitmapResources(&resources);
    const EngineOperation* row = FindEngineOperation(id);
    for (auto _ : state) {
        state.PauseTiming();
        CRgbaImage image = FreshCopy();
        state.ResumeTiming();
        CRgbaImage result = row->pfnRun(image, params);
        if (result.IsEmpty())
            state.SkipWithError("empty result");
        benchmark::DoNotOptimize(result.GetBits());
    }
}

// An operation on every core and on one, alternating in the same run (so both meet the same
// machine load): "speedup" is the one-core time over the every-core time, each the best of the
// pairs run, and the pixels must agree.
void RunOnOneAndEveryCore(benchmark::State& state, int id, ImageOpParams params)
{
    static CDiscResources resources;
    SetBitmapResources(&resources);
    const EngineOperation* row = FindEngineOperation(id);
    using Clock = std::chrono::steady_clock;
    const auto run = [&](int threads, CRgbaImage& result) {
        SetEngineThreadLimit(threads);
        CRgbaImage image = FreshCopy();
        SeedEngineRand(1);
        const auto start = Clock::now();
        result = row->pfnRun(image, params);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        SetEngineThreadLimit(0);
        return seconds;
    };
    double every = 1e30;
    double one = 1e30;
    for (auto _ : state) {
        // Pairs until a second has gone by, at most seven.
        const auto begin = Clock::now();
        for (int pair = 0; pair < 7 && (pair == 0 || std::chrono::duration<double>(Clock::now() - begin).count() < 1.0); ++pair) {
            CRgbaImage parallel;
            CRgbaImage serial;
            every = std::min(every, run(0, parallel));
            one = std::min(one, run(1, serial));
            if (parallel.IsEmpty() || serial.IsEmpty() || parallel.GetPixelCount() != serial.GetPixelCount()
                || std::memcmp(parallel.GetBits(), serial.GetBits(), parallel.GetPixelCount() * sizeof(RgbaPixel)) != 0)
                state.SkipWithError("one core and every core give different pixels");
        }
    }
    state.counters["cores"] = EngineThreadCount();
    state.counters["every_core_ms"] = every * 1000.0;
    state.counters["one_core_ms"] = one * 1000.0;
    state.counters["speedup"] = every > 0.0 ? one / every : 0.0;
}

ImageOpParams Params(std::initializer_list<int> values)
{
    ImageOpParams p;
    int i = 0;
    for (const int v : values)
        p.p[i++] = v;
    return p;
}

void BM_PageTurn(benchmark::State& state)
{
    for (auto _ : state) {
        CRgbaImage result = RenderPageTurn(Photo(), Photo(), 50, 20, 60, 60);
        benchmark::DoNotOptimize(result.GetBits());
    }
}

void BM_BoxBlur(benchmark::State& state)
{
    for (auto _ : state) {
        CRgbaImage result = BoxBlurImage(Photo(), static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result.GetBits());
    }
}

const bool g_registered = [] {
    const auto add = [](const std::string& name, int id, ImageOpParams params) {
        benchmark::RegisterBenchmark(("BM_Artistic/" + name).c_str(), RunOperation, id, params)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    for (const int id : {89, 90, 91, 102, 114})
        add(std::to_string(id), id, FindEngineOperation(id)->batch);
    const auto addCores = [](const std::string& name, int id, ImageOpParams params) {
        benchmark::RegisterBenchmark(("BM_Cores/" + name).c_str(), RunOnOneAndEveryCore, id, params)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    };
    // The neighbour filters, mirrors, tiles, dabs, brushes, flare, scatters and row effects.
    for (const int id : {69, 70, 79, 80, 81, 82, 85, 86, 87, 88, 89, 90, 91, 100, 101, 102, 103, 105, 108, 110, 111, 112, 113, 114})
        addCores(std::to_string(id), id, FindEngineOperation(id)->batch);
    // The scatters at the most the dialog offers: 400 stamps of 5 to 150 pixels.
    for (const int id : {102, 114})
        addCores(std::to_string(id) + "/most", id, Params({400, 5, 150, 1, 100}));
    add("106/zoom100", 106, Params({100}));
    add("107/spin100", 107, Params({100}));
    add("110/tiles10", 110, Params({10, 100}));
    add("100/flare400", 100, Params({400, 0, 0}));
    add("85/dabs100", 85, Params({100}));
    add("105/streaks", 105, Params({10, 100, 1, 0, 1}));
    add("109/sketch15", 109, Params({15, 128, 0}));
    return true;
}();

}  // namespace

BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlur)->Arg(3)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
