/*
 * Builds small metafiles record by record in memory, loads them, and checks either the loader's
 * verdict or what playback leaves on a device. EMF bytes go through FromBytes into an owning Meta,
 * WMF bytes through SetWinMetaFileBits; both then play by PlayEnhMetaFile or through an
 * EnumEnhMetaFile hook. A Canvas serves where pixels decide, a CRecordingDC where the GDI calls
 * and their attributes do. A picture from Square played into a 100 x 100 destination maps one
 * reference pixel to one target pixel, so expected positions can be worked out by hand from the
 * records.
 */
#include "platform/gdi/metafile.h"

#include "canvas.h"
#include "platform/gdi/recording_dc.h"
#include "support/metafile_builder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// unique_ptr skips its deleter when it holds null, so a refused load never reaches
// DeleteEnhMetaFile.
struct MetaDeleter {
    void operator()(CEnhMetaFile* m) const { DeleteEnhMetaFile(m); }
};
using Meta = std::unique_ptr<CEnhMetaFile, MetaDeleter>;

// Ownership is taken at once. A null result becomes an empty Meta, which the assertions test as
// false.
Meta FromBytes(const std::vector<BYTE>& b) { return Meta(SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data())); }

// A picture of 100 x 100 logical units (the reference device is 1000 pixels for 254 mm, so the
// frame of 2540 hundredths of a millimetre is 100 pixels).
EmfBuilder Square() { return EmfBuilder(RECT{0, 0, 2540, 2540}); }

// The offset is in bytes and is not checked, so at + 4 must stay within b. Going through memcpy
// avoids any demand on alignment.
void SetDword(std::vector<BYTE>& b, std::size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }

}  // namespace

