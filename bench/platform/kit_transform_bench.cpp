// The kit's mirror and flip of a 4000 x 3000 picture at 24 bits, on every core and on one, each
// beside a plain copy of the same bytes timed in the same run: "ratio" is the operation's time
// on every core over the copy's, "speedup" its time on one core over its time on every core.
// The kit's resize and rotate of the same picture (and of one with alpha) beside GraphicsMagick's
// own on its own image of the same pixels, alternately in one run: "ratio" is the kit's time over
// GraphicsMagick's.
#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"

#include <magick/api.h>

#include <benchmark/benchmark.h>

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
    const int cores = WorkThreadCount();
    double every = 0, one = 0, copyTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::memcpy(copy.data(), kit.Bits(), copy.size());
        benchmark::ClobberMemory();
        copyTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        op(kit);
        every += std::chrono::duration<double>(Clock::now() - start).count();
        SetWorkThreadLimit(1);
        start = Clock::now();
        op(kit);
        one += std::chrono::duration<double>(Clock::now() - start).count();
        SetWorkThreadLimit(0);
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
// At 32 bits the alpha runs through smooth ramps, wholly transparent and wholly opaque areas.
KITBITMAP Photo(int depth = 24)
{
    KITBITMAP kit;
    kit.Allocate(4000, 3000, depth);
    const int n = depth / 8;
    for (int y = 0; y < kit.Height; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = 0; x < kit.Width * n; ++x)
            row[x] = static_cast<BYTE>((x / n + y) / 20 + ((x * 7919 + y * 104729) >> 3 & 31));
        if (n == 4)
            for (int x = 0; x < kit.Width; ++x)
                row[4 * x + 3] = x < 1000 ? 255 : x < 1500 ? 0 : static_cast<BYTE>((x + y) / 12);
    }
    return kit;
}

// kit: the kit's operation on a fresh copy of the photo; magick: GraphicsMagick's on its image.
template <class Kit, class Magick>
void RunAgainstMagick(benchmark::State& state, Kit kitOp, Magick magickOp, int depth = 24)
{
    const KITBITMAP photo = Photo(depth);
    MagickImagePtr image = KitToMagick(photo);
    double kitTime = 0, magickTime = 0;
    for (auto _ : state) {
        KITBITMAP kit;
        kit.Allocate(photo.Width, photo.Height, depth);
        std::memcpy(kit.MutableBits(), photo.Bits(), photo.ImageSize());
        auto start = Clock::now();
        if (kitOp(kit) != KIT_SUCCESS)
            state.SkipWithError("kit failed");
        kitTime += std::chrono::duration<double>(Clock::now() - start).count();
        ExceptionInfo exception;
        GetExceptionInfo(&exception);
        start = Clock::now();
        MagickImagePtr result(magickOp(image.get(), &exception));
        magickTime += std::chrono::duration<double>(Clock::now() - start).count();
        DestroyExceptionInfo(&exception);
        if (!result)
            state.SkipWithError("GraphicsMagick failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gm_ms"] = magickTime * 1000.0 / n;
    state.counters["ratio"] = magickTime > 0 ? kitTime / magickTime : 0.0;
}

void BM_KitResizeSmaller(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitResize(k, 1600, 1200, KIT_RESIZE_SMOOTH); },
                     [](_Image* i, ExceptionInfo* e) { return ResizeImage(i, 1600, 1200, TriangleFilter, 1.0, e); });
}
void BM_KitResizeLarger(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitResize(k, 5000, 3750, KIT_RESIZE_SMOOTH); },
                     [](_Image* i, ExceptionInfo* e) { return ResizeImage(i, 5000, 3750, TriangleFilter, 1.0, e); });
}
void BM_KitResizeSampled(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitResize(k, 1600, 1200, KIT_RESIZE_PLAIN); },
                     [](_Image* i, ExceptionInfo* e) { return SampleImage(i, 1600, 1200, e); });
}
void BM_KitRotate90(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitRotate(k, 9000, KIT_ROTATE_GROW, 0); },
                     [](_Image* i, ExceptionInfo* e) { return RotateImage(i, 90.0, e); });
}
void BM_KitRotate30(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitRotate(k, 3000, KIT_ROTATE_GROW, 0); },
                     [](_Image* i, ExceptionInfo* e) { return RotateImage(i, 30.0, e); });
}
// The same with alpha: GraphicsMagick weighs colours by opacity, and its rotation blends opacity.
void BM_KitResizeSmallerAlpha(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitResize(k, 1600, 1200, KIT_RESIZE_SMOOTH); },
                     [](_Image* i, ExceptionInfo* e) { return ResizeImage(i, 1600, 1200, TriangleFilter, 1.0, e); }, 32);
}
void BM_KitResizeLargerAlpha(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitResize(k, 5000, 3750, KIT_RESIZE_SMOOTH); },
                     [](_Image* i, ExceptionInfo* e) { return ResizeImage(i, 5000, 3750, TriangleFilter, 1.0, e); }, 32);
}
void BM_KitRotate30Alpha(benchmark::State& state)
{
    RunAgainstMagick(state, [](KITBITMAP& k) { return KitRotate(k, 3000, KIT_ROTATE_GROW, 0); },
                     [](_Image* i, ExceptionInfo* e) { return RotateImage(i, 30.0, e); }, 32);
}
BENCHMARK(BM_KitResizeSmaller)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitResizeLarger)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitResizeSampled)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitRotate90)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitRotate30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitResizeSmallerAlpha)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitResizeLargerAlpha)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitRotate30Alpha)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_KitMirror)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitFlip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
