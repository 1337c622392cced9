/*
 * Keeps a lens flare as a list of coloured sprites and adds them onto a picture along the line
 * through the light point and the centre. Elements are appended first; one of the rays kind draws
 * its random pattern at that moment, so rendering the same flare again shows the same rays. The
 * other shapes are computed from a formula for the pixel asked for. Rendering first turns each
 * element into a placement, which maps sprite columns and rows to the picture, and then adds from
 * the finished placements row by row.
 */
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

// Brightness of a shape at distance d, where 0 is the centre and 1 the rim. At d = 0.5 the glow
// gives 0.25 and the ramp 0.5; at d = 0.9 the rim's eighth power gives about 0.43. Beyond the rim
// the caller's edge factor cancels the value.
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
        // The fourth power would make a negative a bright again: at d = 0.5, a is -3 and its power
        // 81. Cutting at 0 confines the ring to distances between 0.8 and 1.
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
    // A side of 1000 gives mid 500, lo 399 and hi 602, so 203 x 203 counts are held; a side of 50
    // keeps its full square.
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
    // With a largest count of 1250, a pixel passed 125 times becomes 25. The search needs a
    // non-empty buffer, which a side of at least 2 guarantees.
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
    // Worked in double and clamped before the conversion to int, so a huge shift cannot overflow
    // it. With side 100, centre 320, shift -300 and n 640 the offset is -30, which gives first 29
    // and last 100.
    const double offset = static_cast<double>(centre - side / 2) + static_cast<double>(shift);
    first = static_cast<int>(std::clamp(std::floor(-offset) - 1.0, 0.0, static_cast<double>(side)));
    last = static_cast<int>(std::clamp(std::ceil(static_cast<double>(n) - offset) + 1.0, 0.0, static_cast<double>(side)));
}

// Where one element lands: the picture column of each visible sprite column (-1 off the
// picture) and, for each picture row it reaches, the sprite rows that land on it. The float
// positions only grow with the sprite index, so the sprite rows of one picture row are a run.
struct ElementPlacement {
    // Points into the flare's own list, so a placement is valid only while that list is unchanged.
    const CFlareElement* element = nullptr;
    int nFirstColumn = 0;            // sprite column of columns[0]
    std::vector<int> columns;
    int nFirstRow = 0;               // picture row of rowStarts[0]
    std::vector<int> rowStarts;      // sprite rows rowStarts[y - first] to rowStarts[y - first + 1]
    std::int64_t nVisits = 0;
};

ElementPlacement PlaceElement(const CFlareElement& e, int w, int h, int mx, int my, float shiftX, float shiftY)
{
    ElementPlacement place;
    place.element = &e;
    const int s = e.nSide;
    // Such an element keeps empty rowStarts, which AddOntoRow takes as nothing to add.
    if (s < 2 || (e.nKind < 0 || e.nKind > FLARE_RAYS))
        return place;
    int i0, i1, j0, j1;
    VisibleRange(s, mx, shiftX, w, i0, i1);
    VisibleRange(s, my, shiftY, h, j0, j1);
    place.nFirstColumn = i0;
    place.columns.reserve(static_cast<std::size_t>(std::max(0, i1 - i0)));
    for (int i = i0; i < i1; ++i) {
        const float x = static_cast<float>(i - s / 2 + mx) + shiftX;
        place.columns.push_back(x >= 0.0f && x < static_cast<float>(w) ? static_cast<int>(x) : -1);
    }
    // The picture row of sprite row j, -1 off the picture.
    const auto rowOf = [&](int j) {
        const float y = static_cast<float>(j - s / 2 + my) + shiftY;
        return y >= 0.0f && y < static_cast<float>(h) ? static_cast<int>(y) : -1;
    };
    // The spare positions from VisibleRange may fall off the picture. Trimming both ends leaves a
    // run whose rows all lie on it, so nFirstRow is never -1.
    int first = j0;
    while (first < j1 && rowOf(first) < 0)
        ++first;
    int last = j1;
    while (last > first && rowOf(last - 1) < 0)
        --last;
    if (first == last)
        return place;
    place.nFirstRow = rowOf(first);
    const int lastRow = rowOf(last - 1);
    // One start per picture row plus a final end. If sprite rows 3, 4 and 5 land on picture rows
    // 0, 1 and 2, rowStarts becomes 3, 4, 5, 6. A picture row that rounding skips gets an empty
    // run.
    place.rowStarts.resize(static_cast<std::size_t>(lastRow - place.nFirstRow) + 2);
    int j = first;
    for (int row = place.nFirstRow; row <= lastRow; ++row) {
        place.rowStarts[static_cast<std::size_t>(row - place.nFirstRow)] = j;
        while (j < last && rowOf(j) <= row)
            ++j;
    }
    place.rowStarts.back() = last;
    place.nVisits = static_cast<std::int64_t>(last - first) * (i1 - i0);
    return place;
}

