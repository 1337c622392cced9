// Strokes and solid fills drawn again on memory bitmaps are replayed from what the first drawings covered: the
// replay must leave every pixel as Cairo would have, under any clip, at any depth. Clips of
// one rectangle are replayed (each kept apart: Cairo's pixels along a clip's edge depend on
// it); other clips are drawn by Cairo every time.
#include "canvas.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/stroke_cache.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int kWidth = 160, kHeight = 120;

struct Stroke {
    const char* name;
    std::function<void(CDC&)> draw;
};

void WithPen(CDC& dc, int style, int width, COLORREF colour, const std::function<void()>& draw)
{
    CPen pen;
    pen.CreatePen(style, width, colour);
    CGdiObject* old = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    draw();
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

void WithBrush(CDC& dc, COLORREF colour, int fillMode, const std::function<void()>& draw)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CGdiObject* old = dc.SelectObject(&brush);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    const int oldMode = dc.SetPolyFillMode(fillMode);
    draw();
    dc.SetPolyFillMode(oldMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
}

std::vector<POINT> Zigzag()
{
    std::vector<POINT> p;
    for (int k = 0; k < 50; ++k) p.push_back({5 + k * 3, 10 + (k * 17) % 40});
    return p;
}

std::vector<Stroke> Strokes()
{
    return {
        {"zigzag polygon", [](CDC& dc) {
             const auto p = Zigzag();
             WithPen(dc, PS_SOLID, 1, RGB(200, 30, 40), [&] { dc.Polygon(p.data(), static_cast<int>(p.size())); });
         }},
        {"wide polyline with round joins", [](CDC& dc) {
             const POINT p[] = {{10, 100}, {60, 20}, {90, 110}, {150, 30}};
             WithPen(dc, PS_SOLID, 7, RGB(10, 120, 30), [&] { dc.Polyline(p, 4); });
         }},
        {"dashed line", [](CDC& dc) {
             WithPen(dc, PS_DASH, 1, RGB(0, 0, 0), [&] {
                 dc.MoveTo(3, 60);
                 dc.LineTo(157, 75);
             });
         }},
        {"ellipse", [](CDC& dc) { WithPen(dc, PS_SOLID, 2, RGB(0, 0, 255), [&] { dc.Ellipse(20, 15, 140, 105); }); }},
        {"zigzag filled, alternate", [](CDC& dc) {
             const auto p = Zigzag();
             WithBrush(dc, RGB(90, 30, 140), ALTERNATE, [&] { dc.Polygon(p.data(), static_cast<int>(p.size())); });
         }},
        // A five-pointed star: the rules differ in its middle.
        {"star filled, alternate", [](CDC& dc) {
             const POINT p[] = {{80, 5}, {130, 115}, {10, 45}, {150, 45}, {30, 115}};
             WithBrush(dc, RGB(0, 140, 140), ALTERNATE, [&] { dc.Polygon(p, 5); });
         }},
        {"star filled, winding", [](CDC& dc) {
             const POINT p[] = {{80, 5}, {130, 115}, {10, 45}, {150, 45}, {30, 115}};
             WithBrush(dc, RGB(0, 140, 140), WINDING, [&] { dc.Polygon(p, 5); });
         }},
        {"filled ellipse with its outline", [](CDC& dc) {
             CBrush brush;
             brush.CreateSolidBrush(RGB(250, 200, 0));
             CGdiObject* old = dc.SelectObject(&brush);
             dc.Ellipse(10, 20, 150, 100);
             dc.SelectObject(old);
         }},
        // Square caps on a slanted line reach further from its ends than the miter limit of 1.
        {"wide slanted line with square caps", [](CDC& dc) {
             const LOGBRUSH brush{BS_SOLID, RGB(40, 40, 160), 0};
             CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 24, &brush);
             CGdiObject* old = dc.SelectObject(&pen);
             dc.SetMiterLimit(1);
             dc.MoveTo(45, 35);
             dc.LineTo(105, 85);
             dc.SelectObject(old);
         }},
        // A sharp mitred corner reaches well past the points, far less than the miter limit.
        {"wide polygon with a sharp mitred corner", [](CDC& dc) {
             const LOGBRUSH brush{BS_SOLID, RGB(160, 40, 40), 0};
             CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 8, &brush);
             CGdiObject* old = dc.SelectObject(&pen);
             CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
             const POINT p[] = {{150, 80}, {60, 60}, {150, 40}};
             dc.Polygon(p, 3);
             dc.SelectObject(oldBrush);
             dc.SelectObject(old);
         }},
        {"framed rectangle", [](CDC& dc) {
             CBrush brush;
             brush.CreateSolidBrush(RGB(10, 200, 100));
             CGdiObject* old = dc.SelectObject(&brush);
             dc.Rectangle(-10, 12, 130, 95);
             dc.SelectObject(old);
         }},
        {"solid rectangles", [](CDC& dc) {
             dc.FillSolidRect(25, 30, 100, 50, RGB(200, 0, 200));
             dc.FillSolidRect(140, -5, 40, 200, RGB(0, 0, 90));
         }},
        {"curve", [](CDC& dc) {
             const POINT p[] = {{5, 5}, {150, 10}, {10, 110}, {155, 115}};
             WithPen(dc, PS_SOLID, 3, RGB(120, 60, 0), [&] { dc.PolyBezier(p, 4); });
         }},
    };
}

