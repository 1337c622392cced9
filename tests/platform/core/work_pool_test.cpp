// The work pool's thread numbers pick scratch space: each stays below the slots whatever limit
// was set after the pool grew, and every unit runs once.
#include "platform/core/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(WorkPool, ThreadNumbersStayBelowTheSlotsUnderAnyLimit)
{
    for (const int limit : {0, 2, 1, 0}) {
        SCOPED_TRACE(limit);
        SetWorkThreadLimit(limit);
        std::vector<std::atomic<int>> visits(4000);
        std::atomic<bool> inRange{true};
        ForEachUnitSpread(0, 4000, 1 << 12, [&](int i) {
            const int index = WorkThreadIndex();
            if (index < 0 || index >= WorkThreadSlots())
                inRange = false;
            visits[static_cast<std::size_t>(i)].fetch_add(1);
        });
        EXPECT_TRUE(inRange.load());
        for (const auto& v : visits)
            ASSERT_EQ(1, v.load());
    }
    SetWorkThreadLimit(0);
    EXPECT_GE(WorkThreadSlots(), WorkThreadCount());
}
