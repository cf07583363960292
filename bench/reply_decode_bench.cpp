// Reading and decoding a 10,000-entry list reply (home docks) into typed
// values, against JsonCpp's parse of the same reply text: the command
// protocol's reply text, and the REST body.
#include "core/pose_entry.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/kairon_rest_decoder.h"
#include "robot_platforms/detail/kairon_wire_format.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

// Times two ways of turning the JSON text of a long dock list into PoseEntry values, each beside
// JsonCpp parsing that text and stopping there. The entries are built once, written out once and
// kept as one string, which all three benchmarks read, so they work on identical bytes. The
// command route parses and decodes in two calls, while the REST route does both in one.
Json::Value listResult()
{
    Json::Value result(Json::arrayValue);
    for (int i = 0; i < 10000; ++i) {
        Json::Value entry;
        entry["name"] = "dock-" + std::to_string(i);
        // A fresh Json::Value is null and turns into an array on append, or into an object when
        // indexed by a name, so the nested parts need no set-up.
        entry["tags"].append("charger");
        // Quarters and halves are exact in binary and print briefly: dock-3 lies at x 0.75, y
        // -1.5.
        entry["pose"]["x"] = i * 0.25;
        entry["pose"]["y"] = -i * 0.5;
        entry["pose"]["yaw"] = 1.5;
        entry["flags"] = 1;
        entry["metadata"]["floor"] = "3";
        result.append(entry);
    }
    return result;
}

const std::string& replyText()
{
    // Written on the first call only. The benchmarks call this before their loops, so building the
    // text is never timed.
    static const std::string text = Json::FastWriter().write(listResult());
    return text;
}

void BM_DecodeListReply(benchmark::State& state)
{
    const std::string& text = replyText();
    for (auto _ : state) {
        // The parsed tree and the vector are new in each iteration, so allocating and freeing them
        // counts towards the time.
        Json::Value result;
        vemo::robot_platforms::detail::parseReplyText(text.data(), text.size(), result);
        std::vector<vemo::core::PoseEntry> docks;
        benchmark::DoNotOptimize(vemo::robot_platforms::detail::decodeReply(result, docks));
        benchmark::DoNotOptimize(docks.data());
    }
}
BENCHMARK(BM_DecodeListReply)->Unit(benchmark::kMillisecond);

void BM_RestDecodeListBody(benchmark::State& state)
{
    using Docks = std::vector<vemo::core::PoseEntry>;
    // The decoder takes bytes, not a string; copying them before the loop keeps the conversion out
    // of the result.
    const std::vector<uint8_t> body(replyText().begin(), replyText().end());
    for (auto _ : state) {
        Docks docks;
        benchmark::DoNotOptimize(vemo::robot_platforms::detail::KaironRestDecoder<Docks>::decode(body, docks));
        benchmark::DoNotOptimize(docks.data());
    }
}
BENCHMARK(BM_RestDecodeListBody)->Unit(benchmark::kMillisecond);

void BM_JsonCppParse(benchmark::State& state)
{
    const std::string& text = replyText();
    for (auto _ : state) {
        Json::Value parsed;
        // The last argument turns off the collecting of comments, which the reply text does not
        // contain.
        benchmark::DoNotOptimize(Json::Reader().parse(text, parsed, false));
    }
}
BENCHMARK(BM_JsonCppParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_DecodeListReply", "BM_JsonCppParse"},
                                                        {"BM_RestDecodeListBody", "BM_JsonCppParse"}});
}
