#include "platform/core/work_pool.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_threadLimit{0};
thread_local int t_threadIndex = 0;

// The pool's helper threads: they sleep until a job is posted, then each that wakes while
// the job still has room joins it. Made on first use and kept for the life of the process
// (never destroyed, so no effect can outlive it at exit).
class CWorkPool {
public:
    static CWorkPool& Get()
    {
        static CWorkPool* const pool = new CWorkPool;
        return *pool;
    }

    void Run(int helpers, void (*body)(void*, bool), void* ctx)
    {
        // Never more helpers than there are slots, so every thread's index stays below them.
        helpers = std::min(helpers, WorkThreadSlots() - 1);
        std::unique_lock<std::mutex> running(m_running, std::try_to_lock);
        if (!running.owns_lock() || helpers <= 0 || t_threadIndex != 0) {
            body(ctx, true);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A system that refuses more threads leaves the job to those there are.
            try {
                while (static_cast<int>(m_threads.size()) < helpers) {
                    const int index = static_cast<int>(m_threads.size()) + 1;
                    m_threads.emplace_back([this, index] { Serve(index); });
                    m_threads.back().detach();
                }
            } catch (const std::system_error&) {
            }
            m_body = body;
            m_ctx = ctx;
            m_seats = std::min(helpers, static_cast<int>(m_threads.size()));
            ++m_generation;
        }
        m_wake.notify_all();
        // The job is closed and its helpers waited for however the caller's part ends.
        struct Close {
            CWorkPool& pool;
            ~Close()
            {
                std::unique_lock<std::mutex> lock(pool.m_mutex);
                pool.m_seats = 0;
                pool.m_idle.wait(lock, [this] { return pool.m_active == 0; });
                pool.m_body = nullptr;
                pool.m_ctx = nullptr;
            }
        } close{*this};
        body(ctx, true);
    }

private:
    void Serve(int index)
    {
        t_threadIndex = index;
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_generation != seen && m_seats > 0; });
            seen = m_generation;
            --m_seats;
            ++m_active;
            void (*body)(void*, bool) = m_body;
            void* ctx = m_ctx;
            lock.unlock();
            body(ctx, false);
            lock.lock();
            if (--m_active == 0)
                m_idle.notify_all();
        }
    }

    std::mutex m_running;   // one job at a time
    std::mutex m_mutex;     // guards everything below
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<std::thread> m_threads;
    void (*m_body)(void*, bool) = nullptr;
    void* m_ctx = nullptr;
    int m_seats = 0;        // helpers that may still join the current job
    int m_active = 0;       // helpers inside the current job's body
    std::uint64_t m_generation = 0;
};

}

namespace {

// OpenMP's variable, read as OpenMP reads its first number; the cores when it is unset or bad.
int ConfiguredThreads()
{
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    if (const char* value = std::getenv("OMP_NUM_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(value, &end, 10);
        if (end != value && n > 0)
            return static_cast<int>(std::min<long>(n, 1024));
    }
    return cores;
}

}  // namespace

int WorkThreadSlots()
{
    static const int count = ConfiguredThreads();
    return count;
}

int WorkThreadCount()
{
    const int count = WorkThreadSlots();
    const int limit = g_threadLimit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(count, limit) : count;
}

void SetWorkThreadLimit(int threads)
{
    g_threadLimit.store(std::max(threads, 0), std::memory_order_relaxed);
}

int WorkThreadIndex()
{
    return t_threadIndex;
}

void work_detail::RunWithHelpers(int helpers, void (*body)(void* ctx, bool caller), void* ctx)
{
    CWorkPool::Get().Run(helpers, body, ctx);
}
