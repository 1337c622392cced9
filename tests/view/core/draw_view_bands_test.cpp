// The repaint in bands on several threads gives every pixel the repaint on one thread gives.
#include "busy_page.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"
#include "view/core/paint_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class ThreadLimitScope {
public:
    explicit ThreadLimitScope(int threads) { SetPaintBandThreadLimit(threads); }
    ~ThreadLimitScope() { SetPaintBandThreadLimit(0); }
};

// The view painted into a bitmap of its client size with at most `threads` threads; area, in
// window pixels, limits the repaint as an invalidated rectangle does.
std::vector<COLORREF> Paint(TestView& view, int threads, int* bands, const CRect* area = nullptr)
{
    ThreadLimitScope limit(threads);
    CDC dc;
    CBitmap bitmap;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, view.client.cx, view.client.cy));
    dc.SelectObject(&bitmap);
    // What the paint leaves alone shows as this colour both ways.
    dc.FillSolidRect(0, 0, view.client.cx, view.client.cy, RGB(1, 2, 3));
    view.OnPrepareDC(&dc);
    if (area) {
        CRect logical = *area;
        dc.DPtoLP(&logical);
        dc.IntersectClipRect(&logical);
    }
    view.OnDraw(&dc);
    *bands = view.GetPaintBandCount();
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(view.client.cx) * view.client.cy);
    for (int y = 0; y < view.client.cy; ++y)
        for (int x = 0; x < view.client.cx; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

// An A4 page of the busy page's objects in an active view.
struct BusyA4 {
    CDrawDoc doc;
    TestView view{&doc, CSize(900, 1000)};
    BusyA4()
    {
        MakeA4Pages(doc.GetPaper(), 1);
        view.OnInitialUpdate();
        view.OnActivateView(TRUE);
        FillBusyPage(doc, view);
    }
};

struct BandCase {
    const char* name;
    bool disc;
    ZoomMode zoomMode;
    int zoomStep;
    CPoint scroll;
    bool grid;
    CRect area;  // empty: the whole window
};

class DrawViewBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DrawViewBands, PaintsThePixelsOfOneThread)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core: nothing to compare";
    const BandCase& c = GetParam();
    CDrawDoc doc;
    if (c.disc)
        MakeDisc(doc.GetPaper());
    else
        MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc, CSize(900, 1000));
    view.m_nZoomMode = c.zoomMode;
    view.m_nZoomStep = c.zoomStep;
    view.OnInitialUpdate();
    view.OnActivateView(TRUE);
    FillBusyPage(doc, view);
    view.scroll = c.scroll;
    const BOOL grid = CurrentViewSettings().grid;
    if (c.grid != static_cast<bool>(grid))
        SetGridSetting(c.grid);

    const CRect* area = c.area.IsRectEmpty() ? nullptr : &c.area;
    int oneBand = 0, bands = 0;
    const std::vector<COLORREF> one = Paint(view, 1, &oneBand, area);
    const std::vector<COLORREF> many = Paint(view, 0, &bands, area);
    SetGridSetting(grid);
    EXPECT_EQ(1, oneBand);
    EXPECT_GT(bands, 1) << "the page did not qualify for bands";
    ASSERT_EQ(one.size(), many.size());
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < one.size(); ++i)
        if (one[i] != many[i] && differing++ == 0)
            first = static_cast<int>(i);
    EXPECT_EQ(0, differing) << "first at (" << first % view.client.cx << ", " << first / view.client.cx << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DrawViewBands,
    ::testing::Values(BandCase{"Fitted", false, ZOOM_STEP, 0, CPoint(0, 0), false, CRect()},
                      BandCase{"ActualSizeWithGrid", false, ZOOM_ACTUAL, 0, CPoint(0, 0), true, CRect()},
                      BandCase{"ZoomedInAndScrolled", false, ZOOM_STEP, 9, CPoint(613, 977), false, CRect()},
                      BandCase{"OddArea", false, ZOOM_ACTUAL, 0, CPoint(0, 37), true, CRect(133, 211, 517, 707)},
                      BandCase{"Disc", true, ZOOM_ACTUAL, 0, CPoint(0, 0), false, CRect()}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// The bands' bitmaps are kept from paint to paint: what a paint leaves in them never shows in
// the next one.
TEST(DrawViewBands, NothingCarriesOverFromTheLastPaint)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core";
    BusyA4 page;
    CDrawDoc& doc = page.doc;
    TestView& view = page.view;
    int bands = 0;
    Paint(view, 0, &bands);
    ASSERT_GT(bands, 1);
    std::vector<CDrawObj*> objects;
    for (POSITION pos = doc.GetObjects().GetHeadPosition(); pos;)
        if (CDrawObj* obj = doc.GetObjects().GetNext(pos); !view.IsSelected(obj))
            objects.push_back(obj);
    for (std::size_t i = 0; i < objects.size(); i += 2)
        doc.Remove(objects[i]);
    const std::vector<COLORREF> many = Paint(view, 0, &bands);
    EXPECT_GT(bands, 1);
    int oneBand = 0;
    EXPECT_TRUE(many == Paint(view, 1, &oneBand));
}

