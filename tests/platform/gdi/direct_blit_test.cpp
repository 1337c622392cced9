// Blits onto 24-bit sections, and copies from 24-bit sections, go straight between the bits: each
// case is drawn that way and by Cairo through the shadow (the direct paths turned off), onto
// targets of the same random pixels, and every byte of the two results must be the same.
#include "canvas.h"

#include "platform/gdi/direct_blits.h"
#include "platform/gdi/wide_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Every byte of the bits random, the fourth byte of 32-bit pixels too.
void Scramble(Canvas& c, std::mt19937& rng)
{
    BYTE* bits = c.Dib()->Bits();
    for (DWORD i = 0; i < c.Dib()->ImageSize(); ++i) bits[i] = static_cast<BYTE>(rng());
}

struct Kind {
    int bits;
    bool topDown;
};
const Kind kKinds[] = {{24, false}, {24, true}, {32, false}, {32, true}};

std::string Describe(const Kind& k) { return std::to_string(k.bits) + (k.topDown ? "-bit top-down" : "-bit bottom-up"); }

// Two targets of the same random pixels and state: one drawn on directly, one by Cairo.
struct TargetPair {
    Canvas direct, cairo;
    TargetPair(int w, int h, const Kind& k, std::mt19937& rng) : direct(w, h, k.bits, k.topDown), cairo(w, h, k.bits, k.topDown)
    {
        Scramble(direct, rng);
        std::memcpy(cairo.Dib()->Bits(), direct.Dib()->Bits(), direct.Dib()->ImageSize());
    }
    template <class Draw>
    bool Both(Draw&& draw)
    {
        gdi_detail::SetDirectBlitsEnabled(false);
        const bool a = draw(cairo.dc);
        gdi_detail::SetDirectBlitsEnabled(true);
        const unsigned long before = gdi_detail::DirectBlitsTaken();
        const bool b = draw(direct.dc);
        tookDirect = gdi_detail::DirectBlitsTaken() != before;
        return a && b;
    }
    int DifferingBytes() const
    {
        const BYTE* a = direct.Dib()->Bits();
        const BYTE* b = cairo.Dib()->Bits();
        int n = 0;
        for (DWORD i = 0; i < direct.Dib()->ImageSize(); ++i) n += a[i] != b[i];
        return n;
    }
    bool tookDirect = false;
};

// A start and a non-zero extent, either way, between lo and hi.
void Span(std::mt19937& rng, int lo, int hi, int& start, int& extent)
{
    std::uniform_int_distribution<int> pick(lo, hi);
    start = pick(rng);
    const int end = pick(rng);
    extent = end == start ? 1 : end - start;
}

int Pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A picture of random pixels.
struct RandomCanvas : Canvas {
    RandomCanvas(int w, int h, const Kind& k, std::mt19937& rng) : Canvas(w, h, k.bits, k.topDown) { Scramble(*this, rng); }
};

// The largest picture and target a random case may have, and how many of the kinds its target
// is drawn from (the first two: 24 bits only).
struct CaseLimits {
    int pictureWidth, pictureHeight, targetWidth, targetHeight;
    int targetKinds = 4;
};

// A random picture of any kind and size, two targets alike of random pixels, and, once Span has
// drawn it, a span on the targets reaching past them by up to the margins given.
struct RandomCase {
    Kind sk, tk;
    int pw, ph, tw, th;
    RandomCanvas source;
    TargetPair t;
    int x = 0, y = 0, w = 0, h = 0;
    RandomCase(std::mt19937& rng, const CaseLimits& l)
        : sk(kKinds[Pick(rng, 0, 3)]), tk(kKinds[Pick(rng, 0, l.targetKinds - 1)]), pw(Pick(rng, 1, l.pictureWidth)),
          ph(Pick(rng, 1, l.pictureHeight)), tw(Pick(rng, 1, l.targetWidth)), th(Pick(rng, 1, l.targetHeight)),
          source(pw, ph, sk, rng), t(tw, th, tk, rng)
    {
    }
    void Span(std::mt19937& rng, int marginX, int marginY)
    {
        ::Span(rng, -marginX, tw + marginX, x, w);
        ::Span(rng, -marginY, th + marginY, y, h);
    }
};