// Pixels of the kWidth by kHeight corner that differ between two canvases.
int DifferingPixels(const Canvas& a, const Canvas& b)
{
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

struct Clip {
    const char* name;
    std::function<void(CDC&)> apply;
};

std::vector<Clip> Clips()
{
    return {
        {"no clip", [](CDC&) {}},
        {"one rectangle", [](CDC& dc) { dc.IntersectClipRect(30, 25, 120, 90); }},
        {"another rectangle", [](CDC& dc) { dc.IntersectClipRect(0, 50, 80, 120); }},
        {"two rectangles", [](CDC& dc) { dc.ExcludeClipRect(60, 0, 90, 120); }},
        {"an ellipse", [](CDC& dc) {
             CRgn round;
             round.CreateEllipticRgn(20, 10, 140, 110);
             dc.SelectClipRgn(&round);
         }},
    };
}

}  // namespace

TEST(StrokeReplay, GivesThePixelsOfAFreshDrawing)
{
    int reference = 0;  // each reference canvas a size of its own: never found kept
    for (int bpp : {32, 24}) {
        for (const Stroke& stroke : Strokes()) {
            for (const Clip& clip : Clips()) {
                const std::string what = std::string(stroke.name) + ", " + clip.name + ", " + std::to_string(bpp) + " bits";
                Canvas fresh(kWidth + 1 + reference++, kHeight, bpp);
                clip.apply(fresh.dc);
                stroke.draw(fresh.dc);
                // Four times: the first two are drawn, the third kept, the fourth replayed.
                for (int time = 0; time < 4; ++time) {
                    Canvas again(kWidth, kHeight, bpp);
                    clip.apply(again.dc);
                    stroke.draw(again.dc);
                    EXPECT_EQ(DifferingPixels(again, fresh), 0) << what << ", drawing " << time + 1;
                }
            }
        }
    }
    EXPECT_GT(gdi_detail::CachedStrokeCount(), 0u);
}

// A 24-bit section has solid colour written straight into its bits: each drawing, whether drawn
// fresh, kept or replayed, gives the pixels Cairo draws on a 32-bit one of the same orientation
// (a bottom-up one is drawn flipped, and Cairo's rounding there is its own).
TEST(StrokeReplay, TwentyFourBitsGiveThePixelsOfThirtyTwo)
{
    int reference = 0;
    for (const Stroke& stroke : Strokes()) {
        for (const Clip& clip : Clips()) {
            const std::string what = std::string(stroke.name) + ", " + clip.name;
            Canvas deep(kWidth + 200 + reference++, kHeight, 32, true);
            clip.apply(deep.dc);
            stroke.draw(deep.dc);
            for (int time = 0; time < 4; ++time) {
                Canvas shallow(kWidth, kHeight, 24);
                clip.apply(shallow.dc);
                stroke.draw(shallow.dc);
                EXPECT_EQ(DifferingPixels(shallow, deep), 0) << what << ", drawing " << time + 1;
                // What a drawing rasterised is cleared from the scratch after it, else the next would show it.
                EXPECT_TRUE(gdi_detail::CoverageScratchIsClear()) << what << ", drawing " << time + 1;
            }
        }
    }
}

