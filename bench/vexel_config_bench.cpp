// The compare form's comparison of two device documents of about 1 MB that
// differ in a few leaves, against a plain recursive walk comparing each pair
// of leaves with JsonCpp's equality, beside the time JsonCpp takes to parse one.
#include "vexel_cfg_tool/compare/config_compare.h"

#include "support/ratio_report.h"
#include "support/vexel_device_documents.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

namespace {

const pilotdeck::bench::VexelDeviceDocuments& documents()
{
    static const pilotdeck::bench::VexelDeviceDocuments instance;
    return instance;
}

// The reference: every pair of leaves compared, nothing recorded.
int plainWalk(const Json::Value& left, const Json::Value& right)
{
    if (left.isObject() && right.isObject()) {
        int differences = 0;
        for (auto it = left.begin(); it != left.end(); ++it)
            differences += plainWalk(*it, right[it.name()]);
        return differences;
    }
    if (left.isArray() && right.isArray()) {
        int differences = 0;
        for (Json::ArrayIndex i = 0; i < left.size(); ++i)
            differences += plainWalk(left[i], right[i]);
        return differences;
    }
    return left == right ? 0 : 1;
}

void compareConfig(benchmark::State& state)
{
    for (auto _ : state) {
        Json::Value result;
        benchmark::DoNotOptimize(
            vemo::kairon::pilot_deck::compareConfigValues(documents().left, documents().right, result));
        benchmark::DoNotOptimize(result);
    }
}

void walk(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainWalk(documents().left, documents().right));
}

void parse(benchmark::State& state)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string& text = documents().leftText;
    for (auto _ : state) {
        Json::Value value;
        std::string errors;
        benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &value, &errors));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

int main(int argc, char** argv)
{
    documents();  // made before any timing starts
    benchmark::RegisterBenchmark("vexel_compare_config", compareConfig)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain_walk", walk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("jsoncpp_parse", parse)->Unit(benchmark::kMillisecond);
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"vexel_compare_config", "plain_walk"},
                                            {"vexel_compare_config", "jsoncpp_parse"}});
}
