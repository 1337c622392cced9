// The everyday primitives (lines, framed rectangles, solid rectangles, ellipses, polygons, a
// freehand polyline repainted, text, pieces of a picture copied) drawn through CDC on a memory
// bitmap of 24 or 32 bits, each beside the same drawing made by Cairo directly on an image
// surface in the same run: "ratio" is the CDC's time over Cairo's. Arg 2 of lines, framed
// rectangles, ellipses and polygons: 1 moves them on each round, so that none is ever kept (a
// scroll), 0 draws them again where they were (a repaint). The stretch of a photo-sized picture
// to a view's size is timed from a 24-bit and from a 32-bit source: "ratio" there is the 24-bit
// source's time over the 32-bit one's.
#include "platform/gdi/dc.h"
#include "platform/gdi/pango_cache.h"
#include "platform/gdi/stroke_cache.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// The ratios are taken from the thread's own processor time: the machine is shared, and a
// wall clock would count the time others' work takes the processor away (the drawing layer
// draws on the calling thread alone).
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
    }
};

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

struct Shape {
    POINT a, b;
    COLORREF colour;
};

// Short to middling lines and boxes, as a page of objects has them.
const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = [] {
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), d(-150, 150), c(0, 255);
        std::vector<Shape> out(2000);
        for (Shape& s : out) {
            s.a = {x(rng), y(rng)};
            s.b = {s.a.x + d(rng), s.a.y + d(rng)};
            s.colour = RGB(c(rng), c(rng), c(rng));
        }
        return out;
    }();
    return shapes;
}

// A freehand stroke: a random walk of 400 points.
const std::vector<POINT>& Freehand()
{
    static const std::vector<POINT> points = [] {
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> step(-12, 12);
        std::vector<POINT> out;
        POINT p{kWidth / 2, kHeight / 2};
        for (int i = 0; i < 400; ++i) {
            p.x = std::clamp<LONG>(p.x + step(rng), 0, kWidth - 1);
            p.y = std::clamp<LONG>(p.y + step(rng), 0, kHeight - 1);
            out.push_back(p);
        }
        return out;
    }();
    return points;
}

struct MemoryTarget {
    CBitmap bitmap;
    CDC dc;
    CBitmap* old = nullptr;
    explicit MemoryTarget(int bpp, int width = kWidth, int height = kHeight)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = height;
        bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        bitmap.Attach(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr));
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bitmap);
    }
    ~MemoryTarget() { dc.SelectObject(old); }
};

// The bitmap drawn on: bottom-up, as pictures are, or with TESS_BENCH_TOP_DOWN=1 top-down, as
// the view's buffers are.
int TargetHeight()
{
    const char* topDown = std::getenv("TESS_BENCH_TOP_DOWN");
    return topDown && *topDown == '1' ? -kHeight : kHeight;
}

