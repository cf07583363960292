// A topic read of 10,000 system events decoded message by message (each one
// on its own, so a bad one is skipped), beside a plain loop that reads the
// same two members of every element: the cost of decoding per element.
#include "robot_platforms/diagnosis/system_event_message.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <cstdint>
#include <vector>

namespace {

namespace diagnosis = vemo::robot_platforms::diagnosis;
using Event = vemo::core::DiagnosisInfoInternalSystemEvent;

const Json::Value& reply()
{
    static const Json::Value messages = [] {
        Json::Value array(Json::arrayValue);
        for (Json::UInt i = 0; i < 10000; ++i) {
            Json::Value message;
            message["timestamp"] = i;
            message["payload"]["internalSystemEvent"] = Json::Int(i % 97);
            array.append(message);
        }
        return array;
    }();
    return messages;
}

void BM_DecodeTopicMessages(benchmark::State& state)
{
    for (auto _ : state) {
        auto messages = diagnosis::decodeTopicMessages<Event>(reply());
        benchmark::DoNotOptimize(messages.data());
    }
    state.SetItemsProcessed(state.iterations() * reply().size());
}

void BM_PlainMemberLoop(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<vemo::message::Message<Event>> messages;
        messages.reserve(reply().size());
        for (const Json::Value& element : reply()) {
            vemo::message::Message<Event> message;
            message.timestamp = element["timestamp"].asUInt();
            message.payload.internalSystemEvent = element["payload"]["internalSystemEvent"].asInt();
            messages.push_back(message);
        }
        benchmark::DoNotOptimize(messages.data());
    }
    state.SetItemsProcessed(state.iterations() * reply().size());
}

BENCHMARK(BM_DecodeTopicMessages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMemberLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_DecodeTopicMessages", "BM_PlainMemberLoop"}});
}
