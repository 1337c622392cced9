// Corrupted metafiles: bytes of sound enhanced and Windows metafiles overwritten at random
// places must be refused or played within their bounds, never read past (run under the
// address sanitizer to see a read past a record).
#include "imaging/metafile/meta_picture.h"

#include "platform/gdi/recording_dc.h"
#include "support/metafile_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <cstdlib>

namespace {

std::vector<BYTE> SoundEmf(bool turned)
{
    EmfBuilder b(RECT{0, 0, 2540, 2540});
    if (turned) {
        const float m[6] = {0.8f, 0.6f, -0.6f, 0.8f, 30, 5};
        b.Begin(EMR_SETWORLDTRANSFORM);
        for (float v : m) b.Put(v);
        b.End();
    }
    b.Pen(1, RGB(255, 0, 0), 2).Select(1).Brush(2, RGB(0, 0, 255)).Select(2)
        .Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC}).Rec(EMR_SETWINDOWEXTEX, {100, 100}).Rec(EMR_SETVIEWPORTEXTEX, {100, 100})
        .Poly(EMR_POLYGON16, {{0, 0}, {50, 0}, {25, 50}})
        .Poly(EMR_POLYBEZIER, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        .PolyPoly(EMR_POLYPOLYGON16, {3, 3}, {{0, 0}, {10, 0}, {0, 10}, {50, 50}, {60, 50}, {50, 60}})
        .PolyPoly(EMR_POLYPOLYLINE, {2, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}})
        .Rec(EMR_MOVETOEX, {5, 5}).Rec(EMR_ARCTO, {0, 0, 20, 20, 20, 10, 0, 10})
        .Rec(EMR_ELLIPSE, {0, 0, 40, 20}).Rec(EMR_PIE, {0, 0, 100, 100, 100, 50, 50, 0})
        .Rec(EMR_BEGINPATH, {}).Rec(EMR_ROUNDRECT, {0, 0, 20, 20, 5, 5}).Rec(EMR_ENDPATH, {})
        .Rec(EMR_FILLPATH, {0, 0, -1, -1})
        .Rec(EMR_SETTEXTCOLOR, {LONG(RGB(9, 8, 7))}).Text(10, 20, u"Clip")
        .Bitmap(0, 0, 20, 10, 3, 2, RGB(0, 255, 0))
        .Rec(EMR_INTERSECTCLIPRECT, {0, 0, 80, 80});
    return b.Bytes();
}

std::vector<BYTE> SoundWmf()
{
    WmfBuilder w;
    w.WindowOrg(0, 0).WindowExt(100, 100).Brush(RGB(0, 0, 255)).Select(0)
        .Rec(0x02FA, {PS_SOLID, 3, 0, 0x00FF, 0}).Select(1)
        .Rec(0x0324, {3, 0, 0, 10, 0, 0, 10})
        .Rec(0x0538, {2, 3, 3, 0, 0, 1, 1, 2, 2, 5, 5, 6, 6, 7, 7})
        .Rec(0x0521, {2, 'H' | ('i' << 8), 20, 10})
        .Rectangle(10, 10, 50, 50)
        .Rec(0x06FF, {0, 6, 0, 0, 34, 1, 2, 0, 0, 50, 100, 2, 0, 100, 0, 50, 2})
        .Rec(0x012C, {2}).Rec(0x0228, {2, 0}).Rec(0x020F, {5, 5}).Rectangle(0, 0, 100, 100);
    return w.Bytes(true, RECT{0, 0, 100, 100});
}

// Loads and plays the bytes every way a drawing can; the number of primitives played, or -1
// when the picture was refused.
int Exercise(const std::vector<BYTE>& bytes)
{
    CByteArray array;
    array.Bytes() = bytes;
    CMetaPicture picture;
    if (!picture.LoadFromBytes(array)) return -1;
    CRecordingDC dc(200, 200);
    picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, 0);
    picture.SetMirror(TRUE);
    picture.SetGrey(TRUE);
    picture.SetShadowMode(TRUE);
    picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, 450);
    const RECT dest{0, 0, 200, 200};
    picture.Play(&dc, &dest);
    return static_cast<int>(dc.Records().size());
}

}  // namespace

TEST(CorruptedMetafile, RandomOverwritesAreRefusedOrPlayedWithinBounds)
{
    std::mt19937 rng(std::getenv("FUZZ_SEED") ? std::atoi(std::getenv("FUZZ_SEED")) : 20261219);
    int refused = 0, played = 0;
    for (const auto& sound : {SoundEmf(false), SoundEmf(true), SoundWmf()}) {
        ASSERT_GT(Exercise(sound), 0); // the sound picture loads and draws
        std::uniform_int_distribution<std::size_t> where(0, sound.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255), how(0, 3);
        for (int trial = 0; trial < (std::getenv("FUZZ_SEED") ? 20000 : 1500); ++trial) {
            std::vector<BYTE> bytes = sound;
            const int changes = 1 + trial % 4;
            for (int k = 0; k < changes; ++k) {
                const std::size_t at = where(rng);
                switch (how(rng)) {
                case 0: bytes[at] = static_cast<BYTE>(byte(rng)); break;
                case 1: bytes[at] = 0xFF; break;
                case 2: bytes[at] ^= 0x80; break;
                default: bytes.resize(at); break;  // cut short
                }
                if (bytes.empty()) break;
            }
            (Exercise(bytes) < 0 ? refused : played) += 1;
        }
    }
    // The damage reaches both the checks that refuse a file and the replay of what passed
    // them; reading past a record on either path is what the address sanitizer reports.
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
}

