// What one status poll costs when it asks for the operational map (kind 60)
// instead of the explore map (kind 0): three round trips to the fake robot on
// loopback and the filter over the whole map, against the one map request.
#include "support/ratio_report.h"

#include "system/codec/byte_blob.h"
#include "core/line.h"
#include "features/location_provider/map.h"
#include "robot_platforms/detail/kairon_location_provider_impl.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

namespace lp = vemo::features::location_provider;
using pilotdeck::test::FakeRobot;
using vemo::robot_platforms::detail::KaironLocationProviderImpl;

constexpr int mapSide = 500;

Json::Value exploreMap()
{
    std::vector<uint8_t> cells(mapSide * mapSide, static_cast<uint8_t>(-40));
    for (std::size_t i = 0; i < cells.size(); i += 7) cells[i] = 40;
    Json::Value json;
    json["type"] = 0;
    json["real_x"] = 0;
    json["real_y"] = 0;
    json["dimension_x"] = mapSide;
    json["dimension_y"] = mapSide;
    json["resolution"] = 0.05;
    json["map_data"] = vemo::core::encodeByteBlob(cells);
    json["timestamp"] = 9;
    return json;
}

// A robot with a 25 m square explore map and twenty virtual tracks across it.
KaironLocationProviderImpl& provider()
{
    static auto* robot = [] {
        auto* r = new FakeRobot();
        r->setRecording(false);
        r->on("getmapdata", FakeRobot::reply(exploreMap()));
        r->on("getrobotconfig", FakeRobot::reply(Json::Value(R"({"mapping":{}})")));
        std::vector<vemo::core::Line> tracks;
        for (int i = 0; i < 20; ++i) tracks.push_back({1.0f, 1.0f + i, 24.0f, 1.0f + i, i});
        Json::Value lines;
        lines["lines"] = vemo::core::toJson(tracks);
        r->on("getlines", FakeRobot::reply(lines));
        return r;
    }();
    static auto* instance = new KaironLocationProviderImpl(pilotdeck::test::connectedClient(*robot));
    return *instance;
}

void BM_PollExploreMap(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(provider().getMap(lp::MapType::Bitmap, {}, lp::MapKind::Explorer));
}

void BM_PollOperationalMap(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(provider().getMap(lp::MapType::Bitmap, {}, lp::MapKind::Operational));
}

BENCHMARK(BM_PollExploreMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollOperationalMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_PollOperationalMap", "BM_PollExploreMap"}});
}
