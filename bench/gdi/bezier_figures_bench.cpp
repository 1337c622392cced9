// Filling and stroking 10,000 Bezier figures on an A4 page at 300 dpi (2480 x 3508), through
// CDC on a memory DC and, for comparison, with the same paths drawn by Cairo directly.
#include "platform/gdi/dc.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <vector>

namespace {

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

void BM_CdcFillAndStroke(benchmark::State& state)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = state.range(1) ? -kHeight : kHeight;
    bi.bmiHeader.biBitCount = static_cast<WORD>(state.range(0));
    CBitmap bitmap;
    bitmap.Attach(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    const auto& figures = Figures();
    for (auto _ : state) {
        for (const Figure& f : figures) {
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
    dc.SelectObject(old);
    state.counters["figures/s"] = benchmark::Counter(static_cast<double>(kFigures), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CdcFillAndStroke)->Args({32, 0})->Args({32, 1})->Args({24, 0})->Unit(benchmark::kMillisecond);

void BM_CairoFillAndStroke(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto& figures = Figures();
    for (auto _ : state) {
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
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["figures/s"] = benchmark::Counter(static_cast<double>(kFigures), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CairoFillAndStroke)->Unit(benchmark::kMillisecond);

}  // namespace
