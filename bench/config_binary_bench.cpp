// The configuration blob's encoder against JsonCpp's compact writer on the
// same realistic robot configuration (about 1.5 KB of compact JSON).
#include "config_tool/binary/config_binary.h"
#include "config_tool/document/robot_config.h"

#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::RobotConfig;
using vemo::kairon::pilot_deck::SensorConfig;

Json::Value robotDocument()
{
    RobotConfig config;
    for (int i = 0; i < 2; ++i) {
        SensorConfig sensor;
        sensor.id = i;
        sensor.type = i % 6;
        sensor.driver = i % 2 ? "messaging" : "control_bus";
        sensor.installation_pose = {0.1 * i, -0.05 * i, 0.02, 0.3 * i, 0, 0};
        sensor.max_distance = 1.5f;
        sensor.enable_use_filter = i == 3;
        config.sensors.push_back(sensor);
    }
    config.lidar_apertures = {{-1.5, 1.2}, {0.3, 1.2}};
    Json::Value document;
    config.toJson(document, true, false, Json::Value(), {"base", "lidar", "motion_plan", "features", "docking"});
    return document;
}

std::string compactText(const Json::Value& document)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    return writer.write(document);
#pragma GCC diagnostic pop
}

const Json::Value& document()
{
    static const Json::Value value = [] {
        Json::Value made = robotDocument();
        const size_t size = compactText(made).size();
        if (size < 1000 || size > 2048) {
            std::fprintf(stderr, "document of %zu bytes\n", size);
            std::abort();
        }
        return made;
    }();
    return value;
}

void serializeBinary(benchmark::State& state)
{
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemo::kairon::pilot_deck::serializeConfigBinary(document(), out, error));
        benchmark::DoNotOptimize(out.data());
    }
}

void fastWriter(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(compactText(document()));
}

} // namespace

int main(int argc, char** argv)
{
    document();  // made before any timing starts
    benchmark::RegisterBenchmark("serialize_config_binary", serializeBinary);
    benchmark::RegisterBenchmark("fast_writer", fastWriter);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"serialize_config_binary", "fast_writer"}});
}