// A stroke kept on one bitmap and replayed on another leaves what was there outside it.
TEST(StrokeReplay, LeavesTheRestOfTheBitmap)
{
    const Stroke zigzag = Strokes()[0];
    Canvas fresh(kWidth + 500, kHeight);
    const RECT all{0, 0, kWidth + 500, kHeight};
    fresh.dc.FillSolidRect(&all, RGB(250, 240, 10));
    zigzag.draw(fresh.dc);
    for (int time = 0; time < 4; ++time) {
        Canvas again(kWidth, kHeight);
        const RECT area{0, 0, kWidth, kHeight};
        again.dc.FillSolidRect(&area, RGB(250, 240, 10));
        zigzag.draw(again.dc);
        EXPECT_EQ(DifferingPixels(again, fresh), 0) << "drawing " << time + 1;
    }
}

// A long line drawn under a thousand small clips, each three times (so each is kept): every clip
// is a key of its own holding the whole path, and the kept strokes stay within their bound.
TEST(StrokeReplay, KeptStrokesStayWithinTheirBoundInBytes)
{
    Canvas c(kWidth, kHeight);
    std::vector<POINT> line(5000);
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = POINT{static_cast<LONG>(i % kWidth), static_cast<LONG>((i * 7) % kHeight)};
    WithPen(c.dc, PS_SOLID, 1, RGB(0, 0, 0), [&] {
        for (int clip = 0; clip < 1000; ++clip) {
            const int x = clip % (kWidth - 4), y = (clip / kWidth) % (kHeight - 4);
            for (int time = 0; time < 3; ++time) {
                const int saved = c.dc.SaveDC();
                c.dc.IntersectClipRect(x, y, x + 4, y + 4);
                c.dc.Polyline(line.data(), static_cast<int>(line.size()));
                c.dc.RestoreDC(saved);
            }
        }
    });
    EXPECT_GT(gdi_detail::CachedStrokeCount(), 0u);
    EXPECT_LE(gdi_detail::CachedStrokeBytes(), gdi_detail::StrokeCacheCapacity());
}

namespace {

// Many keys against few: what is asked for is kept from its third drawing, and a stroke kept
// once and missed again (pushed out by others) is not kept again, else a repaint of more than
// the cache holds would rasterise every stroke twice and replay none.
TEST(StrokeKeeping, KeepsFromTheThirdDrawingAndNotAgainOncePushedOut)
{
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(true);
    for (std::uint64_t hash : {std::uint64_t{0}, std::uint64_t{77}, ~std::uint64_t{0}}) {
        EXPECT_FALSE(gdi_detail::SeenBefore(hash)) << hash;
        EXPECT_FALSE(gdi_detail::SeenBefore(hash)) << hash;
        EXPECT_TRUE(gdi_detail::SeenBefore(hash)) << hash;
        gdi_detail::CachedStroke stroke;
        stroke.spans.push_back({0, 1});
        gdi_detail::StoreStroke(hash, "key", std::move(stroke));
        for (int miss = 0; miss < 5; ++miss) EXPECT_FALSE(gdi_detail::SeenBefore(hash)) << hash << ", miss " << miss;
    }
    // A repaint of a few thousand strokes counts each of them: all but a handful are kept at
    // their third drawing.
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> hashes(3000);
    for (std::uint64_t& h : hashes) h = rng();
    int kept = 0;
    for (int paint = 0; paint < 3; ++paint)
        for (std::uint64_t h : hashes) kept += gdi_detail::SeenBefore(h);
    EXPECT_GE(kept, 2995);
    // Counting is per key: thousands of others in between leave a key's count where it was or
    // start it afresh, never keep it sooner.
    EXPECT_FALSE(gdi_detail::SeenBefore(5));
    for (std::uint64_t other = 1000; other < 50000; ++other) gdi_detail::SeenBefore(other * 0x9E3779B97F4A7C15ull);
    EXPECT_FALSE(gdi_detail::SeenBefore(5));
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(true);
}

// A page repainted often at 32 bits holds every slot with strokes drawn many times; the same
// page drawn afterwards at 24 bits (other keys, ten or so newcomers to each set) must still get
// its strokes counted up to their keeping, not each newcomer taking the last one's slot.
TEST(StrokeKeeping, StrokesAtOneDepthDoNotStarveTheOther)
{
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(true);
    std::mt19937_64 rng(12);
    std::vector<std::uint64_t> deep(20000), shallow(8000);
    for (std::uint64_t& h : deep) h = rng();
    for (std::uint64_t& h : shallow) h = rng();
    for (int paint = 0; paint < 6; ++paint)
        for (std::uint64_t h : deep) gdi_detail::Sight(h, gdi_detail::StrokeTable::Surface);
    int kept = 0;
    for (int paint = 0; paint < 3; ++paint)
        for (std::uint64_t h : shallow) kept += gdi_detail::SeenBefore(h, gdi_detail::StrokeTable::Section);
    EXPECT_GE(kept, 7900);
    gdi_detail::SetStrokeCacheEnabled(false);
    gdi_detail::SetStrokeCacheEnabled(true);
}

}  // namespace