// The header of plain bits of that size and depth (a negative height: top-down rows), and
// random bytes for as many bits as it holds.
BITMAPINFO BitsHeader(LONG width, LONG height, int bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    return info;
}
std::vector<BYTE> RandomBits(const BITMAPINFO& info, std::mt19937& rng)
{
    const BITMAPINFOHEADER& h = info.bmiHeader;
    std::vector<BYTE> out(static_cast<std::size_t>(DibRowBytes(h.biWidth, h.biBitCount) * std::abs(h.biHeight)));
    for (BYTE& b : out) b = static_cast<BYTE>(rng());
    return out;
}

// Whether a clip rectangle (device pixels) leaves part of a target of that size.
bool ClipShows(int x, int y, int w, int h, int tw, int th)
{
    return std::max(x, 0) < std::min(x + w, tw) && std::max(y, 0) < std::min(y + h, th);
}

}  // namespace

// Copies of every source kind onto every target kind, at their size (mirrored or not) and
// stretched, sources reaching beyond the picture, clips and moved origins.
TEST(DirectBlits, CopiesGiveCairosPixels)
{
    std::mt19937 rng(3838);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int direct = 0, sameSizeOntoSections = 0;
    for (int round = 0; round < 800; ++round) {
        RandomCase c(rng, {130, 90, 220, 100});
        c.Span(rng, 30, 20);
        auto& [sk, tk, pw, ph, tw, th, source, t, x, y, w, h] = c;
        int sx, sy, sw, sh;
        const int beyond = pick(0, 2) == 0 ? 20 : 0;
        const bool sameSize = pick(0, 1) == 1;
        if (sameSize) {
            // At its size, the source read forwards or backwards.
            sw = pick(0, 1) ? w : -w;
            sh = pick(0, 1) ? h : -h;
            sx = pick(-beyond, pw + beyond);
            sy = pick(-beyond, ph + beyond);
        } else {
            Span(rng, -beyond, pw + beyond, sx, sw);
            Span(rng, -beyond, ph + beyond, sy, sh);
        }
        const bool clipped = pick(0, 1) == 1;
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        const int ox = pick(-30, 30), oy = pick(-20, 20);
        ASSERT_TRUE(t.Both([&](CDC& dc) {
            dc.SetStretchBltMode(COLORONCOLOR);
            dc.SetViewportOrg(ox, oy);
            if (clipped) dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
            return dc.StretchBlt(x, y, w, h, &source.dc, sx, sy, sw, sh, SRCCOPY) != FALSE;
        }));
        EXPECT_EQ(t.DifferingBytes(), 0) << "round " << round << ": " << Describe(sk) << " " << pw << "x" << ph << " ("
                                         << sx << ", " << sy << ", " << sw << ", " << sh << ") onto " << Describe(tk) << " "
                                         << tw << "x" << th << " (" << x << ", " << y << ", " << w << ", " << h << ")"
                                         << (clipped ? ", clipped" : "");
        direct += t.tookDirect;
        if (sameSize && tk.bits == 24) {
            ++sameSizeOntoSections;
            // (A clip off the target leaves Cairo nothing to draw, and is left to it.)
            if (!clipped || ClipShows(cx + ox, cy + oy, cw, ch, tw, th)) {
                EXPECT_TRUE(t.tookDirect) << "round " << round;
            }
        }
    }
    // Most stretches go straight too (the rest fall back to Cairo).
    EXPECT_GT(direct, sameSizeOntoSections + 150);
}

