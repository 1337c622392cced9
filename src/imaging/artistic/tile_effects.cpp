// Scattered and extruded tiles.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/progress_hooks.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <numeric>
#include <vector>

namespace {

// One row of n pixels of the background under the scattered tiles.
void FillBackgroundRow(RgbaPixel* dst, const RgbaPixel* src, int n, int background)
{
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
        for (int i = 0; i < n; ++i)
            dst[i] = RgbaPixel{static_cast<std::uint8_t>(255 - src[i].r), static_cast<std::uint8_t>(255 - src[i].g),
                               static_cast<std::uint8_t>(255 - src[i].b), src[i].a};
        break;
    default:
        std::fill_n(dst, n, RgbaPixel{0, 0, 0, 255});   // opaque black
        break;
    }
}

// Counts of marked positions below a position.
class CPositionCounts {
public:
    explicit CPositionCounts(int n) : m_tree(static_cast<std::size_t>(n) + 1, 0) {}
    void Mark(int i)
    {
        for (std::size_t k = static_cast<std::size_t>(i) + 1; k < m_tree.size(); k += k & (~k + 1))
            ++m_tree[k];
    }
    // Marked positions in [0, i).
    long long Below(int i) const
    {
        long long n = 0;
        for (std::size_t k = static_cast<std::size_t>(i); k > 0; k -= k & (~k + 1))
            n += m_tree[k];
        return n;
    }

private:
    std::vector<int> m_tree;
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

// The rows [first, last) of the tile: its square moved by its displacement, and the lines
// from its square to the moved one.
void DrawTileInRows(CRgbaImage& result, const CRgbaImage& source, const ExtrudedTile& tile, int t, int first, int last)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int left = tile.cx - t / 2;
    const int top = tile.cy - t / 2;
    const int mx = static_cast<int>(tile.dx);
    const int my = static_cast<int>(tile.dy);
    const RgbaPixel k = *source.PixelAt(tile.cx, tile.cy);
    for (int j = std::max(0, first - top - my); j < t && top + my + j < last; ++j) {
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
    const auto line = [&](int x1, int y1, int x2, int y2, RgbaPixel c) {
        if (std::max(y1, y2) >= first && std::min(y1, y2) < last)
            DrawLineInRows(result, x1, y1, x2, y2, c, first, last);
    };
    if (tile.dx <= 0.0f) {
        const RgbaPixel c = Shifted(k, -10);
        for (int i = 0; i < t; ++i)
            line(left + t, top + i, left + mx + t, top + my + i, c);
    } else {
        const RgbaPixel c = Shifted(k, 10);
        for (int i = 0; i < t; ++i)
            line(left, top + i, left + mx, top + my + i, c);
    }
    if (tile.dy > 0.0f) {
        const RgbaPixel c = Shifted(k, 20);
        for (int i = 0; i < t; ++i)
            line(left + i, top, left + mx + i, top + my, c);
    } else {
        const RgbaPixel c = Shifted(k, -20);
        for (int i = 0; i < t; ++i)
            line(left + i, top + t, left + mx + i, top + my + t, c);
        if (tile.dx <= 0.0f)
            line(left + t, top + t, left + mx + t, top + my + t, c);
    }
}

}

CRgbaImage ScatterTiles(const CRgbaImage& source, int tilesAcross, int displacementPercent, int background)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    // A tile of at least one pixel however many are asked for, so that the walk ends.
    const int s = std::max(std::min(w, h) / std::max(tilesAcross, 1), 1);
    const double reach = displacementPercent * 0.01 * (2.0 * s);
    const int range = reach >= 2147483647.0 ? INT_MAX : std::max(static_cast<int>(reach), 1);
    int tileRows = 0;
    for (int top = 0; top + s / 2 < h; top += s)
        ++tileRows;
    CRowProgress progress(tileRows);
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    ForEachRow(0, h, w, nullptr, [&](int y) { FillBackgroundRow(result.PixelAt(0, y), source.PixelAt(0, y), w, background); });
    // The tiles are placed in their order (each drawing its displacement), then every row of
    // the result takes the tiles that reach it in that order, so overlaps end as one tile after
    // the other would leave them and the rows share the cores.
    const auto place = [&](int k, const auto& add) {
        const int top = k * s;
        for (int left = 0; left + s / 2 < w; left += s) {
            const TileDirection u = DirectionFromCentre(left + s / 2, top + s / 2, w, h);
            const int d = EngineRand() % range + 1;
            const ClippedBlock b = ClipBlock(w, h, w, h, left, top, left + static_cast<int>(u.ux * static_cast<float>(d)),
                                             top + static_cast<int>(u.uy * static_cast<float>(d)), s, s);
            if (b.w >= 1 && b.h >= 1)
                add(b, b.dy, b.dy + b.h);
        }
    };
    const auto apply = [&](const ClippedBlock& b, int y) {
        std::memcpy(result.PixelAt(b.dx, y), source.PixelAt(b.sx, b.sy + (y - b.dy)), static_cast<std::size_t>(b.w) * sizeof(RgbaPixel));
    };
    const int tilesAcrossRow = (w - s / 2 + s - 1) / s;   // lefts 0, s, ... while left + s / 2 < w
    if (!ApplyRowsOfItems<ClippedBlock>(tileRows, tilesAcrossRow, static_cast<std::int64_t>(s) * s, progress, place, apply))
        return CRgbaImage();
    progress.Finish();
    return result;
}

