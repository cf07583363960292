// One status cycle of the diagnosis proxy with 1 to 100 system-event topics
// over a diagnosis provider that answers at once (each read brings one event
// to one subscriber), against a bare loop that updates the same topic proxies
// from a vector. Also: a cycle in which no topic is due (snapshot and interval
// checks only) against a bare loop over the entries' times, and a cycle while
// another thread keeps subscribing new topics whose subscribe request takes
// 1 ms (the proxy's lock is held across it). Items count topics.
#include "host_api/controller/robot_diagnosis_proxy.h"
#include "robot_platforms/diagnosis/system_event_message.h"
#include "robot_platforms/diagnosis/topic_manager.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::IRobotDiagnosisProxy;
using vemo::kairon::pilot_deck::RobotDiagnosisProxy;
using SystemEvent = vemo::core::DiagnosisInfoInternalSystemEvent;
using Request = IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent>;

const std::vector<int> topicCounts = {1, 10, 100};

class InstantProvider : public vemo::features::DiagnosisProvider {
public:
    explicit InstantProvider(std::chrono::microseconds subscribeLatency = {}) : subscribeLatency_(subscribeLatency)
    {
        Json::Value message;
        message["timestamp"] = 1;
        message["payload"]["internalSystemEvent"] = 3;
        batch_.append(message);
    }

    Json::Value sendCommand(const std::string& command, const Json::Value&, int32_t) override
    {
        if (command == "subscription/read")
            return batch_;
        if (command != "topic/subscribe")
            return Json::Value();
        std::this_thread::sleep_for(subscribeLatency_);
        Json::Value response;
        response["subscriptionId"] = ++lastId_;
        return response;
    }
    Json::Value sendCommand(const std::string& command, const Json::Value& args) override
    {
        return sendCommand(command, args, defaultTimeoutMs);
    }

private:
    const std::chrono::microseconds subscribeLatency_;
    Json::Value batch_{Json::arrayValue};
    std::atomic<int> lastId_{0};
};

// A proxy whose clock moves on by a step per reading: with 200 ms every topic
// is due at every cycle, with 0 none is after the first.
struct Relay {
    explicit Relay(int topics, std::chrono::milliseconds step, std::chrono::microseconds subscribeLatency = {})
        : step(step), proxy([this] { return now += this->step; })
    {
        proxy.setTopicManager(vemo::robot_platforms::diagnosis::TopicManager::create(
            boost::make_shared<InstantProvider>(subscribeLatency)));
        for (int i = 0; i < topics; ++i)
            add("topic/" + std::to_string(i));
    }

    void add(const std::string& topic)
    {
        Request request;
        request.topic = topic;
        request.interval = 100;
        request.readMultipleMessages = true;
        request.callback = [this](const Request::Messages& messages) { received += messages->size(); };
        proxy.subscribe(request);
        proxies.push_back(proxy.findTopicProxy(topic));
    }

    const std::chrono::milliseconds step;
    std::chrono::nanoseconds now{0};
    RobotDiagnosisProxy proxy;
    std::vector<boost::shared_ptr<IRobotDiagnosisProxy::ITopicProxy>> proxies;
    std::size_t received = 0;
};

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProxyUpdateAllDue(benchmark::State& state)
{
    Relay relay(static_cast<int>(state.range(0)), std::chrono::milliseconds(200));
    for (auto _ : state)
        relay.proxy.update();
    benchmark::DoNotOptimize(relay.received);
    finish(state);
}

void BM_BareLoopAllDue(benchmark::State& state)
{
    Relay relay(static_cast<int>(state.range(0)), std::chrono::milliseconds(200));
    for (auto _ : state) {
        for (const auto& topic : relay.proxies)
            topic->update();
    }
    benchmark::DoNotOptimize(relay.received);
    finish(state);
}

void BM_ProxyUpdateNoneDue(benchmark::State& state)
{
    Relay relay(static_cast<int>(state.range(0)), std::chrono::milliseconds(0));
    relay.proxy.update();
    for (auto _ : state)
        relay.proxy.update();
    finish(state);
}

// The same interval test per entry, without lock, snapshot or clock function.
void BM_BareLoopNoneDue(benchmark::State& state)
{
    struct Entry {
        int64_t lastUpdateNs;
        int64_t intervalMs;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(state.range(0)), Entry{1, 100});
    int64_t now = 2;
    int due = 0;
    for (auto _ : state) {
        for (const Entry& entry : entries) {
            const int64_t elapsedMs = (now - entry.lastUpdateNs) / 1000000;
            due += elapsedMs > entry.intervalMs;
        }
        benchmark::DoNotOptimize(due);
        benchmark::ClobberMemory();
        ++now;
    }
    finish(state);
}

// Every cycle may wait for a subscribe that holds the lock.
void BM_ProxyUpdateWhileSubscribing(benchmark::State& state)
{
    Relay relay(static_cast<int>(state.range(0)), std::chrono::milliseconds(200), std::chrono::microseconds(1000));
    std::atomic<bool> stop{false};
    std::thread subscriber([&] {
        RobotDiagnosisProxy& proxy = relay.proxy;
        for (int i = 0; !stop.load(); ++i) {
            std::string error;
            IRobotDiagnosisProxy::TopicProxyFactory<SystemEvent> factory;
            proxy.getOrCreateTopicProxy(error, "extra/" + std::to_string(i), factory, 100, {}, true);
            proxy.removeTopicProxy("extra/" + std::to_string(i));
        }
    });
    for (auto _ : state)
        relay.proxy.update();
    stop.store(true);
    subscriber.join();
    finish(state);
}

void topicRange(benchmark::internal::Benchmark* benchmark)
{
    for (int count : topicCounts)
        benchmark->Arg(count);
}

BENCHMARK(BM_ProxyUpdateAllDue)->Apply(topicRange);
BENCHMARK(BM_BareLoopAllDue)->Apply(topicRange);
BENCHMARK(BM_ProxyUpdateNoneDue)->Apply(topicRange);
BENCHMARK(BM_BareLoopNoneDue)->Apply(topicRange);
BENCHMARK(BM_ProxyUpdateWhileSubscribing)->Apply(topicRange)->UseRealTime();

std::vector<pilotdeck::bench::Ratio> ratios()
{
    std::vector<pilotdeck::bench::Ratio> pairs;
    for (int count : topicCounts) {
        const std::string suffix = "/" + std::to_string(count);
        pairs.push_back({"BM_ProxyUpdateAllDue" + suffix, "BM_BareLoopAllDue" + suffix});
        pairs.push_back({"BM_ProxyUpdateNoneDue" + suffix, "BM_BareLoopNoneDue" + suffix});
        pairs.push_back({"BM_ProxyUpdateWhileSubscribing" + suffix + "/real_time", "BM_ProxyUpdateAllDue" + suffix});
    }
    return pairs;
}

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, ratios());
}
