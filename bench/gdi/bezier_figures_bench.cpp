// Filling and stroking 10,000 Bezier figures on an A4 page at 300 dpi (2480 x 3508), through
// CDC on a memory DC beside the same paths drawn by Cairo directly in the same run: "ratio" is
// the CDC's time over Cairo's.
#include "platform/gdi/dc.h"
#include "platform/gdi/stroke_cache.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kFigures = 10000;

struct Figure {
    POINT start;
    POINT curve[12];  // four cubic segments back to the start
    COLORREF fill;
};

const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = [] {
        std::mt19937 rng(1234);
        std::uniform_int_distribution<int> x(0, kWidth), y(0, kHeight), r(20, 150), c(0, 255);
        std::vector<Figure> out(kFigures);
        for (Figure& f : out) {
            const int cx = x(rng), cy = y(rng), rx = r(rng), ry = r(rng);
            const int k = 55;  // control arm in percent of the radius
            f.start = {cx + rx, cy};
            const POINT pts[12] = {{cx + rx, cy - ry * k / 100}, {cx + rx * k / 100, cy - ry}, {cx, cy - ry},
                                   {cx - rx * k / 100, cy - ry}, {cx - rx, cy - ry * k / 100}, {cx - rx, cy},
                                   {cx - rx, cy + ry * k / 100}, {cx - rx * k / 100, cy + ry}, {cx, cy + ry},
                                   {cx + rx * k / 100, cy + ry}, {cx + rx, cy + ry * k / 100}, {cx + rx, cy}};
            std::copy(pts, pts + 12, f.curve);
            f.fill = RGB(c(rng), c(rng), c(rng));
        }
        return out;
    }();
    return figures;
}

// Draws every figure through the CDC on dc.
void DrawFigures(CDC& dc)
{
    for (const Figure& f : Figures()) {
        CBrush brush(f.fill);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.BeginPath();
        dc.MoveTo(f.start);
        dc.PolyBezierTo(f.curve, 12);
        dc.CloseFigure();
        dc.EndPath();
        dc.StrokeAndFillPath();
        dc.SelectObject(oldBrush);
    }
}

struct Section {
    CBitmap bitmap;
    CDC dc;
    CBitmap* old = nullptr;
    CPen pen{PS_SOLID, 3, RGB(0, 0, 0)};
    CPen* oldPen = nullptr;
    Section(int bpp, bool topDown)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biWidth = kWidth;
        bi.bmiHeader.biHeight = topDown ? -kHeight : kHeight;
        bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        bitmap.Attach(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr));
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bitmap);
        oldPen = dc.SelectObject(&pen);
    }
    ~Section()
    {
        dc.SelectObject(oldPen);
        dc.SelectObject(old);
    }
};

// The CDC's drawing and Cairo's in turn on each iteration, each timed on its own: "ratio" is the
// median of the iterations' ratios, which a passing load on a shared machine moves far less than
// the ratio of the totals. Each case starts with no kept strokes; with warmDepth, the figures
// are first repainted a few times on a bitmap of that depth (kept strokes of a page shown at one
// depth, then drawn at another).
void FillAndStroke(benchmark::State& state, int warmDepth)
{
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(true);
    if (warmDepth) {
        Section warm(warmDepth, false);
        for (int time = 0; time < 4; ++time) DrawFigures(warm.dc);
    }
    Section section(static_cast<int>(state.range(0)), state.range(1) != 0);
    CDC& dc = section.dc;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    const auto& figures = Figures();
    std::vector<double> ratios;
    double cdcTime = 0, cairoTime = 0;
    int round = 0;
    for (auto _ : state) {
        // Moved on each round, none is ever kept (a scroll); else drawn again where it was.
        const int dx = state.range(2) ? round++ % 101 : 0;
        dc.SetViewportOrg(dx, 0);
        cairo_identity_matrix(cr);
        cairo_translate(cr, dx, 0);
        auto start = Clock::now();
        DrawFigures(dc);
        const double cdc = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        for (const Figure& f : figures) {
            cairo_new_path(cr);
            cairo_move_to(cr, f.start.x, f.start.y);
            for (int i = 0; i < 12; i += 3)
                cairo_curve_to(cr, f.curve[i].x, f.curve[i].y, f.curve[i + 1].x, f.curve[i + 1].y, f.curve[i + 2].x,
                               f.curve[i + 2].y);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, GetRValue(f.fill) / 255.0, GetGValue(f.fill) / 255.0, GetBValue(f.fill) / 255.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        const double reference = std::chrono::duration<double>(Clock::now() - start).count();
        cdcTime += cdc;
        cairoTime += reference;
        ratios.push_back(cdc / reference);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    state.counters["ratio"] = n ? (n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2) : 0.0;
    state.counters["cairo_ms"] = cairoTime * 1000.0 / static_cast<double>(std::max<std::size_t>(n, 1));
    state.counters["figures/s"] = static_cast<double>(kFigures) * static_cast<double>(n) / std::max(cdcTime, 1e-9);
}
void BM_FillAndStroke(benchmark::State& state) { FillAndStroke(state, 0); }
void BM_FillAndStrokeAfter32(benchmark::State& state) { FillAndStroke(state, 32); }

// Arg 2: rows top-down; arg 3: the figures moved on each round (fresh) or not (repainted). Ten
// rounds each: one round is about a second.
BENCHMARK(BM_FillAndStroke)
    ->Args({32, 0, 1})
    ->Args({32, 1, 1})
    ->Args({24, 0, 1})
    ->Args({32, 0, 0})
    ->Args({24, 0, 0})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Repainted at 24 bits after the same page was repainted at 32 bits.
BENCHMARK(BM_FillAndStrokeAfter32)->Args({24, 0, 0})->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
