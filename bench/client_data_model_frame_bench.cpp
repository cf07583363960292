// One frame of the live client data model (applyPendingUpdates) with realistic
// pending queues, against memcpy of the same bytes in the same run: a frame
// without map pieces (pose, 1,000 laser points, 200 points of interest, walls)
// and one that merges 5 explorer pieces and a 60 m local hidden piece.
#include "host_api/controller/controller.h"
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "features/location_provider/bitmap_map.h"
#include "host_api/robots/robot.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::features::location_provider::BitmapMap;
using vemo::features::location_provider::MapKind;
using vemo::features::location_provider::MapType;
using vemo::features::system_resource::LaserPoint;
using vemo::features::system_resource::LaserScan;

constexpr float resolution = 0.05f;
constexpr int explorerSide = 320;  // 16 m pieces, as a map poll brings them
constexpr int explorerPieces = 5;
// 1200 cells of 0.05 m make the 60 m side.
constexpr int localHiddenSide = 1200;
constexpr int laserPoints = 1000;
constexpr int pois = 200;

// All cells hold one value, so the cost of a merge does not vary with the content. The cast to
// size_t comes before the multiplication, so the cell count is computed in size_t and not in int.
BitmapMap pieceAt(float x, float y, int side)
{
    BitmapMap map;
    map.setMapData({x, y}, {side, side}, resolution, std::vector<uint8_t>(size_t(side) * side, 60), 0);
    return map;
}

// A holder that watches one unconnected controller, whose signals the benchmark emits.
class Frame {
public:
    // The robot is given its controller and the holder's model before the holder starts to watch
    // it. The payloads are then built once, so that the emit functions only send them.
    Frame()
        : robot_(boost::make_shared<Robot>("bench", "bench", NrvnRobotTcpConnectSession{})),
          controller_(vemo::robot_platforms::kairon::ctrl::Controller::create())
    {
        robot_->setRobotControllerAndData(controller_, &holder_.model(), &holder_);
        holder_.addWatchRobot(robot_);
        // The pieces lie 16 m apart, which is their own width (320 x 0.05), so the five form a row
        // along x without overlap: 0, 16, 32, 48 and 64.
        for (int i = 0; i < explorerPieces; ++i) explorer_.push_back(pieceAt(16.0f * i, 0, explorerSide));
        localHidden_ = pieceAt(-30, -30, localHiddenSide);
        scan_ = LaserScan(std::vector<LaserPoint>(laserPoints, LaserPoint{2.0f, 0.5f, true}));
        for (int i = 0; i < pois; ++i) {
            const std::string name = "poi-" + std::to_string(i);
            pois_[name] = vemo::core::PoseEntry{name, {"tag"}, {double(i), 1, 0, 0, 0, 0}, 0, {{"k", "v"}}};
        }
        walls_ = std::make_shared<std::vector<vemo::core::Line>>(100);
        // Grows the grids once, so the measured frames only merge.
        emitMaps();
        holder_.applyPendingUpdates();
    }