namespace {

// Single lines, the commonest stroke, at 24 bits against a top-down 32-bit section drawn by
// Cairo: every slope, pen width and end cap, ends on and off the bitmap, with and without a
// clip, each line drawn four times (drawn, drawn, kept, replayed).
TEST(StrokeReplay, LinesAtTwentyFourBitsGiveThePixelsOfThirtyTwo)
{
    std::mt19937 rng(2718);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE};
    for (int round = 0; round < 400; ++round) {
        const POINT a{pick(-30, kWidth + 30), pick(-30, kHeight + 30)}, b{pick(-30, kWidth + 30), pick(-30, kHeight + 30)};
        const int width = pick(1, 6), cap = caps[pick(0, 2)];
        const bool clipped = pick(0, 2) == 0;
        const RECT clip{pick(-5, kWidth / 2), pick(-5, kHeight / 2), pick(kWidth / 2, kWidth + 5), pick(kHeight / 2, kHeight + 5)};
        const COLORREF colour = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        auto draw = [&](CDC& dc) {
            const LOGBRUSH brush{BS_SOLID, colour, 0};
            CPen pen(PS_GEOMETRIC | PS_SOLID | cap | PS_JOIN_ROUND, width, &brush);
            CGdiObject* old = dc.SelectObject(&pen);
            const int saved = dc.SaveDC();
            if (clipped) dc.IntersectClipRect(&clip);
            dc.MoveTo(a);
            dc.LineTo(b);
            dc.RestoreDC(saved);
            dc.SelectObject(old);
        };
        Canvas deep(kWidth + 300 + round, kHeight, 32, true);
        draw(deep.dc);
        for (int time = 0; time < 4; ++time) {
            Canvas shallow(kWidth, kHeight, 24);
            draw(shallow.dc);
            ASSERT_EQ(DifferingPixels(shallow, deep), 0)
                << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << "), width " << width << ", cap " << cap
                << (clipped ? ", clipped" : "") << ", drawing " << time + 1;
            ASSERT_TRUE(gdi_detail::CoverageScratchIsClear()) << "drawing " << time + 1;
        }
    }
}