TEST(EnhMetaFile, RefusesBytesThatDoNotHoldTheirRecords)
{
    const auto good = Square().Pen(1, 0).Poly(EMR_POLYLINE16, {{0, 0}, {10, 10}}).Bytes();
    ASSERT_TRUE(FromBytes(good));
    const std::size_t headerSize = 88;
    // The polyline starts at 88 + 28 = 116. Its size is at +4 and its point count at +24, after 8
    // bytes of record head and 16 of bounds. Another record placed before it would shift these
    // offsets.
    const std::size_t polyAt = headerSize + 28;  // after the pen record
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    // This leaves 8 of the end record's 20 bytes; the later case that drops 20 removes that record
    // whole.
    cases.push_back({"cut short", std::vector<BYTE>(good.begin(), good.end() - 12)});
    auto b = good;
    SetDword(b, polyAt + 4, 4000);
    cases.push_back({"record size past the end", b});
    b = good;
    SetDword(b, polyAt + 4, 30);
    cases.push_back({"record size not a multiple of 4", b});
    b = good;
    // 1000 points of 4 bytes need 4000 bytes, but the record was built with room for two.
    SetDword(b, polyAt + 24, 1000);
    cases.push_back({"point count past the record", b});
    b = good;
    // The signature is at byte 40, after type, size, bounds and frame (4 + 4 + 16 + 16).
    SetDword(b, 40, 0);
    cases.push_back({"no signature", b});
    cases.push_back({"no end record", std::vector<BYTE>(good.begin(), good.end() - 20)});
    cases.push_back({"nothing", {}});
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_FALSE(CEnhMetaFile::FromBytes(c.bytes.data(), c.bytes.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(EnhMetaFile, HeaderAndBitsComeBackAsLoaded)
{
    const auto bytes = Square().Rec(EMR_SETBKMODE, {TRANSPARENT}).Bytes();
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    ENHMETAHEADER h;
    // The answer is the full 100-byte structure although the builder's stored header takes 88
    // bytes. The byte comparison at the end shows that the stored form was not padded to match.
    EXPECT_EQ(GetEnhMetaFileHeader(m.get(), 100, &h), 100u);
    EXPECT_EQ(h.rclFrame.right, 2540);
    // The header, the background mode and the end record.
    EXPECT_EQ(h.nRecords, 3u);
    EXPECT_EQ(GetEnhMetaFileBits(m.get(), 0, nullptr), bytes.size());
    std::vector<BYTE> out(bytes.size());
    EXPECT_EQ(GetEnhMetaFileBits(m.get(), static_cast<UINT>(out.size()), out.data()), bytes.size());
    EXPECT_EQ(out, bytes);
}

TEST(EnhMetaFile, CopyWritesTheFileAndReportsAFailedWrite)
{
    TempFolder folder;
    Meta m = FromBytes(Square().Bytes());
    ASSERT_TRUE(m);
    Meta copy(CopyEnhMetaFile(m.get(), folder.File("a.emf")));
    ASSERT_TRUE(copy);
    Meta reread(GetEnhMetaFile(folder.File("a.emf")));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Bits(), m->Bits());
    // The directory does not exist, so no file can be created, and the failure has to show as a
    // null result.
    EXPECT_FALSE(CopyEnhMetaFile(m.get(), folder.File("missing/dir/a.emf")));
}

TEST(MetaPlayer, MapsTheFrameOntoTheDestination)
{
    // A filled rectangle over the left half of the picture, played twice the size.
    const auto bytes = Square()
                           .Brush(1, RGB(0, 0, 0))
                           .Select(1)
                           .Select(0x80000000u | NULL_PEN)
                           .Rec(EMR_RECTANGLE, {0, 0, 50, 100})
                           .Bytes();
    // The high bit in a selected index marks a stock object instead of a slot in the metafile's
    // table. With the null pen only the brush paints, so the edges tested below are those of the
    // fill.
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    Canvas c(220, 220);
    // 200 pixels for 100 units double the scale: the rectangle's right edge at 50 lands at 10 + 50
    // * 2 = 110, between the probes at 105 and 115. Column 5 lies left of the destination.
    const RECT dest{10, 10, 210, 210};
    EXPECT_TRUE(PlayEnhMetaFile(&c.dc, m.get(), &dest));
    EXPECT_EQ(c.At(12, 100), RGB(0, 0, 0));
    EXPECT_EQ(c.At(105, 100), RGB(0, 0, 0));
    EXPECT_EQ(c.At(115, 100), RGB(255, 255, 255));
    EXPECT_EQ(c.At(5, 100), RGB(255, 255, 255));
    // The DC comes back as it was.
    EXPECT_EQ(c.dc.GetMapMode(), MM_TEXT);
    // White is a DC's default brush; the metafile's black one must not stay selected after
    // playback.
    EXPECT_EQ(c.dc.GetBrushLog().lbColor, RGB(255, 255, 255));
}

TEST(MetaPlayer, FollowsTheMetafilesOwnWindowAndViewport)
{
    // Logical units of 10 per pixel of the reference device, y upwards.
    const auto bytes = Square()
                           .Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC})
                           .Rec(EMR_SETWINDOWEXTEX, {1000, -1000})
                           .Rec(EMR_SETWINDOWORGEX, {0, 1000})
                           .Rec(EMR_SETVIEWPORTEXTEX, {100, 100})
                           .Brush(1, RGB(0, 0, 0))
                           .Select(1)
                           .Select(0x80000000u | NULL_PEN)
                           .Rec(EMR_RECTANGLE, {0, 0, 1000, 500})  // the lower half
                           .Bytes();
    // Here y maps to (y - 1000) * 100 / -1000, so 500 gives row 50 and 0 gives row 100. The
    // rectangle fills the rows between them, which is the lower half.
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    Canvas c(100, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    EXPECT_EQ(c.At(50, 75), RGB(0, 0, 0));
    EXPECT_EQ(c.At(50, 25), RGB(255, 255, 255));
}

TEST(MetaPlayer, EmptyDestinationOrFrameDrawsNothingAndDividesByNothing)
{
    const auto bytes = Square().Brush(1, 0).Select(1).Rec(EMR_RECTANGLE, {0, 0, 100, 100}).Bytes();
    Meta m = FromBytes(bytes);
    Canvas c(50, 50);
    // Left equals right, so the width is zero while the height is 30. Playing nothing still counts
    // as success.
    const RECT empty{10, 10, 10, 40};
    EXPECT_TRUE(PlayEnhMetaFile(&c.dc, m.get(), &empty));
    // With a zero frame and zero sizes, a scale taken from them would divide by zero. The file
    // still loads; only its drawing is dropped.
    Meta noFrame = FromBytes(EmfBuilder(RECT{0, 0, 0, 0}, {0, 0}, {0, 0}).Brush(1, 0).Select(1).Rec(EMR_RECTANGLE, {0, 0, 5, 5}).Bytes());
    ASSERT_TRUE(noFrame);
    const RECT all{0, 0, 50, 50};
    EXPECT_TRUE(PlayEnhMetaFile(&c.dc, noFrame.get(), &all));
    for (int y = 0; y < 50; y += 7)
        EXPECT_EQ(c.Row(y, 0, 50), std::string(50, '.'));
}

TEST(MetaPlayer, ObjectIndicesOutsideTheTableAndForeignRestoresAreRefused)
{
    // Index 9 lies past the table, so neither creating nor selecting it may touch an entry. The
    // restore has no save before it in the metafile, so obeying it would pop the caller's state.
    const auto bytes = Square(/*handles 8*/).Brush(9, RGB(0, 0, 0)).Select(9).Rec(EMR_RESTOREDC, {-1}).Bytes();
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    struct Seen {
        int played = 0, refused = 0;
    } seen;
    // Only a lambda without captures converts to the callback type, so the counters travel through
    // the LPARAM. Returning 1 keeps the enumeration going after a refused record.
    auto proc = [](HDC dc, HANDLETABLE* t, const ENHMETARECORD* r, int n, LPARAM data) -> int {
        auto* s = reinterpret_cast<Seen*>(data);
        (PlayEnhMetaFileRecord(dc, t, r, n) ? s->played : s->refused)++;
        return 1;
    };
    Canvas c(20, 20);
    // Gives a wrongly obeyed restore something to pop; the final RestoreDC would then fail.
    const int before = c.dc.SaveDC();
    const RECT dest{0, 0, 20, 20};
    EXPECT_TRUE(EnumEnhMetaFile(&c.dc, m.get(), proc, reinterpret_cast<LPARAM>(&seen), &dest));
    EXPECT_EQ(seen.refused, 3);  // the brush, its selection and the restore of the caller's state
    EXPECT_TRUE(c.dc.RestoreDC(before));  // the caller's saved state is still there
}

TEST(MetaPlayer, HookRewritesACopyBeforeItPlays)
{
    const auto bytes = Square().Brush(1, RGB(255, 0, 0)).Select(1).Select(0x80000000u | NULL_PEN)
                           .Rec(EMR_RECTANGLE, {0, 0, 100, 100}).Bytes();
    Meta m = FromBytes(bytes);
    auto proc = [](HDC dc, HANDLETABLE* t, const ENHMETARECORD* r, int n, LPARAM) -> int {
        // The record is const and belongs to the metafile, so the hook duplicates nSize bytes and
        // edits those. The copy is freed when the hook returns, which is why it is played inside
        // it.
        std::vector<BYTE> copy(reinterpret_cast<const BYTE*>(r), reinterpret_cast<const BYTE*>(r) + r->nSize);
        // The colour is at byte 16, after the record head (8), the object index (4) and the brush
        // style (4).
        if (r->iType == EMR_CREATEBRUSHINDIRECT) SetDword(copy, 16, RGB(0, 0, 255));
        PlayEnhMetaFileRecord(dc, t, reinterpret_cast<const ENHMETARECORD*>(copy.data()), n);
        return 1;
    };
    Canvas c(20, 20);
    const RECT dest{0, 0, 20, 20};
    EnumEnhMetaFile(&c.dc, m.get(), proc, 0, &dest);
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 255));
    // The stored metafile is untouched.
    EXPECT_EQ(m->Bits(), bytes);
}