// Adds the element's sprite rows that land on picture row y, in sprite order.
void AddOntoRow(RgbaPixel* row, int y, const ElementPlacement& place, float strength)
{
    const int k = y - place.nFirstRow;
    if (place.rowStarts.empty() || k < 0 || k + 1 >= static_cast<int>(place.rowStarts.size()))
        return;
    const CFlareElement& e = *place.element;
    const int r = e.colour.r;
    const int gr = e.colour.g;
    const int b = e.colour.b;
    const int count = static_cast<int>(place.columns.size());
    const int* columns = place.columns.data();
    for (int j = place.rowStarts[k]; j < place.rowStarts[k + 1]; ++j)
        for (int c = 0; c < count; ++c) {
            const int x = columns[c];
            if (x < 0)
                continue;
            const int v = SpriteValue(e, place.nFirstColumn + c, j);
            if (v == 0)
                continue;
            // At v 128 and strength 50, g is about 0.251, so colour 153 adds 38.4 and an old value
            // of 100 becomes 138. The fraction is dropped at each addition. Alpha is not touched.
            const float g = static_cast<float>(v) / 255.0f * strength / 100.0f;
            RgbaPixel& p = row[x];
            const auto add = [g](int colour, int old) {
                return static_cast<std::uint8_t>(static_cast<int>(std::min(static_cast<float>(colour) * g + static_cast<float>(old), 255.0f)));
            };
            p.r = add(r, p.r);
            p.g = add(gr, p.g);
            p.b = add(b, p.b);
        }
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
        // The edge fades smoothly from 0.99 to 1.01 of the radius: at d = 1, t and e are both
        // about 0.5, so a disc shows 127 there.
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
    // A side below 2 would leave DrawRays too little to work on, and such an element is not placed
    // anyway.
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
    // The row is counted from the other end: 0 in a picture 480 high becomes 479. The sum runs in
    // 64 bits so that an extreme lightY cannot overflow.
    if (image.m_nRowOrientation == ROWS_FROM_BOTTOM)
        lightY = static_cast<int>(std::clamp<long long>(static_cast<long long>(h) - 1 - lightY, INT_MIN, INT_MAX));
    const int mx = w / 2;
    const int my = h / 2;
    // The vector runs from the light to the centre, and an element's shift is its direction times
    // position times len. In a 640 x 480 picture with the light at (220, 240), len is 100, so
    // position 0.27 lands 27 pixels right of the centre.
    const float vx = static_cast<float>(mx) - static_cast<float>(lightX);
    const float vy = static_cast<float>(my) - static_cast<float>(lightY);
    const float len = std::sqrt(vx * vx + vy * vy);
    float ux = 1.0f;
    float uy = 0.0f;
    // With the light on the centre len is 0 and the division must be skipped. The default
    // direction has no effect then, since each shift is multiplied by len.
    if (len > 0.001f) {
        ux = vx / len;
        uy = vy / len;
    }
    // Every element is placed first, the last first; then each picture row takes the elements
    // in that order, so a pixel sees its additions in the order an element-by-element pass
    // would give, and the rows can run on every core in one pass.
    std::vector<ElementPlacement> places;
    places.reserve(static_cast<std::size_t>(n));
    std::int64_t visits = 0;
    for (int k = n - 1; k >= 0; --k) {
        const CFlareElement& e = m_elements[k];
        places.push_back(PlaceElement(e, w, h, mx, my, ux * e.fPosition * len, uy * e.fPosition * len));
        visits += places.back().nVisits;
    }
    const float strength = static_cast<float>(strengthPercent);
    // The progress keeps its one step per element.
    const bool done = ForEachRowInSteps(0, h, std::max<std::int64_t>(visits / h, 1), n, progress, [&](int y) {
        RgbaPixel* row = image.PixelAt(0, y);
        for (const ElementPlacement& place : places)
            AddOntoRow(row, y, place, strength);
    });
    // The additions are made in place, so a cancelled run leaves the picture partly changed with
    // no copy to restore it from.
    if (!done) {
        image.Free();
        return;
    }
    progress.Finish();
}

// Fills a flare from a fixed table whose kinds are FlareKind numbers. The row order matters, since
// Render goes from last to first: the ring at 1.31 is added first. No row is of the rays kind, so
// building this flare draws no random numbers.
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
