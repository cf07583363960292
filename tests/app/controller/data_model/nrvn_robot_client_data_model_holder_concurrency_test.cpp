#include "app/controller/data_model/holder_fixture.h"

#include <atomic>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::location_provider::MapKind;
using features::location_provider::MapType;

// Controller threads store while the GUI thread runs frames, another thread reads
// the points of interest, and the watch moves from one controller to the other.
// Both controllers are connected before their threads start: Qt publishes a new
// connection with atomics that ThreadSanitizer cannot see in an uninstrumented Qt.
TEST_F(HolderTest, stores_frames_and_rewatching_run_together_without_a_race)
{
    auto first = newRobot();
    auto second = newRobot();
    holder_.addWatchRobot(second);
    holder_.addWatchRobot(first);
    std::atomic<bool> stop{false};
    const auto emitting = [&stop](NrvnRobotControllerSignalAgent& agent) {
        core::PoseEntryMap pois{{"a", core::PoseEntry{"a", {}, {}, 0, {}}}};
        for (int turn = 0; turn < 2000 && !stop; ++turn) {
            core::Pose pose;
            pose.x = turn;
            emit agent.signalRobotPoseChanged(pose, pose);
            emit agent.signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 4, 4, 10), turn % 50 != 0);
            pois["a"].pose.y = turn;
            emit agent.signalPOIsUpdate(pois);
            Json::Value config;
            config["turn"] = turn;
            emit agent.signalRobotConfigChanged(config);
            emit agent.signalPastPathChanged(turn % 10 == 0 ? -1 : turn, features::motion_planner::Path({{1, 1, 0}}));
        }
    };
    std::thread firstThread(emitting, std::ref(emitterOf(first)));
    std::thread secondThread(emitting, std::ref(emitterOf(second)));
    std::thread reader([&] {
        for (int i = 0; i < 2000 && !stop; ++i) holder_.model().getPois();
    });
    for (int frameCount = 0; frameCount < 300; ++frameCount) {
        frame();
        if (frameCount == 100) holder_.addWatchRobot(second);
    }
    stop = true;
    firstThread.join();
    secondThread.join();
    reader.join();
    holder_.removeWatchRobot(first);
    Json::Value last;
    last["last"] = true;
    emit emitterOf(second).signalRobotConfigChanged(last);
    emit emitterOf(first).signalRobotConfigChanged(Json::Value(1));
    frame();
    EXPECT_EQ(holder_.model().getRobotConfig(), last);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
