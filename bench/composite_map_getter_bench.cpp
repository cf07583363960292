// A full robot map pull against the fake robot on loopback, beside the same
// requests made one by one as plain blocking calls: the getter's cost over the
// sum of its round trips. Arguments: the robot's reply delay in ms.
#include "features/artifact_provider/artifact_usage.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/objects/composite_map_getter.h"
#include "sdk/robot_platforms/objects/robot_map_script.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/optional.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

namespace lp = vemo::features::location_provider;
using vemo::robot_platforms::detail::KaironTcpClient;
using vemo::robot_platforms::objects::CompositeMapGetter;
using vemo::robot_platforms::detail::invokeSync;
using pilotdeck::test::FakeRobot;

// One robot and one connected client per reply delay, kept for the whole run.
struct Setup {
    // Declared before the client, so it is built first and destroyed last: the client pointer is
    // let go while the robot still exists.
    FakeRobot robot;
    boost::shared_ptr<KaironTcpClient> client;

    explicit Setup(int delayMs)
    {
        robot.setRecording(false);
        // The replies are scripted before the client connects, so the robot can already answer
        // whatever connecting asks of it.
        vemo::robot_platforms::objects::testing::scriptFullRobot(robot, std::chrono::milliseconds(delayMs));
        client = pilotdeck::test::connectedClient(robot);
    }
};

// Makes the setup for a delay on its first use and hands out the same one afterwards, so both
// benchmarks measure over the same connection. The reference stays good because each setup sits on
// the heap. The map has no lock, so calls must come from one thread.
Setup& setup(int delayMs)
{
    static std::map<int, std::unique_ptr<Setup>> setups;
    auto& slot = setups[delayMs];
    if (!slot) slot = std::make_unique<Setup>(delayMs);
    return *slot;
}

void BM_GetCompositeMap(benchmark::State& state)
{
    Setup& s = setup(int(state.range(0)));
    CompositeMapGetter getter(s.client);
    for (auto _ : state) {
        auto map = getter.getCompositeMap();
        // The null check comes first because the size is read through the pointer. A pull that
        // came back short would look fast, so it is reported as an error and not as a time.
        if (!map || map->maps().size() != 9) state.SkipWithError("incomplete map");
        benchmark::DoNotOptimize(map);
    }
}

// The getter's eleven requests, each a blocking call of its own.
void BM_RoundTripSum(benchmark::State& state)
{
    Setup& s = setup(int(state.range(0)));
    KaironTcpClient& c = *s.client;
    // The map requests below use this fixed area, so the known-area reply can be dropped.
    const vemo::core::RectangleF area(-1, -2, 10, 8);
    for (auto _ : state) {
        // Each call returns only after its completion has run, so no two requests overlap: at a
        // delay of 5 ms the eleven waits alone come to about 55 ms.
        invokeSync<vemo::core::RectangleF>([&](auto done) { c.getKnownArea(lp::MapType(0), lp::MapKind(0), done); });
        invokeSync<lp::Map>([&](auto done) { c.getMapData(lp::MapType(0), area, lp::MapKind(0), done); });
        for (int usage : {0, 1})
            invokeSync<std::vector<vemo::core::Line>>(
                [&](auto done) { c.getLines(vemo::features::artifact_provider::ArtifactUsage(usage), done); });
        invokeSync<std::vector<vemo::core::PoseEntry>>([&](auto done) { c.getHomeDocks(done); });
        invokeSync<std::map<std::string, vemo::core::PoseEntry>>([&](auto done) { c.getPois(done); });
        invokeSync<std::vector<lp::MapKind>>([&](auto done) { c.getMapKinds(done); });
        // Kind 20 is asked for with map type 1, kinds 50 and 70 with map type 2.
        for (int kind : {20, 50, 70})
            invokeSync<lp::Map>([&](auto done) {
                c.getMapData(lp::MapType(kind == 20 ? 1 : 2), area, lp::MapKind(kind), done);
            });
        benchmark::DoNotOptimize(
            invokeSync<lp::Map>([&](auto done) { c.getMapData(lp::MapType(3), area, lp::MapKind(80), done); }));
    }
}

// Wall time is measured because a thread waiting for a reply uses almost no CPU time, which would
// hide the delay.
BENCHMARK(BM_GetCompositeMap)->Arg(0)->Arg(5)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTripSum)->Arg(0)->Arg(5)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    // These must spell the registered names exactly, for example "BM_GetCompositeMap/5/real_time";
    // a new Arg above needs its delay added here.
    for (const char* delay : {"0", "5"})
        ratios.push_back({std::string("BM_GetCompositeMap/") + delay + "/real_time",
                          std::string("BM_RoundTripSum/") + delay + "/real_time"});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