    // Sends one frame's worth of values through the controller's signal agent, as pending input
    // for the next run(). Call it before run(), outside the timed part.
    void emitValues()
    {
        NrvnRobotControllerSignalAgent& agent = *controller_->getSignalAgent();
        // The counter makes the pose and the first point of interest differ from those of the
        // frame before: x is 1 in the first frame, 2 in the second.
        ++turn_;
        vemo::core::Pose pose;
        pose.x = turn_;
        emit agent.signalRobotPoseChanged(pose, pose);
        emit agent.signalLaserScanChanged(scan_, pose);
        // A different map each frame, so the model compares and copies it.
        pois_.begin()->second.pose.y = turn_;
        emit agent.signalPOIsUpdate(pois_);
        emit agent.signalVirtualWallChanged(walls_);
    }
    // Sends the same six pieces each time. The constructor has already applied them once, so later
    // calls cover an area the grids already have.
    void emitMaps()
    {
        NrvnRobotControllerSignalAgent& agent = *controller_->getSignalAgent();
        for (const BitmapMap& piece : explorer_) emit agent.signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece, true);
        emit agent.signalMapUpdated(MapType::Bitmap, MapKind::LocalHidden, localHidden_, true);
    }
    // The flags are cleared after the updates are applied, so that the next frame starts without
    // the marks of this one. Both steps are timed.
    void run()
    {
        holder_.applyPendingUpdates();
        holder_.clearChangeFlags();
    }

    // Counts the structs themselves, not the heap memory behind the strings, tags and properties
    // of the points of interest. The 100 must match the number of walls made in the constructor.
    static int64_t valueBytes()
    {
        return int64_t{laserPoints} * sizeof(LaserPoint) + int64_t{pois} * sizeof(vemo::core::PoseEntry) +
               100 * sizeof(vemo::core::Line);
    }
    // One byte per cell: 5 x 320 x 320 = 512,000 for the explorer pieces plus 1200 x 1200 =
    // 1,440,000 for the local hidden piece, 1,952,000 in all. The braces widen the first factor to
    // 64 bits, so each product is computed in that type.
    static int64_t mapBytes()
    {
        return int64_t{explorerPieces} * explorerSide * explorerSide + int64_t{localHiddenSide} * localHiddenSide;
    }

private:
    // Declared before robot_, so it is destroyed after that member: the robot was given plain
    // pointers to this holder and its model.
    NrvnRobotClientDataModelHolder holder_{nullptr};
    boost::shared_ptr<Robot> robot_;
    std::shared_ptr<vemo::robot_platforms::kairon::ctrl::Controller> controller_;
    std::vector<BitmapMap> explorer_;
    BitmapMap localHidden_;
    LaserScan scan_;
    vemo::core::PoseEntryMap pois_;
    std::shared_ptr<std::vector<vemo::core::Line>> walls_;
    int turn_ = 0;
};

// Both buffers are filled on construction, so their pages are already in memory when the timing
// starts. ClobberMemory makes the compiler treat the copied bytes as read; otherwise it could drop
// the memcpy.
void copyBytes(benchmark::State& state, int64_t size)
{
    std::vector<uint8_t> source(static_cast<size_t>(size), 7), target(static_cast<size_t>(size));
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_MemcpyValues(benchmark::State& state) { copyBytes(state, Frame::valueBytes()); }
BENCHMARK(BM_MemcpyValues)->Unit(benchmark::kMicrosecond);

// The emits run while the timer is paused, so only applying the values and clearing the flags is
// measured. The frame is built before the loop for the same reason.
void BM_FrameWithoutMerges(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.emitValues();
        state.ResumeTiming();
        frame.run();
    }
    // The same byte count as in BM_MemcpyValues, so the two throughputs can be compared directly.
    state.SetBytesProcessed(state.iterations() * Frame::valueBytes());
}
BENCHMARK(BM_FrameWithoutMerges)->Unit(benchmark::kMicrosecond);

void BM_MemcpyMaps(benchmark::State& state) { copyBytes(state, Frame::mapBytes()); }
BENCHMARK(BM_MemcpyMaps)->Unit(benchmark::kMicrosecond);

// Only maps are emitted here, so each timed pass merges five explorer pieces and one local hidden
// piece, with no new pose, scan or walls.
void BM_FrameWithMerges(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.emitMaps();
        state.ResumeTiming();
        frame.run();
    }
    state.SetBytesProcessed(state.iterations() * Frame::mapBytes());
}
BENCHMARK(BM_FrameWithMerges)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The strings are the function names as registered above; renaming a benchmark means changing
    // its pair too.
    return pilotdeck::bench::runWithRatios(
        argc, argv, {{"BM_FrameWithoutMerges", "BM_MemcpyValues"}, {"BM_FrameWithMerges", "BM_MemcpyMaps"}});
}