// The other raster operations onto 24-bit sections, and onto 32-bit ones of the same row order
// (their alpha bytes kept), with a source of either depth and row order read forwards or
// backwards, or without one (the pattern is the brush's colour, hatched or not). Every other
// round mixes the rows with the plain loop, the rest with the wide one where the processor has
// it.
TEST(DirectBlits, RasterOperationsGiveCairosPixels)
{
    struct WideRowsBack {
        ~WideRowsBack() { gdi_detail::SetWideRowsEnabled(true); }
    } wideRowsBack;
    const DWORD withSource[] = {SRCAND, SRCPAINT, SRCINVERT, SRCERASE, NOTSRCCOPY, NOTSRCERASE, MERGECOPY,
                                MERGEPAINT, PATPAINT, 0xB80746, 0x1E0000, 0xE20746, 0x690000};
    const DWORD withoutSource[] = {DSTINVERT, PATINVERT, PATCOPY, BLACKNESS, WHITENESS, 0x0F0001, 0xA00000};
    std::mt19937 rng(91), deepRng(19);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        gdi_detail::SetWideRowsEnabled(round % 2 == 0);
        const bool hasSource = round % 3 != 0;
        const DWORD rop = hasSource ? withSource[round % std::size(withSource)] : withoutSource[round % std::size(withoutSource)];
        RandomCase c(rng, {90, 60, 150, 80, 2});
        auto& [sk, tk, pw, ph, tw, th, source, t, x, y, w, h] = c;
        TargetPair deep(tw, th, Kind{32, tk.topDown}, deepRng);
        c.Span(rng, 20, 20);
        const int sx = pick(-10, pw + 10), sy = pick(-10, ph + 10);
        const int sw = pick(0, 1) ? w : -w, sh = pick(0, 1) ? h : -h;
        const bool clipped = pick(0, 1) == 1, hatched = pick(0, 2) == 0;
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        const COLORREF colour = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        auto draw = [&](CDC& dc) {
            auto brush = hatched ? std::make_unique<CBrush>(HS_DIAGCROSS, colour) : std::make_unique<CBrush>(colour);
            CBrush* old = dc.SelectObject(brush.get());
            if (clipped) dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
            const BOOL ok = hasSource ? dc.StretchBlt(x, y, w, h, &source.dc, sx, sy, sw, sh, rop) : dc.PatBlt(x, y, w, h, rop);
            dc.SelectObject(old);
            return ok != FALSE;
        };
        ASSERT_TRUE(t.Both(draw));
        ASSERT_TRUE(deep.Both(draw));
        const bool shows = !clipped || ClipShows(cx, cy, cw, ch, tw, th);
        // Solid fills are left to Cairo at 32 bits.
        const bool solid = rop == BLACKNESS || rop == WHITENESS || (rop == PATCOPY && !hatched);
        for (const TargetPair* p : {&t, &deep}) {
            const Kind& k = p == &t ? tk : Kind{32, tk.topDown};
            EXPECT_EQ(p->DifferingBytes(), 0) << "round " << round << ": rop " << std::hex << rop << std::dec << " from "
                                              << (hasSource ? Describe(sk) : "no source") << " onto " << Describe(k) << " " << tw
                                              << "x" << th << " (" << x << ", " << y << ", " << w << ", " << h << ")"
                                              << (clipped ? ", clipped" : "") << (hatched ? ", hatched" : "")
                                              << (round % 2 ? ", plain rows" : "");
            if (shows && !(p == &deep && solid)) {
                EXPECT_TRUE(p->tookDirect) << "round " << round << " onto " << Describe(k);
            }
        }
    }
}

