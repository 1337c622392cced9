// Scattered and extruded tiles.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/progress_hooks.h"

#include <climits>
#include <numeric>
#include <vector>

namespace {

void FillBackground(CRgbaImage& image, const CRgbaImage& source, int background)
{
    RgbaPixel* dst = image.GetBits();
    const RgbaPixel* src = source.GetBits();
    const std::size_t n = image.GetPixelCount();
    switch (background) {
    case 0:
        std::fill_n(dst, n, RgbaPixel{255, 255, 255, 255});
        break;
    case 1:
        std::fill_n(dst, n, RgbaPixel{0, 0, 0, 255});
        break;
    case 2:
        std::fill_n(dst, n, SAMPLER_GREY_BACKGROUND);
        break;
    case 3:
        std::copy_n(src, n, dst);
        break;
    case 4:
        for (std::size_t i = 0; i < n; ++i)
            dst[i] = RgbaPixel{static_cast<std::uint8_t>(255 - src[i].r), static_cast<std::uint8_t>(255 - src[i].g),
                               static_cast<std::uint8_t>(255 - src[i].b), src[i].a};
        break;
    default:
        break;   // stays opaque black
    }
}

// Minimum of the keys over a range of positions, with the first position holding it found
// by descending the tree.
class CMinTree {
public:
    explicit CMinTree(int n) : m_nSize(1)
    {
        while (m_nSize < n)
            m_nSize *= 2;
        m_min.assign(2 * static_cast<std::size_t>(m_nSize), LLONG_MAX);
    }
    void Set(int i, long long v)
    {
        std::size_t k = static_cast<std::size_t>(i) + m_nSize;
        m_min[k] = v;
        for (k /= 2; k >= 1; k /= 2)
            m_min[k] = std::min(m_min[2 * k], m_min[2 * k + 1]);
    }
    // The first position after `after` whose key is below v, or -1.
    int FirstBelow(int after, long long v) const { return Find(1, 0, m_nSize, after + 1, v); }

private:
    int Find(std::size_t node, int lo, int hi, int from, long long v) const
    {
        if (hi <= from || m_min[node] >= v)
            return -1;
        if (hi - lo == 1)
            return lo;
        const int mid = (lo + hi) / 2;
        const int left = Find(2 * node, lo, mid, from, v);
        return left >= 0 ? left : Find(2 * node + 1, mid, hi, from, v);
    }

    int m_nSize;
    std::vector<long long> m_min;
};

struct ExtrudedTile {
    int cx;
    int cy;
    float dx;
    float dy;
};

RgbaPixel Shifted(RgbaPixel k, int delta)
{
    return RgbaPixel{ClampByte(k.r + delta), ClampByte(k.g + delta), ClampByte(k.b + delta), 255};
}

void DrawTile(CRgbaImage& result, const CRgbaImage& source, const ExtrudedTile& tile, int t)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int left = tile.cx - t / 2;
    const int top = tile.cy - t / 2;
    const int mx = static_cast<int>(tile.dx);
    const int my = static_cast<int>(tile.dy);
    const RgbaPixel k = *source.PixelAt(tile.cx, tile.cy);
    for (int j = 0; j < t; ++j) {
        const int sy = top + j;
        const int dy = top + my + j;
        if (sy < 0 || sy >= h || dy < 0 || dy >= h)
            continue;
        for (int i = 0; i < t; ++i) {
            const int sx = left + i;
            const int dx = left + mx + i;
            if (sx >= 0 && sx < w && dx >= 0 && dx < w)
                *result.PixelAt(dx, dy) = *source.PixelAt(sx, sy);
        }
    }
    if (tile.dx <= 0.0f) {
        const RgbaPixel c = Shifted(k, -10);
        for (int i = 0; i < t; ++i)
            DrawLine(result, left + t, top + i, left + mx + t, top + my + i, c);
    } else {
        const RgbaPixel c = Shifted(k, 10);
        for (int i = 0; i < t; ++i)
            DrawLine(result, left, top + i, left + mx, top + my + i, c);
    }
    if (tile.dy > 0.0f) {
        const RgbaPixel c = Shifted(k, 20);
        for (int i = 0; i < t; ++i)
            DrawLine(result, left + i, top, left + mx + i, top + my, c);
    } else {
        const RgbaPixel c = Shifted(k, -20);
        for (int i = 0; i < t; ++i)
            DrawLine(result, left + i, top + t, left + mx + i, top + my + t, c);
        if (tile.dx <= 0.0f)
            DrawLine(result, left + t, top + t, left + mx + t, top + my + t, c);
    }
}

}

