/*
 * Bitmaps are made here from a size and depth, from packed DIB bytes and from an existing section,
 * and the palettes, row layout and pixels are read back. PackedDib holds a header, table and rows
 * as separate fields, and its Bytes() joins them into the block given to CreateFromPackedDib, so a
 * test can spoil one field of a good block. The same bitmap object is often reused, which also
 * checks that a new call replaces or clears what it held.
 */
#include "dib_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(CDibBitmapCreate, MakesSectionsWithTheProgramsPalettes)
{
    CDibBitmap dib(5, 3, 8);
    ASSERT_FALSE(dib.IsEmpty());
    EXPECT_EQ(5, dib.GetWidth());
    EXPECT_EQ(3, dib.GetHeight());
    EXPECT_EQ(8, dib.GetBitsPerPixel());
    // Rows are padded to a multiple of four bytes, so five one-byte pixels take 8.
    EXPECT_EQ(8, dib.GetRowBytes());
    EXPECT_EQ(0x77, dib.GetKitDescription().bmiColors[0x77].rgbGreen);
    dib.GetBits()[2 * 8 + 1] = 0x40;                       // DIB row 2 is the top row
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), dib.GetPixelColor(1, 0));

    ASSERT_TRUE(dib.Create(2, 2, 4));
    // The 4-bit greys go up in steps of 16, so the last is 15 * 16 = 0xF0 and not full white.
    EXPECT_EQ(0xF0, dib.GetKitDescription().bmiColors[15].rgbRed);
    ASSERT_TRUE(dib.Create(2, 2, 1));
    EXPECT_EQ(0, dib.GetKitDescription().bmiColors[1].rgbRed);   // both entries black

    EXPECT_FALSE(dib.Create(0, 4, 24));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_FALSE(dib.Create(4, 4, 12));
    EXPECT_EQ(0, dib.GetWidth());
    EXPECT_EQ(nullptr, dib.GetBits());
}

// Memory that cannot be had makes Create fail and leaves the bitmap empty, as a refused size does.
TEST(CDibBitmapCreate, AFailedAllocationLeavesTheBitmapEmpty)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#else
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0);
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_AS, &old));
    // The copy keeps the hard limit, so the soft limit can be raised back to its old value
    // afterwards.
    rlimit tight = old;
    // The first number in statm is the mapped size in pages. 256 MB on top of it leaves room for
    // small allocations but not for the large bitmap.
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < tight.rlim_cur)
        tight.rlim_cur = old.rlim_cur;
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &tight));
    CDibBitmap dib;
    const BOOL made = dib.Create(20000, 20000, 32);  // 1.6 GB
    // The old limit returns before anything is checked, so failure messages and the last Create
    // have memory again.
    setrlimit(RLIMIT_AS, &old);
    EXPECT_FALSE(made);
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(nullptr, dib.GetBits());
    EXPECT_TRUE(dib.Create(4, 4, 24));  // and the next one is made as usual
#endif
}

TEST(CDibBitmapCreate, PackedDibsTakeTheirTableAndRows)
{
    PackedDib p;
    p.width = 2;
    p.height = 2;
    p.bpp = 8;
    p.clrUsed = 2;
    p.table = {0x00FF0000, 0x000000FF};
    // Each row is two indices and two padding bytes. The bottom row comes first, so its leading 1
    // is the blue pixel at (0, 1).
    p.rows = {1, 0, 0, 0, 0, 1, 0, 0};
    CDibBitmap dib;
    ASSERT_TRUE(dib.CreateFromPackedDib(p.Bytes()));
    // 8 bits stay 8 here; the top row is the second.
    EXPECT_EQ(8, dib.GetBitsPerPixel());
    EXPECT_EQ(RGB(255, 0, 0), dib.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), dib.GetPixelColor(1, 0));
    EXPECT_EQ(RGB(0, 0, 255), dib.GetPixelColor(0, 1));

    // 5-6-5 bit fields behind a 40-byte header, and inside a larger header.
    PackedDib f;
    f.width = 1;
    f.bpp = 16;
    f.compression = BI_BITFIELDS;
    f.table = {0xF800, 0x07E0, 0x001F};
    // Read low byte first, the pixel is 0x07E0, all six green bits set. 63 is scaled by 4, giving
    // 252 and not 255.
    f.rows = {0xE0, 0x07, 0, 0};
    ASSERT_TRUE(dib.CreateFromPackedDib(f.Bytes()));
    EXPECT_EQ(RGB(0, 252, 0), dib.GetPixelColor(0, 0));
    std::vector<BYTE> v5 = f.Bytes();
    v5.insert(v5.begin() + 52, 124 - 52, 0);   // masks at 40 to 51, then the rest of a V5 header
    // The size is a little-endian number below 256, so changing its first byte is enough. The
    // masks now count as part of the header and must not be skipped a second time.
    v5[0] = 124;
    ASSERT_TRUE(dib.CreateFromPackedDib(v5));
    EXPECT_EQ(RGB(0, 252, 0), dib.GetPixelColor(0, 0));
}