// Raster operations with a stretched source (growing, shrinking, mirrored, reaching beyond the
// picture) onto sections of every depth and row order.
TEST(DirectBlits, StretchedRasterOperationsGiveCairosPixels)
{
    const DWORD rops[] = {SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGECOPY, 0xB80746};
    std::mt19937 rng(707);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int direct = 0;
    for (int round = 0; round < 300; ++round) {
        const DWORD rop = rops[round % std::size(rops)];
        RandomCase c(rng, {90, 60, 150, 80});
        c.Span(rng, 20, 20);
        auto& [sk, tk, pw, ph, tw, th, source, t, x, y, w, h] = c;
        int sx, sy, sw, sh;
        Span(rng, -10, pw + 10, sx, sw);
        Span(rng, -10, ph + 10, sy, sh);
        const bool clipped = pick(0, 1) == 1;
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        const COLORREF colour = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        ASSERT_TRUE(t.Both([&](CDC& dc) {
            CBrush brush(colour);
            CBrush* old = dc.SelectObject(&brush);
            dc.SetStretchBltMode(COLORONCOLOR);
            if (clipped) dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
            const BOOL ok = dc.StretchBlt(x, y, w, h, &source.dc, sx, sy, sw, sh, rop);
            dc.SelectObject(old);
            return ok != FALSE;
        }));
        EXPECT_EQ(t.DifferingBytes(), 0) << "round " << round << ": rop " << std::hex << rop << std::dec << " from "
                                         << Describe(sk) << " " << pw << "x" << ph << " (" << sx << ", " << sy << ", " << sw
                                         << ", " << sh << ") onto " << Describe(tk) << " " << tw << "x" << th << " (" << x
                                         << ", " << y << ", " << w << ", " << h << ")" << (clipped ? ", clipped" : "");
        direct += t.tookDirect;
    }
    // Most go straight (the rest fall back to Cairo).
    EXPECT_GT(direct, 200);
}

// StretchDIBits takes the same paths: bits of either row order onto a 24-bit section.
TEST(DirectBlits, DeviceIndependentBitsGiveCairosPixels)
{
    std::mt19937 rng(17);
    for (const int height : {37, -37}) {
        for (const int bits : {24, 32}) {
            const BITMAPINFO info = BitsHeader(53, height, bits);
            const std::vector<BYTE> pixels = RandomBits(info, rng);
            for (const bool stretched : {false, true}) {
                TargetPair t(90, 70, kKinds[0], rng);
                ASSERT_TRUE(t.Both([&](CDC& dc) {
                    dc.SetStretchBltMode(COLORONCOLOR);
                    return dc.StretchDIBits(5, 4, stretched ? 81 : 53, stretched ? 60 : 37, 2, 3, 49, 31, pixels.data(), &info,
                                            DIB_RGB_COLORS, SRCCOPY) != 0;
                }));
                EXPECT_EQ(t.DifferingBytes(), 0) << bits << " bits, height " << height << (stretched ? ", stretched" : "");
                EXPECT_TRUE(t.tookDirect);
            }
        }
    }
}

// 32-bit bits at any address, or the target's own pixels, give what a copy of them gives, and
// are left as they were.
TEST(DirectBlits, DeviceIndependentBitsWhereverTheyLie)
{
    std::mt19937 rng(29);
    const BITMAPINFO info = BitsHeader(60, 50, 32);
    const std::vector<BYTE> pixels = RandomBits(info, rng);
    const std::size_t bytes = pixels.size();
    Canvas copy(60, 50);
    std::memcpy(copy.Dib()->Bits(), pixels.data(), bytes);
    // Rows 0..29 from the top grown over the whole target: a stretch of the target's own pixels
    // reads rows it has already written unless it reads a copy.
    const auto stretchBits = [&](CDC& dc, const void* bits) {
        return dc.StretchDIBits(0, 0, 60, 50, 0, 20, 40, 30, bits, &info, DIB_RGB_COLORS, SRCCOPY) != 0;
    };
    for (const int targetBits : {32, 24}) {
        Canvas expected(60, 50, targetBits);
        ASSERT_TRUE(expected.dc.StretchBlt(0, 0, 60, 50, &copy.dc, 0, 0, 40, 30, SRCCOPY));
        for (const std::size_t offset : {0, 1, 2, 3}) {
            std::vector<BYTE> buffer(bytes + offset);
            std::memcpy(buffer.data() + offset, pixels.data(), bytes);
            Canvas target(60, 50, targetBits);
            ASSERT_TRUE(stretchBits(target.dc, buffer.data() + offset));
            EXPECT_EQ(std::memcmp(target.Dib()->Bits(), expected.Dib()->Bits(), expected.Dib()->ImageSize()), 0)
                << targetBits << "-bit target, bits " << offset << " bytes off";
            EXPECT_EQ(std::memcmp(buffer.data() + offset, pixels.data(), bytes), 0) << "bits " << offset << " bytes off";
        }
    }
    Canvas own(60, 50);
    std::memcpy(own.Dib()->Bits(), pixels.data(), bytes);
    ASSERT_TRUE(stretchBits(own.dc, own.Dib()->Bits()));
    Canvas expected(60, 50);
    ASSERT_TRUE(expected.dc.StretchBlt(0, 0, 60, 50, &copy.dc, 0, 0, 40, 30, SRCCOPY));
    EXPECT_EQ(std::memcmp(own.Dib()->Bits(), expected.Dib()->Bits(), bytes), 0) << "the target's own bits";
}

