// Text prepared on one thread (its lines perhaps laid out ahead on others) and then drawn on
// others, as the bands of a repaint draw it: the same pixels as text drawn the plain way,
// nothing drawn while preparing, and no layout or glyph image made again on the drawing threads.
#include "canvas.h"

#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"
#include "platform/gdi/text_preparation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// One line of text and how it is drawn.
struct LineCase {
    const char* text;
    const char* face;
    int height;  // the font's, in logical units
    int weight = FW_NORMAL;
    bool italic = false, underline = false, strikeOut = false;
    int escapement = 0;  // tenths of a degree
    int charExtra = 0;
    bool spaced = false;  // placed a character at a time (ExtTextOut's widths)
    bool scaled = false;  // logical units of two pixels
};

const LineCase kLines[] = {
    {"Joyeux anniversaire, cher ami", "DejaVu Sans", -14},
    {"Joyeux anniversaire, cher ami", "DejaVu Sans", -14},  // the same line again
    {"Bonne f\xEAte \xE0 tous", "DejaVu Serif", -22, FW_BOLD, true},
    {"Soulign\xE9 et barr\xE9", "DejaVu Sans", -16, FW_NORMAL, false, true, true},
    {"Tourn\xE9", "DejaVu Sans", -18, FW_NORMAL, false, false, false, 300},
    {"Espac\xE9", "DejaVu Serif", -15, FW_NORMAL, false, false, false, 0, 3},
    {"Par lettres", "DejaVu Sans", -13, FW_NORMAL, false, false, false, 0, 0, true},
    {"Agrandi", "DejaVu Sans", -12, FW_BOLD, false, false, false, 0, 0, false, true},
    {"Cellule", "DejaVu Serif", 20},
};

constexpr int kWidth = 420, kHeight = 40 * static_cast<int>(std::size(kLines));

// Line i of the cases, in its own strip of the canvas.
void DrawLine(CDC& dc, std::size_t i)
{
    const LineCase& c = kLines[i];
    const int y = 4 + 40 * static_cast<int>(i);
    {
        const int saved = dc.SaveDC();
        if (c.scaled) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, 1);
            dc.SetViewportExt(2, 2);
        }
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strikeOut;
        lf.lfEscapement = c.escapement;
        std::strcpy(lf.lfFaceName, c.face);
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetTextCharacterExtra(c.charExtra);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(20, 40, 160));
        const int at = c.scaled ? y / 2 : y;
        const int count = static_cast<int>(std::strlen(c.text));
        if (c.spaced) {
            std::vector<int> widths(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                widths[static_cast<std::size_t>(i)] = 9 + i % 3;
            dc.ExtTextOut(6, at + 8, 0, nullptr, c.text, static_cast<UINT>(count), widths.data());
        } else {
            dc.TextOut(6, at + (c.escapement ? 30 : 8), c.text, count);
        }
        dc.RestoreDC(saved);
    }
}

void DrawLines(CDC& dc)
{
    for (std::size_t i = 0; i < std::size(kLines); ++i)
        DrawLine(dc, i);
}

struct BandResult {
    std::vector<COLORREF> pixels;
    std::size_t ownLayouts = 0, ownGlyphImages = 0;
};

// Drawn on a thread of its own, new to text, sharing what `prepared` holds as a band does; with
// `ready`, each line once that many lines have been prepared.
void DrawAsBand(const CTextPreparation& prepared, int bpp, BandResult& out, const std::atomic<std::size_t>* ready = nullptr)
{
    CPreparedTextScope shared(&prepared);
    CLockFreeGlyphsScope band;
    Canvas canvas(kWidth, kHeight, bpp);
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        while (ready && ready->load() <= i)
            std::this_thread::yield();
        DrawLine(canvas.dc, i);
    }
    out.pixels = canvas.Pixels();
    out.ownLayouts = gdi_detail::CachedLayoutCount();
    out.ownGlyphImages = gdi_detail::KeptGlyphImageCount();
}

void JoinBandsAndCompare(std::vector<std::thread>& threads, const std::vector<BandResult>& bands, const std::vector<COLORREF>& expected)
{
    for (std::thread& t : threads)
        t.join();
    for (const BandResult& band : bands) {
        EXPECT_TRUE(band.pixels == expected) << "a band's pixels differ from the plain drawing's";
        EXPECT_EQ(0u, band.ownLayouts) << "a band laid text out itself";
        EXPECT_EQ(0u, band.ownGlyphImages) << "a band made glyph images itself";
    }
}

