// Every warp and filter of the engine's operation table on a 4000 x 3000 picture, with its
// batch values, and the engine's rotation, rescale and edge convolution next to
// GraphicsMagick's own rotate, resize and convolve of the same pixels. Run with
// OMP_NUM_THREADS=1 to see one core (GraphicsMagick's threads follow the same variable).
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/engine.h"
#include "imaging/filters/convolution.h"

#include <Magick++.h>
#include "bench_photo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench_photo::FreshCopy;
using bench_photo::kHeight;
using bench_photo::kWidth;
using bench_photo::Photo;

Magick::Image& MagickPhoto()
{
    static Magick::Image image = [] {
        Magick::InitializeMagick(nullptr);
        Magick::Image img;
        img.read(kWidth, kHeight, "RGBA", Magick::CharPixel, Photo().GetBits());
        return img;
    }();
    return image;
}

// One table row; a fresh copy of the picture per run (in-place effects change it), not timed.
void RunOperation(benchmark::State& state, const EngineOperation* row, ImageOpParams params)
{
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

void BM_EngineRotate(benchmark::State& state)
{
    const CRgbaImage& src = Photo();
    CRgbaImage dst;
    for (auto _ : state) {
        RotateImage(src, dst, 1.0f, 2.0f);   // 26 degrees
        benchmark::DoNotOptimize(dst.GetBits());
    }
}

void BM_GraphicsMagickRotate(benchmark::State& state)
{
    for (auto _ : state) {
        Magick::Image image = MagickPhoto();
        image.rotate(26.0);
        benchmark::DoNotOptimize(image.columns());
    }
}

void BM_EngineScale(benchmark::State& state)
{
    const CRgbaImage& src = Photo();
    CRgbaImage dst;
    for (auto _ : state) {
        ScaleImage(dst, src, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(dst.GetBits());
    }
}

void BM_GraphicsMagickResize(benchmark::State& state)
{
    for (auto _ : state) {
        Magick::Image image = MagickPhoto();
        image.filterType(Magick::TriangleFilter);   // bilinear, like the engine's
        Magick::Geometry size(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)));
        size.aspect(true);
        image.resize(size);
        benchmark::DoNotOptimize(image.columns());
    }
}

void BM_EngineConvolveEdge(benchmark::State& state)
{
    const CRgbaImage& src = Photo();
    const CConvolutionKernel kernel = MakeEdgeKernel();
    for (auto _ : state) {
        CPixelGrid<RgbaPixel> grid = ConvolveImage(src, kernel);
        benchmark::DoNotOptimize(grid.GetBits());
    }
}

void BM_GraphicsMagickConvolveEdge(benchmark::State& state)
{
    const double kernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    for (auto _ : state) {
        Magick::Image image = MagickPhoto();
        image.convolve(3, kernel);
        benchmark::DoNotOptimize(image.columns());
    }
}

const bool g_registered = [] {
    for (const EngineOperation& row : GetEngineOperations()) {
        benchmark::RegisterBenchmark(("BM_Operation/" + std::to_string(row.nId)).c_str(), RunOperation, &row, row.batch)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // Neighbour picks at the largest radius the dialog offers.
    static const EngineOperation* darkest = FindEngineOperation(69);
    ImageOpParams wide;
    wide.p[0] = 15;
    benchmark::RegisterBenchmark("BM_Operation/69/radius15", RunOperation, darkest, wide)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

}  // namespace

BENCHMARK(BM_EngineRotate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GraphicsMagickRotate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineScale)->Args({2000, 1500})->Args({6000, 4500})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GraphicsMagickResize)->Args({2000, 1500})->Args({6000, 4500})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineConvolveEdge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GraphicsMagickConvolveEdge)->Unit(benchmark::kMillisecond)->UseRealTime();
