// Flattening of 640 x 480 and 1280 x 720 depth frames in the three forms, each
// against the same flattening with its angle tables computed once beforehand
// instead of per frame, and against a copy of the frame's depths. The
// "x 30 fps" counter is the frame rate over the camera's; items are pixels.
#include "robot_platforms/detail/depth_scan_flattening.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using vemo::message::depth_camera::DepthCameraFrame;
using vemo::message::depth_camera::DepthCameraSetting;
using vemo::robot_platforms::detail::DepthScanWorkspace;
using vemo::robot_platforms::detail::FlattenedScan;

constexpr double cameraRate = 30.0;

// Makes a synthetic frame whose limits are the same at both sizes, so that only the number of
// pixels and the matching camera geometry differ.
DepthCameraFrame makeFrame(int width, int height)
{
    DepthCameraFrame f;
    f.minRange = 0.3f;
    f.maxRange = 5.0f;
    f.lowerViewLimit = -0.4f;
    f.upperViewLimit = 0.4f;
    f.minBearing = -0.55f;
    f.maxBearing = 0.55f;
    f.width = width;
    f.height = height;
    // The focal length grows with the width, 525 at 640 pixels and 1050 at 1280, which keeps the
    // horizontal field of view the same.
    f.fx = f.fy = 525.0f * static_cast<float>(width) / 640.0f;
    // The middle between the outermost pixel centres: 319.5 for a width of 640.
    f.cx = static_cast<float>(width - 1) / 2;
    f.cy = static_cast<float>(height - 1) / 2;
    // A fixed seed gives the same depths on every run, so results stay comparable.
    std::mt19937 random(7);
    // About a fifth of the values miss the range of 0.3 to 5.0: (0.2 + 1.0) of a span of 5.9.
    std::uniform_real_distribution<float> depth(0.1f, 6.0f);  // some outside the range
    f.depths.resize(static_cast<std::size_t>(width) * height);
    for (float& d : f.depths)
        d = depth(random);
    return f;
}

// The frame of the benchmark's size (its two arguments).
const DepthCameraFrame& frame(const benchmark::State& state)
{
    // Each size is built once and then shared by all benchmarks. References into a std::map stay
    // good when further sizes are added.
    static std::map<std::pair<int, int>, DepthCameraFrame> frames;
    const std::pair<int, int> size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    auto found = frames.find(size);
    if (found == frames.end())
        found = frames.emplace(size, makeFrame(size.first, size.second)).first;
    return found->second;
}

// Only the pitch varies between the forms; height and filter limits are the same for all.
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

// Runs one form on the frame. The level form gets a camera with pitch 0, the tilted one with 0.3,
// and the plain form takes no camera setting at all.
bool flatten(Form form, const DepthCameraFrame& frame, FlattenedScan& out, DepthScanWorkspace& workspace)
{
    using namespace vemo::robot_platforms::detail;
    switch (form) {
    case Form::plain:
        return flattenDepthScan(out, frame, workspace);
    case Form::level:
        return flattenDepthScanLevel(out, frame, camera(0), workspace);
    case Form::tilted:
        return flattenDepthScanTilted(out, frame, camera(0.3), workspace);
    }
    // Reached only by a value outside the enumeration; it gives the function a result on every
    // path.
    return false;
}

// Angles computed per frame (as the feature does), or once before the loop;
// the buffers are kept from frame to frame in both.
void countFrames(benchmark::State& state, const DepthCameraFrame& frame)
{
    // For 640 x 480 this adds 307,200 items per frame.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.depths.size()));
    // kIsRate divides by the elapsed seconds, so 300 frames in one second give 300 / 30 = 10, ten
    // times the camera's speed.
    state.counters["x 30 fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / cameraRate, benchmark::Counter::kIsRate);
}

// The body shared by the six flattening benchmarks. Frame, workspace and output are set up before
// the loop, so only the flattening is timed.
void run(benchmark::State& state, Form form, bool precomputed)
{
    const DepthCameraFrame& depthFrame = frame(state);
    DepthScanWorkspace workspace;
    // Done once for this frame, which fits because the loop flattens this same frame again and
    // again.
    if (precomputed)
        workspace.fixAngles(depthFrame);
    FlattenedScan out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flatten(form, depthFrame, out, workspace));
        benchmark::DoNotOptimize(out.data());
    }
    countFrames(state, depthFrame);
}

// The lower mark for the ratios: every depth is read and written once without any computation,
// 3,686,400 bytes for a 1280 x 720 frame.
void BM_CopyDepths(benchmark::State& state)
{
    const DepthCameraFrame& depthFrame = frame(state);
    std::vector<float> copy(depthFrame.depths.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), depthFrame.depths.data(), copy.size() * sizeof(float));
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied values as used; without it the copy could be dropped
        // as having no effect.
        benchmark::ClobberMemory();
    }
    countFrames(state, depthFrame);
}

void BM_FlattenPlain(benchmark::State& state) { run(state, Form::plain, false); }
void BM_FlattenPlainPrecomputed(benchmark::State& state) { run(state, Form::plain, true); }
void BM_FlattenLevel(benchmark::State& state) { run(state, Form::level, false); }
void BM_FlattenLevelPrecomputed(benchmark::State& state) { run(state, Form::level, true); }
void BM_FlattenTilted(benchmark::State& state) { run(state, Form::tilted, false); }
void BM_FlattenTiltedPrecomputed(benchmark::State& state) { run(state, Form::tilted, true); }

// Width comes first, as frame() reads the arguments in that order, and the names end in "/640/480"
// or "/1280/720".
void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CopyDepths)->Apply(sizes);
BENCHMARK(BM_FlattenPlain)->Apply(sizes);
BENCHMARK(BM_FlattenPlainPrecomputed)->Apply(sizes);
BENCHMARK(BM_FlattenLevel)->Apply(sizes);
BENCHMARK(BM_FlattenLevelPrecomputed)->Apply(sizes);
BENCHMARK(BM_FlattenTilted)->Apply(sizes);
BENCHMARK(BM_FlattenTiltedPrecomputed)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const char* size : {"/640/480", "/1280/720"}) {
        // A std::string and not a character pointer, so that the names can be joined with + below.
        for (const std::string form : {"BM_FlattenPlain", "BM_FlattenLevel", "BM_FlattenTilted"}) {
            // The first pair shows what computing the angles per frame costs, the second the
            // distance to a plain copy; two sizes and three forms give twelve ratios.
            ratios.push_back({form + size, form + "Precomputed" + size});
            ratios.push_back({form + size, std::string("BM_CopyDepths") + size});
        }
    }
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
