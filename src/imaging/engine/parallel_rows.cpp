/*
 * Tells effects how many threads they may use and which one is running, with fixed answers of 1
 * and 0 when built without OpenMP.
 */
#include "imaging/engine/parallel_rows.h"

#ifdef _OPENMP
#include <omp.h>
#endif

namespace {
std::atomic<int> g_threadLimit{0};
}

int EngineThreadCount()
{
#ifdef _OPENMP
    static const int count = std::max(1, omp_get_max_threads());
    // A limit only lowers the count, and 0 means none.
    const int limit = g_threadLimit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(count, limit) : count;
#else
    return 1;
#endif
}

void SetEngineThreadLimit(int threads)
{
    g_threadLimit.store(std::max(threads, 0), std::memory_order_relaxed);
}

int EngineThreadIndex()
{
#ifdef _OPENMP
    return omp_get_thread_num();
#else
    return 0;
#endif
}
