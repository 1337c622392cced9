// A full repaint of a 1280 x 1024 editing view showing an A4 page with 500 objects (a third
// shapes of every kind, a third polygons of 50 points, a third texts) at 100 % and at 400 %,
// through the view's own painter into a memory DC, double buffer and copy included. A repaint
// at 100 % should stay well inside one screen frame (16 ms).
#include "bench_page.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"
#include "platform/gdi/stroke_cache.h"
#include "shapes/emitted_figures.h"
#include "view/core/paint_bands.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// An A4 page of `objects` objects in a view (1280 x 1024 unless given) at a zoom step (0: 100 %,
// 9: 400 %; -1: actual size), with the memory DC it is painted into.
struct ViewOfPage {
    CDrawDoc doc;
    TestView view;
    CDC window;
    CBitmap screen;

    ViewOfPage(int objects, int zoomStep, CSize client = CSize(1280, 1024), bool distinctTexts = false)
        : view(&doc, client)
    {
        UseNoPaperFiles();
        MakeA4Pages(doc.GetPaper(), 1);
        FillPage(doc, objects, distinctTexts);
        view.m_nZoomMode = zoomStep < 0 ? ZOOM_ACTUAL : ZOOM_STEP;
        view.m_nZoomStep = std::max(zoomStep, 0);
        view.OnInitialUpdate();
        window.CreateCompatibleDC(nullptr);
        screen.CreateCompatibleBitmap(&window, view.client.cx, view.client.cy);
        window.SelectObject(&screen);
    }
};

// Every cache on but empty, on every thread that paints, so that nothing drawn before can be
// replayed.
void EmptyPaintCaches()
{
    ForEachPaintThread([] {
        gdi_detail::ClearKeptGlyphImages();
        for (bool on : {false, true}) {
            gdi_detail::SetStrokeCacheEnabled(on);
            gdi_detail::SetLayoutCacheEnabled(on);
            SetOutlineCacheEnabled(on);
        }
    });
}

void BM_RepaintView(benchmark::State& state)
{
    ViewOfPage page(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    TestView& view = page.view;
    CDC& window = page.window;
    for (auto _ : state) {
        view.OnPrepareDC(&window);
        view.OnDraw(&window);
        benchmark::DoNotOptimize(window.GetPixel(640, 512));
    }
    state.counters["zoom %"] = ZoomPercent(view.m_sizeScaled, view.m_sizePage);
}

// The first paint after the page is opened or zoomed: every cache on but empty, on every thread
// that paints, so that nothing drawn before can be replayed (args: zoom step, the most threads
// the paint may use, 0 for all).
void BM_FirstPaint(benchmark::State& state)
{
    ViewOfPage page(500, static_cast<int>(state.range(0)));
    TestView& view = page.view;
    CDC& window = page.window;
    SetPaintBandThreadLimit(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        EmptyPaintCaches();
        state.ResumeTiming();
        view.OnPrepareDC(&window);
        view.OnDraw(&window);
        benchmark::DoNotOptimize(window.GetPixel(640, 512));
    }
    SetPaintBandThreadLimit(0);
    state.counters["threads"] = PaintBandThreadCount();
}
BENCHMARK(BM_FirstPaint)->ArgsProduct({{0, 9}, {0, 1, 4}})->Unit(benchmark::kMillisecond);

// The first paint after a document is opened: its texts were never measured, so each one lays
// out and measures its characters before anything is drawn. The page is made afresh for every
// round, outside the timing (args: zoom step; 1: every text differs, as on most pages, 0: they
// are all alike, as on a sheet of labels).
void BM_FirstPaintOpened(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<ViewOfPage>(500, static_cast<int>(state.range(0)), CSize(1280, 1024), state.range(1) != 0);
        EmptyPaintCaches();
        state.ResumeTiming();
        page->view.OnPrepareDC(&page->window);
        page->view.OnDraw(&page->window);
        benchmark::DoNotOptimize(page->window.GetPixel(640, 512));
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPaintOpened)->ArgsProduct({{0, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

// The repaint that follows a change of one object: only its area (here 240 x 120 pixels in
// the middle of the page at 100 %) is painted again.
void BM_RepaintObjectArea(benchmark::State& state)
{
    ViewOfPage page(500, -1);
    TestView& view = page.view;
    CDC& window = page.window;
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

// Scrolling: each frame shows the page at a new position (a pixel on), painted once, or twice
// as when the view repaints before the next scroll. With and without the
// drawing layer's and the shapes' kept strokes, layouts and outlines: a cache is worth its
// memory only where it wins here and in the repaints above.
void BM_ScrollView(benchmark::State& state)
{
    // Nothing kept from an earlier run: each position is new to the caches.
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetLayoutCacheEnabled(false);
    SetOutlineCacheEnabled(false);
    const int caches = static_cast<int>(state.range(2));
    gdi_detail::SetStrokeCacheEnabled(caches & 1);
    gdi_detail::SetLayoutCacheEnabled(caches & 2);
    SetOutlineCacheEnabled(caches & 4);
    // A smaller window than above, so that at 100 % too the page has room to scroll through
    // thousands of positions.
    ViewOfPage page(500, static_cast<int>(state.range(0)), CSize(800, 600));
    TestView& view = page.view;
    CDC& window = page.window;
    const int rangeX = std::max<int>(1, view.scrollSizes.cx - view.client.cx);
    const int rangeY = std::max<int>(1, view.scrollSizes.cy - view.client.cy);
    int step = 0;
    for (auto _ : state) {
        // A pixel down each frame, then a column across: no position comes twice in a run.
        step += static_cast<int>(state.range(3));
        view.scroll = CPoint((step / rangeY) % rangeX, step % rangeY);
        for (int paint = 0; paint < state.range(1); ++paint) {
            view.OnPrepareDC(&window);
            view.OnDraw(&window);
        }
        benchmark::DoNotOptimize(window.GetPixel(400, 300));
    }
    state.counters["positions"] = static_cast<double>(rangeX) * rangeY;
    gdi_detail::SetStrokeCacheEnabled(true);
    gdi_detail::SetLayoutCacheEnabled(true);
    SetOutlineCacheEnabled(true);
}

BENCHMARK(BM_RepaintObjectArea)->Unit(benchmark::kMillisecond);
// Arguments: zoom step, paints per position, the caches on (kept strokes 1, layouts 2, outlines
// 4), and whether the view scrolls (1) or repaints at one position (0).
BENCHMARK(BM_ScrollView)
    ->ArgsProduct({{0, 9}, {1, 2}, {7, 6, 3, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// Arguments: zoom step, object count (none gives the view's own cost: desk, page, buffer).
BENCHMARK(BM_RepaintView)->Args({0, 500})->Args({9, 500})->Args({0, 0})->Args({9, 0})->Unit(benchmark::kMillisecond);

} // namespace
