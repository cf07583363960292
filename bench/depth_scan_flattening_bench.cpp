// Flattening of 640 x 480 depth frames in the three forms, each against the
// same flattening with its angle tables computed once beforehand instead of
// per frame; the "x 30 fps" counter is the frame rate over the camera's.
#include "robot_platforms/detail/depth_scan_flattening.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using vemo::message::depth_camera::DepthCameraFrame;
using vemo::message::depth_camera::DepthCameraSetting;
using vemo::robot_platforms::detail::DepthScanWorkspace;
using vemo::robot_platforms::detail::FlattenedScan;

constexpr int width = 640;
constexpr int height = 480;
constexpr double cameraRate = 30.0;

const DepthCameraFrame& frame()
{
    static const DepthCameraFrame instance = [] {
        DepthCameraFrame f;
        f.minRange = 0.3f;
        f.maxRange = 5.0f;
        f.lowerViewLimit = -0.4f;
        f.upperViewLimit = 0.4f;
        f.minBearing = -0.55f;
        f.maxBearing = 0.55f;
        f.width = width;
        f.height = height;
        f.fx = f.fy = 525.0f;
        f.cx = 319.5f;
        f.cy = 239.5f;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> depth(0.1f, 6.0f);  // some outside the range
        f.depths.resize(static_cast<std::size_t>(width) * height);
        for (float& d : f.depths)
            d = depth(random);
        return f;
    }();
    return instance;
}

DepthCameraSetting camera(double pitch)
{
    DepthCameraSetting setting;
    setting.enableUseFilter = true;
    setting.installationPose.z = 0.3;
    setting.installationPose.pitch = pitch;
    setting.minFilterHeight = 0.1f;
    setting.maxFilterHeight = 1.15f;
    return setting;
}

enum class Form { plain, level, tilted };

bool flatten(Form form, FlattenedScan& out, DepthScanWorkspace& workspace)
{
    using namespace vemo::robot_platforms::detail;
    switch (form) {
    case Form::plain:
        return flattenDepthScan(out, frame(), workspace);
    case Form::level:
        return flattenDepthScanLevel(out, frame(), camera(0), workspace);
    case Form::tilted:
        return flattenDepthScanTilted(out, frame(), camera(0.3), workspace);
    }
    return false;
}

// Angles computed per frame (as the feature does), or once before the loop;
// the buffers are kept from frame to frame in both.
void run(benchmark::State& state, Form form, bool precomputed)
{
    DepthScanWorkspace workspace;
    if (precomputed)
        workspace.fixAngles(frame());
    FlattenedScan out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flatten(form, out, workspace));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x 30 fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / cameraRate, benchmark::Counter::kIsRate);
}

void BM_FlattenPlain(benchmark::State& state) { run(state, Form::plain, false); }
void BM_FlattenPlainPrecomputed(benchmark::State& state) { run(state, Form::plain, true); }
void BM_FlattenLevel(benchmark::State& state) { run(state, Form::level, false); }
void BM_FlattenLevelPrecomputed(benchmark::State& state) { run(state, Form::level, true); }
void BM_FlattenTilted(benchmark::State& state) { run(state, Form::tilted, false); }
void BM_FlattenTiltedPrecomputed(benchmark::State& state) { run(state, Form::tilted, true); }
BENCHMARK(BM_FlattenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenPlainPrecomputed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenLevelPrecomputed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenTilted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenTiltedPrecomputed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_FlattenPlain", "BM_FlattenPlainPrecomputed"},
                                            {"BM_FlattenLevel", "BM_FlattenLevelPrecomputed"},
                                            {"BM_FlattenTilted", "BM_FlattenTiltedPrecomputed"}});
}