TEST(MetaPlayer, ClipResetGoesBackToTheCallersClip)
{
    const auto bytes = Square()
                           .Rec(EMR_INTERSECTCLIPRECT, {0, 0, 10, 10})
                           .Rec(EMR_EXTSELECTCLIPRGN, {0, RGN_COPY})
                           .Brush(1, 0).Select(1).Select(0x80000000u | NULL_PEN)
                           .Rec(EMR_RECTANGLE, {0, 0, 100, 100})
                           .Bytes();
    // A clip region record with no region data and RGN_COPY drops the clip that the metafile has
    // set up so far.
    Meta m = FromBytes(bytes);
    Canvas c(100, 100);
    // The caller's clip ends at column 50. Column 30 is outside the metafile's 10 x 10 clip, so
    // paint there shows that the reset worked; column 70 shows that it did not remove the caller's
    // clip as well.
    c.dc.IntersectClipRect(0, 0, 50, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    EXPECT_EQ(c.At(30, 50), RGB(0, 0, 0));
    EXPECT_EQ(c.At(70, 50), RGB(255, 255, 255));
}

// An L of two rectangles in reference-device pixels: a bar 10..60 across, 10..30 down, and a leg
// 10..30 across below it down to 60. The metafile's logical unit is two pixels.
EmfBuilder LRegion(DWORD type, DWORD brush = 0, SIZE frame = {})
{
    // The rectangles are in reference pixels and must not pick up the window's scale of two, while
    // the frame size is logical and must. Brush 1 is selected as well because EMR_PAINTRGN uses
    // the selected brush, whereas the fill and frame records name theirs.
    return Square().Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC}).Rec(EMR_SETWINDOWEXTEX, {50, 50})
        .Rec(EMR_SETVIEWPORTEXTEX, {100, 100}).Brush(1, RGB(0, 0, 255)).Select(1)
        .Region(type, {RECT{10, 10, 60, 30}, RECT{10, 30, 30, 60}}, brush, frame);
}

