// Decoding a 10,000-entry REST list reply body (home docks) into typed values,
// the parse included, against JsonCpp's parse of the same body.
#include "core/pose_entry.h"
#include "robot_platforms/detail/kairon_rest_decoder.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

// Times the REST decoder turning the bytes of a JSON dock list into PoseEntry values, beside
// JsonCpp only parsing the same list. The text is built once and shared by both benchmarks, and
// the ratio printed at the end relates the complete decode to the bare parse.
const std::string& bodyText()
{
    // The lambda runs once, on the first call. Each benchmark makes that call before its loop, so
    // neither building nor writing the 10,000 entries is timed.
    static const std::string text = [] {
        Json::Value docks(Json::arrayValue);
        for (int i = 0; i < 10000; ++i) {
            Json::Value entry;
            entry["name"] = "dock-" + std::to_string(i);
            entry["tags"].append("charger");
            entry["pose"]["x"] = i * 0.25;
            entry["pose"]["y"] = -i * 0.5;
            entry["pose"]["yaw"] = 1.5;
            entry["flags"] = 1;
            entry["metadata"]["floor"] = "3";
            docks.append(entry);
        }
        return Json::FastWriter().write(docks);
    }();
    return text;
}

void BM_RestDecodeListReply(benchmark::State& state)
{
    // Copied once up front, because the decoder reads a byte vector and the conversion should not
    // count.
    const std::vector<uint8_t> body(bodyText().begin(), bodyText().end());
    for (auto _ : state) {
        // A new vector per iteration makes each pass grow it from empty, so its allocations are
        // timed too.
        std::vector<vemo::core::PoseEntry> docks;
        benchmark::DoNotOptimize(
            vemo::robot_platforms::detail::KaironRestDecoder<std::vector<vemo::core::PoseEntry>>::decode(body, docks));
        benchmark::DoNotOptimize(docks.data());
    }
}
BENCHMARK(BM_RestDecodeListReply)->Unit(benchmark::kMillisecond);

void BM_JsonCppParse(benchmark::State& state)
{
    const std::string& text = bodyText();
    for (auto _ : state) {
        Json::Value parsed;
        // Passing false skips collecting comments, so the reference does no work beyond building
        // the tree.
        benchmark::DoNotOptimize(Json::Reader().parse(text, parsed, false));
    }
}
BENCHMARK(BM_JsonCppParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_RestDecodeListReply", "BM_JsonCppParse"}});
}