struct CairoTarget {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    CairoTarget() { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }
    ~CairoTarget()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Random solid rectangles of one size, the same on every target given and on Cairo's image
// (their places spread over the image). The generator is handed back for what else the
// caller draws from the same sequence.
std::mt19937 PaintRectangles(std::initializer_list<CDC*> targets, cairo_surface_t* reference, unsigned seed, int count,
                             int w, int h)
{
    std::mt19937 rng(seed);
    const unsigned width = static_cast<unsigned>(cairo_image_surface_get_width(reference));
    const unsigned height = static_cast<unsigned>(cairo_image_surface_get_height(reference));
    cairo_t* cr = cairo_create(reference);
    for (int i = 0; i < count; ++i) {
        const COLORREF c = RGB(rng() & 255, rng() & 255, rng() & 255);
        const int x = static_cast<int>(rng() % width), y = static_cast<int>(rng() % height);
        for (CDC* dc : targets) dc->FillSolidRect(x, y, w, h, c);
        cairo_rectangle(cr, x, y, w, h);
        SetColour(cr, c);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return rng;
}

// Times the CDC drawing and Cairo's in turn on each iteration. A repaint is timed from its fourth drawing on, once its strokes are kept (the first drawings are
// what the fresh cases time).
void Compare(benchmark::State& state, const std::function<void(CDC&, int)>& viaCdc,
             const std::function<void(cairo_t*, int)>& viaCairo, bool repaint = false)
{
    MemoryTarget target(static_cast<int>(state.range(0)), kWidth, TargetHeight());
    CairoTarget reference;
    double cdcTime = 0, cairoTime = 0;
    // The library runs a benchmark several times (to choose its iteration count): the rounds
    // go on counting across those runs, so that a fresh shape or text is never one drawn in an
    // earlier run, where the kept strokes and layouts would count it as seen.
    static int round = 0;
    for (int time = 0; repaint && time < 3; ++time) viaCdc(target.dc, round);
    for (auto _ : state) {
        auto start = Clock::now();
        viaCdc(target.dc, round);
        cdcTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        viaCairo(reference.cr, round);
        cairo_surface_flush(reference.surface);
        cairoTime += std::chrono::duration<double>(Clock::now() - start).count();
        ++round;
    }
    state.counters["cairo_ms"] = cairoTime * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = cairoTime > 0 ? cdcTime / cairoTime : 0.0;
}

// Where a round draws its shapes: the same place on every round unless they are to be fresh,
// then a place of its own for each of 10,201 rounds.
POINT Offset(const benchmark::State& state, int round)
{
    return state.range(1) ? POINT{round % 101, round / 101 % 101} : POINT{0, 0};
}

void BM_Lines(benchmark::State& state)
{
    Compare(
        state,
        [&state](CDC& dc, int round) {
            dc.SetViewportOrg(Offset(state, round));
            for (const Shape& s : Shapes()) {
                CPen pen(PS_SOLID, 1, s.colour);
                CPen* old = dc.SelectObject(&pen);
                dc.MoveTo(s.a);
                dc.LineTo(s.b);
                dc.SelectObject(old);
            }
        },
        [&state](cairo_t* cr, int round) {
            cairo_set_line_width(cr, 1);
            const POINT d = Offset(state, round);
            for (const Shape& s : Shapes()) {
                cairo_move_to(cr, s.a.x + d.x + 0.5, s.a.y + d.y + 0.5);
                cairo_line_to(cr, s.b.x + d.x + 0.5, s.b.y + d.y + 0.5);
                SetColour(cr, s.colour);
                cairo_stroke(cr);
            }
        }, state.range(1) == 0);
}

void BM_SolidRects(benchmark::State& state)
{
    Compare(
        state,
        [](CDC& dc, int) {
            dc.SetViewportOrg(0, 0);
            for (const Shape& s : Shapes()) {
                const RECT r{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x) + 1,
                             std::max(s.a.y, s.b.y) + 1};
                dc.FillSolidRect(&r, s.colour);
            }
        },
        [](cairo_t* cr, int) {
            for (const Shape& s : Shapes()) {
                const double l = std::min(s.a.x, s.b.x), t = std::min(s.a.y, s.b.y);
                cairo_rectangle(cr, l, t, std::max(s.a.x, s.b.x) + 1 - l, std::max(s.a.y, s.b.y) + 1 - t);
                SetColour(cr, s.colour);
                cairo_fill(cr);
            }
        }, true);
}

// An ellipse as four quarter Beziers, as the drawing layer builds it.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b, double shift)
{
    const double cx = (l + r) / 2 + shift, cy = (t + b) / 2 + shift, rx = (r - l) / 2, ry = (b - t) / 2;
    const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8);
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy - k * ry, cx + k * rx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx - k * rx, cy - ry, cx - rx, cy - k * ry, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy + k * ry, cx - k * rx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx + k * rx, cy + ry, cx + rx, cy + k * ry, cx + rx, cy);
    cairo_close_path(cr);
}

void RectanglePath(cairo_t* cr, double l, double t, double r, double b, double shift)
{
    cairo_rectangle(cr, l + shift, t + shift, r - l, b - t);
}

// Each shape's box as a figure filled with the shape's colour and outlined in black, one pixel
// wide (arg 2 as for lines): by the CDC call, and by Cairo filling and stroking the same path.
void FramedFigures(benchmark::State& state, BOOL (CDC::*figure)(int, int, int, int),
                   void (*path)(cairo_t*, double, double, double, double, double))
{
    Compare(
        state,
        [&state, figure](CDC& dc, int round) {
            dc.SetViewportOrg(Offset(state, round));
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* oldPen = dc.SelectObject(&pen);
            for (const Shape& s : Shapes()) {
                CBrush brush(s.colour);
                CBrush* old = dc.SelectObject(&brush);
                (dc.*figure)(std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x) + 2,
                             std::max(s.a.y, s.b.y) + 2);
                dc.SelectObject(old);
            }
            dc.SelectObject(oldPen);
        },
        [&state, path](cairo_t* cr, int round) {
            cairo_set_line_width(cr, 1);
            const POINT d = Offset(state, round);
            for (const Shape& s : Shapes()) {
                const double l = std::min(s.a.x, s.b.x) + d.x, t = std::min(s.a.y, s.b.y) + d.y;
                const double r = std::max(s.a.x, s.b.x) + d.x + 1, b = std::max(s.a.y, s.b.y) + d.y + 1;
                path(cr, l, t, r, b, 0);
                SetColour(cr, s.colour);
                cairo_fill(cr);
                path(cr, l, t, r, b, 0.5);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_stroke(cr);
            }
        }, state.range(1) == 0);
}

