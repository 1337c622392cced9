// Runs an effect's rows on every core while the progress and cancel protocol stays that of
// one thread: the calling thread works on rows too, and between its rows it reports, in order,
// every row finished so far and polls for cancel, so the callback (which pumps window
// messages) only ever runs on the calling thread and sees the values one thread would give.
// Only for rows whose results do not depend on one another.
#pragma once

#include "imaging/engine/progress_hooks.h"
#include "platform/core/work_pool.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// The engine's names for the process's work pool (platform/core/work_pool.h).
inline int EngineThreadCount() { return WorkThreadCount(); }
inline void SetEngineThreadLimit(int threads) { SetWorkThreadLimit(threads); }
inline int EngineThreadIndex() { return WorkThreadIndex(); }

namespace engine_detail {
using work_detail::kChunkWork;
using work_detail::kMinParallelWork;
using work_detail::RunWithHelpers;
}

// ForEachUnit over rows with one progress step per row; a null progress reports nothing.
// rowCost is the work of one row in pixel visits; 0 keeps everything on the calling thread.
template <class Fn>
bool ForEachRow(int first, int last, std::int64_t rowCost, CRowProgress* progress, Fn&& fn)
{
    return ForEachUnit(first, last, rowCost, [progress](int) { return !progress || progress->RowDone(); }, fn);
}

// ForEachRow for rows that do together the steps of another kind the progress counts (the
// elements of a flare, the rows of tiles): step k is reported once k / steps of the rows are
// done, so the reports and cancel polls are those of a loop over the steps.
template <class Fn>
bool ForEachRowInSteps(int first, int last, std::int64_t rowCost, int steps, CRowProgress& progress, Fn&& fn)
{
    const std::int64_t rows = std::max<std::int64_t>(0, static_cast<std::int64_t>(last) - first);
    std::int64_t rowsDone = 0;
    int stepsDone = 0;
    const auto report = [&](int) {
        ++rowsDone;
        while (stepsDone < steps && static_cast<std::int64_t>(stepsDone + 1) * rows <= rowsDone * steps) {
            ++stepsDone;
            if (!progress.RowDone())
                return false;
        }
        return true;
    };
    if (!ForEachUnit(first, last, rowCost, report, fn))
        return false;
    for (; stepsDone < steps; ++stepsDone)   // no rows at all
        if (!progress.RowDone())
            return false;
    return true;
}

// Items laid out in rows (dabs, tiles) and applied in their order wherever they reach, the
// canvas rows on every core: each canvas row takes the items that reach it in their order, so
// overlaps end as applying one item after the other would leave them. The rows of items go in
// batches of a bounded number of items. For each row of items, place(row, add) appends its
// items in order through add(item, top, bottom), [top, bottom) being the canvas rows the item
// reaches; apply(item, y) applies an item to a canvas row y it reaches. itemArea is an item's work in pixel
// visits; one progress step per row of items. False when cancelled. placeCost is the work of
// placing one row of items: 0 places the rows on the calling thread in their order (for a
// place that draws from the engine's generator); otherwise the rows of a batch are placed on
// every core, so place must then depend on its row alone.
template <class Item, class Place, class Apply>
bool ApplyRowsOfItems(int itemRows, int itemsPerRow, std::int64_t itemArea, CRowProgress& progress, Place&& place, Apply&& apply,
                      std::int64_t placeCost = 0)
{
    constexpr std::int64_t kBatchItems = 1 << 18;
    const int batchRows = static_cast<int>(std::clamp<std::int64_t>(kBatchItems / std::max(itemsPerRow, 1), 1, std::max(itemRows, 1)));
    // Batch row k's items, with the canvas rows each reaches (reach[k][2i] to reach[k][2i + 1])
    // and the canvas rows all of them reach; kept across batches for their memory.
    std::vector<std::vector<Item>> items(static_cast<std::size_t>(std::min(batchRows, std::max(itemRows, 0))));
    std::vector<std::vector<int>> reach(items.size());
    std::vector<int> rowTop(items.size());
    std::vector<int> rowBottom(items.size());
    for (int r0 = 0; r0 < itemRows; r0 += batchRows) {
        const int count = std::min(batchRows, itemRows - r0);
        const auto placeRow = [&](int k) {
            std::vector<Item>& mine = items[static_cast<std::size_t>(k)];
            std::vector<int>& mineReach = reach[static_cast<std::size_t>(k)];
            int top = INT_MAX;
            int bottom = INT_MIN;
            mine.clear();
            mineReach.clear();
            place(r0 + k, [&](const Item& item, int itemTop, int itemBottom) {
                mine.push_back(item);
                mineReach.push_back(itemTop);
                mineReach.push_back(itemBottom);
                top = std::min(top, itemTop);
                bottom = std::max(bottom, itemBottom);
            });
            rowTop[static_cast<std::size_t>(k)] = top;
            rowBottom[static_cast<std::size_t>(k)] = bottom;
        };
        ForEachUnitSpread(0, count, placeCost, placeRow);
        int first = INT_MAX;
        int last = INT_MIN;   // no canvas rows when no item was placed
        std::size_t placed = 0;
        for (int k = 0; k < count; ++k) {
            first = std::min(first, rowTop[static_cast<std::size_t>(k)]);
            last = std::max(last, rowBottom[static_cast<std::size_t>(k)]);
            placed += items[static_cast<std::size_t>(k)].size();
        }
        const auto row = [&](int y) {
            for (int k = 0; k < count; ++k)
                if (y >= rowTop[static_cast<std::size_t>(k)] && y < rowBottom[static_cast<std::size_t>(k)]) {
                    const std::vector<Item>& mine = items[static_cast<std::size_t>(k)];
                    const int* r = reach[static_cast<std::size_t>(k)].data();
                    for (std::size_t i = 0; i < mine.size(); ++i)
                        if (y >= r[2 * i] && y < r[2 * i + 1])
                            apply(mine[i], y);
                }
        };
        if (first >= last)
            first = last = 0;   // nothing placed: no rows, only the progress steps
        const std::int64_t rowCost = static_cast<std::int64_t>(placed) * itemArea / std::max(last - first, 1);
        if (!ForEachRowInSteps(first, last, std::max<std::int64_t>(rowCost, 1), count, progress, row))
            return false;
    }
    return true;
}