CRgbaImage ScatterTiles(const CRgbaImage& source, int tilesAcross, int displacementPercent, int background)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    // A tile of at least one pixel however many are asked for, so that the walk ends.
    const int s = std::max(std::min(w, h) / std::max(tilesAcross, 1), 1);
    const float reach = static_cast<float>(displacementPercent) * 0.01f * static_cast<float>(2 * s);
    const int range = reach >= 2147483520.0f ? INT_MAX : std::max(static_cast<int>(reach), 1);
    int tileRows = 0;
    for (int top = 0; top + s / 2 < h; top += s)
        ++tileRows;
    CRowProgress progress(tileRows);
    CRgbaImage result = MakeEffectImage(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    FillBackground(result, source, background);
    for (int top = 0; top + s / 2 < h; top += s) {
        for (int left = 0; left + s / 2 < w; left += s) {
            const TileDirection u = DirectionFromCentre(left + s / 2, top + s / 2, w, h);
            const int k = EngineRand() % range + 1;
            CopyBlock(source, result, left, top, left + static_cast<int>(u.ux * static_cast<float>(k)),
                      top + static_cast<int>(u.uy * static_cast<float>(k)), s, s);
        }
        if (!progress.RowDone())
            return CRgbaImage();
    }
    progress.Finish();
    return result;
}

void SwapSelectionOrder(const long long* keys, int count, int* order)
{
    // Pass i of the sort walks the chain of ever smaller keys after position i, each swap
    // moving the smallest so far forward; the tree finds the next link of the chain directly.
    std::vector<long long> key(keys, keys + count);
    std::iota(order, order + count, 0);
    CMinTree tree(count);
    for (int i = 0; i < count; ++i)
        tree.Set(i, key[i]);
    for (int i = 0; i < count; ++i) {
        int at = i;
        for (;;) {
            const int j = tree.FirstBelow(at, key[i]);
            if (j < 0)
                break;
            std::swap(key[i], key[j]);
            std::swap(order[i], order[j]);
            tree.Set(j, key[j]);
            at = j;
        }
        tree.Set(i, LLONG_MAX);
    }
}

CRgbaImage ExtrudeTiles(const CRgbaImage& source, int tileSize, int maxDisplacement)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int t = std::max(tileSize, 5);
    const int m = std::max(maxDisplacement, 5);
    std::vector<ExtrudedTile> tiles;
    std::vector<long long> distance;
    for (int cy = t / 2; cy < h; cy += t)
        for (int cx = t / 2; cx < w; cx += t) {
            const TileDirection u = DirectionFromCentre(cx, cy, w, h);
            const float k = static_cast<float>(EngineRand() % m + 1);
            tiles.push_back(ExtrudedTile{cx, cy, u.ux * k, u.uy * k});
            const long long ex = cx - w / 2;
            const long long ey = cy - h / 2;
            distance.push_back(ex * ex + ey * ey);
        }
    const int count = static_cast<int>(tiles.size());
    CRowProgress progress(count);
    CRgbaImage result = MakeEffectImage(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    std::vector<int> order(tiles.size());
    SwapSelectionOrder(distance.data(), count, order.data());
    for (int n = count - 1; n >= 0; --n) {
        DrawTile(result, source, tiles[order[n]], t);
        if (!progress.RowDone())
            return CRgbaImage();
    }
    progress.Finish();
    return result;
}
