#include "canvas.h"

#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

BITMAPINFO* Header(std::vector<BYTE>& store, int w, int h, int bpp)
{
    store.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(store.data());
    bi->bmiHeader = BITMAPINFOHEADER{};
    bi->bmiHeader.biWidth = w;
    bi->bmiHeader.biHeight = h;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    return bi;
}

}  // namespace

TEST(DibSection, RowsAreBottomUpAndDwordAligned)
{
    std::vector<BYTE> store;
    BITMAPINFO* bi = Header(store, 3, 2, 24);
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->RowBytes(), 12);  // 9 bytes padded to 12
    DIBSECTION ds;
    EXPECT_EQ(GetObject(b, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biSizeImage, 24u);
    EXPECT_EQ(ds.dsBm.bmBits, bits);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(&dc, b);
    const RECT topLeft{0, 0, 1, 1};
    dc.FillSolidRect(&topLeft, RGB(255, 0, 0));
    SelectObject(&dc, old);
    // The top-left pixel is the first of the last row in memory, as B, G, R.
    const BYTE* p = static_cast<BYTE*>(bits) + 12;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(static_cast<BYTE*>(bits)[2], 0);  // bottom row untouched
    DeleteObject(b);
}

TEST(DibSection, ThirtyTwoBitsAreBgraAndDrawnInPlace)
{
    Canvas c(4, 4, 32);
    const RECT r{0, 3, 1, 4};  // bottom-left pixel: the first in memory
    c.dc.FillSolidRect(&r, RGB(10, 20, 30));
    const BYTE* p = c.Dib()->Bits();
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(p[3], 255);
}

// Every depth takes drawing through its layout and gives it back.
TEST(DibSection, EveryDepthKeepsWhatIsDrawn)
{
    struct Case { int bpp; COLORREF drawn; COLORREF expected; };
    const Case cases[] = {
        {1, RGB(0, 0, 0), RGB(0, 0, 0)},
        {1, RGB(200, 200, 200), RGB(255, 255, 255)},  // nearest of black and white
        {4, RGB(17, 17, 17), RGB(17, 17, 17)},
        {8, RGB(100, 100, 100), RGB(100, 100, 100)},
        {16, RGB(255, 0, 0), RGB(255, 0, 0)},
        {16, RGB(8, 16, 24), RGB(8, 16, 24)},
        {24, RGB(1, 2, 3), RGB(1, 2, 3)},
        {32, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    for (const Case& k : cases) {
        Canvas c(9, 5, k.bpp);
        CBrush brush(k.drawn);
        const RECT r{2, 1, 7, 4};
        c.dc.FillRect(&r, &brush);
        EXPECT_EQ(c.At(2, 1), k.expected) << k.bpp << " bits";
        EXPECT_EQ(c.At(6, 3), k.expected) << k.bpp << " bits";
        EXPECT_EQ(c.At(7, 3), RGB(255, 255, 255)) << k.bpp << " bits";
        EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255)) << k.bpp << " bits";
    }
}

// A 24-bit section is drawn through a shadow: the pixels of a call's box that the call does not
// paint come back exactly, at every offset and for row lengths that are not a multiple of four.
TEST(DibSection, TwentyFourBitPixelsBesideADrawingSurviveItsBox)
{
    constexpr int w = 11, h = 4;
    Canvas c(w, h, 24);
    DIBSECTION ds{};
    ASSERT_TRUE(::GetObject(c.Dib(), sizeof ds, &ds));
    auto* bits = static_cast<BYTE*>(ds.dsBm.bmBits);
    auto pattern = [](int x, int y) { return RGB(10 + 20 * x, 200 - 40 * y, 7 * x + 3 * y + 1); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = bits + (h - 1 - y) * ds.dsBm.bmWidthBytes + 3 * x;  // bottom-up rows
            const COLORREF v = pattern(x, y);
            p[0] = GetBValue(v), p[1] = GetGValue(v), p[2] = GetRValue(v);
        }
    for (int x0 : {0, 1, 2, 3}) {
        c.dc.MoveTo(x0, 0);
        c.dc.LineTo(w, h);  // black, through the box from x0 to the right edge
        int painted = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF v = c.At(x, y);
                if (v == RGB(0, 0, 0)) ++painted;
                else EXPECT_EQ(v, pattern(x, y)) << x << "," << y << " from " << x0;
            }
        EXPECT_GE(painted, h) << x0;
    }
}

