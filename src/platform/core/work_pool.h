// The process's one pool of worker threads, for work split into independent units (rows of a
// picture, stretches of a file): the calling thread works through the units too, and between
// them it reports, in order, every unit finished so far, so a progress callback (which may pump
// window messages) only ever runs on the calling thread and sees what one thread would give.
// Each parallel region of OpenMP cost 20-30 ms on a loaded machine, its end waiting for every
// thread, including those the scheduler had not yet run; a helper here that wakes after the last
// unit is taken never starts. Only for units whose results do not depend on one another.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

// The threads work may use: OMP_NUM_THREADS when it is set (as for GraphicsMagick's threads),
// else the machine's cores, held to the limit below.
int WorkThreadCount();
// Holds the work to at most that many threads (0 lifts the limit), so that a benchmark can time
// one core and every core in the same run.
void SetWorkThreadLimit(int threads);
// This thread's number among the pool's threads (0 for any thread not of the pool); always below
// WorkThreadSlots(), whatever the limit, so it may pick a thread's own scratch space.
int WorkThreadIndex();
int WorkThreadSlots();

namespace work_detail {
// Work, in pixel visits (or bytes), below which threads cost more than they save, and the work a
// thread takes at a time.
constexpr std::int64_t kMinParallelWork = 1 << 16;
constexpr std::int64_t kChunkWork = 1 << 15;

// Runs body(ctx, true) on the calling thread while up to `helpers` threads of the pool run
// body(ctx, false) beside it; returns once the caller's body has returned and every helper that
// started has left. A helper that wakes only after the caller's body returned does not start, so
// a busy machine that is slow to give a helper a core never holds up the caller (a team that must
// all meet at the end would). Nested or concurrent calls run on the calling thread alone.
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
    const int threads = WorkThreadCount();
    if (unitCost <= 0 || threads <= 1 || units < 2 || units * unitCost < work_detail::kMinParallelWork) {
        for (int i = first; i < last; ++i) {
            fn(i);
            if (!report(i))
                return false;
        }
        return true;
    }
    const int chunk = static_cast<int>(std::clamp<std::int64_t>(work_detail::kChunkWork / unitCost, 1, std::max(1, units / (threads * 4))));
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
    };
    work_detail::RunWithHelpers(
        threads - 1, [](void* ctx, bool caller) { (*static_cast<decltype(work)*>(ctx))(caller); }, &work);
    if (!cancelled)
        reportFinished();
    return !cancelled;
}

// fn(i) for every unit i in [first, last), spread as ForEachUnit spreads them (unitCost 0 keeps
// them on the calling thread); nothing to report, nothing to cancel.
template <class Fn>
void ForEachUnitSpread(int first, int last, std::int64_t unitCost, Fn&& fn)
{
    ForEachUnit(first, last, unitCost, [](int) { return true; }, fn);
}
