#include "imaging/engine/parallel_rows.h"

#ifdef _OPENMP
#include <omp.h>
#endif

int EngineThreadCount()
{
#ifdef _OPENMP
    static const int count = std::max(1, omp_get_max_threads());
    return count;
#else
    return 1;
#endif
}

int EngineThreadIndex()
{
#ifdef _OPENMP
    return omp_get_thread_num();
#else
    return 0;
#endif
}
