#include "imaging/artistic/lens_flare.h"

#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr float kTwoPi = 6.2831853071795864f;
constexpr int kRaySteps = 100;
constexpr int kRayCount = 1000;

float Shape(int kind, float d)
{
    switch (kind) {
    case FLARE_GLOW:
        return (1.0f - d) * (1.0f - d);
    case FLARE_RAMP:
        return d;
    case FLARE_DISC:
        return 1.0f;
    case FLARE_RIM: {
        const float d2 = d * d;
        const float d4 = d2 * d2;
        return d4 * d4;
    }
    case FLARE_RING: {
        const float a = 1.0f - 10.0f * std::fabs(d - 0.9f);
        if (!(a > 0.0f))
            return 0.0f;
        const float a2 = a * a;
        return a2 * a2;
    }
    default:
        return 0.0f;
    }
}

// The rays: 1000 random directions from the centre, 100 steps each, counted where they pass.
void DrawRays(CFlareElement& e)
{
    const int s = e.nSide;
    const float mid = static_cast<float>(s) * 0.5f;
    // Every step lies within kRaySteps of the centre: only that square is kept.
    const int lo = std::max(0, static_cast<int>(mid) - kRaySteps - 1);
    const int hi = std::min(s, static_cast<int>(mid) + kRaySteps + 2);
    const int n = hi - lo;
    std::vector<float> acc(static_cast<std::size_t>(n) * n, 0.0f);
    for (int ray = 0; ray < kRayCount; ++ray) {
        const float angle = static_cast<float>(EngineRand()) * 0.001f * kTwoPi;
        const float c = std::cos(angle);
        const float sn = std::sin(angle);
        float x = mid;
        float y = mid;
        for (int step = 0; step < kRaySteps; ++step) {
            const int xi = TruncToInt(x);
            const int yi = TruncToInt(y);
            if (xi >= 0 && xi < s && yi >= 0 && yi < s && xi >= lo && xi < hi && yi >= lo && yi < hi)
                acc[static_cast<std::size_t>(yi - lo) * n + (xi - lo)] += 1.0f;
            x += c;
            y += sn;
        }
    }
    const float largest = *std::max_element(acc.begin(), acc.end());
    e.sprite.Resize(n, n);
    e.nSpriteLeft = lo;
    e.nSpriteTop = lo;
    if (e.sprite.IsEmpty())
        return;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float v = acc[static_cast<std::size_t>(j) * n + i];
            const auto grey = static_cast<std::uint8_t>(largest > 0.0f ? static_cast<int>(255.0f * v / largest) : 0);
            *e.sprite.PixelAt(i, j) = RgbaPixel{grey, grey, grey, 255};
        }
}

int SpriteValue(const CFlareElement& e, int x, int y)
{
    if (e.nKind != FLARE_RAYS)
        return FlareSpriteValue(e.nKind, e.nSide, x, y);
    const int i = x - e.nSpriteLeft;
    const int j = y - e.nSpriteTop;
    if (i < 0 || j < 0 || i >= e.sprite.m_nWidth || j >= e.sprite.m_nHeight)
        return 0;
    return Luminance(*e.sprite.PixelAt(i, j));
}

// The sprite positions i whose picture column (int)(i - side / 2 + centre + shift) may lie in
// [0, n), with a pixel to spare on each side; each is still tested exactly.
void VisibleRange(int side, int centre, float shift, int n, int& first, int& last)
{
    const double offset = static_cast<double>(centre - side / 2) + static_cast<double>(shift);
    first = static_cast<int>(std::clamp(std::floor(-offset) - 1.0, 0.0, static_cast<double>(side)));
    last = static_cast<int>(std::clamp(std::ceil(static_cast<double>(n) - offset) + 1.0, 0.0, static_cast<double>(side)));
}

void AddElementOnto(CRgbaImage& image, const CFlareElement& e, float strength, int mx, int my, float shiftX, float shiftY)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    const int s = e.nSide;
    if (s < 2 || (e.nKind < 0 || e.nKind > FLARE_RAYS))
        return;
    int i0, i1, j0, j1;
    VisibleRange(s, mx, shiftX, w, i0, i1);
    VisibleRange(s, my, shiftY, h, j0, j1);
    // Sprite rows land on distinct picture rows, so they can run on every core.
    ForEachRow(j0, j1, static_cast<std::int64_t>(i1 - i0) * 4, nullptr, [&](int j) {
        const float y = static_cast<float>(j - s / 2 + my) + shiftY;
        if (!(y >= 0.0f && y < static_cast<float>(h)))
            return;
        RgbaPixel* row = image.PixelAt(0, static_cast<int>(y));
        for (int i = i0; i < i1; ++i) {
            const float x = static_cast<float>(i - s / 2 + mx) + shiftX;
            if (!(x >= 0.0f && x < static_cast<float>(w)))
                continue;
            const int v = SpriteValue(e, i, j);
            if (v == 0)
                continue;
            const float g = static_cast<float>(v) / 255.0f * strength / 100.0f;
            RgbaPixel& p = row[static_cast<int>(x)];
            const auto add = [g](int c, int old) {
                return static_cast<std::uint8_t>(static_cast<int>(std::min(static_cast<float>(c) * g + static_cast<float>(old), 255.0f)));
            };
            p.r = add(e.colour.r, p.r);
            p.g = add(e.colour.g, p.g);
            p.b = add(e.colour.b, p.b);
        }
    });
}

}

