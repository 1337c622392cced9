// Saving and opening a drawing of many objects (a third shapes, a third polygons of 50 points,
// a third texts): the archive into memory, the archive read back, and the whole save to disk
// through the temporary file. Each should grow linearly with the object count.
#include "document/draw_doc.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "platform/archive/archive.h"
#include "text/text_buffer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Times drawings of 1,000 and 10,000 objects being stored and opened, so that the two sizes can be
// fitted to a linear cost. MakeDrawing first points the paper folders, once per process, at
// temporary paths, then builds the same objects for a given count. Store turns a document into
// bytes, which one benchmark measures and another reads back through a global pointer, while the
// last goes through a real file. Drawings are built outside the timed loops.
void UseNoPaperFiles()
{
    static const bool done = [] {
        const auto none = std::filesystem::temp_directory_path() / "tess-bench-no-paper";
        SetPaperFolders((none / "data").string(), (none / "user").string());
        return true;
    }();
    (void)done;
}

std::unique_ptr<CDrawDoc> MakeDrawing(int count)
{
    UseNoPaperFiles();
    auto doc = std::make_unique<CDrawDoc>();
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % 800, y = (i * 53) % 1100;
        // The kinds alternate: 1,000 objects make 334 shapes, 333 polygons and 333 texts.
        switch (i % 3) {
        case 0: {
            auto* shape = doc->Add(std::make_unique<CDrawRect>(CRect(x, y, x + 120, y + 60)), i % 4);
            shape->CreateShape(3 + i % 80);
            break;
        }
        case 1: {
            auto* poly = doc->Add(std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0)), i % 4);
            // The 50 points span 147 units across, and their heights stay within 39 of y.
            for (int k = 0; k < 50; ++k)
                poly->AddPoint(CPoint(x + k * 3, y + (k * 17) % 40), nullptr);
            break;
        }
        default: {
            auto* text = doc->Add(std::make_unique<CDrawText>(CRect(x, y, x + 200, y + 80)), i % 4);
            for (const char* p = "Joyeux anniversaire, cher ami"; *p; ++p)
                text->GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
            break;
        }
        }
    }
    return doc;
}

std::vector<BYTE> Store(CDrawDoc& doc)
{
    CMemFile file(1 << 20);
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    // Closing comes before Detach, since an MFC-style archive may still hold buffered bytes that
    // the file has not received.
    ar.Close();
    return file.Detach();
}

void BM_SaveToMemory(benchmark::State& state)
{
    auto doc = MakeDrawing(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        size = Store(*doc).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveToMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_OpenFromMemory(benchmark::State& state)
{
    auto doc = MakeDrawing(static_cast<int>(state.range(0)));
    CByteArray bytes;
    bytes.Bytes() = Store(*doc);
    // The global points at a local array, so it must be reset before this function returns or it
    // would dangle.
    g_pTemplateBytes = &bytes;
    for (auto _ : state) {
        // Building and destroying the document falls inside the loop, so both are part of the
        // measured time.
        CDrawDoc opened;
        if (!opened.OnOpenDocument("bench"))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened.GetObjects().GetCount());
    }
    g_pTemplateBytes = nullptr;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenFromMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SaveAndOpenFile(benchmark::State& state)
{
    auto doc = MakeDrawing(static_cast<int>(state.range(0)));
    // Both sizes use this one path, and each iteration saves over the previous file; it is removed
    // after the loop.
    const std::string path = (std::filesystem::temp_directory_path() / "tess-bench-drawing.tsl").string();
    for (auto _ : state) {
        if (!doc->OnSaveDocument(path))
            state.SkipWithError("save failed");
        CDrawDoc opened;
        if (!opened.OnOpenDocument(path))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened.GetObjects().GetCount());
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveAndOpenFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
