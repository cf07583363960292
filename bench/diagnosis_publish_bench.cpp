// Cost of the diagnosis log publisher per record, against appending the same message
// to a mutex-guarded deque: with nobody subscribed, and with a subscriber that reads.
#include "support/ratio_report.h"
#include "system/message/topic.h"
#include "system/util/diagnosis/log_data.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>

namespace {

using LogPayload = vemo::system::util::diagnosis::LogData;
using vemo::system::util::diagnosis::Qos;

vemo::message::Message<LogPayload> sample()
{
    return {12345, LogPayload{"vemo.bench.source", 1, std::string(80, 'x')}};
}

void BM_DequeAppend(benchmark::State& state)
{
    std::mutex mutex;
    std::deque<vemo::message::Message<LogPayload>> entries;
    const auto message = sample();
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(message);
        if (entries.size() > 64)
            entries.pop_front();
    }
}
BENCHMARK(BM_DequeAppend);

void BM_PublishWithoutSubscriber(benchmark::State& state)
{
    auto topic = std::make_shared<vemo::message::Topic<LogPayload>>("bench");
    const auto message = sample();
    for (auto _ : state) {
        if (topic->getSubscriptionCount() > 0)
            topic->publish(message);
    }
}
BENCHMARK(BM_PublishWithoutSubscriber);

// One exact-once subscriber drains every 64 messages, so the buffer stays small.
void BM_PublishToReader(benchmark::State& state)
{
    auto topic = std::make_shared<vemo::message::Topic<LogPayload>>("bench");
    auto reader = topic->subscribe({Qos::exact_once, 3600});
    const auto message = sample();
    int n = 0;
    for (auto _ : state) {
        topic->publish(message);
        if (++n % 64 == 0)
            benchmark::DoNotOptimize(reader->read(true, std::chrono::milliseconds(0)));
    }
}
BENCHMARK(BM_PublishToReader);

} // namespace

int main(int argc, char** argv)
{
    // Without a subscriber the publisher only checks a count: shown, not compared.
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_PublishToReader", "BM_DequeAppend"}});
}
