#include "platform/gdi/font_work_lock.h"

#include <atomic>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace gdi_detail {
namespace {

// 0 free, 1 held, 2 held with a thread perhaps asleep on it. Every text call takes the lock,
// almost always free: taking and giving it back are then one atomic operation each, with no
// call into the system.
std::atomic<int> g_state{0};

thread_local int t_holds = 0;

// Held for a few microseconds at a time by the bands of a repaint: a waiter spins a little
// before it sleeps, as sleeping and being woken costs more than most holds.
constexpr int kSpins = 200;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

long Futex(int op, int value)
{
    return syscall(SYS_futex, reinterpret_cast<int*>(&g_state), op | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}

void LockContended()
{
    for (int spin = 0; spin < kSpins; ++spin) {
        Pause();
        int free = 0;
        if (g_state.load(std::memory_order_relaxed) == 0 &&
            g_state.compare_exchange_weak(free, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    // Marked as waited for before sleeping, so that the holder's release wakes a sleeper.
    while (g_state.exchange(2, std::memory_order_acquire) != 0)
        Futex(FUTEX_WAIT, 2);
}

}  // namespace

FontWorkLock::FontWorkLock()
{
    if (t_holds++ != 0)
        return;
    int free = 0;
    if (!g_state.compare_exchange_strong(free, 1, std::memory_order_acquire, std::memory_order_relaxed))
        LockContended();
}

FontWorkLock::~FontWorkLock()
{
    if (--t_holds != 0)
        return;
    if (g_state.exchange(0, std::memory_order_release) == 2)
        Futex(FUTEX_WAKE, 1);
}

bool FontWorkLock::HeldHere() { return t_holds > 0; }

}  // namespace gdi_detail
