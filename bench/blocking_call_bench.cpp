// One blocking robot call whose completion comes from another thread, as a
// client's IO thread gives it, beside a promise/future pair doing the same
// hand-off; and the blocking call completed inline beside a plain callback:
// the synchronizer's own cost.
#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace {

using vemo::robot_platforms::detail::invokeSync;
using vemo::robot_platforms::detail::KaironCallback;

// Runs posted jobs in order on its own thread.
class Completer {
public:
    Completer() : thread_([this] { run(); }) {}
    // The flag is set under the mutex, so run() cannot miss it between testing its condition and
    // going to sleep. The join then waits until run() has worked off the jobs still queued.
    ~Completer()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        changed_.notify_one();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // The condition is tested before sleeping and after each wake-up, so a job posted
            // before the wait began is found and a spurious wake-up does nothing.
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // An empty queue at this point means stopping_ is set. Testing the queue rather than
            // the flag lets queued jobs finish first.
            if (jobs_.empty())
                return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // The job runs without the lock, so post() can add to the queue meanwhile, even from
            // inside the job. Holding the lock there would make such a job block on its own mutex.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    // Declared last, so it is initialised last: run() starts at once and uses the mutex, the
    // condition, the queue and the flag.
    std::thread thread_;
};

void BM_InvokeSyncOtherThread(benchmark::State& state)
{
    Completer completer;
    int value = 0;
    for (auto _ : state) {
        // The posted job copies done and value because it runs on the other thread. Each pass
        // returns its input plus one, so the passes depend on one another: 0 gives 1, then 1 gives
        // 2.
        value = invokeSync<int>(
            [&](KaironCallback<int> done) { completer.post([done, value] { done({}, value + 1); }); }, 5000);
    }
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}

void BM_PromiseFutureOtherThread(benchmark::State& state)
{
    Completer completer;
    int value = 0;
    for (auto _ : state) {
        // A promise delivers only once, so each pass needs a new one. It is shared because
        // std::function needs a copyable callable, which a lambda owning a promise is not, and
        // because the job may still be inside set_value when this pass ends.
        auto promise = std::make_shared<std::promise<int>>();
        std::future<int> future = promise->get_future();
        completer.post([promise, value] { promise->set_value(value + 1); });
        // The bounded wait turns a lost completion into a reported error instead of a hang.
        // SkipWithError does not leave the loop, hence the break.
        if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            state.SkipWithError("no completion");
            break;
        }
        value = future.get();
    }
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}

// Here done is called inside the request on the calling thread, so no switch between threads is
// timed.
void BM_InvokeSyncInline(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
        value = invokeSync<int>([&](KaironCallback<int> done) { done({}, value + 1); }, 5000);
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}

// The lambda is still converted to KaironCallback<int> on each pass, so that conversion is part of
// the baseline.
void BM_DirectCallback(benchmark::State& state)
{
    int value = 0;
    const auto request = [&](KaironCallback<int> done) { done({}, value + 1); };
    for (auto _ : state)
        request([&](const boost::system::error_code&, int v) { value = v; });
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}

// The work is spread over two threads, so the calling thread's CPU time would miss part of it;
// wall time covers the whole hand-off. UseRealTime also adds "/real_time" to the reported name,
// which the pairs in main have to include.
BENCHMARK(BM_InvokeSyncOtherThread)->UseRealTime();
BENCHMARK(BM_PromiseFutureOtherThread)->UseRealTime();
BENCHMARK(BM_InvokeSyncInline);
BENCHMARK(BM_DirectCallback);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_InvokeSyncOtherThread/real_time", "BM_PromiseFutureOtherThread/real_time"},
                                            {"BM_InvokeSyncInline", "BM_DirectCallback"}});
}
