// Runs an effect's rows on every core while the progress and cancel protocol stays that of
// one thread: rows are done in bands, and after each band the calling thread reports every
// row of it in order and polls for cancel, so the callback (which pumps window messages) only
// ever runs on the calling thread. Only for rows whose results do not depend on one another.
#pragma once

#include "imaging/engine/progress_hooks.h"

#include <algorithm>
#include <cstdint>

// The threads an effect may use (1 when the build has no OpenMP).
int EngineThreadCount();

namespace engine_detail {
// Work, in pixel visits, below which threads cost more than they save.
constexpr std::int64_t kMinParallelWork = 1 << 16;
constexpr std::int64_t kBandWork = 1 << 20;
}

// fn(i) for every i in [first, last); after each i, progress->RowDone() when a progress is
// given. False when cancelled (rows of the band in hand are done, later bands not started).
// rowCost is the work of one row in pixel visits, used to choose threads and band size; 0
// keeps everything on the calling thread (for rows that draw random numbers or keep state).
template <class Fn>
bool ForEachRow(int first, int last, std::int64_t rowCost, CRowProgress* progress, Fn&& fn)
{
    const std::int64_t rows = std::max(0, last - first);
    const int threads = EngineThreadCount();
    if (rowCost <= 0 || threads <= 1 || rows < 2 || rows * rowCost < engine_detail::kMinParallelWork) {
        for (int i = first; i < last; ++i) {
            fn(i);
            if (progress && !progress->RowDone())
                return false;
        }
        return true;
    }
    const std::int64_t byWork = engine_detail::kBandWork / std::max<std::int64_t>(rowCost, 1);
    const int band = static_cast<int>(std::clamp<std::int64_t>(byWork, threads * 2, threads * 16));
    for (int b0 = first; b0 < last; b0 += std::min(band, last - b0)) {
        const int b1 = b0 + std::min(band, last - b0);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
        for (int i = b0; i < b1; ++i)
            fn(i);
        if (progress) {
            for (int i = b0; i < b1; ++i)
                if (!progress->RowDone())
                    return false;
        }
    }
    return true;
}
