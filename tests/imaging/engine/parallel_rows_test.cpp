#include "imaging/engine/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kUnits = 2000;
constexpr std::int64_t kCost = 1 << 12;   // enough that the units leave the calling thread

// Runs every unit of [first, last) and counts the visits of each; true when each was visited
// once and the reports came in order on the calling thread.
bool RunsEachUnitOnceInOrder(int first, int last)
{
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(last - first));
    const std::thread::id caller = std::this_thread::get_id();
    int expected = first;
    bool inOrder = true;
    const bool finished = ForEachUnit(
        first, last, kCost,
        [&](int i) {
            inOrder = inOrder && i == expected++ && std::this_thread::get_id() == caller;
            return true;
        },
        [&](int i) { visits[static_cast<std::size_t>(i - first)].fetch_add(1); });
    for (const auto& v : visits)
        if (v.load() != 1)
            return false;
    return finished && inOrder && expected == last;
}

TEST(ForEachUnit, EveryUnitOnceAndReportsInOrderOnTheCaller)
{
    EXPECT_TRUE(RunsEachUnitOnceInOrder(0, kUnits));
    EXPECT_TRUE(RunsEachUnitOnceInOrder(-7, 5));   // too little work: the caller alone
    EXPECT_TRUE(RunsEachUnitOnceInOrder(3, 3));
}

TEST(ForEachUnit, ACancelEndsTheReports)
{
    std::atomic<int> ran{0};
    int reports = 0;
    const bool finished = ForEachUnit(
        0, kUnits, kCost, [&](int) { return ++reports < 10; }, [&](int) { ran.fetch_add(1); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(10, reports);   // none after the one that cancelled
    EXPECT_LE(ran.load(), kUnits);
}

TEST(ForEachUnit, NestedAndConcurrentCallsEachRunEveryUnit)
{
    // A unit that runs a loop of its own: the inner loop runs on the thread that took the unit.
    std::atomic<int> inner{0};
    std::atomic<bool> innerOk{true};
    const bool outer = ForEachUnit(
        0, 64, 1 << 16, [](int) { return true; },
        [&](int) {
            std::atomic<int> count{0};
            ForEachUnit(0, 100, kCost, [](int) { return true; }, [&](int) { count.fetch_add(1); });
            inner.fetch_add(count.load());
            if (count.load() != 100)
                innerOk = false;
        });
    EXPECT_TRUE(outer);
    EXPECT_TRUE(innerOk.load());
    EXPECT_EQ(6400, inner.load());
    // Two threads at once: one of them has the helpers, the other runs alone.
    bool a = false;
    bool b = false;
    std::thread other([&] { a = RunsEachUnitOnceInOrder(0, kUnits); });
    b = RunsEachUnitOnceInOrder(0, kUnits);
    other.join();
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST(ForEachUnit, AThreadLimitOfOneKeepsEveryUnitOnTheCaller)
{
    SetEngineThreadLimit(1);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> elsewhere{false};
    ForEachUnit(0, kUnits, kCost, [](int) { return true; }, [&](int) {
        if (std::this_thread::get_id() != caller)
            elsewhere = true;
    });
    SetEngineThreadLimit(0);
    EXPECT_FALSE(elsewhere.load());
}

}  // namespace
