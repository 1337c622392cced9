// Text drawn and measured on several threads at once, as the bands of one repaint do (their
// characters measured without the font work lock, as the threads that measure a page's texts
// ahead of its paint do), while
// Cairo's process-wide glyph cache is full and keeps dropping glyphs: Cairo 1.16 drops a glyph
// page of one font from another thread without that font's lock, which corrupts or frees what a
// thread drawing with the font is reading. Run in a child process, so that a crash fails the
// test rather than ending the suite.
#include "canvas.h"

#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Lines of glyphs that the installed faces (or the faces fontconfig gives for them) hold:
// Latin, Greek, Cyrillic, arrows, mathematics, box drawing and Braille, about 1,300 glyphs a
// font, so that a few dozen fonts hold more glyph pages than Cairo keeps.
std::vector<std::vector<WORD>> ManyGlyphLines()
{
    static const WORD ranges[][2] = {{0x0100, 0x024F}, {0x0391, 0x03C9}, {0x0400, 0x04FF}, {0x2190, 0x21FF},
                                     {0x2200, 0x22FF}, {0x2500, 0x257F}, {0x2800, 0x28FF}};
    std::vector<std::vector<WORD>> lines(1);
    for (const auto& range : ranges)
        for (WORD c = range[0]; c <= range[1]; ++c) {
            if (lines.back().size() == 48)
                lines.emplace_back();
            lines.back().push_back(c);
        }
    return lines;
}

bool HasInk(const Canvas& canvas)
{
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x)
            if (canvas.At(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

// Measures and draws every line in every font, starting at a font of its own, half of the
// threads as bands do (from their own glyph images); false if a line measures nothing or a
// font's first line leaves no ink.
bool DrawEveryFont(int thread, int threads, bool asBand, const std::vector<std::vector<WORD>>& lines)
{
    static const char* const faces[] = {"DejaVu Sans", "DejaVu Serif"};
    constexpr int kSizes = 14, kFonts = 2 * kSizes;
    Canvas canvas(400, 60, thread % 2 ? 32 : 24, thread % 2 == 0);
    for (int f = 0; f < kFonts; ++f) {
        const int font = (f + thread * kFonts / threads) % kFonts;
        LOGFONT lf{};
        lf.lfHeight = -(7 + font % kSizes * 2);
        std::strcpy(lf.lfFaceName, faces[font / kSizes]);
        CFont cfont;
        cfont.CreateFontIndirect(&lf);
        CFont* old = canvas.dc.SelectObject(&cfont);
        // Every prefix of a line measured at once must measure as the prefix on its own.
        std::string latin;
        for (int c = 0x21; c < 0x100; ++c)
            if (c < 0x7F || c >= 0xA1)
                latin.push_back(static_cast<char>(c));
        std::vector<int> ends;
        for (int end = 1; end <= static_cast<int>(latin.size()); end += 7)
            ends.push_back(end);
        std::vector<CSize> together(ends.size());
        canvas.dc.GetPrefixExtents(latin, ends, together);
        for (std::size_t j = 0; j < ends.size(); j += 9)
            if (together[j] != canvas.dc.GetTextExtent(latin.data(), ends[j]))
                return false;
        // Each font's layouts are new: the thread's cache holds the last fonts' lines.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const RECT all{0, 0, 400, 60};
            canvas.dc.FillSolidRect(&all, RGB(255, 255, 255));
            const int count = static_cast<int>(lines[i].size());
            if (canvas.dc.GetTextExtentW(lines[i].data(), count).cx <= 0)
                return false;
            if (asBand) {
                CLockFreeGlyphsScope band;
                canvas.dc.TextOutW(2, 10, lines[i].data(), count);
            } else {
                canvas.dc.TextOutW(2, 10, lines[i].data(), count);
            }
            if (i == 0 && !HasInk(canvas))
                return false;
        }
        canvas.dc.SelectObject(old);
    }
    return true;
}

void DrawOnThreadsAndExit()
{
    // Threads that wait on each other for ever end the child too (a few seconds' work).
    alarm(120);
    const std::vector<std::vector<WORD>> lines = ManyGlyphLines();
    constexpr int kThreads = 6;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            if (!DrawEveryFont(t, kThreads, t % 2 == 0, lines))
                ++failed;
        });
    for (std::thread& t : threads)
        t.join();
    std::_Exit(failed.load() == 0 ? 0 : 3);
}

TEST(TextOnThreads, SurvivesCairosGlyphCacheTurningOver)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawOnThreadsAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