// What a wide pen paints reaches the bits of a 24-bit section as it does those of a 32-bit one:
// square caps on a slanted line reach further from the end than half the width.
TEST(DibSection, TwentyFourBitsMatchThirtyTwoBitsForWidePens)
{
    constexpr int w = 80, h = 80;
    Canvas deep(w, h, 32), shallow(w, h, 24);
    const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    for (const UINT style : {PS_ENDCAP_SQUARE | PS_JOIN_ROUND, PS_ENDCAP_SQUARE | PS_JOIN_BEVEL,
                             PS_ENDCAP_SQUARE | PS_JOIN_MITER, PS_ENDCAP_ROUND | PS_JOIN_ROUND}) {
        for (Canvas* c : {&deep, &shallow}) {
            CPen pen(PS_GEOMETRIC | PS_SOLID | style, 24, &brush);
            CPen* old = c->dc.SelectObject(&pen);
            c->dc.SetMiterLimit(1);
            c->dc.MoveTo(25, 25);
            c->dc.LineTo(55, 55);
            c->dc.SelectObject(old);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(shallow.At(x, y), deep.At(x, y)) << x << "," << y << " style " << style;
    }
}

// Cairo holds no image wider than 32767 pixels: such a section keeps its bits, and drawing on it
// or from it does nothing instead of writing through a missing shadow.
TEST(DibSection, TooWideForCairoDrawsNothingAndKeepsItsBits)
{
    Canvas wide(40000, 2, 24);
    wide.Dib()->SetPixel(3, 1, RGB(1, 2, 3));
    const RECT r{0, 0, 10, 2};
    wide.dc.FillSolidRect(&r, RGB(0, 0, 0));
    EXPECT_EQ(RGB(1, 2, 3), wide.At(3, 1));
    Canvas small(4, 4, 24);
    small.dc.StretchBlt(0, 0, 4, 4, &wide.dc, 0, 0, 40000, 2, SRCCOPY);
    EXPECT_EQ(RGB(255, 255, 255), small.At(1, 1));
}

TEST(DibSection, ColourTableAndSixteenBitLayout)
{
    Canvas c(2, 1, 8);
    RGBQUAD red{0, 0, 255, 0};
    EXPECT_EQ(SetDIBColorTable(&c.dc, 7, 1, &red), 1u);
    c.Dib()->Bits()[0] = 7;
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));

    Canvas s(1, 1, 16);
    const RECT r{0, 0, 1, 1};
    s.dc.FillSolidRect(&r, RGB(0, 0, 255));
    WORD v;
    std::memcpy(&v, s.Dib()->Bits(), 2);
    EXPECT_EQ(v, 0x001F);  // 5-5-5, blue in the low bits
}

TEST(DibSection, RefusesHeadersItCannotHold)
{
    std::vector<BYTE> store;
    EXPECT_EQ(CreateDIBSection(nullptr, Header(store, 0, 5, 24), DIB_RGB_COLORS, nullptr), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, Header(store, 5, 5, 7), DIB_RGB_COLORS, nullptr), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, Header(store, 1 << 20, 1 << 20, 32), DIB_RGB_COLORS, nullptr), nullptr);
    BITMAPINFO* rle = Header(store, 4, 4, 8);
    rle->bmiHeader.biCompression = BI_RLE8;
    EXPECT_EQ(CreateDIBSection(nullptr, rle, DIB_RGB_COLORS, nullptr), nullptr);
}

TEST(DibSection, GetDIBitsConvertsDepth)
{
    Canvas c(3, 2, 32);
    const RECT r{0, 0, 1, 1};
    c.dc.FillSolidRect(&r, RGB(9, 8, 7));
    std::vector<BYTE> store;
    BITMAPINFO* bi = Header(store, 3, 2, 24);
    std::vector<BYTE> bits(24);
    EXPECT_EQ(GetDIBits(&c.dc, c.Dib(), 0, 2, bits.data(), bi, DIB_RGB_COLORS), 2);
    // Top row is the second in memory.
    EXPECT_EQ(bits[12], 7);
    EXPECT_EQ(bits[13], 8);
    EXPECT_EQ(bits[14], 9);
    EXPECT_EQ(bits[0], 255);
}

TEST(DibSection, DeletedWhileSelectedGoesWhenReleased)
{
    std::vector<BYTE> store;
    HBITMAP b = CreateDIBSection(nullptr, Header(store, 2, 2, 32), DIB_RGB_COLORS, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(&dc, b);
    EXPECT_TRUE(DeleteObject(b));
    const RECT r{0, 0, 2, 2};
    dc.FillSolidRect(&r, 0);  // still valid memory
    SelectObject(&dc, old);   // and freed here (the sanitizer build checks)
}

TEST(PngDump, WritesTheSelectedBitmap)
{
    Canvas c(5, 3);
    const char* dir = std::getenv("TESS_TEST_OUTPUT");
    const std::string path = std::string(dir ? dir : "/tmp") + "/gdi_dump_test.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(DumpToPng(c.dc, path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    CDC empty;
    EXPECT_FALSE(DumpToPng(empty, path));
}
