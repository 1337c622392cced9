// A full repaint of a 1280 x 1024 editing view showing an A4 page with 500 objects (a third
// shapes of every kind, a third polygons of 50 points, a third texts) at 100 % and at 400 %,
// through the view's own painter into a memory DC, double buffer and copy included. A repaint
// at 100 % should stay well inside one screen frame (16 ms).
#include "document/draw_poly.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/text_buffer.h"
#include "view/core/view_fixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void UseNoPaperFiles()
{
    static const bool done = [] {
        const auto none = std::filesystem::temp_directory_path() / "tess-bench-no-paper";
        SetPaperFolders((none / "data").string(), (none / "user").string());
        return true;
    }();
    (void)done;
}

void FillPage(CDrawDoc& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % 700, y = (i * 53) % 1050;
        switch (i % 3) {
        case 0: {
            CDrawRect* shape = AddBox(doc, CRect(x, y, x + 120, y + 60), 0, RGB(40 + i % 200, 90, 160));
            shape->CreateShape(3 + i % 80);
            break;
        }
        case 1: {
            auto* poly = doc.Add(std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0)), 0);
            for (int k = 0; k < 50; ++k)
                poly->AddPoint(CPoint(x + k * 3, y + (k * 17) % 40), nullptr);
            break;
        }
        default: {
            auto* text = doc.Add(std::make_unique<CDrawText>(CRect(x, y, x + 200, y + 80)), 0);
            for (const char* p = "Joyeux anniversaire, cher ami"; *p; ++p)
                text->GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
            break;
        }
        }
    }
}

void BM_RepaintView(benchmark::State& state)
{
    UseNoPaperFiles();
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    FillPage(doc, static_cast<int>(state.range(1)));
    TestView view(&doc, CSize(1280, 1024));
    view.m_nZoomMode = ZOOM_STEP;
    view.m_nZoomStep = static_cast<int>(state.range(0)); // 0: 100 %, 9: 400 %
    view.OnInitialUpdate();

    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap screen;
    screen.CreateCompatibleBitmap(&window, view.client.cx, view.client.cy);
    window.SelectObject(&screen);
    for (auto _ : state) {
        view.OnPrepareDC(&window);
        view.OnDraw(&window);
        benchmark::DoNotOptimize(window.GetPixel(640, 512));
    }
    state.counters["zoom %"] = ZoomPercent(view.m_sizeScaled, view.m_sizePage);
}

// The repaint that follows a change of one object: only its area (here 240 x 120 pixels in
// the middle of the page at 100 %) is painted again.
void BM_RepaintObjectArea(benchmark::State& state)
{
    UseNoPaperFiles();
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    FillPage(doc, 500);
    TestView view(&doc, CSize(1280, 1024));
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();
    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap screen;
    screen.CreateCompatibleBitmap(&window, view.client.cx, view.client.cy);
    window.SelectObject(&screen);
    CRect area(300, 500, 550, 625);
    for (auto _ : state) {
        const int saved = window.SaveDC();
        view.OnPrepareDC(&window);
        CRect logical = area;
        logical.OffsetRect(view.m_ptPageOffset);
        window.IntersectClipRect(&logical);
        view.OnDraw(&window);
        window.RestoreDC(saved);
        benchmark::DoNotOptimize(window.GetPixel(640, 512));
    }
}

BENCHMARK(BM_RepaintObjectArea)->Unit(benchmark::kMillisecond);

// Arguments: zoom step, object count (none gives the view's own cost: desk, page, buffer).
BENCHMARK(BM_RepaintView)->Args({0, 500})->Args({9, 500})->Args({0, 0})->Args({9, 0})->Unit(benchmark::kMillisecond);

} // namespace