// Filled figures with their outlines at 24 bits (fill and outline rasterised together while
// neither is kept) against a top-down 32-bit section drawn by Cairo: polygons crossing
// themselves under both fill rules, several polygons at once, ellipses, rounded rectangles, pies
// and chords, pens of every join and widths 1 to 6, on and off the bitmap, moved, clipped, on
// both row orders, each drawn four times (drawn, drawn, kept, replayed).
TEST(StrokeReplay, FramedFiguresAtTwentyFourBitsGiveThePixelsOfThirtyTwo)
{
    std::mt19937 rng(1414);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    for (int round = 0; round < 300; ++round) {
        const int kind = pick(0, 5), width = pick(1, 6), join = joins[pick(0, 2)];
        const bool cosmetic = pick(0, 3) == 0, winding = pick(0, 1) == 1, clipped = pick(0, 2) == 0, topDown = pick(0, 1);
        const POINT origin{pick(-20, 20), pick(-20, 20)};
        const RECT clip{pick(-5, kWidth / 2), pick(-5, kHeight / 2), pick(kWidth / 2, kWidth + 5), pick(kHeight / 2, kHeight + 5)};
        const COLORREF fill = RGB(pick(0, 255), pick(0, 255), pick(0, 255)), line = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        std::vector<POINT> points(static_cast<std::size_t>(pick(5, 14)));
        for (POINT& p : points) p = {pick(-30, kWidth + 30), pick(-30, kHeight + 30)};
        const int split = pick(3, static_cast<int>(points.size()) - 2);
        const int counts[] = {split, static_cast<int>(points.size()) - split};
        const RECT box{std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
                       std::max(points[0].x, points[1].x) + 3, std::max(points[0].y, points[1].y) + 3};
        const POINT corner{pick(0, 40), pick(0, 40)};
        auto draw = [&](CDC& dc) {
            const LOGBRUSH penBrush{BS_SOLID, line, 0};
            CPen pen;
            if (cosmetic) pen.CreatePen(PS_SOLID, 1, line);
            else pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | join, width, &penBrush);
            CBrush brush(fill);
            CGdiObject* oldPen = dc.SelectObject(&pen);
            CGdiObject* oldBrush = dc.SelectObject(&brush);
            const int saved = dc.SaveDC();
            dc.SetPolyFillMode(winding ? WINDING : ALTERNATE);
            dc.SetViewportOrg(origin);
            if (clipped) dc.IntersectClipRect(&clip);
            switch (kind) {
            case 0: dc.Polygon(points.data(), static_cast<int>(points.size())); break;
            case 1: dc.PolyPolygon(points.data(), counts, 2); break;
            case 2: dc.Ellipse(&box); break;
            case 3: dc.RoundRect(&box, corner); break;
            case 4: dc.Pie(box.left, box.top, box.right, box.bottom, points[2].x, points[2].y, points[3].x, points[3].y); break;
            default: dc.Chord(box.left, box.top, box.right, box.bottom, points[2].x, points[2].y, points[3].x, points[3].y); break;
            }
            dc.RestoreDC(saved);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        };
        Canvas deep(kWidth, kHeight, 32, true);
        draw(deep.dc);
        for (int time = 0; time < 4; ++time) {
            Canvas shallow(kWidth, kHeight, 24, topDown);
            draw(shallow.dc);
            ASSERT_EQ(DifferingPixels(shallow, deep), 0) << "round " << round << ", figure " << kind << ", width "
                                                         << (cosmetic ? 0 : width) << ", join " << join
                                                         << (clipped ? ", clipped" : "") << ", drawing " << time + 1;
            ASSERT_TRUE(gdi_detail::CoverageScratchIsClear()) << "round " << round << ", drawing " << time + 1;
        }
    }
}

}  // namespace