int FlareSpriteValue(int kind, int side, int x, int y)
{
    const int r = side / 2;
    if (r < 1 || kind < 0 || kind >= FLARE_RAYS)
        return 0;
    const float fx = static_cast<float>(r - x);
    const float fy = static_cast<float>(r - y);
    const float d = std::sqrt(fx * fx + fy * fy) / static_cast<float>(r);
    double e = 0.0;
    if (d >= 1.01)
        e = 1.0;
    else if (d > 0.99) {
        const double t = (d - 0.99) * 50.00005;
        e = (3.0 - 2.0 * t) * t * t;
    }
    return std::clamp(static_cast<int>(255.0 * Shape(kind, d) * (1.0 - e)), 0, 255);
}

void CLensFlare::AddElement(int kind, float position, float sizeFactor, int r, int g, int b, int baseSize)
{
    CFlareElement e;
    e.fPosition = position;
    e.fSizeFactor = sizeFactor;
    e.colour = RgbaPixel{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
    e.nKind = kind;
    const int side = TruncToInt(static_cast<float>(baseSize) * sizeFactor);
    e.nSide = side > 0 ? side : 0;
    if (kind == FLARE_RAYS && e.nSide >= 2)
        DrawRays(e);
    m_elements.push_back(std::move(e));
}

void CLensFlare::Render(CRgbaImage& image, int strengthPercent, int lightX, int lightY) const
{
    const int n = static_cast<int>(m_elements.size());
    CRowProgress progress(n);
    if (!m_bEnabled || image.IsEmpty()) {
        progress.Finish();
        return;
    }
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    if (image.m_nRowOrientation == ROWS_FROM_BOTTOM)
        lightY = static_cast<int>(std::clamp<long long>(static_cast<long long>(h) - 1 - lightY, INT_MIN, INT_MAX));
    const int mx = w / 2;
    const int my = h / 2;
    const float vx = static_cast<float>(mx) - static_cast<float>(lightX);
    const float vy = static_cast<float>(my) - static_cast<float>(lightY);
    const float len = std::sqrt(vx * vx + vy * vy);
    float ux = 1.0f;
    float uy = 0.0f;
    if (len > 0.001f) {
        ux = vx / len;
        uy = vy / len;
    }
    for (int k = n - 1; k >= 0; --k) {
        const CFlareElement& e = m_elements[k];
        AddElementOnto(image, e, static_cast<float>(strengthPercent), mx, my, ux * e.fPosition * len, uy * e.fPosition * len);
        if (!progress.RowDone()) {
            image.Free();
            return;
        }
    }
    progress.Finish();
}

CLensFlare MakeStandardLensFlare(int baseSize)
{
    struct Row {
        int kind;
        float position;
        float size;
        int r, g, b;
    };
    static constexpr Row kRows[] = {
        {2, -1.52f, 0.4f, 3, 3, 3},       {2, -1.5f, 0.92f, 10, 5, 0},     {3, -1.3f, 0.11f, 20, 20, 20},
        {2, -0.505f, 0.055f, 3, 8, 15},   {2, -0.45f, 0.16f, 0, 3, 13},    {2, -0.41f, 0.085f, 3, 10, 15},
        {2, -0.2f, 0.055f, 41, 20, 0},    {0, -0.01f, 0.03f, 153, 153, 153}, {0, 0.27f, 0.045f, 128, 178, 204},
        {2, 0.415f, 0.11f, 28, 18, 0},    {1, 0.455f, 0.19f, 33, 20, 3},   {2, 0.475f, 0.055f, 23, 15, 0},
        {2, 0.655f, 0.085f, 10, 31, 28},  {0, 0.675f, 0.13f, 10, 10, 102}, {3, 1.005f, 0.27f, 23, 31, 0},
        {4, 1.31f, 0.53f, 15, 10, 0},
    };
    CLensFlare flare;
    for (const Row& row : kRows)
        flare.AddElement(row.kind, row.position, row.size, row.r, row.g, row.b, baseSize);
    flare.m_bEnabled = true;
    return flare;
}