void BM_FramedRects(benchmark::State& state)
{
    FramedFigures(state, static_cast<BOOL (CDC::*)(int, int, int, int)>(&CDC::Rectangle), RectanglePath);
}

void BM_Ellipses(benchmark::State& state)
{
    FramedFigures(state, static_cast<BOOL (CDC::*)(int, int, int, int)>(&CDC::Ellipse), EllipsePath);
}

// Filled polygons of five to twelve points with a one-pixel outline (arg 2 as for lines).
void BM_Polygons(benchmark::State& state)
{
    static const std::vector<std::vector<POINT>> polygons = [] {
        std::mt19937 rng(13);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), n(5, 12), d(-80, 80);
        std::vector<std::vector<POINT>> out(1000);
        for (auto& points : out) {
            const POINT c{x(rng), y(rng)};
            for (int i = n(rng); i > 0; --i) points.push_back({c.x + d(rng), c.y + d(rng)});
        }
        return out;
    }();
    Compare(
        state,
        [&state](CDC& dc, int round) {
            dc.SetViewportOrg(Offset(state, round));
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* oldPen = dc.SelectObject(&pen);
            int i = 0;
            for (const auto& points : polygons) {
                CBrush brush(Shapes()[i++].colour);
                CBrush* old = dc.SelectObject(&brush);
                dc.Polygon(points.data(), static_cast<int>(points.size()));
                dc.SelectObject(old);
            }
            dc.SelectObject(oldPen);
        },
        [&state](cairo_t* cr, int round) {
            cairo_set_line_width(cr, 1);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            const POINT d = Offset(state, round);
            int i = 0;
            for (const auto& points : polygons) {
                for (double shift : {0.0, 0.5}) {
                    cairo_move_to(cr, points[0].x + d.x + shift, points[0].y + d.y + shift);
                    for (const POINT& p : points) cairo_line_to(cr, p.x + d.x + shift, p.y + d.y + shift);
                    cairo_close_path(cr);
                    if (shift == 0) {
                        SetColour(cr, Shapes()[i++].colour);
                        cairo_fill(cr);
                    } else {
                        cairo_set_source_rgb(cr, 0, 0, 0);
                        cairo_stroke(cr);
                    }
                }
            }
        }, state.range(1) == 0);
}

// Pieces of a 32-bit picture copied to their places (SRCCOPY), as a view puts its pictures;
// the picture's rows run as the target's.
void BM_Blits(benchmark::State& state)
{
    static MemoryTarget source(32, 800, TargetHeight() > 0 ? 600 : -600);
    static cairo_surface_t* const sourceCopy = [] {
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        PaintRectangles({&source.dc}, copy, 21, 200, 120, 90);
        return copy;
    }();
    Compare(
        state,
        [](CDC& dc, int) {
            dc.SetViewportOrg(0, 0);
            for (int i = 0; i < 200; ++i) {
                const Shape& s = Shapes()[i];
                dc.BitBlt(s.a.x % 1400, s.a.y % 1000, 200, 150, &source.dc, s.b.x & 511, s.b.y & 255, SRCCOPY);
            }
        },
        [](cairo_t* cr, int) {
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            for (int i = 0; i < 200; ++i) {
                const Shape& s = Shapes()[i];
                const int x = s.a.x % 1400, y = s.a.y % 1000;
                cairo_set_source_surface(cr, sourceCopy, x - (s.b.x & 511), y - (s.b.y & 255));
                cairo_rectangle(cr, x, y, 200, 150);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        });
}

// The same stroke on every repaint, as an unchanged drawing is painted again.
void BM_RepeatedPolyline(benchmark::State& state)
{
    const std::vector<POINT>& pts = Freehand();
    Compare(
        state,
        [&pts](CDC& dc, int) {
            CPen pen(PS_SOLID, 3, RGB(20, 40, 200));
            CPen* old = dc.SelectObject(&pen);
            for (int i = 0; i < 20; ++i) {
                dc.SetViewportOrg(0, i * 4);
                dc.Polyline(pts.data(), static_cast<int>(pts.size()));
            }
            dc.SetViewportOrg(0, 0);
            dc.SelectObject(old);
        },
        [&pts](cairo_t* cr, int) {
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 20; ++i) {
                cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + i * 4 + 0.5);
                for (const POINT& p : pts) cairo_line_to(cr, p.x + 0.5, p.y + i * 4 + 0.5);
                cairo_set_source_rgb(cr, 20 / 255.0, 40 / 255.0, 200 / 255.0);
                cairo_stroke(cr);
            }
        }, true);
}

