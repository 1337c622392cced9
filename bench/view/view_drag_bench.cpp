// Dragging one object with the select tool on an A4 page of 500 objects at 100 % in a 1280 x
// 1024 view: each mouse move moves the object and repaints only the band it left and the band
// it entered (with its handles), through the view's painter clipped to that band, as the
// window does. A move should repaint within 8 ms.
#include "bench_page.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "view/core/mouse_tool.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_DragObject(benchmark::State& state)
{
    UseNoPaperFiles();
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    FillPage(doc, 500);
    // The dragged object: a shape in the middle of the page, on top of the others.
    CDrawRect* dragged = AddBox(doc, CRect(350, 500, 470, 560), 0, RGB(200, 40, 40));
    dragged->CreateShape(7);
    TestView view(&doc, CSize(1280, 1024));
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();
    view.OnActivateView(TRUE);

    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap screen;
    screen.CreateCompatibleBitmap(&window, view.client.cx, view.client.cy);
    window.SelectObject(&screen);
    view.OnPrepareDC(&window);
    view.OnDraw(&window);

    POINT at{410, 530};
    view.DocToClientPoint(at, FALSE);
    CPoint mouse(at);
    g_nCurrentTool = TOOL_SELECT;
    view.OnLButtonDown(MK_LBUTTON, mouse);
    view.OnLButtonUp(0, mouse);
    view.OnLButtonDown(MK_LBUTTON, mouse);
    long long bandPixels = 0;
    int step = 0;
    for (auto _ : state) {
        // Back and forth along a short stretch, three pixels a move.
        mouse.x += (step++ / 20) % 2 ? -3 : 3;
        view.invalidated.clear();
        view.OnToolMouseMove(MK_LBUTTON, mouse);
        CRect band;
        for (const CRect& r : view.invalidated)
            band.UnionRect(band, r);
        bandPixels += band.Width() * band.Height();
        const int saved = window.SaveDC();
        window.IntersectClipRect(&band);
        view.OnPrepareDC(&window);
        view.OnDraw(&window);
        window.RestoreDC(saved);
        benchmark::DoNotOptimize(window.GetPixel(mouse.x, mouse.y));
    }
    view.OnLButtonUp(0, mouse);
    state.counters["band px"] = benchmark::Counter(double(bandPixels) / double(std::max<long long>(1, step)));
}

BENCHMARK(BM_DragObject)->Unit(benchmark::kMillisecond);

} // namespace
