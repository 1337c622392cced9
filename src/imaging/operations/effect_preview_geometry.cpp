/*
 * Maps between a picture and its scaled copy centred in a control. FitPreview or
 * FitPictureToControl first yields a PreviewFit; ClickPercent and MarkerPoint then use its offset
 * and size to turn a click into percentages and percentages into a drawing position.
 * PixelAtPercent applies the same percentages to the full picture, so a chosen point does not
 * depend on the preview's size.
 */
#include "imaging/operations/effect_preview_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

PreviewFit Centred(SIZE control, SIZE drawn, float scale)
{
    PreviewFit fit;
    fit.scale = scale;
    // A picture far smaller than a pixel of the control still shows as one pixel.
    fit.size = SIZE{std::max<LONG>(1, drawn.cx), std::max<LONG>(1, drawn.cy)};
    fit.offset = POINT{(control.cx - fit.size.cx) / 2, (control.cy - fit.size.cy) / 2};
    fit.valid = true;
    return fit;
}

// Must be checked before Ratio, which divides by the picture's sides.
bool Empty(SIZE control, SIZE picture) { return control.cx <= 0 || control.cy <= 0 || picture.cx <= 0 || picture.cy <= 0; }

float Ratio(SIZE control, SIZE picture)
{
    // The smaller ratio makes both sides fit: a 400 by 100 picture in a 200 by 100 control gives
    // 0.5, drawn 200 by 50 at offset 0, 25. Small pictures are enlarged, as nothing caps the ratio
    // at 1.
    return std::min(static_cast<float>(control.cx) / static_cast<float>(picture.cx),
                    static_cast<float>(control.cy) / static_cast<float>(picture.cy));
}

} // namespace

PreviewFit FitPreview(SIZE control, SIZE picture)
{
    if (Empty(control, picture))
        return PreviewFit{};
    const float s = Ratio(control, picture);
    return Centred(control,
                   SIZE{static_cast<LONG>(static_cast<float>(picture.cx) * s), static_cast<LONG>(static_cast<float>(picture.cy) * s)},
                   s);
}

PreviewFit FitPictureToControl(SIZE control, SIZE picture)
{
    if (Empty(control, picture))
        return PreviewFit{};
    if (picture.cx == control.cx && picture.cy == control.cy)
        return Centred(control, picture, 1.0f);
    const float s = Ratio(control, picture);
    // Sides are rounded to nearest here, whereas FitPreview truncates, so the two can differ by a
    // pixel.
    return Centred(control,
                   SIZE{static_cast<LONG>(static_cast<float>(picture.cx) * s + 0.5f),
                        static_cast<LONG>(static_cast<float>(picture.cy) * s + 0.5f)},
                   s);
}

RECT ScaleRect(const RECT& r, float s)
{
    auto v = [s](LONG x) { return static_cast<LONG>(static_cast<float>(x) * s); };
    // Each edge is truncated by itself, so the width may differ from ScaleSize: edges 1 and 4 at
    // 0.5 become 0 and 2, while a width of 3 becomes 1.
    return RECT{v(r.left), v(r.top), v(r.right), v(r.bottom)};
}

SIZE ScaleSize(SIZE size, float s)
{
    return SIZE{static_cast<LONG>(static_cast<float>(size.cx) * s), static_cast<LONG>(static_cast<float>(size.cy) * s)};
}

bool ClickPercent(POINT click, const PreviewFit& fit, POINT& percent)
{
    if (!fit.valid)
        return false;
    if (click.x <= fit.offset.x || click.x >= fit.offset.x + fit.size.cx || click.y <= fit.offset.y
        || click.y >= fit.offset.y + fit.size.cy)
        return false;
    const POINT p{MulDiv(click.x - fit.offset.x, 100, fit.size.cx), MulDiv(click.y - fit.offset.y, 100, fit.size.cy)};
    // MulDiv rounds, so a click just inside the border can still come out as 0 or 100 and is
    // refused. percent is written only on success.
    if (p.x < 1 || p.x > 99 || p.y < 1 || p.y > 99)
        return false;
    percent = p;
    return true;
}

POINT MarkerPoint(const PreviewFit& fit, POINT percent)
{
    return POINT{fit.offset.x + MulDiv(fit.size.cx, percent.x, 100), fit.offset.y + MulDiv(fit.size.cy, percent.y, 100)};
}

std::array<MarkerLine, 2> MarkerCross(POINT at)
{
    return {MarkerLine{POINT{at.x - kMarkerArm, at.y}, POINT{at.x + kMarkerArm, at.y}},
            MarkerLine{POINT{at.x, at.y - kMarkerArm}, POINT{at.x, at.y + kMarkerArm}}};
}

POINT PixelAtPercent(POINT percent, SIZE picture)
{
    // 100 % of a width of 640 is 640, one past the last pixel, and is held to 639. The inner max
    // keeps the clamp bounds in order for an empty picture.
    auto held = [](int v, LONG size) { return std::clamp<LONG>(v, 0, std::max<LONG>(0, size - 1)); };
    return POINT{held(MulDiv(percent.x, picture.cx, 100), picture.cx), held(MulDiv(percent.y, picture.cy, 100), picture.cy)};
}