namespace {

// One figure under pens that differ in one thing each, drawn in turn so that a stroke kept under
// one pen would be replayed under the next if the key missed what tells them apart.
TEST(StrokeReplay, KeepsEachPenApart)
{
    const POINT p[] = {{10, 100}, {60, 20}, {90, 110}, {150, 30}};
    const LOGBRUSH blue{BS_SOLID, RGB(20, 40, 200), 0};
    struct Pen {
        const char* name;
        int style, width;
        bool geometric;
    };
    const Pen pens[] = {
        {"solid 1", PS_SOLID, 1, false},         {"dash 1", PS_DASH, 1, false},
        {"dot 1", PS_DOT, 1, false},             {"dash dot 1", PS_DASHDOT, 1, false},
        {"dash dot dot 1", PS_DASHDOTDOT, 1, false}, {"alternate 1", PS_ALTERNATE, 1, false},
        {"dash 3", PS_DASH, 3, false},           {"solid 3", PS_SOLID, 3, false},
        {"solid 4", PS_SOLID, 4, false},
        {"square caps", PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_ROUND, 3, true},
        {"flat caps, mitred", PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, true},
        {"bevelled", PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_BEVEL, 3, true},
    };
    auto draw = [&](CDC& dc, const Pen& pen) {
        CPen made;
        if (pen.geometric) made.CreatePen(PS_GEOMETRIC | pen.style, pen.width, &blue);
        else made.CreatePen(pen.style, pen.width, blue.lbColor);
        CGdiObject* old = dc.SelectObject(&made);
        dc.Polyline(p, 4);
        dc.SelectObject(old);
    };
    for (int bpp : {32, 24}) {
        std::vector<std::unique_ptr<Canvas>> fresh;
        for (const Pen& pen : pens) {
            fresh.push_back(std::make_unique<Canvas>(kWidth + 500 + static_cast<int>(fresh.size()), kHeight, bpp));
            draw(fresh.back()->dc, pen);
        }
        for (int time = 0; time < 4; ++time)
            for (std::size_t i = 0; i < std::size(pens); ++i) {
                Canvas again(kWidth, kHeight, bpp);
                draw(again.dc, pens[i]);
                EXPECT_EQ(DifferingPixels(again, *fresh[i]), 0) << pens[i].name << ", " << bpp << " bits, drawing " << time + 1;
            }
    }
}

// A caller given the section's context may move it: strokes drawn after follow the move rather
// than replaying what was kept before it.
TEST(StrokeReplay, FollowsAContextMovedByItsHolder)
{
    const POINT p[] = {{10, 100}, {60, 20}, {90, 110}, {150, 30}};
    auto draw = [&](CDC& dc) { WithPen(dc, PS_SOLID, 3, RGB(200, 30, 40), [&] { dc.Polyline(p, 4); }); };
    for (int time = 0; time < 4; ++time) {
        Canvas still(kWidth, kHeight);
        draw(still.dc);
    }
    Canvas moved(kWidth + 600, kHeight);
    cairo_translate(moved.dc.GetCairo(), 7, -5);
    draw(moved.dc);
    for (int time = 0; time < 4; ++time) {
        Canvas again(kWidth, kHeight);
        cairo_translate(again.dc.GetCairo(), 7, -5);
        draw(again.dc);
        EXPECT_EQ(DifferingPixels(again, moved), 0) << "drawing " << time + 1;
    }
}

}  // namespace

