// One fire of the callback event with 1 to 100 callbacks against the same calls
// made by a plain loop over a vector of std::function and by a boost::signals2
// signal. Items per second count callback calls, so the ratios compare the cost
// per callback.
#include "host_api/controller/callback_event.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::CallbackEvent;

// The robot events carry a shared pointer; each call copies it.
using Arg = boost::shared_ptr<int>;

const std::vector<int> callbackCounts = {1, 10, 100};

struct Counter {
    void operator()(Arg arg) { benchmark::DoNotOptimize(sum += *arg); }
    long sum = 0;
};

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CallbackEventFire(benchmark::State& state)
{
    Counter counter;
    CallbackEvent<Arg> event;
    for (int i = 0; i < state.range(0); ++i)
        event.connect(std::ref(counter));
    const Arg arg(new int(1));
    for (auto _ : state)
        event.fire(arg);
    finish(state);
}

void BM_FunctionVectorLoop(benchmark::State& state)
{
    Counter counter;
    std::vector<std::function<void(Arg)>> callbacks;
    for (int i = 0; i < state.range(0); ++i)
        callbacks.emplace_back(std::ref(counter));
    const Arg arg(new int(1));
    for (auto _ : state) {
        for (const auto& callback : callbacks)
            callback(arg);
    }
    finish(state);
}

void BM_Signals2Signal(benchmark::State& state)
{
    Counter counter;
    boost::signals2::signal<void(Arg)> signal;
    for (int i = 0; i < state.range(0); ++i)
        signal.connect(std::ref(counter));
    const Arg arg(new int(1));
    for (auto _ : state)
        signal(arg);
    finish(state);
}

void callbackRange(benchmark::internal::Benchmark* benchmark)
{
    for (int count : callbackCounts)
        benchmark->Arg(count);
}

BENCHMARK(BM_CallbackEventFire)->Apply(callbackRange);
BENCHMARK(BM_FunctionVectorLoop)->Apply(callbackRange);
BENCHMARK(BM_Signals2Signal)->Apply(callbackRange);

std::vector<pilotdeck::bench::Ratio> ratios()
{
    std::vector<pilotdeck::bench::Ratio> pairs;
    for (int count : callbackCounts) {
        const std::string suffix = "/" + std::to_string(count);
        pairs.push_back({"BM_CallbackEventFire" + suffix, "BM_FunctionVectorLoop" + suffix});
        pairs.push_back({"BM_CallbackEventFire" + suffix, "BM_Signals2Signal" + suffix});
    }
    return pairs;
}

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, ratios());
}
