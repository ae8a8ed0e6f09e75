#pragma once
// Steps first..last of a long analysis on worker threads, taken in order by
// whichever worker is free, each worker on tables of its own that it makes
// before it takes a step. A cancel lets the steps in progress end and
// starts no other; a step that fails stops the steps after it, while those
// before it go on, as one thread would have run them first.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace zb {

// The worker threads of a long analysis for the setting `wanted`: 0 or
// less, one per processor.
inline int workerThreads(int wanted) {
    return wanted > 0 ? wanted : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

class OrderedSteps {
public:
    enum class Outcome { Done, Stopped, Failed };
    // How long the window waits for the workers between two yields.
    static constexpr std::chrono::milliseconds kPoll{20};

    OrderedSteps(int32_t first, int32_t last) : next_(first), last_(last), failedAt_(last + 1) {}
    // Declared after what the steps write, it ends the workers first.
    ~OrderedSteps() {
        cancel();
        join();
    }
    OrderedSteps(const OrderedSteps&) = delete;
    OrderedSteps& operator=(const OrderedSteps&) = delete;

    // Starts `threads` workers: each calls `setUp(worker)` once, then, when
    // it returned true, `step(worker, k)` for the steps it takes. Returns
    // once every worker has set up, so that the tables they copy may change
    // again. Throws when not one worker could be started.
    void start(int threads, const std::function<bool(int)>& setUp,
               const std::function<Outcome(int, int32_t)>& step) {
        std::latch ready(threads);
        working_ = threads;
        for (int i = 0; i < threads; ++i) {
            try {
                pool_.emplace_back([this, &ready, setUp, step, i] {
                    const bool set = setUp(i);
                    ready.count_down();
                    if (set) takeSteps(i, step);
                    std::lock_guard<std::mutex> hold(lock_);
                    --working_;
                    ended_.notify_all();
                });
            } catch (...) {
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    working_ -= threads - i;
                }
                ready.count_down(threads - i);
                if (i == 0) throw;
                break;
            }
        }
        ready.wait();
    }

    // Waits up to `time` for the workers; true once all have ended.
    bool wait(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> hold(lock_);
        return ended_.wait_for(hold, time, [this] { return working_ == 0; });
    }
    void join() {
        for (std::thread& t : pool_)
            if (t.joinable()) t.join();
    }
    void cancel() { cancel_ = true; }
    // The steps that have ended with Done so far.
    int32_t done() const { return done_; }
    // Step k is to end early: cancelled, or after a step that failed.
    bool stops(int32_t k) const { return cancel_ || k > failedAt_; }

private:
    void takeSteps(int worker, const std::function<Outcome(int, int32_t)>& step) {
        for (int32_t k = next_++; k <= last_ && !stops(k); k = next_++) {
            const Outcome o = step(worker, k);
            if (o == Outcome::Done) ++done_;
            if (o != Outcome::Failed) continue;
            int32_t was = failedAt_;
            while (k < was && !failedAt_.compare_exchange_weak(was, k)) {}
        }
    }

    std::atomic<int32_t> next_;
    const int32_t last_;
    std::atomic<int32_t> failedAt_;
    std::atomic<bool> cancel_{false};
    std::atomic<int32_t> done_{0};
    std::mutex lock_;
    std::condition_variable ended_;
    int working_ = 0;
    std::vector<std::thread> pool_;
};

}  // namespace zb