// The page's texts are measured once, each by whichever thread gets to it first, and laid out
// for drawing and given their glyph images once, on the window's thread, while the bands
// paint: a first paint leaves the helper threads no glyph image of their own, and the paints
// that follow lay nothing out on them.
TEST(DrawViewBands, TextIsLaidOutOnceForEveryBand)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core";
    BusyA4 page;
    ForEachPaintThread([] {
        gdi_detail::ClearKeptGlyphImages();
        gdi_detail::SetLayoutCacheEnabled(false);
        gdi_detail::SetLayoutCacheEnabled(true);
    });
    int bands = 0;
    Paint(page.view, 0, &bands);
    ASSERT_GT(bands, 1);
    const std::thread::id caller = std::this_thread::get_id();
    auto helpersOwn = [caller](bool layouts) {
        std::atomic<std::size_t> own{0};
        ForEachPaintThread([&] {
            if (std::this_thread::get_id() != caller)
                own += layouts ? gdi_detail::CachedLayoutCount() : gdi_detail::KeptGlyphImageCount();
        });
        return own.load();
    };
    EXPECT_EQ(0u, helpersOwn(false));
    const std::size_t measuredLayouts = helpersOwn(true);
    // What was prepared serves the next paint as it is.
    const std::vector<COLORREF> many = Paint(page.view, 0, &bands);
    ASSERT_GT(bands, 1);
    EXPECT_EQ(0u, helpersOwn(false));
    EXPECT_EQ(measuredLayouts, helpersOwn(true));
    int oneBand = 0;
    EXPECT_TRUE(many == Paint(page.view, 1, &oneBand));
    // A zoom measures and prepares the texts again, once.
    ForEachPaintThread([] {
        gdi_detail::ClearKeptGlyphImages();
        gdi_detail::SetLayoutCacheEnabled(false);
        gdi_detail::SetLayoutCacheEnabled(true);
    });
    page.view.OnZoomIn();
    const std::vector<COLORREF> zoomed = Paint(page.view, 0, &bands);
    ASSERT_GT(bands, 1);
    EXPECT_EQ(0u, helpersOwn(false));
    EXPECT_TRUE(zoomed == Paint(page.view, 1, &oneBand));
}

