/*
 * Checks the calls that copy or mix whole areas of pixels: gradients, alpha blending, BitBlt and
 * StretchBlt, and also a DC that draws on a Cairo context it is handed. The small tests set a few
 * source pixels, through the DC or straight in the bitmap's bytes, and compare the target with
 * values worked out by hand. The last two StretchBlt tests hold one picture at 32 and at 24 bits,
 * stretch both in the same way and require equal targets. Their pictures come from generators with
 * fixed seeds, so a failing case can be run again.
 */
#include "canvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {
// Lets a loop test the channels alike: 0 is red, 1 is green and any other index gives blue.
int Channel(COLORREF c, int i) { return i == 0 ? GetRValue(c) : i == 1 ? GetGValue(c) : GetBValue(c); }
}  // namespace

// A horizontal gradient from red to blue over 256 pixels.
TEST(GradientFill, HorizontalEndsAndMiddle)
{
    Canvas c(256, 4);
    TRIVERTEX v[2];
    // Vertex colours have 16 bits per channel, so 0xFF00 stands for the 8-bit value 255. The
    // second vertex sits on the exclusive corner (256, 4), which makes column 255 the last one
    // painted.
    v[0] = TRIVERTEX{0, 0, 0xFF00, 0, 0, 0};
    v[1] = TRIVERTEX{256, 4, 0, 0, 0xFF00, 0};
    // The two numbers are indices into the vertex array, not coordinates.
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(c.dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(c.At(0, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(255, 2), RGB(0, 0, 255));
    const COLORREF mid = c.At(128, 2);
    // Red falls and blue rises by 255 across the width, so both are near 127.5 here, and a
    // tolerance of one accepts rounding either way.
    EXPECT_LE(std::abs(GetRValue(mid) - 128), 1);
    EXPECT_EQ(GetGValue(mid), 0);
    EXPECT_LE(std::abs(GetBValue(mid) - 127), 1);
    // Monotonic in between.
    for (int x = 1; x < 256; ++x) EXPECT_LE(GetRValue(c.At(x, 0)), GetRValue(c.At(x - 1, 0)));
}

TEST(GradientFill, VerticalInAClipAndBadIndices)
{
    Canvas c(10, 100);
    // The clip keeps columns 0 to 4 of a gradient 10 wide, so column 2 shows the colours and
    // column 7 must stay white.
    c.dc.IntersectClipRect(0, 0, 5, 100);
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {10, 100, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(c.dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(c.At(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 99), RGB(255, 255, 255));
    EXPECT_LT(GetRValue(c.At(2, 30)), GetRValue(c.At(2, 60)));
    EXPECT_EQ(c.At(7, 0), RGB(255, 255, 255));  // clipped
    // There are only two vertices, so index 5 must make the call fail instead of reading past the
    // array.
    GRADIENT_RECT bad{0, 5};
    EXPECT_FALSE(c.dc.GradientFill(v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
}

// AlphaBlend at constant alpha 128 of white over black.
TEST(AlphaBlend, ConstantAlpha)
{
    Canvas dst(8, 8);
    const RECT all{0, 0, 8, 8};
    dst.dc.FillSolidRect(&all, RGB(0, 0, 0));
    Canvas src(2, 2, 24);  // white
    // The third field is the constant alpha. The last one is 0, so alpha bytes in the source play
    // no part.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(dst.dc.AlphaBlend(0, 0, 8, 8, &src.dc, 0, 0, 2, 2, bf));
    for (int i = 0; i < 3; ++i) {
        const int v = Channel(dst.At(3, 3), i);
        // White over black gives 255 * 128 / 255 = 128, or 127.5 if divided by 256, so both
        // neighbouring values are accepted.
        EXPECT_TRUE(v == 127 || v == 128) << v;
    }
}

TEST(AlphaBlend, PremultipliedPerPixelAlpha)
{
    Canvas dst(2, 1);
    const RECT all{0, 0, 2, 1};
    dst.dc.FillSolidRect(&all, RGB(0, 0, 255));
    Canvas src(2, 1, 32);
    // With a single row, the first pixel is at the start of the bits whichever way the rows run.
    BYTE* p = src.Dib()->Bits();
    // Left: opaque red. Right: red at alpha 64, premultiplied.
    const BYTE px[8] = {0, 0, 255, 255, 0, 0, 64, 64};
    // The bytes go blue, green, red, alpha. Premultiplied red at alpha 64 is stored as 64, not as
    // 255.
    std::copy(px, px + 8, p);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(dst.dc.AlphaBlend(0, 0, 2, 1, &src.dc, 0, 0, 2, 1, bf));
    EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
    const COLORREF right = dst.At(1, 0);
    // The result is source + destination * (255 - alpha) / 255: red is 64 + 0 and blue is 0 + 255
    // * 191 / 255 = 191. Multiplying the source by its alpha a second time would bring red down to
    // about 16.
    EXPECT_NEAR(GetRValue(right), 64, 1);
    EXPECT_NEAR(GetBValue(right), 191, 1);
}

TEST(BitBlt, CopyAndInvertAndMask)
{
    Canvas src(4, 4, 24);
    const RECT dot{1, 1, 2, 2};
    src.dc.FillSolidRect(&dot, RGB(0, 0, 0));

    Canvas dst(8, 8);
    ASSERT_TRUE(dst.dc.BitBlt(2, 2, 4, 4, &src.dc, 0, 0, SRCCOPY));
    // The source's black dot at (1, 1) lands at (2 + 1, 2 + 1), and its white corner at (2, 2).
    EXPECT_EQ(dst.At(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(dst.At(2, 2), RGB(255, 255, 255));

    // AND with a mask keeps black where the mask is black.
    Canvas colour(4, 4);
    const RECT all{0, 0, 4, 4};
    colour.dc.FillSolidRect(&all, RGB(200, 100, 50));
    colour.dc.BitBlt(0, 0, 4, 4, &src.dc, 0, 0, SRCAND);
    EXPECT_EQ(colour.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(colour.At(0, 0), RGB(200, 100, 50));
    // Inverting needs no source, so a null DC is accepted here: 200, 100, 50 become 55, 155, 205.
    colour.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, DSTINVERT);
    EXPECT_EQ(colour.At(0, 0), RGB(55, 155, 205));
    colour.dc.BitBlt(0, 0, 4, 4, &src.dc, 0, 0, SRCINVERT);  // white source inverts again
    EXPECT_EQ(colour.At(0, 0), RGB(200, 100, 50));
    // A plain copy does need a source, so the same null DC must make it fail.
    EXPECT_FALSE(colour.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

TEST(StretchBlt, DoublesPixelsAndMirrors)
{
    Canvas src(2, 1, 24);
    const RECT left{0, 0, 1, 1};
    src.dc.FillSolidRect(&left, RGB(0, 0, 0));
    Canvas dst(4, 2);
    // This mode takes whole source pixels without averaging, so each one becomes exactly two
    // columns and the rows can be compared as text.
    dst.dc.SetStretchBltMode(COLORONCOLOR);
    ASSERT_TRUE(dst.dc.StretchBlt(0, 0, 4, 2, &src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Row(0, 0, 4), "##..");
    EXPECT_EQ(dst.Row(1, 0, 4), "##..");
    // A negative width mirrors.
    ASSERT_TRUE(dst.dc.StretchBlt(3, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY));
    // From x = 3, a width of -4 reaches back over columns 3 to 0, so the source's black left pixel
    // ends up on the right.
    EXPECT_EQ(dst.Row(0, 0, 4), "..##");
}

TEST(BitBlt, ThirtyTwoBitCopyKeepsAlpha)
{
    Canvas src(1, 1, 32);
    const BYTE px[4] = {1, 2, 3, 0};
    std::copy(px, px + 4, src.Dib()->Bits());
    Canvas dst(1, 1, 32);
    dst.dc.BitBlt(0, 0, 1, 1, &src.dc, 0, 0, SRCCOPY);
    // The bytes are read directly because a COLORREF carries no alpha. A copy that set alpha to
    // 255 would keep the colours and fail only on the last check.
    const BYTE* d = dst.Dib()->Bits();
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[2], 3);
    EXPECT_EQ(d[3], 0);
}

// A DC on a Cairo context handed in draws there with the same calls.
TEST(CairoDC, DrawsOnAHandedInContext)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        // The DC has a block of its own so that it is gone before the context is examined and
        // destroyed.
        CDC dc;
        ASSERT_TRUE(dc.AttachCairo(cr, 10, 10));
        dc.SelectStockObject(BLACK_BRUSH);
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(2, 2, 6, 6);
        EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));
        // R2_NOT inverts what is already there and ignores the brush colour, so the same black
        // brush now turns the black box white.
        dc.SetROP2(R2_NOT);
        dc.Rectangle(2, 2, 6, 6);
        EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));
        // The height reported is the one passed to AttachCairo.
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 10);
    }
    // The context's own state comes back unchanged.
    double x0, y0, x1, y1;
    // The extents are given in the context's user space, so a clip or scale left behind by the DC
    // could move the right edge away from 10.
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, 10);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap)
{
    Canvas c(6, 1, 24);
    for (int x = 0; x < 6; ++x) {
        const RECT px{x, 0, x + 1, 1};
        c.dc.FillSolidRect(&px, RGB(x * 10, 0, 0));
    }
    // Columns 0 to 4 move onto columns 1 to 5 of the same bitmap. Copying from left to right in
    // place would read pixels already overwritten and spread column 0 along the row, so the result
    // must be as if the source had been read in full first.
    c.dc.BitBlt(1, 0, 5, 1, &c.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(c.At(x, 0), RGB((x - 1) * 10, 0, 0)) << x;
}

// A 24-bit source has only the pixels a stretch samples converted, into memory kept from one
// blit to the next: every case gives the pixels of the same source held at 32 bits, and a second
// picture of the same size blitted after the first shows nothing of it.
TEST(StretchBlt, TwentyFourBitSourcesGiveThePixelsOfThirtyTwoBitOnes)
{
    struct Case {
        const char* name;
        int x, y, w, h;           // destination, logical
        int sx, sy, sw, sh;       // source rectangle
        int mode;
    };
    // The case beyond the picture reaches to 250 + 100 = 350 of 300 columns and 150 + 100 = 250 of
    // 200 rows. Both depths must treat the part without pixels alike.
    const Case cases[] = {
        {"shrunk by five", 0, 0, 60, 40, 0, 0, 300, 200, COLORONCOLOR},
        {"shrunk unevenly, placed off the origin", 7, 3, 53, 37, 11, 9, 277, 181, COLORONCOLOR},
        {"grown", 2, 2, 70, 50, 100, 50, 23, 17, COLORONCOLOR},
        {"mirrored both ways", 65, 45, -60, -40, 0, 0, 300, 200, COLORONCOLOR},
        {"source beyond the picture", 0, 0, 64, 48, 250, 150, 100, 100, COLORONCOLOR},
        {"smoothed", 0, 0, 61, 41, 0, 0, 300, 200, HALFTONE},
        {"one to one", 1, 1, 70, 50, 40, 30, 70, 50, COLORONCOLOR},
    };
    constexpr int kW = 300, kH = 200;
    for (int picture = 0; picture < 2; ++picture) {
        Canvas deep(kW, kH, 32, true), shallow(kW, kH, 24);
        // The seed depends on the picture number, so the second picture has other colours and
        // pixels left from the first would show.
        unsigned seed = 12345u + 977u * static_cast<unsigned>(picture);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Unsigned arithmetic wraps without undefined behaviour. The lowest bits of such a
                // generator repeat after a few steps, so the colours are taken from bit 8 upwards.
                seed = seed * 1103515245u + 12345u;
                const COLORREF c = RGB((seed >> 8) & 0xFF, (seed >> 16) & 0xFF, (seed >> 24) & 0xFF);
                deep.Dib()->SetPixel(x, y, c);
                shallow.Dib()->SetPixel(x, y, c);
            }
        for (const Case& c : cases) {
            for (int targetBits : {32, 24}) {
                Canvas fromDeep(80, 60, targetBits, targetBits == 32), fromShallow(80, 60, targetBits, targetBits == 32);
                for (Canvas* t : {&fromDeep, &fromShallow}) t->dc.SetStretchBltMode(c.mode);
                ASSERT_TRUE(fromDeep.dc.StretchBlt(c.x, c.y, c.w, c.h, &deep.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
                ASSERT_TRUE(fromShallow.dc.StretchBlt(c.x, c.y, c.w, c.h, &shallow.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
                int differing = 0;
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 80; ++x) differing += fromDeep.At(x, y) != fromShallow.At(x, y);
                EXPECT_EQ(differing, 0) << c.name << ", picture " << picture << ", " << targetBits << "-bit target";
            }
        }
    }
}

// A 24-bit source copied without smoothing is read straight from its bits at the pixels Cairo
// samples from the same picture held at 32 bits: random sizes, places (far off the origin too),
// mirrors either way, sources reaching beyond the picture, clips and moved origins, onto 32-bit
// targets of either row order and onto 24-bit ones.
TEST(StretchBlt, TwentyFourBitSourcesSampleWhereCairoDoes)
{
    std::mt19937 rng(4242);
    // The generator is captured by reference, so each pick moves one shared sequence on. Adding or
    // reordering picks changes the rounds that follow.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A start and a non-zero extent, either way, between lo and hi.
    auto span = [&pick](int lo, int hi, int& start, int& extent) {
        start = pick(lo, hi);
        const int end = pick(lo, hi);
        // An end before the start gives a negative extent and so a mirror: start 10 and end 4 give
        // -6. Equal ends would give 0, which is replaced by 1.
        extent = end == start ? 1 : end - start;
    };
    for (int round = 0; round < 500; ++round) {
        const int pw = pick(1, 400), ph = pick(1, 160);
        Canvas deep(pw, ph, 32, true), shallow(pw, ph, 24);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const COLORREF c = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
                deep.Dib()->SetPixel(x, y, c);
                shallow.Dib()->SetPixel(x, y, c);
            }
        const int tw = pick(1, 1400), th = pick(1, 60), targetKind = pick(0, 2);
        // Kind 0 is 32-bit bottom-up, kind 1 is 32-bit top-down and kind 2 is 24-bit bottom-up.
        const int bits = targetKind == 2 ? 24 : 32;
        Canvas fromDeep(tw, th, bits, targetKind == 1), fromShallow(tw, th, bits, targetKind == 1);
        int x, y, w, h, sx, sy, sw, sh;
        span(-60, tw + 60, x, w);
        span(-20, th + 20, y, h);
        // Two sources in three within the picture.
        const int beyond = pick(0, 2) == 0 ? 25 : 0;
        // With beyond at 25, either end may lie up to 25 pixels outside the picture; with 0, both
        // stay within it.
        span(-beyond, pw + beyond, sx, sw);
        span(-beyond, ph + beyond, sy, sh);
        const bool clipped = pick(0, 1) == 1;
        // The width or height may come out as 0, which gives an empty clip; both targets must then
        // stay untouched.
        const int cx = pick(-10, tw), cy = pick(-10, th), cw = pick(0, tw), ch = pick(0, th);
        const int ox = pick(-40, 40), oy = pick(-20, 20);
        for (Canvas* t : {&fromDeep, &fromShallow}) {
            t->dc.SetStretchBltMode(COLORONCOLOR);
            // The origin is set before the clip because the clip is given in logical coordinates:
            // with ox = 10, a clip from cx = 5 starts at device column 15.
            t->dc.SetViewportOrg(ox, oy);
            if (clipped) t->dc.IntersectClipRect(cx, cy, cx + cw, cy + ch);
        }
        // The call must succeed even in rounds where the clip or the position leaves nothing to
        // draw.
        ASSERT_TRUE(fromDeep.dc.StretchBlt(x, y, w, h, &deep.dc, sx, sy, sw, sh, SRCCOPY));
        ASSERT_TRUE(fromShallow.dc.StretchBlt(x, y, w, h, &shallow.dc, sx, sy, sw, sh, SRCCOPY));
        int differing = 0;
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx) differing += fromDeep.At(tx, ty) != fromShallow.At(tx, ty);
        EXPECT_EQ(differing, 0) << "round " << round << ": " << pw << "x" << ph << " picture, (" << sx << ", " << sy
                                << ", " << sw << ", " << sh << ") onto (" << x << ", " << y << ", " << w << ", " << h
                                << ") of a " << tw << "x" << th << " target of kind " << targetKind
                                << (clipped ? ", clipped" : "");
    }
}
