// A depth frame that the per-camera throttle holds back, published through the
// system-resource feature of a client connected to the fake robot, against the
// work such a frame should cost: the camera's look-ups and one clock read.
// About one frame in 66 ms passes the throttle and goes out over loopback.
#include "context/steady_time_provider.h"
#include "message/depth_camera/depth_camera_setting.h"
#include "robot_platforms/detail/kairon_system_resource_impl.h"
#include "sdk/robot_platforms/detail/system_resource_fixtures.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>

namespace {

using vemo::message::depth_camera::DepthCameraFrame;
using vemo::message::depth_camera::DepthCameraSetting;
using vemo::robot_platforms::detail::KaironSystemResourceImpl;
using pilotdeck::test::FakeRobot;

const char* const oneCamera = R"({"lidar": {}, "base": {"sensors": [
    {"id": 3, "type": "depth_camera", "installation_pose": {"z": 0.5}}]}})";

const DepthCameraFrame& frame()
{
    static const DepthCameraFrame instance = pilotdeck::test::frameOf({{1.0f, 2.0f, 3.0f}});
    return instance;
}

void BM_RejectedFrame(benchmark::State& state)
{
    FakeRobot robot;
    robot.on("getrobotconfig", FakeRobot::reply(oneCamera));
    robot.on("publishsensordata", FakeRobot::reply(true));
    KaironSystemResourceImpl feature(pilotdeck::test::connectedClient(robot), pilotdeck::test::quietSettings());
    feature.publishDepthCameraScan(3, frame(), boost::none);  // loads the settings and arms the throttle
    for (auto _ : state)
        feature.publishDepthCameraScan(3, frame(), boost::none);
}
BENCHMARK(BM_RejectedFrame);

void BM_LookUpsAndClockRead(benchmark::State& state)
{
    std::map<int32_t, DepthCameraSetting> settings{{3, DepthCameraSetting{}}};
    std::map<int32_t, uint64_t> publishTimes{{3, 1}};
    const auto time = vemo::system::util::SteadyTimeProvider::create();
    int32_t sensorId = 3;
    benchmark::DoNotOptimize(sensorId);
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.find(sensorId));
        benchmark::DoNotOptimize(publishTimes[sensorId] = static_cast<uint64_t>(time->elapsedMilliseconds()));
    }
}
BENCHMARK(BM_LookUpsAndClockRead);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_RejectedFrame", "BM_LookUpsAndClockRead"}});
}