// Pages the bands would paint otherwise than one thread, or must not paint off the window's
// thread, are painted on one.
TEST(DrawViewBands, SomePagesStayOnOneThread)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core";
    const std::function<void(CDrawDoc&, CDrawRect&)> changes[] = {
        [](CDrawDoc&, CDrawRect& box) { box.SetDragOutline(TRUE); },
        [](CDrawDoc&, CDrawRect& box) {
            box.GetEffect()->m_nFillType = FILL_GRADIENT;
            box.GetEffect()->m_nTransparency = 200;
        },
        [](CDrawDoc& doc, CDrawRect&) {
            auto* text = doc.Add(std::make_unique<CDrawText>(CRect(50, 50, 250, 150)), 0);
            text->GetTextBuffer()->TypeChar('A');
            text->GetEffect()->m_nTransparency = 100;
        },
    };
    for (const auto& change : changes) {
        CDrawDoc doc;
        MakeA4Pages(doc.GetPaper(), 1);
        TestView view(&doc, CSize(600, 800));
        view.OnInitialUpdate();
        CDrawRect* box = AddBox(doc, CRect(100, 100, 300, 300), 0);
        int bands = 0;
        Paint(view, 0, &bands);
        EXPECT_GT(bands, 1);
        change(doc, *box);
        Paint(view, 0, &bands);
        EXPECT_EQ(1, bands);
    }
}

TEST(PaintBands, EveryBandOnceAcrossThreadsAndErrorsComeBack)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core";
    std::mutex mutex;
    std::multiset<int> seen;
    std::set<std::thread::id> threads;
    for (int round = 0; round < 50; ++round)
        RunPaintBands(7, [&](int band) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::lock_guard lock(mutex);
            seen.insert(band);
            threads.insert(std::this_thread::get_id());
        });
    for (int band = 0; band < 7; ++band)
        EXPECT_EQ(50u, seen.count(band)) << band;
    EXPECT_GT(threads.size(), 1u);

    std::atomic<int> ran{0};
    EXPECT_THROW(RunPaintBands(5, [&](int band) {
                     ++ran;
                     if (band == 3)
                         throw std::runtime_error("band");
                 }),
                 std::runtime_error);
    EXPECT_EQ(5, ran.load());

    // A paint started from inside a band runs on its caller alone.
    std::atomic<int> inner{0};
    RunPaintBands(3, [&](int) { RunPaintBands(4, [&](int) { ++inner; }); });
    EXPECT_EQ(12, inner.load());
}

// Work the caller does first runs while the helpers already paint, before the caller takes a
// band; its exception comes back once every band has run.
TEST(PaintBands, TheCallersFirstWorkRunsWhileHelpersPaint)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core";
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> painted{0}, paintedByCallerBeforeFirstEnded{0};
    std::atomic<bool> firstEnded{false}, sawHelperPaint{false};
    RunPaintBands(
        6,
        [&](int) {
            if (std::this_thread::get_id() == caller && !firstEnded)
                ++paintedByCallerBeforeFirstEnded;
            ++painted;
        },
        [&] {
            // The helpers paint meanwhile: wait (a while at most) to see one band done.
            for (int i = 0; i < 2000 && painted == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawHelperPaint = painted > 0;
            firstEnded = true;
        });
    EXPECT_EQ(6, painted.load());
    EXPECT_EQ(0, paintedByCallerBeforeFirstEnded.load());
    EXPECT_TRUE(sawHelperPaint.load());

    std::atomic<int> ran{0};
    EXPECT_THROW(RunPaintBands(5, [&](int) { ++ran; }, [] { throw std::runtime_error("first"); }), std::runtime_error);
    EXPECT_EQ(5, ran.load());

    // Nested, everything runs on the band's thread: the first work before the bands.
    std::atomic<int> inOrder{0};
    RunPaintBands(2, [&](int) {
        std::vector<int> order;
        RunPaintBands(2, [&](int band) { order.push_back(band); }, [&] { order.push_back(-1); });
        inOrder += order == std::vector<int>{-1, 0, 1};
    });
    EXPECT_EQ(2, inOrder.load());
}

TEST(PaintBands, EveryThreadRunsItsOwnCall)
{
    std::mutex mutex;
    std::multiset<std::thread::id> threads;
    ForEachPaintThread([&] {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    std::set<std::thread::id> distinct(threads.begin(), threads.end());
    EXPECT_EQ(threads.size(), distinct.size());
    EXPECT_EQ(static_cast<std::size_t>(PaintBandThreadCount()), threads.size());
    EXPECT_EQ(1u, threads.count(std::this_thread::get_id()));
}

} // namespace
