// Replaying a clip-art-sized enhanced metafile (2,000 filled polygons and 500 ellipses, each
// with its own brush) into a 1000 x 1000 bitmap: plain playback, the restyled replay upright,
// turned (ellipses through paths) and with a shadow.
#include "imaging/metafile/meta_picture.h"

#include "support/metafile_builder.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Records a fixed, seeded drawing once and times how fast CMetaPicture draws it into the bitmap
// held by Target. Every fifth of the 2,500 shapes is an ellipse, and the 10000 to 1000 mapping
// keeps them all inside the bitmap: the furthest edge, 9000 + 800, lands at 980. Each brush reuses
// handle 2, so a stock brush is selected before the old one is deleted. Both benchmarks load the
// same bytes before their loops, so parsing is not timed.
const CByteArray& ClipArt()
{
    static const CByteArray bytes = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> at(0, 9000), size(50, 800), c(0, 255);
        EmfBuilder b(RECT{0, 0, 25400, 25400});  // 1000 x 1000 units
        b.Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC}).Rec(EMR_SETWINDOWEXTEX, {10000, 10000}).Rec(EMR_SETVIEWPORTEXTEX, {1000, 1000});
        b.Pen(1, 0).Select(1);
        for (int i = 0; i < 2500; ++i) {
            b.Brush(2, RGB(c(rng), c(rng), c(rng))).Select(2);
            const int x = at(rng), y = at(rng), s = size(rng);
            if (i % 5 == 4) {
                b.Rec(EMR_ELLIPSE, {x, y, x + s, y + s / 2});
            } else {
                b.Poly(EMR_POLYGON16, {{x, y}, {x + s, y}, {x + s / 2, y + s}, {x, y + s / 3}});
            }
            b.Select(0x80000000u | WHITE_BRUSH).Rec(EMR_DELETEOBJECT, {2});
        }
        CByteArray out;
        out.Bytes() = b.Bytes();
        return out;
    }();
    return bytes;
}

struct Target {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Target()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(1000, 1000, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
    }
    // Runs before the members are destroyed, so the bitmap is no longer selected in the DC when it
    // is deleted.
    ~Target() { dc.SelectObject(old); }
};

void BM_PlainPlay(benchmark::State& state)
{
    CMetaPicture picture;
    picture.LoadFromBytes(ClipArt());
    Target t;
    const RECT dest{0, 0, 1000, 1000};
    for (auto _ : state) picture.Play(&t.dc, &dest);
}
BENCHMARK(BM_PlainPlay)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state)
{
    CMetaPicture picture;
    picture.LoadFromBytes(ClipArt());
    picture.SetShadowMode(state.range(1) != 0);
    Target t;
    // Done once outside the loop, after the shadow mode is set, so the timed replays do not
    // include it.
    picture.Replay(&t.dc, POINT{500, 500}, SIZE{1000, 1000}, 0);  // the measuring pass
    for (auto _ : state) picture.Replay(&t.dc, POINT{500, 500}, SIZE{1000, 1000}, static_cast<int>(state.range(0)));
}
// The first argument is the turn handed to Replay, the second switches the shadow on: upright,
// turned, then upright with a shadow.
BENCHMARK(BM_Replay)->Args({0, 0})->Args({300, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

}  // namespace