namespace {

// The pen stays set on the context from one stroke to the next; a change of clip or a restored
// state puts the context back as it was bound, and the next stroke with the same pen must set it
// again.
TEST(StrokePen, IsSetAgainAfterTheContextIsReset)
{
    const std::vector<std::pair<const char*, std::function<void(CDC&)>>> resets = {
        {"clip excluded", [](CDC& dc) { dc.ExcludeClipRect(150, 110, 155, 115); }},
        {"clip removed", [](CDC& dc) { dc.SelectClipRgn(nullptr); }},
        {"state restored", [](CDC& dc) {
             const int saved = dc.SaveDC();
             dc.IntersectClipRect(0, 0, 150, 110);
             dc.RestoreDC(saved);
         }},
    };
    auto line = [](CDC& dc, int y) {
        CPen pen(PS_DASH, 5, RGB(30, 90, 160));
        CGdiObject* old = dc.SelectObject(&pen);
        dc.MoveTo(10, y);
        dc.LineTo(140, y + 30);
        dc.SelectObject(old);
    };
    for (const auto& [name, reset] : resets) {
        Canvas both(kWidth, kHeight);
        line(both.dc, 10);
        reset(both.dc);
        line(both.dc, 60);
        // The second line as it is drawn on a context reset before any stroke.
        Canvas alone(kWidth + 701, kHeight);
        reset(alone.dc);
        line(alone.dc, 60);
        int differing = 0;
        for (int y = 50; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differing += both.At(x, y) != alone.At(x, y);
        EXPECT_EQ(differing, 0) << name;
    }
}

}  // namespace

// Runs are found 64 pixels at a time: a run that goes on to the bitmap's right edge, where the
// scanned box ends on a whole chunk or just past one, still reaches it at 24 bits.
TEST(StrokeReplay, RunsReachingTheRightEdgeAtTwentyFourBits)
{
    for (int width : {63, 64, 65, 128, 130, 192}) {
        Canvas deep(width, 40, 32, true), shallow(width, 40, 24);
        for (Canvas* canvas : {&deep, &shallow}) {
            CDC& dc = canvas->dc;
            const POINT across[] = {{-10, 2}, {width + 20, 5}, {width + 15, 30}, {-5, 25}};
            WithBrush(dc, RGB(200, 60, 10), ALTERNATE, [&] { dc.Polygon(across, 4); });
            const POINT wide[] = {{5, 35}, {width + 30, 33}};
            WithPen(dc, PS_SOLID, 5, RGB(10, 60, 200), [&] { dc.Polyline(wide, 2); });
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < width; ++x) differing += deep.At(x, y) != shallow.At(x, y);
        EXPECT_EQ(differing, 0) << width << " pixels wide";
        EXPECT_EQ(shallow.At(width - 1, 15), RGB(200, 60, 10)) << width << " pixels wide";
        EXPECT_TRUE(gdi_detail::CoverageScratchIsClear()) << width << " pixels wide";
    }
}

namespace {

// Single lines at every depth and row order against Cairo's own stroke of the same path on a
// plain surface: every slope, pen width and end cap, ends on and off the bitmap, with and
// without a clip, each line drawn three times (drawn, drawn, kept or replayed). Thin lines are
// written without Cairo where the model answers for them; this is what holds them to Cairo.
TEST(StrokeReplay, LinesGiveCairosPixelsAtEveryDepth)
{
    std::mt19937 rng(1414);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE};
    const cairo_line_cap_t cairoCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    for (int round = 0; round < 300; ++round) {
        const POINT a{pick(-30, kWidth + 30), pick(-30, kHeight + 30)}, b{pick(-30, kWidth + 30), pick(-30, kHeight + 30)};
        const int width = pick(1, 5), cap = pick(0, 2);
        const bool clipped = pick(0, 2) == 0;
        const RECT clip{pick(-5, kWidth / 2), pick(-5, kHeight / 2), pick(kWidth / 2, kWidth + 5), pick(kHeight / 2, kHeight + 5)};
        const COLORREF colour = RGB(pick(0, 255), pick(0, 255), pick(0, 255));

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (clipped) {
            cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
            cairo_clip(cr);
        }
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const double shift = width & 1 ? 0.5 : 0.0;
        cairo_move_to(cr, a.x + shift, a.y + shift);
        cairo_line_to(cr, b.x + shift, b.y + shift);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, width == 1 ? CAIRO_LINE_CAP_BUTT : cairoCaps[cap]);
        cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);

        for (const int bpp : {32, 24}) {
            for (const bool topDown : {true, false}) {
                for (int time = 0; time < 3; ++time) {
                    Canvas c(kWidth, kHeight, bpp, topDown);
                    const LOGBRUSH brush{BS_SOLID, colour, 0};
                    CPen pen(PS_GEOMETRIC | PS_SOLID | caps[cap] | PS_JOIN_ROUND, width, &brush);
                    CGdiObject* old = c.dc.SelectObject(&pen);
                    if (clipped) c.dc.IntersectClipRect(&clip);
                    c.dc.MoveTo(a);
                    c.dc.LineTo(b);
                    c.dc.SelectObject(old);
                    int differing = 0;
                    for (int y = 0; y < kHeight; ++y)
                        for (int x = 0; x < kWidth; ++x) {
                            const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                            differing += c.At(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
                        }
                    ASSERT_EQ(differing, 0) << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << "), width "
                                            << width << ", cap " << cap << (clipped ? ", clipped, " : ", ") << bpp
                                            << " bits" << (topDown ? ", top-down" : ", bottom-up") << ", drawing " << time + 1;
                }
            }
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

}  // namespace
