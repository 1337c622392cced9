#include "view/core/paint_bands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long helpers woken ahead of a paint look for its bands, and the caller for the last bands
// to end, before they sleep: longer than a paint takes to set its bands out.
constexpr std::chrono::milliseconds kAwake{5};

// More threads than this gain little: the bands get thin, so more objects lie across two of them
// and are drawn twice, and the copy to the window stays on one thread.
constexpr int kMaxPaintThreads = 8;

std::atomic<int> g_threadLimit{0};

class CPaintBandPool {
public:
    static CPaintBandPool& Get()
    {
        static CPaintBandPool pool;
        return pool;
    }

    ~CPaintBandPool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    static int MostThreads()
    {
        static const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxPaintThreads);
        return count;
    }

    // threads: how many may take part, the caller included; pinned: band k runs on helper k only.
    void Run(int bands, const std::function<void(int)>& paint, int threads, bool pinned, const std::function<void()>& first)
    {
        std::unique_lock running(m_running, std::try_to_lock);
        if (!running.owns_lock()) {
            if (first)
                first();
            for (int band = 0; band < bands; ++band)
                paint(band);
            return;
        }
        StartHelpers();
        {
            std::lock_guard lock(m_mutex);
            m_paint = &paint;
            m_claimed.assign(static_cast<std::size_t>(bands), false);
            m_unclaimed = bands;
            m_active = 0;
            m_unfinished.store(bands, std::memory_order_relaxed);
            m_allowed = threads;
            m_pinned = pinned;
            m_error = nullptr;
            ++m_generation;
            m_published.store(m_generation, std::memory_order_release);
        }
        m_wake.notify_all();
        if (first)
            RunGuarded([&] { first(); });
        for (;;) {
            int band;
            {
                std::lock_guard lock(m_mutex);
                band = Claim(0);
                if (band < 0)
                    break;
                ++m_active;
            }
            RunBand(paint, band);
            std::lock_guard lock(m_mutex);
            --m_active;
            m_unfinished.fetch_sub(1, std::memory_order_release);
        }
        // The last bands end within a few milliseconds: waking from a sleep may take as long.
        const auto until = std::chrono::steady_clock::now() + kAwake;
        while (m_unfinished.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_active == 0 && m_unclaimed == 0; });
        m_paint = nullptr;
        if (std::exception_ptr error = std::exchange(m_error, nullptr))
            std::rethrow_exception(error);
    }

    // Wakes the sleeping helpers, to look for bands a while before they sleep again.
    void Wake()
    {
        std::unique_lock running(m_running, std::try_to_lock);
        if (!running.owns_lock())
            return;
        StartHelpers();
        {
            std::lock_guard lock(m_mutex);
            ++m_wakes;
        }
        m_wake.notify_all();
    }

    int Helpers()
    {
        std::lock_guard running(m_running);
        StartHelpers();
        return static_cast<int>(m_threads.size());
    }

private:
    CPaintBandPool() = default;

    // Under m_running.
    void StartHelpers()
    {
        if (m_started)
            return;
        m_started = true;
        for (int index = 1; index < MostThreads(); ++index) {
            try {
                m_threads.emplace_back([this, index] { Serve(index); });
            } catch (const std::system_error&) {
                break;  // fewer helpers: the paint still gets done
            }
        }
    }

    // Under m_mutex: the band thread `index` (0: the caller) takes next, or -1.
    int Claim(int index)
    {
        const int bands = static_cast<int>(m_claimed.size());
        if (index >= m_allowed || m_unclaimed == 0)
            return -1;
        auto take = [this](int band) {
            m_claimed[static_cast<std::size_t>(band)] = true;
            --m_unclaimed;
            return band;
        };
        if (index < bands && !m_claimed[static_cast<std::size_t>(index)])
            return take(index);
        if (m_pinned)
            return -1;
        // The caller works from the far end, helpers from their own band on: a helper that is
        // slow to wake finds its own band still free as long as possible.
        for (int i = 0; i < bands; ++i) {
            const int band = index == 0 ? bands - 1 - i : (index + i) % bands;
            if (!m_claimed[static_cast<std::size_t>(band)])
                return take(band);
        }
        return -1;
    }

    void RunBand(const std::function<void(int)>& paint, int band)
    {
        RunGuarded([&] { paint(band); });
    }

    // Keeps the first exception for the caller to throw once every band has finished.
    template <typename Work>
    void RunGuarded(const Work& work)
    {
        try {
            work();
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = std::current_exception();
        }
    }

    void Serve(int index)
    {
        std::uint64_t seen = 0, wakesSeen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen || m_wakes != wakesSeen; });
            if (m_quit)
                return;
            if (m_generation == seen) {
                // Woken ahead of a paint: the bands come once the paint has set them out.
                wakesSeen = m_wakes;
                lock.unlock();
                const auto until = std::chrono::steady_clock::now() + kAwake;
                while (m_published.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
                lock.lock();
                if (m_generation == seen)
                    continue;
            }
            seen = m_generation;
            while (m_paint) {
                const int band = Claim(index);
                if (band < 0)
                    break;
                ++m_active;
                const std::function<void(int)>* paint = m_paint;
                lock.unlock();
                RunBand(*paint, band);
                lock.lock();
                m_unfinished.fetch_sub(1, std::memory_order_release);
                if (--m_active == 0 && m_unclaimed == 0)
                    m_idle.notify_all();
            }
        }
    }

    std::mutex m_running;  // one paint at a time
    bool m_started = false;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex;  // guards everything below
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    const std::function<void(int)>* m_paint = nullptr;
    std::vector<bool> m_claimed;
    int m_unclaimed = 0;
    int m_active = 0;  // bands being painted
    std::atomic<int> m_unfinished{0};  // bands not painted yet, for the caller to watch unlocked
    int m_allowed = 1;
    bool m_pinned = false;
    bool m_quit = false;
    std::uint64_t m_generation = 0;
    std::uint64_t m_wakes = 0;
    std::atomic<std::uint64_t> m_published{0};  // m_generation, for helpers awake without the lock
    std::exception_ptr m_error;
};

}  // namespace

int PaintBandThreadCount()
{
    const int limit = g_threadLimit.load(std::memory_order_relaxed);
    const int most = CPaintBandPool::MostThreads();
    return limit > 0 ? std::min(most, limit) : most;
}

void SetPaintBandThreadLimit(int threads)
{
    g_threadLimit.store(std::max(threads, 0), std::memory_order_relaxed);
}

void RunPaintBands(int bands, const std::function<void(int band)>& paint, const std::function<void()>& callerFirst)
{
    const int threads = PaintBandThreadCount();
    if (bands <= 1 || threads <= 1) {
        if (callerFirst)
            callerFirst();
        for (int band = 0; band < bands; ++band)
            paint(band);
        return;
    }
    CPaintBandPool::Get().Run(bands, paint, threads, false, callerFirst);
}

void WakePaintBandThreads()
{
    if (PaintBandThreadCount() > 1)
        CPaintBandPool::Get().Wake();
}

void ForEachPaintThread(const std::function<void()>& fn)
{
    CPaintBandPool& pool = CPaintBandPool::Get();
    const int threads = pool.Helpers() + 1;
    pool.Run(threads, [&fn](int) { fn(); }, threads, true, nullptr);
}