// The section the bits are read through is kept from one call to the next: each call shows its
// own bits, whatever rows the one before read, smoothed or not.
TEST(DirectBlits, DeviceIndependentBitsOfEachCallAreTheirOwn)
{
    std::mt19937 rng(23);
    const BITMAPINFO info = BitsHeader(40, 30, 24);
    const std::vector<BYTE> first = RandomBits(info, rng), second = RandomBits(info, rng);
    // The reference: the second bits in a section of their own, copied from as StretchDIBits does.
    Canvas source(40, 30, 24);
    std::memcpy(source.Dib()->Bits(), second.data(), second.size());
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        for (const int targetBits : {24, 32}) {
            Canvas twice(60, 50, targetBits), once(60, 50, targetBits);
            for (Canvas* c : {&twice, &once}) c->dc.SetStretchBltMode(mode);
            twice.dc.StretchDIBits(0, 0, 60, 50, 0, 0, 40, 12, first.data(), &info, DIB_RGB_COLORS, SRCCOPY);
            twice.dc.StretchDIBits(0, 0, 60, 50, 0, 14, 40, 16, second.data(), &info, DIB_RGB_COLORS, SRCCOPY);
            once.dc.StretchBlt(0, 0, 60, 50, &source.dc, 0, 0, 40, 16, SRCCOPY);  // rows 14..29 from the bottom
            EXPECT_EQ(std::memcmp(twice.Dib()->Bits(), once.Dib()->Bits(), once.Dib()->ImageSize()), 0)
                << "mode " << mode << ", " << targetBits << "-bit target";
        }
    }
}

// Two-colour gradients across and down boxes of a 24-bit section, in and out of a clip, their
// ends either way round.
TEST(DirectBlits, GradientsGiveCairosPixels)
{
    std::mt19937 rng(52);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 200; ++round) {
        const Kind& tk = kKinds[pick(0, 1)];
        const int tw = pick(1, 300), th = pick(1, 120);
        TargetPair t(tw, th, tk, rng);
        auto colour = [&pick] { return static_cast<COLOR16>(pick(0, 255) << 8 | pick(0, 255)); };
        const TRIVERTEX v[2] = {{pick(-40, tw + 40), pick(-20, th + 20), colour(), colour(), colour(), 0},
                                {pick(-40, tw + 40), pick(-20, th + 20), colour(), colour(), colour(), 0}};
        const GRADIENT_RECT mesh{0, 1};
        const ULONG mode = round % 2 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;
        const bool clipped = pick(0, 1) == 1;
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        ASSERT_TRUE(t.Both([&](CDC& dc) {
            if (clipped) dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
            return dc.GradientFill(v, 2, &mesh, 1, mode) != FALSE;
        }));
        EXPECT_EQ(t.DifferingBytes(), 0) << "round " << round << ": (" << v[0].x << ", " << v[0].y << ") to (" << v[1].x << ", "
                                         << v[1].y << ") on " << Describe(tk) << " " << tw << "x" << th
                                         << (mode == GRADIENT_FILL_RECT_H ? " across" : " down") << (clipped ? ", clipped" : "");
    }
}

