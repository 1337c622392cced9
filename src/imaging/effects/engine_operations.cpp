/*
 * Joins the warp, filter and artistic row lists into one table sorted by id, which lookups search
 * by halving, and turns percentage parameters into pixel values.
 */
#include "imaging/effects/engine_operations.h"

#include "platform/core/wintypes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

std::span<const EngineOperation> GetEngineOperations()
{
    // Built on the first call and kept until the program ends, so the spans and row pointers
    // handed out stay valid.
    static const std::vector<EngineOperation> table = [] {
        std::vector<EngineOperation> rows;
        for (const auto list : {WarpOperationRows(), FilterOperationRows(), ArtisticOperationRows()})
            rows.insert(rows.end(), list.begin(), list.end());
        std::sort(rows.begin(), rows.end(), [](const EngineOperation& a, const EngineOperation& b) { return a.nId < b.nId; });
        return rows;
    }();
    return table;
}

const EngineOperation* FindEngineOperation(int id)
{
    const auto rows = GetEngineOperations();
    const auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const EngineOperation& row, int v) { return row.nId < v; });
    return it != rows.end() && it->nId == id ? &*it : nullptr;
}

int PercentOf(int v, int n)
{
    // The product is taken in 64 bits so it cannot overflow, and the division drops the fraction:
    // 50 of 333 gives 166.
    const std::int64_t value = static_cast<std::int64_t>(v) * n / 100;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int PercentRounded(int v, int n)
{
    return MulDiv(v, n, 100);
}