// Bitmaps placed at the far ends of the 32-bit range: mirrored, flipped and turned, by the
// picture and by a turned world transform, their new positions and sizes are held to 32 bits
// instead of overflowing (the undefined-behaviour sanitizer stops on an overflow).
TEST(CorruptedMetafile, BitmapsAtTheEndsOfTheRangeReplayWithoutOverflow)
{
    const LONG lo = -2147483647 - 1, hi = 2147483647;
    for (const bool turned : {false, true}) {
        EmfBuilder b(RECT{0, 0, 2540, 2540});
        if (turned) {
            const float m[6] = {0.8f, 0.6f, -0.6f, 0.8f, 30, 5};
            b.Begin(EMR_SETWORLDTRANSFORM);
            for (float v : m) b.Put(v);
            b.End();
        }
        b.Bitmap(lo, 0, hi, 10, 2, 2, RGB(0, 255, 0))
            .Bitmap(hi, lo, -10, hi, 2, 2, RGB(0, 255, 0))
            .Bitmap(1 << 30, -(1 << 30), -(1 << 30), 1 << 30, 2, 2, RGB(0, 255, 0))
            .Bitmap(0, 0, 10, 10, 2, 2, RGB(0, 255, 0));
        for (const int angle : {0, 450, 1800}) {
            CByteArray array;
            array.Bytes() = b.Bytes();
            CMetaPicture picture;
            ASSERT_TRUE(picture.LoadFromBytes(array));
            picture.SetMirror(TRUE);
            picture.SetFlip(angle == 1800);
            CRecordingDC dc(200, 200);
            picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, angle);
            const RECT dest{0, 0, 200, 200};
            picture.Play(&dc, &dest);
        }
    }
}

// A bitmap whose pixel bits a metafile lays over its own record header: grey, invert and
// shadow recolour those bytes in the replay's copy, yet the player still reads the record's
// true size (a recoloured size would have it read far past the copy).
TEST(CorruptedMetafile, BitmapBitsOverTheRecordHeaderKeepTheRecordSize)
{
    EmfBuilder b(RECT{0, 0, 2540, 2540});
    const float m[6] = {0.8f, 0.6f, -0.6f, 0.8f, 30, 5};
    b.Begin(EMR_SETWORLDTRANSFORM);
    for (float v : m) b.Put(v);
    b.End();
    std::vector<BYTE> bytes = b.Bitmap(0, 0, 20, 10, 3, 2, RGB(0, 255, 0)).Bytes();
    bool patched = false;
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        DWORD type, size;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&size, &bytes[at + 4], 4);
        if (type == EMR_STRETCHDIBITS) {
            const DWORD offBits = 4;  // the first pixel is the record's size
            std::memcpy(&bytes[at + 56], &offBits, 4);
            patched = true;
        }
        at += size;
    }
    ASSERT_TRUE(patched);
    CByteArray array;
    array.Bytes() = bytes;
    CMetaPicture picture;
    if (!picture.LoadFromBytes(array)) GTEST_SKIP() << "refused at load";
    for (const int style : {0, 1, 2}) {
        picture.SetGrey(style == 0);
        picture.SetInvert(style == 1);
        picture.SetShadowMode(style == 2);
        CRecordingDC dc(200, 200);
        picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, 0);
        picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, 450);
    }
}

// Clip offsets and text positions at the far ends of the range, played straight and through a
// turned replay: held to 32 bits (the undefined-behaviour sanitizer stops on an overflow).
TEST(CorruptedMetafile, ClipOffsetsAndTextAtTheEndsOfTheRangeReplayWithoutOverflow)
{
    const LONG lo = -2147483647 - 1, hi = 2147483647;
    EmfBuilder b(RECT{0, 0, 2540, 2540});
    const float m[6] = {0.8f, 0.6f, -0.6f, 0.8f, 30, 5};
    b.Begin(EMR_SETWORLDTRANSFORM);
    for (float v : m) b.Put(v);
    b.End();
    b.Rec(EMR_INTERSECTCLIPRECT, {0, 0, 80, 80}).Rec(EMR_OFFSETCLIPRGN, {hi, lo}).Rec(EMR_OFFSETCLIPRGN, {lo, hi})
        .Rec(EMR_SETTEXTALIGN, {TA_UPDATECP}).Rec(EMR_MOVETOEX, {hi - 10, lo + 10}).Text(hi, lo, u"Clip")
        .Text(hi, lo, u"Clip");
    for (const int angle : {0, 450}) {
        CByteArray array;
        array.Bytes() = b.Bytes();
        CMetaPicture picture;
        ASSERT_TRUE(picture.LoadFromBytes(array));
        CRecordingDC dc(200, 200);
        picture.Replay(&dc, POINT{100, 100}, SIZE{200, 200}, angle);
        const RECT dest{0, 0, 200, 200};
        picture.Play(&dc, &dest);
    }
}