TEST(TextPreparation, BandsDrawWhatWasPreparedWithoutRedoingIt)
{
    for (const int bpp : {32, 24}) {
        SCOPED_TRACE(bpp);
        gdi_detail::ClearKeptGlyphImages();
        Canvas plain(kWidth, kHeight, bpp);
        DrawLines(plain.dc);
        const std::vector<COLORREF> expected = plain.Pixels();

        gdi_detail::ClearKeptGlyphImages();
        CTextPreparation prepared;
        Canvas preparing(kWidth, kHeight, bpp);
        DrawLines(preparing.dc);
        prepared.Finish();
        EXPECT_EQ(std::vector<COLORREF>(expected.size(), RGB(255, 255, 255)), preparing.Pixels())
            << "preparing draws nothing";
        // One layout a line, the repeated one once; the line placed a character at a time
        // also has one for each of its eight characters.
        EXPECT_EQ(std::size(kLines) - 1 + 8, prepared.LayoutCount());

        constexpr int kBands = 4;
        std::vector<BandResult> bands(kBands);
        std::vector<std::thread> threads;
        for (BandResult& band : bands)
            threads.emplace_back([&] { DrawAsBand(prepared, bpp, band); });
        JoinBandsAndCompare(threads, bands, expected);
    }
}

// The bands start while the text is still being prepared: each draws a line as soon as its
// preparing has ended, while later lines add layouts, fonts and glyph images to what the bands
// are reading.
TEST(TextPreparation, BandsDrawLinesPreparedWhileLaterOnesArePrepared)
{
    Canvas plain(kWidth, kHeight);
    DrawLines(plain.dc);
    const std::vector<COLORREF> expected = plain.Pixels();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        gdi_detail::ClearKeptGlyphImages();
        CTextPreparation prepared;
        std::atomic<std::size_t> ready{0};
        constexpr int kBands = 4;
        std::vector<BandResult> bands(kBands);
        std::vector<std::thread> threads;
        for (BandResult& band : bands)
            threads.emplace_back([&] { DrawAsBand(prepared, 32, band, &ready); });
        Canvas preparing(kWidth, kHeight);
        for (std::size_t i = 0; i < std::size(kLines); ++i) {
            DrawLine(preparing.dc, i);
            ready.store(i + 1);
        }
        prepared.Finish();
        JoinBandsAndCompare(threads, bands, expected);
    }
}

// Lines laid out ahead on other threads (and those threads gone since) are taken by the
// preparing thread as they are: it lays none out again, draws the same pixels, and nothing is
// drawn ahead.
TEST(TextPreparation, LinesLaidOutAheadAreTakenAsTheyAre)
{
    Canvas plain(kWidth, kHeight);
    DrawLines(plain.dc);
    const std::vector<COLORREF> expected = plain.Pixels();
    gdi_detail::ClearKeptGlyphImages();
    gdi_detail::SetLayoutCacheEnabled(false);
    gdi_detail::SetLayoutCacheEnabled(true);
    CTextPreparation prepared;
    constexpr std::size_t kAhead = 2;
    std::vector<std::vector<COLORREF>> aheadPixels(kAhead);
    std::vector<std::thread> ahead;
    for (std::size_t t = 0; t < kAhead; ++t)
        ahead.emplace_back([&, t] {
            CTextLaidOutAheadScope scope(prepared);
            Canvas canvas(kWidth, kHeight);
            for (std::size_t i = t; i < std::size(kLines); i += kAhead)
                DrawLine(canvas.dc, i);
            aheadPixels[t] = canvas.Pixels();
        });
    for (std::thread& t : ahead)
        t.join();
    for (const std::vector<COLORREF>& pixels : aheadPixels)
        EXPECT_EQ(std::vector<COLORREF>(expected.size(), RGB(255, 255, 255)), pixels) << "laying out ahead draws nothing";

    const std::size_t ownBefore = gdi_detail::CachedLayoutCount();
    Canvas preparing(kWidth, kHeight);
    DrawLines(preparing.dc);
    prepared.Finish();
    EXPECT_EQ(ownBefore, gdi_detail::CachedLayoutCount()) << "the preparing thread laid a line out itself";
    EXPECT_EQ(std::size(kLines) - 1 + 8, prepared.LayoutCount());

    constexpr int kBands = 3;
    std::vector<BandResult> bands(kBands);
    std::vector<std::thread> threads;
    for (BandResult& band : bands)
        threads.emplace_back([&] { DrawAsBand(prepared, 32, band); });
    JoinBandsAndCompare(threads, bands, expected);
}

// Text the preparation did not see is drawn by the band as before, and right.
TEST(TextPreparation, BandsDrawWhatWasNotPreparedTheirOwnWay)
{
    Canvas plain(kWidth, kHeight);
    DrawLines(plain.dc);
    gdi_detail::ClearKeptGlyphImages();  // and the ones prepared before
    CTextPreparation nothing;
    nothing.Finish();
    BandResult band;
    std::thread([&] { DrawAsBand(nothing, 32, band); }).join();
    EXPECT_TRUE(band.pixels == plain.Pixels());
    EXPECT_GT(band.ownLayouts, 0u);
    EXPECT_GT(band.ownGlyphImages, 0u);
}

}  // namespace
