// The font work lock keeps every other thread out while one holds it, however deeply that one
// takes it again, and lets go only at its outermost hold.
#include "platform/gdi/font_work_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using gdi_detail::FontWorkLock;

TEST(FontWorkLock, KeepsOtherThreadsOutAtEveryDepth)
{
    constexpr int kThreads = 8, kRounds = 20000;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long counted = 0;  // changed only under the lock: a lost update shows two threads inside
    std::atomic<long> works{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // All start together, so that they contend from the first round.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            long mine = 0;
            for (int round = 0; round < kRounds; ++round) {
                FontWorkLock outer;
                const int depth = (round + t) % 3;
                auto work = [&] {
                    if (inside.fetch_add(1) != 0) overlapped = true;
                    ++counted;
                    ++mine;
                    inside.fetch_sub(1);
                };
                if (depth == 0) {
                    work();
                } else {
                    FontWorkLock again;
                    work();
                    if (depth == 2) {
                        FontWorkLock thrice;
                        work();
                    }
                    // Still held after the inner holds end.
                    work();
                }
                EXPECT_TRUE(FontWorkLock::HeldHere());
            }
            EXPECT_FALSE(FontWorkLock::HeldHere());
            works += mine;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counted, works.load());
}

}  // namespace
