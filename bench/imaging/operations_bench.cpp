// A picture's replay of ten recorded operations on a 4000 x 3000 photo (the source read again,
// then each operation through the dispatcher), next to GraphicsMagick reading the same file and
// doing the nearest equivalent of each operation.
#include "bench_photo.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "imaging/operations/operation_dispatcher.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

struct Recorded {
    int op;
    ImageOpParams params;
    int count;
};

// Invert, brightness, contrast, mirror, flip, average blur, median, grey levels, posterize,
// solarize.
constexpr Recorded kOperations[] = {
    {15, {}, 0}, {12, {{100}}, 1}, {16, {{200}}, 1}, {24, {}, 0}, {23, {}, 0},
    {3, {{3}}, 1}, {11, {{1}}, 1}, {43, {}, 0}, {5, {{4}}, 1}, {6, {{90}}, 1},
};

std::string PhotoFile()
{
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tess-bench-operations";
        std::filesystem::create_directories(dir);
        const std::string p = (dir / "photo.png").string();
        CDibBitmap dib;
        dib.FromRgbaImage(bench_photo::Photo(), 24);
        dib.SaveToFile(p, KIT_FORMAT_PNG, 0, 0);
        return p;
    }();
    return path;
}

void BM_ReplayTenOperations(benchmark::State& state)
{
    CImageOperationDispatcher dispatcher;
    IImageOperations* previous = SetImageOperations(&dispatcher);
    CImageBuffer holder;
    if (!holder.LoadFromFile(PhotoFile())) {
        state.SkipWithError("the photo could not be loaded");
        return;
    }
    for (const Recorded& r : kOperations)
        holder.GetOperations().Add(r.op, &r.params, r.count, nullptr, RECT{});
    for (auto _ : state) {
        if (!holder.Rebuild())
            state.SkipWithError("rebuild failed");
        benchmark::DoNotOptimize(holder.GetBitmap().GetBits());
    }
    SetImageOperations(previous);
}

void BM_GraphicsMagickTenOperations(benchmark::State& state)
{
    Magick::InitializeMagick(nullptr);
    const std::string path = PhotoFile();
    for (auto _ : state) {
        Magick::Image image;
        image.read(path);
        image.negate();
        image.modulate(110, 100, 100);
        image.contrast(1);
        image.flop();
        image.flip();
        image.blur(1, 1);
        image.medianFilter(1);
        image.type(Magick::GrayscaleType);
        image.quantizeColors(4);
        image.solarize(90);
        benchmark::DoNotOptimize(image.columns());
    }
}

} // namespace

BENCHMARK(BM_ReplayTenOperations)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GraphicsMagickTenOperations)->Unit(benchmark::kMillisecond)->Iterations(3);