// Pictures blended onto 24-bit sections: opaque or by their own (premultiplied) alpha, at full
// or partial opacity, sources of either depth and row order, mirrored by the mapping, reaching
// beyond the picture, clipped; at their size or stretched (growing or shrinking). How many went
// straight.
int BlendRounds(unsigned seed, bool stretched)
{
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int direct = 0;
    for (int round = 0; round < 300; ++round) {
        RandomCase c(rng, {90, 60, 150, 80, 2});
        auto& [sk, tk, pw, ph, tw, th, source, t, x, y, w, h] = c;
        x = pick(-20, tw), y = pick(-20, th), w = pick(0, tw), h = pick(0, th);
        const int sx = pick(-10, pw), sy = pick(-10, ph);
        const int sw = stretched ? pick(1, pw + 10) : w, sh = stretched ? pick(1, ph + 10) : h;
        const bool clipped = pick(0, 1) == 1, mirrored = pick(0, 3) == 0;
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        const BYTE opacity = static_cast<BYTE>(pick(0, 2) == 0 ? 255 : pick(0, 255));
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, static_cast<BYTE>(pick(0, 1) ? AC_SRC_ALPHA : 0)};
        EXPECT_TRUE(t.Both([&](CDC& dc) {
            dc.SetStretchBltMode(COLORONCOLOR);
            if (clipped) dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
            if (mirrored) {
                dc.SetMapMode(MM_ANISOTROPIC);
                dc.SetWindowExt(1, 1);
                dc.SetViewportExt(-1, 1);
                dc.SetViewportOrg(tw, 0);
            }
            return dc.AlphaBlend(x, y, w, h, &source.dc, sx, sy, sw, sh, blend) != FALSE;
        }));
        EXPECT_EQ(t.DifferingBytes(), 0) << "round " << round << ": " << Describe(sk) << " " << pw << "x" << ph << " (" << sx
                                         << ", " << sy << ", " << sw << ", " << sh << ") onto " << Describe(tk) << " " << tw
                                         << "x" << th << " (" << x << ", " << y << ", " << w << ", " << h << "), opacity "
                                         << int(opacity) << (blend.AlphaFormat ? " and its alpha" : "")
                                         << (clipped ? ", clipped" : "") << (mirrored ? ", mirrored" : "");
        direct += t.tookDirect;
    }
    return direct;
}

TEST(DirectBlits, AlphaBlendsGiveCairosPixels) { EXPECT_GT(BlendRounds(64, false), 150); }

TEST(DirectBlits, StretchedAlphaBlendsGiveCairosPixels) { EXPECT_GT(BlendRounds(65, true), 150); }