// More distinct freehand strokes on each repaint than the kept strokes' bound in bytes holds
// (arg 2: the kept strokes on or off), from the fourth repaint on: a cache that thrashes would
// rasterise each stroke twice on every repaint; it must never make the repaint slower than
// drawing without it.
void BM_ManyStrokes(benchmark::State& state)
{
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(state.range(1) != 0);
    static const std::vector<std::vector<POINT>> strokes = [] {
        std::mt19937 rng(9);
        std::uniform_int_distribution<int> step(-12, 12), x(0, kWidth - 1), y(0, kHeight - 1);
        std::vector<std::vector<POINT>> out(3000);
        for (auto& points : out) {
            POINT p{x(rng), y(rng)};
            for (int i = 0; i < 120; ++i) {
                p.x = std::clamp<LONG>(p.x + step(rng), 0, kWidth - 1);
                p.y = std::clamp<LONG>(p.y + step(rng), 0, kHeight - 1);
                points.push_back(p);
            }
        }
        return out;
    }();
    MemoryTarget target(static_cast<int>(state.range(0)), kWidth, TargetHeight());
    CairoTarget reference;
    auto viaCdc = [&target] {
        CPen pen(PS_SOLID, 3, RGB(20, 40, 200));
        CPen* old = target.dc.SelectObject(&pen);
        for (const auto& points : strokes) target.dc.Polyline(points.data(), static_cast<int>(points.size()));
        target.dc.SelectObject(old);
    };
    auto viaCairo = [&reference] {
        cairo_t* cr = reference.cr;
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const auto& points : strokes) {
            cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
            for (const POINT& p : points) cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
            cairo_set_source_rgb(cr, 20 / 255.0, 40 / 255.0, 200 / 255.0);
            cairo_stroke(cr);
        }
        cairo_surface_flush(reference.surface);
    };
    for (int paint = 0; paint < 3; ++paint) viaCdc();  // past the drawings that are never kept
    double cdcTime = 0, cairoTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        viaCdc();
        cdcTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        viaCairo();
        cairoTime += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["kept_MB"] = static_cast<double>(gdi_detail::CachedStrokeBytes()) / (1 << 20);
    state.counters["bound_MB"] = static_cast<double>(gdi_detail::StrokeCacheCapacity()) / (1 << 20);
    state.counters["ratio"] = cairoTime > 0 ? cdcTime / cairoTime : 0.0;
    gdi_detail::SetStrokeCacheEnabled(true);
}
BENCHMARK(BM_ManyStrokes)->ArgsProduct({{24, 32}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Lines of text never drawn before (the round is in each), in a transparent background, with
// the drawing layer's kept layouts on (arg 2: 1) or off (0). Cairo's reference lays the text out
// in the DC's own context (unhinted, with unrounded glyph positions), afresh each time.
void BM_FreshText(benchmark::State& state)
{
    gdi_detail::SetLayoutCacheEnabled(state.range(1) != 0);
    PangoFontDescription* desc = pango_font_description_from_string("Liberation Sans 12px");
    PangoContext* context = gdi_detail::SharedPangoContext();
    Compare(
        state,
        [](CDC& dc, int round) {
            CFont font;
            LOGFONT lf{};
            lf.lfHeight = -12;
            std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Liberation Sans");
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            for (int i = 0; i < 100; ++i)
                dc.TextOut(20 + (i % 5) * 300, 20 + (i / 5) * 50, "Line " + std::to_string(i) + " of round " + std::to_string(round));
            dc.SelectObject(old);
        },
        [desc, context](cairo_t* cr, int round) {
            for (int i = 0; i < 100; ++i) {
                PangoLayout* layout = pango_layout_new(context);
                pango_layout_set_font_description(layout, desc);
                const std::string text = "Line " + std::to_string(i) + " of round " + std::to_string(round);
                pango_layout_set_text(layout, text.c_str(), -1);
                cairo_move_to(cr, 20 + (i % 5) * 300, 20 + (i / 5) * 50);
                cairo_set_source_rgb(cr, 0, 0, 0);
                pango_cairo_show_layout(cr, layout);
                g_object_unref(layout);
            }
        });
    pango_font_description_free(desc);
    gdi_detail::SetLayoutCacheEnabled(true);
}

BENCHMARK(BM_Lines)->ArgsProduct({{24, 32}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramedRects)->ArgsProduct({{24, 32}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolidRects)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ellipses)->ArgsProduct({{24, 32}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Polygons)->ArgsProduct({{24, 32}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Blits)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepeatedPolyline)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshText)->ArgsProduct({{24, 32}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4000 x 3000 picture stretched to 800 x 600 on a 32-bit view bitmap, from a 24-bit and from a
// 32-bit section of the same pixels; arg 1 smooths (HALFTONE).
void BM_StretchPicture(benchmark::State& state)
{
    MemoryTarget view(32, 800, 600);
    MemoryTarget source24(24, 4000, 3000), source32(32, 4000, 3000);
    {
        std::mt19937 rng(3);
        CDC* dcs[2] = {&source24.dc, &source32.dc};
        for (int i = 0; i < 300; ++i) {
            const COLORREF c = RGB(rng() & 255, rng() & 255, rng() & 255);
            const RECT r{LONG(rng() % 4000), LONG(rng() % 3000), LONG(rng() % 4000), LONG(rng() % 3000)};
            for (CDC* dc : dcs) dc->FillSolidRect(std::min(r.left, r.right), std::min(r.top, r.bottom),
                                                  std::abs(r.right - r.left) + 1, std::abs(r.bottom - r.top) + 1, c);
        }
    }
    view.dc.SetStretchBltMode(state.range(0) ? HALFTONE : COLORONCOLOR);
    double t24 = 0, t32 = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        view.dc.StretchBlt(0, 0, 800, 600, &source24.dc, 0, 0, 4000, 3000, SRCCOPY);
        t24 += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        view.dc.StretchBlt(0, 0, 800, 600, &source32.dc, 0, 0, 4000, 3000, SRCCOPY);
        t32 += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["src32_ms"] = t32 * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = t32 > 0 ? t24 / t32 : 0.0;
}
BENCHMARK(BM_StretchPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The raster primitives onto a bitmap of 24 or 32 bits (arg 1) beside raw Cairo doing the same on
// a 32-bit image ("ratio": the CDC's time over Cairo's). The pictures are 800 x 600, their rows
// running as the target's, in 32 bits (with an image surface of the same pixels for Cairo) and
// in 24; with alpha, premultiplied as AlphaBlend takes it.
struct Picture {
    MemoryTarget deep, shallow, translucent;
    cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_surface_t* withAlpha = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    Picture()
        : deep(32, 800, TargetHeight() > 0 ? 600 : -600), shallow(24, 800, TargetHeight() > 0 ? 600 : -600),
          translucent(32, 800, TargetHeight() > 0 ? 600 : -600)
    {
        std::mt19937 rng = PaintRectangles({&deep.dc, &shallow.dc}, opaque, 21, 200, 120, 90);
        cairo_surface_flush(withAlpha);
        BYTE* bits = translucent.bitmap.GetSafeHandle()->Bits();
        unsigned char* data = cairo_image_surface_get_data(withAlpha);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const std::uint32_t a = (x + 3 * y) & 255, r = rng() % (a + 1), g = rng() % (a + 1), b = rng() % (a + 1);
                const std::uint32_t p = (a << 24) | (r << 16) | (g << 8) | b;
                std::memcpy(bits + (static_cast<std::size_t>(y) * 800 + x) * 4, &p, 4);
                std::memcpy(data + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(withAlpha) + x * 4, &p, 4);
            }
        cairo_surface_mark_dirty(withAlpha);
    }
    static Picture& Get()
    {
        static Picture picture;
        return picture;
    }
};

// Where piece i of a round goes and what it takes: 200 pieces over the target.
struct Piece {
    int x, y, sx, sy;
};
Piece PieceAt(int i)
{
    const Shape& s = Shapes()[i];
    return {s.a.x % 1300, s.a.y % 900, s.b.x & 511, s.b.y & 255};
}

// 200 pieces of the picture onto the target by the CDC call, each w x h logical pixels from a
// sw x sh piece of the picture, and by Cairo from its image with the operator.
void Pieces(benchmark::State& state, const std::function<void(CDC&, const Piece&)>& viaCdc,
            cairo_surface_t* cairoSource, int w, int h, int sw, int sh, cairo_operator_t op, double alpha = 1)
{
    Compare(
        state,
        [&viaCdc](CDC& dc, int) {
            for (int i = 0; i < 200; ++i) viaCdc(dc, PieceAt(i));
        },
        [=](cairo_t* cr, int) {
            cairo_save(cr);
            cairo_set_operator(cr, op);
            for (int i = 0; i < 200; ++i) {
                const Piece p = PieceAt(i);
                cairo_save(cr);
                cairo_rectangle(cr, p.x, p.y, std::abs(w), std::abs(h));
                cairo_clip(cr);
                cairo_translate(cr, w < 0 ? p.x - w : p.x, p.y);
                cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
                cairo_set_source_surface(cr, cairoSource, -p.sx, -p.sy);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                if (alpha < 1) cairo_paint_with_alpha(cr, alpha);
                else cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        });
}

// Arg 2: 0 copies 200 x 150 pieces at their size from the 24-bit picture, 1 stretches 160 x 120
// pieces of the 32-bit picture to 237 x 173, 2 of the 24-bit one, 3 mirrors 32-bit pieces, 4
// shrinks 240 x 180 pieces of the 32-bit picture to 96 x 72 (as thumbnails are drawn).
void BM_CopiesOnto(benchmark::State& state)
{
    Picture& picture = Picture::Get();
    const int kind = static_cast<int>(state.range(1));
    struct Kind {
        bool deep;
        int w, h, sw, sh;
    };
    const Kind kinds[] = {{false, 200, 150, 200, 150},
                          {true, 237, 173, 160, 120},
                          {false, 237, 173, 160, 120},
                          {true, -200, 150, 200, 150},
                          {true, 96, 72, 240, 180}};
    const auto [deep, w, h, sw, sh] = kinds[kind];
    CDC& source = deep ? picture.deep.dc : picture.shallow.dc;
    Pieces(
        state,
        [&](CDC& dc, const Piece& p) {
            dc.SetStretchBltMode(COLORONCOLOR);
            if (w < 0) dc.StretchBlt(p.x + 199, p.y, w, h, &source, p.sx, p.sy, sw, sh, SRCCOPY);
            else dc.StretchBlt(p.x, p.y, w, h, &source, p.sx, p.sy, sw, sh, SRCCOPY);
        },
        picture.opaque, w, h, sw, sh, CAIRO_OPERATOR_SOURCE);
}
BENCHMARK(BM_CopiesOnto)->ArgsProduct({{24, 32}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The bitwise raster operations of masks (arg 2: 0-2 SRCAND, SRCINVERT, SRCPAINT) with 200 x 150
// pieces of the 32-bit picture; Cairo has no bitwise operators, so its reference is the blend
// that comes nearest (multiply, difference, lighten), as on printers. 3 is SRCINVERT against
// Cairo's plain copy of the same pieces (what moving the pixels alone costs it); 4 SRCINVERT of
// 160 x 120 pieces stretched to 237 x 173, against Cairo's difference of the same stretch.
void BM_RasterOps(benchmark::State& state)
{
    Picture& picture = Picture::Get();
    struct Case {
        DWORD rop;
        cairo_operator_t op;
        bool stretched;
    };
    const Case cases[] = {{SRCAND, CAIRO_OPERATOR_MULTIPLY, false},
                          {SRCINVERT, CAIRO_OPERATOR_DIFFERENCE, false},
                          {SRCPAINT, CAIRO_OPERATOR_LIGHTEN, false},
                          {SRCINVERT, CAIRO_OPERATOR_SOURCE, false},
                          {SRCINVERT, CAIRO_OPERATOR_DIFFERENCE, true}};
    const Case& c = cases[state.range(1)];
    const int w = c.stretched ? 237 : 200, h = c.stretched ? 173 : 150, sw = c.stretched ? 160 : 200, sh = c.stretched ? 120 : 150;
    Pieces(
        state,
        [&](CDC& dc, const Piece& p) {
            dc.SetStretchBltMode(COLORONCOLOR);
            dc.StretchBlt(p.x, p.y, w, h, &picture.deep.dc, p.sx, p.sy, sw, sh, c.rop);
        },
        picture.opaque, w, h, sw, sh, c.op);
}
BENCHMARK(BM_RasterOps)->ArgsProduct({{24, 32}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 x 150 boxes of the brush's colour (arg 2: PATCOPY, PATINVERT, DSTINVERT), against Cairo
// filling them with the colour (inverting by difference).
void BM_PatBlt(benchmark::State& state)
{
    const DWORD rops[] = {PATCOPY, PATINVERT, DSTINVERT};
    const DWORD rop = rops[state.range(1)];
    Compare(
        state,
        [rop](CDC& dc, int) {
            for (int i = 0; i < 200; ++i) {
                CBrush brush(Shapes()[i].colour);
                CBrush* old = dc.SelectObject(&brush);
                const Piece p = PieceAt(i);
                dc.PatBlt(p.x, p.y, 200, 150, rop);
                dc.SelectObject(old);
            }
        },
        [rop](cairo_t* cr, int) {
            cairo_save(cr);
            cairo_set_operator(cr, rop == PATCOPY ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_DIFFERENCE);
            for (int i = 0; i < 200; ++i) {
                const Piece p = PieceAt(i);
                cairo_rectangle(cr, p.x, p.y, 200, 150);
                if (rop == DSTINVERT) cairo_set_source_rgb(cr, 1, 1, 1);
                else SetColour(cr, Shapes()[i].colour);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        });
}
BENCHMARK(BM_PatBlt)->ArgsProduct({{24, 32}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 x 150 pieces blended (arg 2: 0 the opaque 32-bit picture at half opacity, 1 the translucent
// picture by its own alpha; 2 and 3 the same with 160 x 120 pieces stretched to 237 x 173),
// against Cairo painting them over.
void BM_AlphaBlend(benchmark::State& state)
{
    Picture& picture = Picture::Get();
    const bool perPixel = state.range(1) % 2 == 1, stretched = state.range(1) >= 2;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(perPixel ? 255 : 128), static_cast<BYTE>(perPixel ? AC_SRC_ALPHA : 0)};
    CDC& source = perPixel ? picture.translucent.dc : picture.deep.dc;
    const int w = stretched ? 237 : 200, h = stretched ? 173 : 150, sw = stretched ? 160 : 200, sh = stretched ? 120 : 150;
    Pieces(
        state,
        [&](CDC& dc, const Piece& p) {
            dc.SetStretchBltMode(COLORONCOLOR);
            dc.AlphaBlend(p.x, p.y, w, h, &source, p.sx, p.sy, sw, sh, blend);
        },
        perPixel ? picture.withAlpha : picture.opaque, w, h, sw, sh, CAIRO_OPERATOR_OVER, perPixel ? 1.0 : 128 / 255.0);
}
BENCHMARK(BM_AlphaBlend)->ArgsProduct({{24, 32}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 boxes of 200 x 150 filled with a two-colour gradient (arg 2: 0 across, 1 down), against
// Cairo's linear gradients; 2 the boxes as two three-colour triangles each, against Cairo's
// mesh patterns of the same triangles.
void BM_GradientTriangles(benchmark::State& state)
{
    auto corner = [](int i, int k) {
        const Piece p = PieceAt(i);
        const COLORREF c = Shapes()[(i + k) % 200].colour;
        return TRIVERTEX{p.x + (k == 1 || k == 2 ? 199 : 0), p.y + (k >= 2 ? 149 : 0), COLOR16(GetRValue(c) << 8),
                         COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8), 0};
    };
    Compare(
        state,
        [&corner](CDC& dc, int) {
            for (int i = 0; i < 200; ++i) {
                const TRIVERTEX v[4] = {corner(i, 0), corner(i, 1), corner(i, 2), corner(i, 3)};
                const GRADIENT_TRIANGLE mesh[2] = {{0, 1, 2}, {0, 2, 3}};
                dc.GradientFill(v, 4, mesh, 2, GRADIENT_FILL_TRIANGLE);
            }
        },
        [&corner](cairo_t* cr, int) {
            auto channel = [](COLOR16 c) { return (c >> 8) / 255.0; };
            for (int i = 0; i < 200; ++i) {
                const TRIVERTEX v[4] = {corner(i, 0), corner(i, 1), corner(i, 2), corner(i, 3)};
                for (const auto& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                    cairo_pattern_t* pat = cairo_pattern_create_mesh();
                    cairo_mesh_pattern_begin_patch(pat);
                    cairo_mesh_pattern_move_to(pat, v[t[0]].x + 0.5, v[t[0]].y + 0.5);
                    cairo_mesh_pattern_line_to(pat, v[t[1]].x + 0.5, v[t[1]].y + 0.5);
                    cairo_mesh_pattern_line_to(pat, v[t[2]].x + 0.5, v[t[2]].y + 0.5);
                    for (int k = 0; k < 4; ++k) {
                        const TRIVERTEX& c = v[t[k == 3 ? 0 : k]];
                        cairo_mesh_pattern_set_corner_color_rgb(pat, k, channel(c.Red), channel(c.Green), channel(c.Blue));
                    }
                    cairo_mesh_pattern_end_patch(pat);
                    cairo_new_path(cr);
                    cairo_move_to(cr, v[t[0]].x + 0.5, v[t[0]].y + 0.5);
                    cairo_line_to(cr, v[t[1]].x + 0.5, v[t[1]].y + 0.5);
                    cairo_line_to(cr, v[t[2]].x + 0.5, v[t[2]].y + 0.5);
                    cairo_close_path(cr);
                    cairo_set_source(cr, pat);
                    cairo_fill(cr);
                    cairo_pattern_destroy(pat);
                }
            }
        });
}

void BM_GradientFill(benchmark::State& state)
{
    if (state.range(1) == 2) {
        BM_GradientTriangles(state);
        return;
    }
    const bool across = state.range(1) == 0;
    Compare(
        state,
        [across](CDC& dc, int) {
            for (int i = 0; i < 200; ++i) {
                const Piece p = PieceAt(i);
                const COLORREF a = Shapes()[i].colour, b = Shapes()[i + 1].colour;
                TRIVERTEX v[2] = {{p.x, p.y, COLOR16(GetRValue(a) << 8), COLOR16(GetGValue(a) << 8), COLOR16(GetBValue(a) << 8), 0},
                                  {p.x + 200, p.y + 150, COLOR16(GetRValue(b) << 8), COLOR16(GetGValue(b) << 8),
                                   COLOR16(GetBValue(b) << 8), 0}};
                GRADIENT_RECT mesh{0, 1};
                dc.GradientFill(v, 2, &mesh, 1, across ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
            }
        },
        [across](cairo_t* cr, int) {
            for (int i = 0; i < 200; ++i) {
                const Piece p = PieceAt(i);
                const COLORREF a = Shapes()[i].colour, b = Shapes()[i + 1].colour;
                cairo_pattern_t* g = across ? cairo_pattern_create_linear(p.x + 0.5, 0, p.x + 199.5, 0)
                                            : cairo_pattern_create_linear(0, p.y + 0.5, 0, p.y + 149.5);
                cairo_pattern_add_color_stop_rgb(g, 0, GetRValue(a) / 255.0, GetGValue(a) / 255.0, GetBValue(a) / 255.0);
                cairo_pattern_add_color_stop_rgb(g, 1, GetRValue(b) / 255.0, GetGValue(b) / 255.0, GetBValue(b) / 255.0);
                cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
                cairo_rectangle(cr, p.x, p.y, 200, 150);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
        });
}
BENCHMARK(BM_GradientFill)->ArgsProduct({{24, 32}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A picture's bits put on the target as a holder draws them: arg 2 gives their depth (24 or 32),
// 320 x 240 bits stretched to 400 x 300 in 16 places; Cairo paints an image made over 32-bit bits.
void BM_StretchDIBits(benchmark::State& state)
{
    const int bits = static_cast<int>(state.range(1));
    static std::vector<BYTE> pixels = [] {
        std::mt19937 rng(8);
        std::vector<BYTE> out(320 * 240 * 4);
        for (BYTE& b : out) b = static_cast<BYTE>(rng());
        return out;
    }();
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 320;
    info.bmiHeader.biHeight = 240;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    Compare(
        state,
        [&info](CDC& dc, int) {
            dc.SetStretchBltMode(COLORONCOLOR);
            for (int i = 0; i < 16; ++i)
                dc.StretchDIBits((i % 4) * 400, (i / 4) * 300, 400, 300, 0, 0, 320, 240, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        },
        [](cairo_t* cr, int) {
            cairo_surface_t* s = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, 320, 240, 320 * 4);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            for (int i = 0; i < 16; ++i) {
                cairo_save(cr);
                cairo_rectangle(cr, (i % 4) * 400, (i / 4) * 300, 400, 300);
                cairo_clip(cr);
                cairo_translate(cr, (i % 4) * 400, (i / 4) * 300);
                cairo_scale(cr, 400 / 320.0, 300 / 240.0);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_restore(cr);
            cairo_surface_destroy(s);
        });
}
BENCHMARK(BM_StretchDIBits)->ArgsProduct({{24, 32}, {24, 32}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4000 x 3000 picture (arg 2: 24 or 32 bits) stretched to 800 x 600 onto a view bitmap of arg 1
// bits, against Cairo stretching a 32-bit image of it onto a 32-bit one.
void BM_StretchPictureOnto(benchmark::State& state)
{
    MemoryTarget view(static_cast<int>(state.range(0)), 800, 600);
    MemoryTarget source(static_cast<int>(state.range(1)), 4000, 3000);
    cairo_surface_t* reference = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4000, 3000);
    cairo_surface_t* viewReference = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    PaintRectangles({&source.dc}, reference, 3, 300, 900, 700);
    view.dc.SetStretchBltMode(COLORONCOLOR);
    cairo_t* cr = cairo_create(viewReference);
    double cdcTime = 0, cairoTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        view.dc.StretchBlt(0, 0, 800, 600, &source.dc, 0, 0, 4000, 3000, SRCCOPY);
        cdcTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        cairo_save(cr);
        cairo_scale(cr, 0.2, 0.2);
        cairo_set_source_surface(cr, reference, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_flush(viewReference);
        cairoTime += std::chrono::duration<double>(Clock::now() - start).count();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(reference);
    cairo_surface_destroy(viewReference);
    state.counters["cairo_ms"] = cairoTime * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = cairoTime > 0 ? cdcTime / cairoTime : 0.0;
}
BENCHMARK(BM_StretchPictureOnto)->ArgsProduct({{24, 32}, {24, 32}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
