// Runs an effect's rows on every core while the progress and cancel protocol stays that of
// one thread: the calling thread works on rows too, and between its rows it reports, in order,
// every row finished so far and polls for cancel, so the callback (which pumps window
// messages) only ever runs on the calling thread and sees the values one thread would give.
// Only for rows whose results do not depend on one another.
#pragma once

#include "imaging/engine/progress_hooks.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// The threads an effect may use (1 when the build has no OpenMP).
int EngineThreadCount();
// Holds the effects to at most that many threads (0 lifts the limit), so that a benchmark can
// time one core and every core in the same run.
void SetEngineThreadLimit(int threads);
// This thread's number among the engine's threads (0 for any thread not of its pool).
int EngineThreadIndex();

namespace engine_detail {
// Work, in pixel visits, below which threads cost more than they save, and the work a thread
// takes at a time.
constexpr std::int64_t kMinParallelWork = 1 << 16;
constexpr std::int64_t kChunkWork = 1 << 15;

// Runs body(ctx, true) on the calling thread while up to `helpers` threads of the engine's
// pool run body(ctx, false) beside it; returns once the caller's body has returned and every
// helper that started has left. A helper that wakes only after the caller's body returned
// does not start, so a busy machine that is slow to give a helper a core never holds up the
// caller (a team that must all meet at the end would). Nested or concurrent calls run on the
// calling thread alone.
void RunWithHelpers(int helpers, void (*body)(void* ctx, bool caller), void* ctx);
}

// fn(i) for every unit i in [first, last); report(i) after each unit, in order, on the calling
// thread; a report that returns false cancels (units not yet started are skipped) and
// ForEachUnit returns false. unitCost is the work of one unit in pixel visits; 0 keeps
// everything on the calling thread (for units that draw random numbers or keep state).
template <class Fn, class Report>
bool ForEachUnit(int first, int last, std::int64_t unitCost, Report&& report, Fn&& fn)
{
    const int units = std::max(0, last - first);
    const int threads = EngineThreadCount();
    if (unitCost <= 0 || threads <= 1 || units < 2 || units * unitCost < engine_detail::kMinParallelWork) {
        for (int i = first; i < last; ++i) {
            fn(i);
            if (!report(i))
                return false;
        }
        return true;
    }
    const int chunk = static_cast<int>(std::clamp<std::int64_t>(engine_detail::kChunkWork / unitCost, 1, std::max(1, units / (threads * 4))));
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[static_cast<std::size_t>(units)]);
    for (int i = 0; i < units; ++i)
        done[i].store(false, std::memory_order_relaxed);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    int reported = 0;
    bool cancelled = false;
    const auto reportFinished = [&] {
        while (reported < units && done[reported].load(std::memory_order_acquire)) {
            if (!report(first + reported)) {
                cancelled = true;
                stop.store(true, std::memory_order_relaxed);
                return;
            }
            ++reported;
        }
    };
    auto work = [&](bool caller) {
        while (!stop.load(std::memory_order_relaxed)) {
            const int start = next.fetch_add(chunk, std::memory_order_relaxed);
            if (start >= units)
                break;
            const int end = std::min(units, start + chunk);
            for (int i = start; i < end; ++i) {
                fn(first + i);
                done[i].store(true, std::memory_order_release);
            }
            if (caller)
                reportFinished();
        }
    }
    if (!cancelled)
        reportFinished();
    return !cancelled;
}

// ForEachUnit over rows with one progress step per row; a null progress reports nothing.
// rowCost is the work of one row in pixel visits; 0 keeps everything on the calling thread.
template <class Fn>
bool ForEachRow(int first, int last, std::int64_t rowCost, CRowProgress* progress, Fn&& fn)
{
    return ForEachUnit(first, last, rowCost, [progress](int) { return !progress || progress->RowDone(); }, fn);
}
