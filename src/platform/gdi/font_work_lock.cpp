#include "platform/gdi/font_work_lock.h"

#include <pthread.h>

namespace gdi_detail {
namespace {

// Held for a few microseconds at a time by the bands of a repaint: a waiter spins a little
// before it sleeps, as sleeping and being woken costs more than most holds.
pthread_mutex_t g_lock = PTHREAD_ADAPTIVE_MUTEX_INITIALIZER_NP;

thread_local int t_holds = 0;

}  // namespace

FontWorkLock::FontWorkLock()
{
    if (t_holds++ == 0)
        pthread_mutex_lock(&g_lock);
}

FontWorkLock::~FontWorkLock()
{
    if (--t_holds == 0)
        pthread_mutex_unlock(&g_lock);
}

}  // namespace gdi_detail
