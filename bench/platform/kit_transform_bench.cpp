// The kit's mirror and flip of a 4000 x 3000 picture at 24 bits, on every core and on one (the
// flip stays on one: it swaps whole rows at the memory's pace), each
// beside a plain copy of the same bytes timed in the same run: "ratio" is the operation's time
// on every core over the copy's, "speedup" its time on one core over its time on every core.
#include "platform/kit/kit_transform.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void RunReflection(benchmark::State& state, int (*op)(KITBITMAP&))
{
    KITBITMAP kit;
    kit.Allocate(4000, 3000, 24);
    BYTE* bits = kit.MutableBits();
    for (std::size_t i = 0; i < kit.ImageSize(); ++i) bits[i] = static_cast<BYTE>(i * 31 + (i >> 12));
    std::vector<BYTE> copy(kit.ImageSize());
    const int cores = omp_get_max_threads();
    double every = 0, one = 0, copyTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::memcpy(copy.data(), kit.Bits(), copy.size());
        benchmark::ClobberMemory();
        copyTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        op(kit);
        every += std::chrono::duration<double>(Clock::now() - start).count();
        omp_set_num_threads(1);
        start = Clock::now();
        op(kit);
        one += std::chrono::duration<double>(Clock::now() - start).count();
        omp_set_num_threads(cores);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cores"] = cores;
    state.counters["copy_ms"] = copyTime * 1000.0 / n;
    state.counters["one_core_ms"] = one * 1000.0 / n;
    state.counters["ratio"] = copyTime > 0 ? every / copyTime : 0.0;
    state.counters["speedup"] = every > 0 ? one / every : 0.0;
}

void BM_KitMirror(benchmark::State& state) { RunReflection(state, KitMirror); }
void BM_KitFlip(benchmark::State& state) { RunReflection(state, KitFlip); }
BENCHMARK(BM_KitMirror)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitFlip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
