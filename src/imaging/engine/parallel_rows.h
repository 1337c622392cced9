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
// visits; one progress step per row of items. False when cancelled.
template <class Item, class Place, class Apply>
bool ApplyRowsOfItems(int itemRows, int itemsPerRow, std::int64_t itemArea, CRowProgress& progress, Place&& place, Apply&& apply)
{
    constexpr std::int64_t kBatchItems = 1 << 18;
    const int batchRows = static_cast<int>(std::clamp<std::int64_t>(kBatchItems / std::max(itemsPerRow, 1), 1, std::max(itemRows, 1)));
    std::vector<Item> items;
    std::vector<int> reach;              // the canvas rows of item i: reach[2i] to reach[2i + 1]
    std::vector<std::size_t> rowStart;   // the items of batch row k: rowStart[k] to rowStart[k + 1]
    std::vector<int> rowTop;             // the canvas rows the items of batch row k reach
    std::vector<int> rowBottom;
    for (int r0 = 0; r0 < itemRows; r0 += batchRows) {
        const int count = std::min(batchRows, itemRows - r0);
        items.clear();
        reach.clear();
        rowStart.assign(1, 0);
        rowTop.assign(static_cast<std::size_t>(count), INT_MAX);
        rowBottom.assign(static_cast<std::size_t>(count), INT_MIN);
        int first = INT_MAX;
        int last = INT_MIN;   // no canvas rows when no item was placed
        for (int k = 0; k < count; ++k) {
            place(r0 + k, [&](const Item& item, int top, int bottom) {
                items.push_back(item);
                reach.push_back(top);
                reach.push_back(bottom);
                rowTop[k] = std::min(rowTop[k], top);
                rowBottom[k] = std::max(rowBottom[k], bottom);
            });
            rowStart.push_back(items.size());
            first = std::min(first, rowTop[k]);
            last = std::max(last, rowBottom[k]);
        }
        const auto row = [&](int y) {
            for (int k = 0; k < count; ++k)
                if (y >= rowTop[k] && y < rowBottom[k])
                    for (std::size_t i = rowStart[k]; i < rowStart[k + 1]; ++i)
                        if (y >= reach[2 * i] && y < reach[2 * i + 1])
                            apply(items[i], y);
        };
        if (first >= last)
            first = last = 0;   // nothing placed: no rows, only the progress steps
        const std::int64_t rowCost = static_cast<std::int64_t>(items.size()) * itemArea / std::max(last - first, 1);
        if (!ForEachRowInSteps(first, last, std::max<std::int64_t>(rowCost, 1), count, progress, row))
            return false;
    }
    return true;
}