TEST(CDibBitmapCreate, PackedDibsThatDoNotFitTheirBytesAreRefused)
{
    PackedDib good;
    good.width = 3;
    good.height = 2;
    good.bpp = 24;
    // Three 3-byte pixels make 9 bytes, padded to 12, so two rows need exactly 24.
    good.rows.assign(24, 9);
    CDibBitmap dib;
    ASSERT_TRUE(dib.CreateFromPackedDib(good.Bytes()));

    struct Case {
        const char* what;
        PackedDib dib;
    };
    std::vector<Case> cases;
    PackedDib c = good;
    c.rows.resize(23);
    cases.push_back({"a row short", c});
    c = good;
    c.height = 1000;
    cases.push_back({"more rows than bytes", c});
    c = good;
    c.sizeImage = 12;
    cases.push_back({"image size smaller than its rows", c});
    c = good;
    c.bpp = 8;
    c.clrUsed = 300;
    cases.push_back({"table larger than the depth allows", c});
    c = good;
    c.bpp = 8;
    c.clrUsed = 0;   // 256 entries expected behind the header
    cases.push_back({"table running past the end", c});
    c = good;
    c.height = -2;
    cases.push_back({"top-down rows", c});
    c = good;
    c.compression = 1;
    cases.push_back({"run-length rows", c});
    // Counts that wrap in 32 bits: the check is done in 64, before any copy.
    c = good;
    c.bpp = 16;
    c.compression = BI_BITFIELDS;
    c.headerSize = 56;
    // In 32 bits, 0xFFFFFFFF plus three masks comes to 2, a tiny table that would seem to fit.
    c.clrUsed = 0xFFFFFFFF;
    c.rows.assign(16, 0x11);
    cases.push_back({"colour count wrapping with the masks", c});
    c = good;
    // At 16 bits a pixel the row has 2^34 bits, which is 0 when cut to 32 bits, so 17 bytes would
    // look like plenty.
    c.width = 0x40000000;
    c.height = 1;
    c.bpp = 16;
    c.rows.assign(17, 0);
    cases.push_back({"row size overflowing an int", c});
    for (const Case& k : cases) {
        // The bitmap holds something before each case, so finding it empty shows that the refusal
        // cleared it.
        dib.Create(1, 1, 24);
        EXPECT_FALSE(dib.CreateFromPackedDib(k.dib.Bytes())) << k.what;
        EXPECT_TRUE(dib.IsEmpty()) << k.what;
    }
    std::vector<BYTE> bigHeader = good.Bytes();
    bigHeader[0] = 200;   // a header said to run past the block
    EXPECT_FALSE(dib.CreateFromPackedDib(bigHeader));
    EXPECT_FALSE(dib.CreateFromPackedDib(nullptr, 0));
    std::vector<BYTE> tiny(10, 0);
    EXPECT_FALSE(dib.CreateFromPackedDib(tiny));
}

TEST(CDibBitmapCreate, PackedDibsOfTheSectionRoundTrip)
{
    CDibBitmap dib;
    MakeGradient(dib, 3, 2, 32);
    std::vector<BYTE> packed = CDibBitmap::PackedDibFromBitmap(dib.GetBitmap());
    // A 32-bit block has neither colour table nor masks, only the 40-byte header and the rows.
    ASSERT_EQ(40u + 3 * 2 * 4, packed.size());
    CDibBitmap back;
    ASSERT_TRUE(back.CreateFromPackedDib(packed));
    EXPECT_EQ(dib.GetPixelColor(2, 1), back.GetPixelColor(2, 1));
    EXPECT_EQ(255, back.GetBits()[3]);   // alpha made opaque in a packed DIB

    // The copy is a separate section owned by the caller, hence the DeleteObject below.
    HBITMAP copy = CDibBitmap::CopyDibSection(dib.GetBitmap());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, std::memcmp(copy->Bits(), dib.GetBits(), dib.GetDibSection().dsBmih.biSizeImage));
    DeleteObject(copy);

    std::vector<BYTE> fromDdb = dib.CopyToPackedDib();
    ASSERT_TRUE(back.CreateFromPackedDib(fromDdb));
    EXPECT_EQ(dib.GetPixelColor(1, 1), back.GetPixelColor(1, 1));
}

}  // namespace