// Right and bottom edges are excluded: column 59 belongs to the bar, column 60 does not.
bool InL(int x, int y) { return (x >= 10 && x < 60 && y >= 10 && y < 30) || (x >= 10 && x < 30 && y >= 30 && y < 60); }

TEST(MetaPlayer, FillAndPaintRegionFillExactlyTheRegion)
{
    for (DWORD type : {DWORD(EMR_FILLRGN), DWORD(EMR_PAINTRGN)}) {
        Meta m = FromBytes(LRegion(type, 1).Bytes());
        ASSERT_TRUE(m);
        Canvas c(100, 100);
        const RECT dest{0, 0, 100, 100};
        PlayEnhMetaFile(&c.dc, m.get(), &dest);
        // Counts pixels whose blueness disagrees with InL, so a gap inside the L and a spill
        // outside it both show.
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                wrong += (c.At(x, y) == RGB(0, 0, 255)) != InL(x, y);
        EXPECT_EQ(wrong, 0) << type;
    }
}

TEST(MetaPlayer, FrameRegionFollowsTheOutlineWithTheLogicalWidthAndHeight)
{
    // Width 3 and height 2 logical are 6 and 4 pixels.
    Meta m = FromBytes(LRegion(EMR_FRAMERGN, 1, SIZE{3, 2}).Bytes());
    ASSERT_TRUE(m);
    Canvas c(100, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    struct Case {
        int x, y;
        bool painted;
        const char* what;
    };
    // The frame covers rows 10 to 13 at the top, columns 10 to 15 at the left, rows 26 to 29 under
    // the bar and columns 24 to 29 in the leg. The pixel (29, 29) has region to its right and
    // below it, so it stays bare although (30, 30) is outside: thickness runs straight across and
    // down, not diagonally. The seam at row 30 is no edge, since both rectangles form one region.
    const Case cases[] = {
        {40, 10, true, "top edge"}, {40, 13, true, "top edge, last row"}, {40, 14, false, "below the top edge"},
        {10, 45, true, "left edge"}, {15, 45, true, "left edge, last column"}, {16, 45, false, "right of the left edge"},
        {45, 26, true, "under the bar"}, {45, 25, false, "above the bar's lower edge"},
        {24, 45, true, "leg's right edge"}, {23, 45, false, "left of the leg's right edge"},
        {29, 29, false, "inner corner"}, {20, 29, false, "where the rectangles meet"}, {20, 20, false, "interior"},
        {45, 45, false, "outside the L"}, {5, 5, false, "outside the L"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.At(k.x, k.y), k.painted ? RGB(0, 0, 255) : RGB(255, 255, 255)) << k.what << " (" << k.x << ", " << k.y << ")";
}

TEST(MetaPlayer, DrawsTextAndBitmaps)
{
    const auto bytes = Square().Bitmap(10, 10, 40, 40, 4, 4, RGB(0, 128, 255)).Bytes();
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    Canvas c(100, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    EXPECT_EQ(c.At(30, 30), RGB(0, 128, 255));
    EXPECT_EQ(c.At(60, 60), RGB(255, 255, 255));

    // A bitmap whose bits are shorter than its header says is left out.
    auto cut = Square().Bitmap(10, 10, 40, 40, 4, 4, 0).Bytes();
    // Byte 60 of the bitmap record is the length of its pixel data. Eight bytes cannot hold 4 rows
    // of 4 pixels: with rows padded to 4 bytes, even one bit per pixel takes 16.
    SetDword(cut, 88 + 60, 8);
    Meta bad = FromBytes(cut);
    // Refusing the file on loading and skipping the record on playing are both accepted; only a
    // painted bitmap fails.
    if (bad) {
        Canvas d(100, 100);
        PlayEnhMetaFile(&d.dc, bad.get(), &dest);
        EXPECT_EQ(d.At(30, 30), RGB(255, 255, 255));
    }
}

TEST(WinMetaFile, PlaceableMetafileConvertsWithItsWindow)
{
    WmfBuilder w;
    w.WindowOrg(0, 0).WindowExt(1000, 600).Brush(RGB(0, 0, 0)).Select(0).Rectangle(0, 0, 500, 600);
    const auto bytes = w.Bytes();
    // With no reference DC and no picture size given, the proportions must come from the
    // metafile's own window. Ten units make a pixel here, so the rectangle ends at column 50.
    Meta m(SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr));
    ASSERT_TRUE(m);
    Canvas c(100, 60);
    const RECT dest{0, 0, 100, 60};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    EXPECT_EQ(c.At(25, 30), RGB(0, 0, 0));
    EXPECT_EQ(c.At(75, 30), RGB(255, 255, 255));
}

TEST(WinMetaFile, RefusesBadHeadersAndRecordsPastTheEnd)
{
    WmfBuilder w;
    w.WindowExt(10, 10).Rectangle(0, 0, 5, 5);
    auto good = w.Bytes();
    // The unaltered bytes must convert, or the refusals below might have another cause than the
    // three changes.
    ASSERT_TRUE(Meta(SetWinMetaFileBits(static_cast<UINT>(good.size()), good.data(), nullptr, nullptr)));
    auto badType = good;
    // The type is the header's first word, where a WMF has 1 or 2.
    badType[0] = 3;
    auto longRecord = good;
    const DWORD huge = 5000;
    // The header takes 18 bytes, so this is the size of the first record. It counts 16-bit words:
    // 5000 of them are 10000 bytes.
    std::memcpy(longRecord.data() + 18, &huge, 4);
    auto shortSize = good;
    const DWORD words = 5000;
    // Byte 6 holds the size of the whole metafile, also in words, which now exceeds the vector.
    std::memcpy(shortSize.data() + 6, &words, 4);
    // Wrapping the result in Meta frees it should a bad file convert after all.
    for (const auto* b : {&badType, &longRecord, &shortSize})
        EXPECT_FALSE(Meta(SetWinMetaFileBits(static_cast<UINT>(b->size()), b->data(), nullptr, nullptr)));
}

TEST(MetaPlayer, ForgedRecordsHandedToThePlayerAreRefused)
{
    // A hook may hand any bytes to the player: counts and offsets are checked there too.
    Meta m = FromBytes(Square().Bytes());
    // A record as the DWORDs it has in memory, starting with type and size in bytes. Except for
    // the size of 15, the stated size is exactly the vector's length, so reading past the record
    // means reading past the allocation.
    struct Forged {
        const char* what;
        std::vector<DWORD> words;
    };
    // The 16-bit case aims at overflow: 0x40000000 points of 4 bytes come to 2^32, which wraps to
    // 0 in 32 bits and would seem to fit. Where the counts do not add up, the record announces 5
    // points in total but its one polyline claims 2.
    const std::vector<Forged> cases = {
        {"points past the record", {EMR_POLYLINE, 36, 0, 0, 0, 0, 500, 1, 2}},
        {"16-bit points past the record", {EMR_POLYGON16, 32, 0, 0, 0, 0, 0x40000000, 0}},
        {"poly-poly counts past the record", {EMR_POLYPOLYGON, 40, 0, 0, 0, 0, 0x7FFFFFFF, 3, 1, 2}},
        {"counts that do not add up", {EMR_POLYPOLYLINE16, 44, 0, 0, 0, 0, 1, 5, 2, 0, 0}},
        {"text past the record", {EMR_EXTTEXTOUTW, 76, 0, 0, 0, 0, 1, 0, 0, 0, 0, 100, 76, 0, 0, 0, 0, 0, 0}},
        {"bitmap past the record", {EMR_STRETCHDIBITS, 80, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 80, 40, 120, 4, 0, SRCCOPY, 1, 1}},
        {"object index past the table", {EMR_CREATEPEN, 28, 5000, 0, 1, 0, 0}},
        {"a size below the record's fields", {EMR_ELLIPSE, 12, 0}},
        {"a size not a multiple of four", {EMR_LINETO, 15, 1, 1}},
    };
    auto proc = [](HDC dc, HANDLETABLE* t, const ENHMETARECORD* r, int n, LPARAM data) -> int {
        // The forged records are tried once, at the header, while the player's table and DC are
        // live. The metafile's own records are not played.
        if (r->iType != EMR_HEADER) return 1;
        const auto* cs = reinterpret_cast<const std::vector<Forged>*>(data);
        for (const Forged& f : *cs)
            EXPECT_FALSE(PlayEnhMetaFileRecord(dc, t, reinterpret_cast<const ENHMETARECORD*>(f.words.data()), n)) << f.what;
        return 1;
    };
    CRecordingDC dc;
    const RECT dest{0, 0, 100, 100};
    EnumEnhMetaFile(&dc, m.get(), proc, reinterpret_cast<LPARAM>(&cases), &dest);
    // Cutting a point list down to what fits would leave a Polyline here, so refusal has to mean
    // no drawing.
    for (const CGdiRecord& r : dc.Records()) EXPECT_NE(r.op, GdiOp::Polyline);
}

TEST(MetaPlayer, PlaysTheRecordKindsClipArtUses)
{
    const auto bytes = Square()
                           .Pen(1, RGB(1, 2, 3), 2)
                           .Select(1)
                           .PolyPoly(EMR_POLYPOLYGON16, {3, 3}, {{0, 0}, {10, 0}, {0, 10}, {50, 50}, {60, 50}, {50, 60}})
                           .PolyPoly(EMR_POLYPOLYLINE, {2, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}})
                           .Poly(EMR_POLYBEZIER16, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                           .Rec(EMR_MOVETOEX, {5, 5})
                           .Rec(EMR_LINETO, {6, 6})
                           .Rec(EMR_ROUNDRECT, {0, 0, 20, 20, 5, 5})
                           .Rec(EMR_ARC, {0, 0, 20, 20, 20, 10, 0, 10})
                           .Rec(EMR_SAVEDC, {})
                           .Rec(EMR_INTERSECTCLIPRECT, {0, 0, 50, 50})
                           .Rec(EMR_RESTOREDC, {-1})
                           .Rec(EMR_SETTEXTCOLOR, {LONG(RGB(9, 8, 7))})
                           .Text(10, 20, u"\u00e9t\u00e9")
                           .Bytes();
    Meta m = FromBytes(bytes);
    ASSERT_TRUE(m);
    CRecordingDC dc;
    // The destination has the picture's size, so coordinates and the pen width of 2 arrive
    // unscaled.
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&dc, m.get(), &dest);
    // The two polygons stay in one call because they are filled together, while the two open lines
    // of EMR_POLYPOLYLINE arrive as separate Polyline calls.
    EXPECT_EQ(dc.RecordsOf(GdiOp::PolyPolygon).size(), 1u);
    EXPECT_EQ(dc.RecordsOf(GdiOp::Polyline).size(), 2u);
    EXPECT_EQ(dc.RecordsOf(GdiOp::PolyBezier).size(), 1u);
    EXPECT_EQ(dc.RecordsOf(GdiOp::RoundRect).size(), 1u);
    EXPECT_EQ(dc.RecordsOf(GdiOp::Arc).size(), 1u);
    const auto lines = dc.RecordsOf(GdiOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(lines[0].pen.lopnWidth.x, 2);
    const auto texts = dc.RecordsOf(GdiOp::ExtTextOut);
    ASSERT_EQ(texts.size(), 1u);
    // UTF-16 text reaches the DC with one byte per character, the accented letter being E9.
    EXPECT_EQ(texts[0].text, "\xE9t\xE9");
    EXPECT_EQ(texts[0].textColor, RGB(9, 8, 7));
    EXPECT_EQ(texts[0].points[0], CPoint(10, 20));
}

TEST(WinMetaFile, TextPolygonsAndObjectSlotsConvert)
{
    WmfBuilder w;
    // Objects take the lowest free slot and Select relies on it: once slot 0 is freed the green
    // brush moves in, while the red pen keeps slot 1. The polygon must therefore be green with a
    // red outline.
    w.WindowExt(100, 100)
        .Brush(RGB(0, 0, 255))                       // slot 0
        .Rec(0x02FA, {PS_SOLID, 3, 0, 0x00FF, 0})    // pen in slot 1: red
        .Select(1)
        .Rec(0x01F0, {0})                            // slot 0 freed
        .Brush(RGB(0, 255, 0))                       // slot 0 again
        .Select(0)
        .Rec(0x0324, {3, 0, 0, 10, 0, 0, 10})        // polygon
        .Rec(0x0538, {2, 3, 3, 0, 0, 1, 1, 2, 2, 5, 5, 6, 6, 7, 7})  // two polygons
        .Rec(0x0521, {2, 'H' | ('i' << 8), 20, 10}); // "Hi" at (10, 20)
    const auto bytes = w.Bytes();
    Meta m(SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr));
    ASSERT_TRUE(m);
    CRecordingDC dc;
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&dc, m.get(), &dest);
    const auto polygons = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brush.lbColor, RGB(0, 255, 0));
    EXPECT_EQ(polygons[0].pen.lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(polygons[0].points[1], CPoint(10, 0));
    EXPECT_EQ(dc.RecordsOf(GdiOp::PolyPolygon).size(), 1u);
    const auto texts = dc.RecordsOf(GdiOp::ExtTextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Hi");
    // The text record stores y before x, so its words 20, 10 give the point (10, 20).
    EXPECT_EQ(texts[0].points[0], CPoint(10, 20));
}

TEST(MetaPlayer, MappingModesOfTheMetafile)
{
    // Each draws the lower-left quarter of the 100 x 100 picture (the reference device has
    // 1000 pixels for 254 mm, the frame is 25.4 mm).
    struct Case {
        const char* what;
        std::vector<std::vector<LONG>> setup;
        RECT box;
    };
    // The metric, twip and inch modes count y upwards, hence the negative boxes; 1270, 127, 720
    // and 50 of their units are each 12.7 mm, or 50 pixels. Isotropic takes the smaller of 100/200
    // and 100/100 for both axes, so 100..200 lands on rows 50 to 100. The transform's 0.5 is given
    // by its float bits, 0x3F000000, because setup holds LONGs. With origin (-10, -20), y = 30
    // lands on row 50.
    const std::vector<Case> cases = {
        {"hundredths of a millimetre", {{EMR_SETMAPMODE, MM_HIMETRIC}}, {0, -1270, 1270, -2540}},
        {"tenths of a millimetre", {{EMR_SETMAPMODE, MM_LOMETRIC}}, {0, -127, 127, -254}},
        {"twips", {{EMR_SETMAPMODE, MM_TWIPS}}, {0, -720, 720, -1440}},
        {"hundredths of an inch", {{EMR_SETMAPMODE, MM_LOENGLISH}}, {0, -50, 50, -100}},
        {"isotropic", {{EMR_SETMAPMODE, MM_ISOTROPIC}, {EMR_SETWINDOWEXTEX, 200, 100}, {EMR_SETVIEWPORTEXTEX, 100, 100}},
         {0, 100, 100, 200}},
        {"scaled viewport", {{EMR_SETMAPMODE, MM_ANISOTROPIC}, {EMR_SETWINDOWEXTEX, 100, 100}, {EMR_SETVIEWPORTEXTEX, 50, 50},
                             {EMR_SCALEVIEWPORTEXTEX, 2, 1, 2, 1}}, {0, 50, 50, 100}},
        {"world transform", {{EMR_SETWORLDTRANSFORM, 0x3F000000, 0, 0, 0x3F000000, 0, 0}}, {0, 100, 100, 200}},
        {"offset origin", {{EMR_SETWINDOWORGEX, -10, -20}}, {-10, 30, 40, 80}},
    };
    for (const Case& c : cases) {
        EmfBuilder b = Square();
        // The setup goes in before the rectangle and in list order: the viewport scale multiplies
        // an extent that must already be set, 50 * 2 = 100.
        for (const auto& rec : c.setup) {
            b.Begin(static_cast<DWORD>(rec[0]));
            for (std::size_t i = 1; i < rec.size(); ++i) b.Put(rec[i]);
            b.End();
        }
        b.Brush(1, 0).Select(1).Select(0x80000000u | NULL_PEN).Rec(EMR_RECTANGLE, {c.box.left, c.box.top, c.box.right, c.box.bottom});
        Meta m = FromBytes(b.Bytes());
        ASSERT_TRUE(m) << c.what;
        Canvas canvas(100, 100);
        const RECT dest{0, 0, 100, 100};
        PlayEnhMetaFile(&canvas.dc, m.get(), &dest);
        EXPECT_EQ(canvas.At(25, 75), RGB(0, 0, 0)) << c.what;
        EXPECT_EQ(canvas.At(75, 75), RGB(255, 255, 255)) << c.what;
        EXPECT_EQ(canvas.At(25, 25), RGB(255, 255, 255)) << c.what;
    }
}

TEST(MetaPlayer, WorldTransformsThatTurn)
{
    // A quarter turn clockwise on the screen about the origin, then (50, 10) along.
    auto turned = [] {
        EmfBuilder b = Square();
        const float m[6] = {0, 1, -1, 0, 50, 10};
        b.Begin(EMR_SETWORLDTRANSFORM);
        for (float v : m) b.Put(v);
        return b.End();
    };
    // The line from (0, 0) to (40, 0) becomes column 50 from row 10 to row 50.
    Meta lines = FromBytes(turned().Pen(1, 0, 3).Select(1).Poly(EMR_POLYLINE16, {{0, 0}, {40, 0}}).Bytes());
    Canvas c(100, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, lines.get(), &dest);
    EXPECT_EQ(c.At(50, 30), RGB(0, 0, 0));
    EXPECT_EQ(c.At(30, 10), RGB(255, 255, 255));

    // 0..40 by 0..20 turns into 30..50 across and 10..50 down.
    Meta rect = FromBytes(turned().Brush(1, 0).Select(1).Select(0x80000000u | NULL_PEN).Rec(EMR_RECTANGLE, {0, 0, 40, 20}).Bytes());
    Canvas r(100, 100);
    PlayEnhMetaFile(&r.dc, rect.get(), &dest);
    EXPECT_EQ(r.At(40, 30), RGB(0, 0, 0));
    EXPECT_EQ(r.At(60, 30), RGB(255, 255, 255));
    EXPECT_EQ(r.At(40, 55), RGB(255, 255, 255));

    // The ellipse stands upright: 20 across, 40 down, centred on (40, 30).
    Meta ellipse = FromBytes(turned().Brush(1, 0).Select(1).Select(0x80000000u | NULL_PEN).Rec(EMR_ELLIPSE, {0, 0, 40, 20}).Bytes());
    // An ellipse left lying about the same centre would be only 10 high each way, missing (40,
    // 45), and would cover (25, 30).
    Canvas e(100, 100);
    PlayEnhMetaFile(&e.dc, ellipse.get(), &dest);
    EXPECT_EQ(e.At(40, 45), RGB(0, 0, 0));
    EXPECT_EQ(e.At(40, 15), RGB(0, 0, 0));
    EXPECT_EQ(e.At(33, 30), RGB(0, 0, 0));
    EXPECT_EQ(e.At(25, 30), RGB(255, 255, 255));

    // Text turns with it, its font scaled in the finer units.
    EmfBuilder t = turned();
    // Only the height is set. Width, escapement, orientation and weight are zero, so the angle
    // found below comes from the transform alone. The two DWORDs fill eight one-byte fields and
    // the 32 WORDs an empty face name.
    t.Begin(EMR_EXTCREATEFONTINDIRECTW).Put(DWORD(1)).Put(LONG(-10));
    for (int i = 0; i < 4; ++i) t.Put(LONG(0));
    t.Put(DWORD(0)).Put(DWORD(0));
    for (int i = 0; i < 32; ++i) t.Put(WORD(0));
    Meta text = FromBytes(t.End().Select(1).Text(0, 0, u"Up").Bytes());
    CRecordingDC dc;
    PlayEnhMetaFile(&dc, text.get(), &dest);
    const auto texts = dc.RecordsOf(GdiOp::ExtTextOut);
    ASSERT_EQ(texts.size(), 1u);
    // Escapement counts tenths of a degree anticlockwise, so a clockwise quarter turn is -900. The
    // finer units are 16 to one: height -10 gives -160 and the origin's image (50, 10) gives (800,
    // 160).
    EXPECT_EQ(texts[0].font.lfEscapement, -900);
    EXPECT_EQ(texts[0].font.lfHeight, -160);
    EXPECT_EQ(texts[0].points[0], CPoint(800, 160));
}

TEST(WinMetaFile, RegionsClipAndFill)
{
    // A region of the left half (one scan: 0..100 down, 0..50 across), logical units 2 per pixel.
    const std::initializer_list<SHORT> region = {0, 6, 0, 0, 34, 1, 2, 0, 0, 100, 200, 2, 0, 200, 0, 100, 2};
    WmfBuilder clip;
    // The region takes slot 0 and the brush slot 1. The rectangle covers the whole picture, so
    // only the clip keeps the right half white.
    clip.WindowExt(200, 200).Rec(0x06FF, region).Rec(0x012C, {0}).Brush(RGB(0, 0, 0)).Select(1).Rec(0x0201, {0, 0})
        .Rectangle(0, 0, 200, 200);
    auto bytes = clip.Bytes();
    Meta m(SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr));
    ASSERT_TRUE(m);
    Canvas c(100, 100);
    const RECT dest{0, 0, 100, 100};
    PlayEnhMetaFile(&c.dc, m.get(), &dest);
    EXPECT_EQ(c.At(25, 50), RGB(0, 0, 0));
    EXPECT_EQ(c.At(75, 50), RGB(255, 255, 255));

    WmfBuilder fill;
    // Nothing is selected here: the fill record itself names region 0 and brush 1.
    fill.WindowExt(200, 200).Rec(0x06FF, region).Brush(RGB(0, 0, 255)).Rec(0x0228, {0, 1});
    bytes = fill.Bytes();
    Meta f(SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr));
    ASSERT_TRUE(f);
    Canvas d(100, 100);
    PlayEnhMetaFile(&d.dc, f.get(), &dest);
    EXPECT_EQ(d.At(25, 50), RGB(0, 0, 255));
    EXPECT_EQ(d.At(75, 50), RGB(255, 255, 255));
}
