/*
 * Combines a processor test, made once on the first call, with a switch that any thread may flip.
 */
#include "platform/gdi/wide_rows.h"

#include <atomic>

namespace gdi_detail {

namespace {

bool ProcessorHasAvx2()
{
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();  // may run before the library's own start-up code
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool> g_wanted{true};

}  // namespace

bool WideRowsEnabled()
{
    static const bool hasAvx2 = ProcessorHasAvx2();
    // Relaxed order is enough because the flag publishes no other data.
    return hasAvx2 && g_wanted.load(std::memory_order_relaxed);
}
void SetWideRowsEnabled(bool enabled) { g_wanted.store(enabled, std::memory_order_relaxed); }

}  // namespace gdi_detail
