// A 4000 x 3000 photo through the kit layer next to GraphicsMagick's own read and write of the
// same file, and Luminance over its pixels next to a plain copy of the same bytes. The TIFF, BMP,
// TGA, PCX and PNG runs time both in the same run and print the kit's time over GraphicsMagick's
// (PNG reads also on their own, many of each).
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/engine/engine.h"
#include "platform/kit/kit.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::string BenchFolder()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tess-bench-imaging";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A photo-like picture (smooth shapes with fine noise), made once.
const std::string& PhotoPath()
{
    static const std::string path = [] {
        const std::string p = BenchFolder() + "/photo.jpg";
        Magick::InitializeMagick(nullptr);
        if (!std::filesystem::exists(p)) {
            Magick::Image image(Magick::Geometry(kWidth, kHeight), Magick::Color("white"));
            image.read("plasma:fractal");
            image.resize(Magick::Geometry(kWidth, kHeight));
            image.quality(85);
            image.write(p);
        }
        return p;
    }();
    return path;
}

void BM_GraphicsMagickReadWrite(benchmark::State& state)
{
    const std::string in = PhotoPath();
    const std::string out = BenchFolder() + "/gm-out.jpg";
    for (auto _ : state) {
        Magick::Image image;
        image.read(in);
        image.quality(static_cast<size_t>(KitJpegQuality(KIT_DEFAULT_QUALITY_FACTOR)));
        image.write(out);
    }
}

void BM_KitLoadSave(benchmark::State& state)
{
    const std::string in = PhotoPath();
    const std::string out = BenchFolder() + "/kit-out.jpg";
    for (auto _ : state) {
        KITBITMAP kit;
        if (KitLoadFile(in, kit, 24) != KIT_SUCCESS || KitSaveFile(out, kit, KIT_FORMAT_JPEG, 24, KIT_DEFAULT_QUALITY_FACTOR) != KIT_SUCCESS)
            state.SkipWithError("kit failed");
    }
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The photo as a file of the format's default kind, made once.
std::string DefaultKindFile(const char* extension)
{
    // The photo is made (and GraphicsMagick started) even when the converted file is there.
    // Each file is of the kind the kit writes, GraphicsMagick's default for the format: a photo
    // read from a JPEG keeps its JPEG compression, which made a JPEG-compressed TIFF (a
    // twentieth of the kit's bytes) and an uncompressed PCX, so that GraphicsMagick's write
    // timed another kind of file than the kit's.
    const std::string& photo = PhotoPath();
    const std::string in = BenchFolder() + "/default-kind." + extension;
    if (!std::filesystem::exists(in)) {
        Magick::Image image(photo);
        image.compressType(Magick::UndefinedCompression);
        image.write(in);
    }
    return in;
}

// Each read's time alone: the picture read is freed by the caller, outside the clock.
double TimedMagickRead(const std::string& in, Magick::Image& image)
{
    const auto start = Clock::now();
    image.read(in);
    return SecondsSince(start);
}

double TimedKitRead(benchmark::State& state, const std::string& in, KITBITMAP& kit)
{
    const auto start = Clock::now();
    if (KitLoadFile(in, kit, 24) != KIT_SUCCESS)
        state.SkipWithError("kit read failed");
    return SecondsSince(start);
}

// The kit's read and write of one format beside GraphicsMagick's own, alternately in each run.
void RunFormatAgainstMagick(benchmark::State& state, const char* extension, int format)
{
    const std::string in = DefaultKindFile(extension);
    double gmRead = 0, gmWrite = 0, kitRead = 0, kitWrite = 0;
    for (auto _ : state) {
        Magick::Image image;
        gmRead += TimedMagickRead(in, image);
        auto start = Clock::now();
        image.write(BenchFolder() + "/gm-out." + extension);
        gmWrite += SecondsSince(start);

        KITBITMAP kit;
        kitRead += TimedKitRead(state, in, kit);
        start = Clock::now();
        if (KitSaveFile(BenchFolder() + "/kit-out." + extension, kit, format, 24, 0) != KIT_SUCCESS)
            state.SkipWithError("kit write failed");
        kitWrite += SecondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gm_read_ms"] = gmRead * 1000.0 / n;
    state.counters["gm_write_ms"] = gmWrite * 1000.0 / n;
    state.counters["read_ratio"] = kitRead / gmRead;
    state.counters["write_ratio"] = kitWrite / gmWrite;
}

// Reads alone, alternately: where GraphicsMagick's write takes seconds (PNG), the run above
// gets one read of each, too few to tell them apart.
void RunReadAgainstMagick(benchmark::State& state, const char* extension)
{
    const std::string in = DefaultKindFile(extension);
    double gmRead = 0, kitRead = 0;
    for (auto _ : state) {
        {
            Magick::Image image;
            gmRead += TimedMagickRead(in, image);
        }
        KITBITMAP kit;
        kitRead += TimedKitRead(state, in, kit);
    }
    state.counters["gm_read_ms"] = gmRead * 1000.0 / static_cast<double>(state.iterations());
    state.counters["read_ratio"] = kitRead / gmRead;
}

// The program's path: the picture loaded into a DIB, handed to the engine as a CRgbaImage,
// taken back into a DIB and saved as a JPEG at the usual quality.
void BM_BitmapLoadConvertSave(benchmark::State& state)
{
    const std::string in = PhotoPath();
    const std::string out = BenchFolder() + "/dib-out.jpg";
    for (auto _ : state) {
        CDibBitmap dib;
        CRgbaImage image;
        if (!dib.LoadFromFile(in, -1) || !dib.ToRgbaImage(image) || !dib.FromRgbaImage(image, 24)
            || !dib.SaveToFile(out, KIT_FORMAT_JPEG, 24, -1))
            state.SkipWithError("bitmap failed");
    }
}

CRgbaImage& Photo()
{
    static CRgbaImage image = [] {
        CRgbaImage img;
        img.Resize(kWidth, kHeight);
        for (std::uint32_t i = 0; i < img.GetPixelCount(); ++i)
            img.GetBits()[i] = RgbaPixel{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i >> 16), 255};
        return img;
    }();
    return image;
}

void BM_Luminance(benchmark::State& state)
{
    const CRgbaImage& img = Photo();
    std::vector<std::uint8_t> out(img.GetPixelCount());
    for (auto _ : state) {
        const RgbaPixel* p = img.GetBits();
        const std::uint32_t n = img.GetPixelCount();
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(Luminance(p[i]));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * img.GetPixelCount() * 4);
}

void BM_MemcpySameBytes(benchmark::State& state)
{
    const CRgbaImage& img = Photo();
    std::vector<RgbaPixel> out(img.GetPixelCount());
    for (auto _ : state) {
        std::memcpy(out.data(), img.GetBits(), img.GetPixelCount() * sizeof(RgbaPixel));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * img.GetPixelCount() * 4);
}

}  // namespace

BENCHMARK(BM_GraphicsMagickReadWrite)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_KitLoadSave)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BitmapLoadConvertSave)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunFormatAgainstMagick, tiff, "tif", KIT_FORMAT_TIFF)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunFormatAgainstMagick, bmp, "bmp", KIT_FORMAT_BMP)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunFormatAgainstMagick, tga, "tga", KIT_FORMAT_TGA)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunFormatAgainstMagick, pcx, "pcx", KIT_FORMAT_PCX)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunFormatAgainstMagick, png, "png", KIT_FORMAT_PNG)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(RunReadAgainstMagick, png, "png")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Luminance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
