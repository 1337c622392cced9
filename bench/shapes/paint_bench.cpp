// A shape painted with its style at screen size and at print size (zoom 6, about 600 dpi): the
// opaque fills go through the outline path, the translucent ones build and blend a bitmap of
// the shape's bounding box on every paint.
#include "shapes/forme.h"

#include "document/style/draw_effect.h"
#include "imaging/bitmap/dib_bitmap.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PaintShape(benchmark::State& state)
{
    const int fillType = static_cast<int>(state.range(0));
    const int transparency = static_cast<int>(state.range(1));
    const int zoom = static_cast<int>(state.range(2));
    CDibBitmap page;
    page.Create(120 * zoom, 70 * zoom, 24);
    page.Fill(RGB(255, 255, 255), 0);
    CDC* dc = page.GetMemoryDC();
    CDrawEffect style;
    style.m_nFillType = fillType;
    style.m_nTransparency = transparency;
    style.m_nFrameWidth = 1;
    style.m_crFill1 = RGB(230, 60, 40);
    style.m_crFill2 = RGB(250, 220, 60);
    style.m_nShadowDistance = 5;
    style.m_nShadowAngle = 315;
    const SIZE num{zoom, zoom};
    const SIZE den{1, 1};
    const int s = zoom;
    const POINT frame[5] = {{10 * s, 10 * s}, {110 * s, 10 * s}, {110 * s, 60 * s}, {10 * s, 60 * s}, {60 * s, 0}};
    const CForme shape(6, FALSE, FALSE);
    for (auto _ : state) {
        shape.DrawShadowFill(dc, frame, &style, &num, &den);
        shape.Draw(dc, frame, &style, &num, &den, FALSE);
    }
    page.ReleaseMemoryDC();
}
// Fill type, transparency, zoom.
BENCHMARK(BM_PaintShape)
    ->Args({FILL_SOLID, 255, 1})
    ->Args({FILL_GRADIENT, 255, 1})
    ->Args({FILL_SOLID, 128, 1})
    ->Args({FILL_GRADIENT, 128, 1})
    ->Args({FILL_SOLID, 255, 6})
    ->Args({FILL_GRADIENT, 255, 6})
    ->Args({FILL_SOLID, 128, 6})
    ->Args({FILL_GRADIENT, 128, 6})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