// What a stretch found of Cairo's sampling is kept for the next one drawn the same way: a run of
// stretches of one picture onto one target, each the one before again or changed in one thing
// (where it lands, its size, the part of the picture, the clip, the picture, the operation),
// gives Cairo's pixels at every step. The part from column 10 reaches past the picture's edge,
// so the picture one pixel wider shows one column more.
TEST(DirectBlits, KeptSamplesServeOnlyTheSameStretch)
{
    std::mt19937 rng(4646);
    RandomCanvas shallow(97, 61, kKinds[0], rng), deep(97, 61, kKinds[2], rng), wider(98, 61, kKinds[0], rng);
    struct Step {
        const char* what;
        int x, y, w, h, sx, sy, sw, sh;
        Canvas* picture;
        enum { Copy, Invert, Blend } how = Copy;
        bool clipped = false;
    };
    const Step steps[] = {{"first", 7, 5, 150, 110, 3, 2, 90, 55, &shallow},
                          {"again", 7, 5, 150, 110, 3, 2, 90, 55, &shallow},
                          {"moved", 8, 5, 150, 110, 3, 2, 90, 55, &shallow},
                          {"wider", 8, 5, 151, 110, 3, 2, 90, 55, &shallow},
                          {"other part", 8, 5, 151, 110, 10, 3, 90, 55, &shallow},
                          {"clipped", 8, 5, 151, 110, 10, 3, 90, 55, &shallow, Step::Copy, true},
                          {"32 bits", 8, 5, 151, 110, 10, 3, 90, 55, &deep},
                          {"wider picture", 8, 5, 151, 110, 10, 3, 90, 55, &wider},
                          {"inverted", 8, 5, 151, 110, 10, 3, 90, 55, &wider, Step::Invert},
                          {"blended", 8, 5, 151, 110, 10, 3, 90, 55, &wider, Step::Blend},
                          {"first again", 7, 5, 150, 110, 3, 2, 90, 55, &shallow}};
    for (const Kind& tk : {kKinds[0], kKinds[2]}) {
        TargetPair t(170, 130, tk, rng);
        for (const Step& s : steps) {
            ASSERT_TRUE(t.Both([&](CDC& dc) {
                dc.SaveDC();
                dc.SetStretchBltMode(COLORONCOLOR);
                if (s.clipped) dc.IntersectClipRect(20, 15, 100, 90);
                BOOL ok = FALSE;
                if (s.how == Step::Blend) {
                    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
                    ok = dc.AlphaBlend(s.x, s.y, s.w, s.h, &s.picture->dc, s.sx, s.sy, s.sw, s.sh, blend);
                } else {
                    ok = dc.StretchBlt(s.x, s.y, s.w, s.h, &s.picture->dc, s.sx, s.sy, s.sw, s.sh,
                                       s.how == Step::Invert ? SRCINVERT : SRCCOPY);
                }
                dc.RestoreDC(-1);
                return ok != FALSE;
            }));
            EXPECT_EQ(t.DifferingBytes(), 0) << s.what << ", onto " << Describe(tk);
        }
    }
}

// A 32-bit picture copied onto a 32-bit image goes straight where a shuffle takes four of its
// samples at once; where the column step spreads them wider it is left to Cairo at once,
// without Cairo being asked first where it samples. The rows' step has no say.
TEST(DirectBlits, WordsSampledFarApartGoToCairoUnprobed)
{
    std::mt19937 rng(5151);
    RandomCanvas picture(120, 90, kKinds[2], rng);
    struct Case {
        const char* what;
        int x, w, h, sw, sh;
        bool direct;
    };
    const Case cases[] = {{"enlarged", 3, 150, 70, 100, 50, true},
                          {"shrunk a little", 4, 91, 60, 100, 50, true},
                          {"shrunk a little, rows much", 5, 91, 10, 100, 80, true},
                          {"shrunk by two fifths", 6, 60, 50, 100, 50, false},
                          {"shrunk to a fifth, rows grown", 7, 20, 90, 100, 30, false},
                          {"mirrored, halved", 160, -50, 50, 100, 50, false}};
    for (const Kind& tk : {kKinds[2], kKinds[3]}) {
        TargetPair t(170, 130, tk, rng);
        for (const Case& c : cases) {
            const unsigned long probes = gdi_detail::SampleProbesDrawn();
            ASSERT_TRUE(t.Both([&](CDC& dc) {
                dc.SetStretchBltMode(COLORONCOLOR);
                return dc.StretchBlt(c.x, 9, c.w, c.h, &picture.dc, 11, 7, c.sw, c.sh, SRCCOPY) != FALSE;
            }));
            EXPECT_EQ(t.DifferingBytes(), 0) << c.what << ", onto " << Describe(tk);
            EXPECT_EQ(t.tookDirect, c.direct) << c.what << ", onto " << Describe(tk);
            if (!c.direct) {
                EXPECT_EQ(gdi_detail::SampleProbesDrawn(), probes) << c.what << ", onto " << Describe(tk);
            }
        }
    }
}
