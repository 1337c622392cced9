/*
 * Times MulDiv in batches of 999 calls per iteration.
 */
#include "platform/core/wintypes.h"

#include <benchmark/benchmark.h>

static void BM_MulDiv(benchmark::State& state)
{
    int acc = 0;
    for (auto _ : state) {
        for (int i = 1; i < 1000; ++i)
            acc += MulDiv(i, 96, 100);
        // Without this the unread sum could be optimised away.
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_MulDiv);