void SwapSelectionOrder(const long long* keys, int count, int* order)
{
    // Distinct keys end sorted; what takes thought is the order within a run of equal keys v.
    // Larger keys never decide anything for the keys up to v (a larger entry is passed over by
    // a pass that carries v or less), and within the entries up to v only "below v" or "equal
    // to v" matters: a pass that starts on an entry of v carries it to the first entry below v
    // after it, one that starts below v leaves the entries of v alone. Sweeping the positions,
    // the entries of v in transit form a queue: each entry below v after the first entry of v
    // is where the front of the queue lands and goes on from (a rotation), each entry of v
    // joins the back, and once as many moves were made as there are entries below v after the
    // first entry of v, the entries settle in the order the sweep meets them. So a run of k
    // equal keys costs k counts of smaller entries and O(k^2) for its queue.
    std::vector<int> byKey(static_cast<std::size_t>(count));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [keys](int a, int b) { return keys[a] < keys[b]; });
    CPositionCounts smaller(count);
    const auto between = [&](int a, int b) { return smaller.Below(b) - smaller.Below(a + 1); };   // in (a, b)
    std::deque<int> queue;
    std::vector<int> settled;
    for (int first = 0; first < count;) {
        int last = first + 1;
        while (last < count && keys[byKey[last]] == keys[byKey[first]])
            ++last;
        const int* run = byKey.data() + first;   // positions of the run, ascending
        const int k = last - first;
        settled.clear();
        queue.clear();
        long long moves = between(run[0], count);
        const auto joins = [&](int position) {
            if (moves > 0) {
                queue.push_back(position);
                --moves;
            } else {
                settled.push_back(position);
            }
        };
        const auto landings = [&](long long r) {
            const long long turns = std::min(r, moves);
            moves -= turns;
            if (!queue.empty())
                std::rotate(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(turns % static_cast<long long>(queue.size())), queue.end());
            for (r -= turns; r > 0 && !queue.empty(); --r) {
                settled.push_back(queue.front());
                queue.pop_front();
            }
        };
        joins(run[0]);
        for (int j = 1; j < k; ++j) {
            landings(between(run[j - 1], run[j]));
            joins(run[j]);
        }
        landings(between(run[k - 1], count));
        settled.insert(settled.end(), queue.begin(), queue.end());
        std::copy(settled.begin(), settled.end(), order + first);
        for (int j = 0; j < k; ++j)
            smaller.Mark(run[j]);
        first = last;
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
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    std::vector<int> order(tiles.size());
    SwapSelectionOrder(distance.data(), count, order.data());
    // The tiles go from the last of the order to the first. The picture is drawn in bands of
    // rows on every core, each band taking, in that order, the part of every tile that reaches
    // it (a tile reaches the rows of its square, moved or not, and one below), so overlaps end
    // as drawing the tiles one after the other leaves them.
    constexpr int kBand = 32;
    const int bands = (h + kBand - 1) / kBand;
    std::vector<std::vector<int>> tilesOfBand(static_cast<std::size_t>(bands));
    for (int n = count - 1; n >= 0; --n) {
        const ExtrudedTile& tile = tiles[order[n]];
        const int top = tile.cy - t / 2;
        const int my = static_cast<int>(tile.dy);
        // Two rows of margin either way for the sloped lines' float steps.
        const int first = std::max(top + std::min(my, 0) - 2, 0);
        const int last = std::min(top + std::max(my, 0) + t + 3, h);
        for (int b = first / kBand; b < bands && b * kBand < last; ++b)
            tilesOfBand[static_cast<std::size_t>(b)].push_back(order[n]);
    }
    const bool done = ForEachRowInSteps(0, bands, static_cast<std::int64_t>(w) * kBand * 4, count, progress, [&](int b) {
        const int first = b * kBand;
        const int last = std::min(h, first + kBand);
        for (int y = first; y < last; ++y)
            std::fill_n(result.PixelAt(0, y), w, RgbaPixel{0, 0, 0, 255});
        for (const int i : tilesOfBand[static_cast<std::size_t>(b)])
            DrawTileInRows(result, source, tiles[static_cast<std::size_t>(i)], t, first, last);
    });
    if (!done)
        return CRgbaImage();
    progress.Finish();
    return result;
}
