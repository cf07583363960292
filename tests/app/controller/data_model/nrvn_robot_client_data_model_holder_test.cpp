/*
 * Emits controller signals and checks what the holder puts into the client data model. A signal
 * alone leaves the model as it was: its value waits in the holder until frame() applies it, and a
 * later frame() drops the change flags again. HolderFrameTest starts each case with one watched
 * robot and a spent first frame, while the HolderTest cases do their own watching and unwatching.
 * Signals that carry two values give the old one first, and the tests look for the second in the
 * model. Since frame() returns a reference to the data, its checks come before the next frame().
 */
#include "app/controller/data_model/holder_fixture.h"

#include "features/location_provider/image_features_map.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "support/default_log_capture.h"

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::location_provider::ImageFeaturesMap;
using features::location_provider::Map;
using features::location_provider::MapKind;
using features::location_provider::MapType;
using features::location_provider::PointsMap;
using features::location_provider::RectangleAreaMap;
using features::motion_planner::Path;
using pilotdeck::test::DefaultLogCapture;

const core::Pose origin;

// Leaves the fields other than x and y at their defaults, so two poses made from the same numbers
// compare equal.
core::Pose at(double x, double y = 0)
{
    core::Pose pose;
    pose.x = x;
    pose.y = y;
    return pose;
}

class HolderFrameTest : public HolderTest {
protected:
    // Watching marks the seeded groups as changed. The extra frame uses up those flags, so that a
    // flag seen in a test comes from the signals of that test.
    void SetUp() override
    {
        robot_ = newRobot();
        holder_.addWatchRobot(robot_);
        frame();
    }
    NrvnRobotControllerSignalAgent& emitter() { return emitterOf(robot_); }

    boost::shared_ptr<Robot> robot_;
};

// Two poses are emitted before one frame: at(1) is overwritten by at(2) while it waits, and the
// model never shows it. The second frame has nothing pending, so the flag falls back to false.
TEST_F(HolderFrameTest, only_the_last_pose_of_a_frame_arrives_and_its_flag_lasts_one_frame)
{
    emit emitter().signalRobotPoseChanged(origin, at(1));
    emit emitter().signalRobotPoseChanged(at(1), at(2));
    RobotMapData& data = frame();
    EXPECT_TRUE(data.poseChanged);
    EXPECT_EQ(data.pose, at(2));
    EXPECT_FALSE(frame().poseChanged);
}

// No signal and a signal with boost::none mean different things. The second frame has nothing
// pending and keeps status 3, while the boost::none that follows is itself a pending value and
// empties the status.
TEST_F(HolderFrameTest, an_empty_action_status_clears_the_current_one)
{
    emit emitter().signalCurrentActionStatusChanged(core::ActionStatus(3));
    frame();
    EXPECT_TRUE(holder_.model().getCurrentActionStatus() == core::ActionStatus(3));
    frame();
    EXPECT_TRUE(holder_.model().getCurrentActionStatus() == core::ActionStatus(3));
    emit emitter().signalCurrentActionStatusChanged(boost::none);
    frame();
    EXPECT_FALSE(holder_.model().getCurrentActionStatus());
}

// The last signal argument is true for a partial update and false for a whole map. The 10 at (5,
// 5) is already drawn and the 20 is still queued when the whole map of 30 arrives, and both must
// go. The later partials are then laid over the 30 in the order they were sent.
TEST_F(HolderFrameTest, a_whole_map_clears_the_grid_before_it_and_its_partials_merge_in_order)
{
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(5, 5, 2, 2, 10), true);
    frame();
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 2, 2, 20), true);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 4, 4, 30), false);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 1, 1, 40), true);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0.1f, 0, 1, 1, 50), true);
    const auto& grid = frame().exploreMap;
    // Cells are 0.05 wide. The point 0.01 lies in the first cell, overwritten by 40; 0.06 lies in
    // the second, still 30 from the whole map; 0.11 lies in the third, where the piece placed at x
    // = 0.1 wrote 50. Cleared ground reads 0.
    EXPECT_EQ(grid.getCellAt(5.01f, 5.01f), 0);
    EXPECT_EQ(grid.getCellAt(0.01f, 0.01f), 40);
    EXPECT_EQ(grid.getCellAt(0.06f, 0.06f), 30);
    EXPECT_EQ(grid.getCellAt(0.11f, 0.01f), 50);
}

// A grid's queue holds 300 updates, so the 301st pushes out the oldest. If the one pushed out was
// a whole map, its duty to clear the grid must move to the next update in line, or old cells would
// stay visible.
TEST_F(HolderFrameTest, overflow_drops_the_oldest_partial_and_a_dropped_clear_passes_to_the_new_front)
{
    // Each piece covers one cell, a step of 0.05 further along x, with the value 1 + i % 100.
    // Neighbours thus differ, and a lost or shifted piece shows in the values read back.
    for (int i = 0; i < 301; ++i) {
        emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Sweep,
                                        piece(0.05f * static_cast<float>(i), 0, 1, 1, 1 + static_cast<uint8_t>(i % 100)),
                                        true);
    }
    EXPECT_EQ(holder_.droppedMapUpdates(), 1u);
    const auto& sweep = frame().sweepMap;
    // Piece 0 was dropped, so its cell was never written. Piece 1 is the oldest survivor with
    // value 2, and piece 300 wrote 1 + 300 % 100 = 1 at x = 15.
    EXPECT_EQ(sweep.getCellAt(0.01f, 0.01f), 0);
    EXPECT_EQ(sweep.getCellAt(0.06f, 0.01f), 2);
    EXPECT_EQ(sweep.getCellAt(0.05f * 300 + 0.01f, 0.01f), 1);

    // Stale cells from before a whole map that overflows away still go.
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(-1, -1, 1, 1, 9), true);
    // Draws the 9 at (-1, -1) now, so that it is in the grid and no longer in the queue when the
    // whole map arrives.
    frame();
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 2, 2, 7), false);
    // One whole map and 300 partials make 301 updates, which drops the whole map itself. The 9
    // still disappears because the first remaining partial takes over the clear.
    for (int i = 0; i < 300; ++i)
        emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 1, 1, 8), true);
    const auto& explore = frame().exploreMap;
    EXPECT_EQ(explore.getCellAt(-0.99f, -0.99f), 0);
    EXPECT_EQ(explore.getCellAt(0.01f, 0.01f), 8);
}

// A whole map makes the updates queued before it pointless, so they are thrown away. These 299 do
// not count as dropped: the counter is for overflow and stays at 0.
TEST_F(HolderFrameTest, a_whole_map_discards_what_was_queued_before_it)
{
    for (int i = 0; i < 299; ++i)
        emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(2, 2, 1, 1, 5), true);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, piece(0, 0, 1, 1, 6), false);
    const auto& explore = frame().exploreMap;
    EXPECT_EQ(explore.getCellAt(2.01f, 2.01f), 0);
    EXPECT_EQ(explore.getCellAt(0.01f, 0.01f), 6);
    EXPECT_EQ(holder_.droppedMapUpdates(), 0u);

    // The local hidden map keeps only its latest update.
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::LocalHidden, piece(0, 0, 1, 1, 3), true);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::LocalHidden, piece(1, 1, 1, 1, 4), true);
    const auto& local = frame().localHiddenMap;
    // Although both updates are partial, the second replaces the first while it waits, so the
    // first piece is never drawn and its cell reads 0.
    EXPECT_EQ(local.getCellAt(0.01f, 0.01f), 0);
    EXPECT_EQ(local.getCellAt(1.01f, 1.01f), 4);
}

// An update is accepted when its kind, its type and the actual class of the map agree. Two good
// image feature maps are mixed with mismatched ones, and the model must end up with just those
// two.
TEST_F(HolderFrameTest, maps_are_routed_by_kind_and_type)
{
    ImageFeaturesMap dbow, marker, notFeatures;
    PointsMap uwb(0);
    RectangleAreaMap areas(0);
    areas.resize(1);
    emit emitter().signalMapUpdated(MapType::Points, MapKind::Uwb, uwb, false);
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Kind50, dbow, false);
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Maker, marker, false);
    // Right kind but wrong type. Were it accepted, it would replace the marker map sent just
    // before, and the getImpl() comparison below would fail.
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Maker, notFeatures, false);
    // Here kind and type agree, but the map passed is a grid piece and not an ImageFeaturesMap, so
    // it must not replace the marker map either.
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Maker, piece(0, 0, 1, 1, 1), false);
    emit emitter().signalMapUpdated(MapType::RectangleArea, MapKind::RectangleArea, areas, false);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Operational, piece(0, 0, 1, 1, 1), false);
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Kind71, ImageFeaturesMap(), false);
    // A default Map carries no grid. It is passed over, and the explore map stays without data.
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Explorer, Map(), false);
    RobotMapData& data = frame();
    EXPECT_TRUE(data.uwbMapChanged);
    // Equal getImpl() pointers show that the model shares the sender's map and does not hold a
    // copy of its contents.
    EXPECT_EQ(data.uwbMap.getImpl(), uwb.getImpl());
    EXPECT_TRUE(data.imageFeaturesMapsChanged);
    ASSERT_EQ(data.imageFeaturesMaps.size(), 2u);
    EXPECT_EQ(data.imageFeaturesMaps.at(MapKind::Maker).getImpl(), marker.getImpl());
    EXPECT_EQ(data.rectangleAreaMap.getAreaCount(), 1u);
    EXPECT_FALSE(data.exploreMap.hasData());
    EXPECT_FALSE(frame().uwbMapChanged);
}

// A clear reaches the pending updates of its kind as well as what is already shown, though the
// effect differs by kind. The hidden grid loses its data, the points and rectangle area maps
// become empty but not null, and for image features just the pending map goes.
TEST_F(HolderFrameTest, clears_are_routed_by_kind)
{
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Hidden, piece(0, 0, 1, 1, 5), true);
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Kind50, ImageFeaturesMap(), false);
    frame();
    ImageFeaturesMap marker;
    emit emitter().signalMapUpdated(MapType::ImageFeatures, MapKind::Maker, marker, false);
    emit emitter().signalMapUpdated(MapType::Bitmap, MapKind::Hidden, piece(1, 1, 1, 1, 6), true);
    // At this point the 5 is drawn and the 6 is still queued. Both must go, since a queued piece
    // that outlived the clear would bring data back in the next frame.
    emit emitter().signalClearMap(MapKind::Hidden);
    emit emitter().signalClearMap(MapKind::Uwb);
    emit emitter().signalClearMap(MapKind::Maker);
    emit emitter().signalClearMap(MapKind::RectangleArea);
    emit emitter().signalClearMap(MapKind::Operational);
    RobotMapData& data = frame();
    EXPECT_FALSE(data.hiddenMap.hasData());
    ASSERT_FALSE(data.uwbMap.isNull());
    EXPECT_EQ(data.uwbMap.getPointCount(), 0u);
    // The pending marker map went; the current maps stay.
    EXPECT_FALSE(data.imageFeaturesMapsChanged);
    EXPECT_EQ(data.imageFeaturesMaps.count(MapKind::Kind50), 1u);
    ASSERT_FALSE(data.rectangleAreaMap.isNull());
    EXPECT_EQ(data.rectangleAreaMap.getAreaCount(), 0u);
}

// The dock description takes the name of the first listed dock that lies less than 0.05 from it.
// The limit itself is excluded: 0.04 gives the dock's name, 0.05 keeps the name sent with the
// description.
TEST_F(HolderFrameTest, a_dock_closer_than_five_centimetres_names_the_description)
{
    const struct {
        double offset;
        const char* name;
    } cases[] = {{0.04, "dock-2"}, {0.05, "described"}};
    for (const auto& c : cases) {
        // dock-1 is 4 away and must be skipped although it comes first. dock-2 and dock-3 share
        // one position, so list order decides between them.
        const std::vector<core::PoseEntry> docks{core::PoseEntry{"dock-1", {}, at(5), 0, {}},
                                                 core::PoseEntry{"dock-2", {}, at(1, c.offset), 0, {}},
                                                 core::PoseEntry{"dock-3", {}, at(1, c.offset), 0, {}}};
        emit emitter().signalHomeDocksChanged({}, docks);
        emit emitter().signalHomeDockDescChanged(boost::none, core::HomeDesc{at(1), 0.4, "described"});
        RobotMapData& data = frame();
        EXPECT_TRUE(data.homeDockChanged);
        ASSERT_TRUE(data.homeDockDesc);
        EXPECT_EQ(data.homeDockDesc->name, c.name) << c.offset;
        EXPECT_EQ(data.homeDocks.size(), 3u);
    }
}

// Many groups are sent before a single frame to show that they wait independently of each other. A
// null pointer, or an empty laser scan, counts as no news and must not wipe a value that is
// already waiting.
TEST_F(HolderFrameTest, shared_values_are_taken_and_null_pointers_leave_the_pending_ones)
{
    auto walls = std::make_shared<std::vector<core::Line>>(1, core::Line{0, 0, 1, 1, 7});
    emit emitter().signalVirtualWallChanged(walls);
    emit emitter().signalVirtualWallChanged(nullptr);
    emit emitter().signalVirtualTrackChanged(std::make_shared<std::vector<core::Line>>(2));
    emit emitter().signalImpactSensorsInfoChanged(
        std::make_shared<const std::vector<features::impact_sensor::ImpactSensorInfo>>(3));
    auto values = std::make_shared<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>();
    (*values)[4].value = 1.5f;
    emit emitter().signalImpactSensorsValuesChanged(values);
    emit emitter().signalSensorsBriefInfoChanged(std::make_shared<const std::vector<core::SensorBriefInfo>>(2));
    auto health = std::make_shared<features::system_resource::BaseHealthInfo>();
    health->hasFatal = true;
    emit emitter().signalBaseHealthInfoChanged(health);
    auto status = std::make_shared<RobotDeviceStatusInfo>();
    status->boardTemperature = 312;
    emit emitter().signalRobotDeviceStatusChanged(status);
    emit emitter().signalRobotDeviceStatusChanged(nullptr);
    emit emitter().signalHealthStatusChanged(0, 5);
    emit emitter().signalCtrlFlagsChanged(0, 3);
    emit emitter().signalPathMilestonesChanged(Path({{1, 1, 0}, {2, 2, 0}}), Path({{2, 2, 0}}));
    features::system_resource::LaserScan scan(std::vector<features::system_resource::LaserPoint>(4));
    emit emitter().signalLaserScanChanged(scan, at(3));
    // The empty scan comes with another pose. Points and pose belong together, so both must remain
    // those of the first scan: four points taken at x = 3.
    emit emitter().signalLaserScanChanged(features::system_resource::LaserScan(), at(9));

    RobotMapData& data = frame();
    ASSERT_EQ(data.virtualWalls.size(), 1u);
    EXPECT_EQ(data.virtualWalls[0].id, 7);
    EXPECT_TRUE(data.virtualWallsChanged && data.virtualTracksChanged && data.impactSensorsInfoChanged &&
                data.impactSensorValuesChanged && data.sensorsBriefInfoChanged && data.baseHealthInfoChanged &&
                data.pathChanged && data.laserScanChanged);
    EXPECT_EQ(data.virtualTracks.size(), 2u);
    EXPECT_EQ(data.impactSensorsInfo.size(), 3u);
    EXPECT_EQ(data.impactSensorValues.at(4).value, 1.5f);
    EXPECT_EQ(data.sensorsBriefInfo.size(), 2u);
    EXPECT_TRUE(data.baseHealthInfo.hasFatal);
    EXPECT_EQ(data.deviceStatus.boardTemperature, 312);
    EXPECT_EQ(data.healthStatus, 5u);
    EXPECT_EQ(data.ctrlFlags, 3u);
    EXPECT_EQ(data.remainingPath.size(), 2u);
    EXPECT_EQ(data.remainingMilestones.size(), 1u);
    EXPECT_EQ(data.laserPoints.size(), 4u);
    EXPECT_EQ(data.laserScanPose, at(3));

    RobotMapData& next = frame();
    // The flags drop after one frame, but the values stay: the health status is still 5 with no
    // new signal.
    EXPECT_FALSE(next.virtualWallsChanged || next.laserScanChanged || next.pathChanged);
    EXPECT_EQ(next.healthStatus, 5u);
}

// The index says where a batch begins in the path collected so far. Points from there on are
// replaced and the path grows as needed, while a negative index throws away the old path first.
TEST_F(HolderFrameTest, past_path_batches_continue_the_path_and_a_negative_index_starts_it_anew)
{
    emit emitter().signalPastPathChanged(-1, Path({{0, 0, 0}, {1, 0, 0}}));
    // Index 1 keeps point 0, replaces (1, 0) with (1, 0.5) and adds (2, 0), which leaves three
    // points.
    emit emitter().signalPastPathChanged(1, Path({{1, 0.5, 0}, {2, 0, 0}}));
    // A default Path holds no point list, so the three points are left alone.
    emit emitter().signalPastPathChanged(2, Path());
    RobotMapData& data = frame();
    EXPECT_TRUE(data.pastPathChanged);
    ASSERT_EQ(data.pastPath.size(), 3u);
    EXPECT_EQ(data.pastPath[1].y, 0.5);

    // Unlike the default Path above, this one holds a list with nothing in it. With the negative
    // index it starts a new, empty path, which is a change and sets the flag.
    emit emitter().signalPastPathChanged(-1, Path(std::vector<core::Location>()));
    RobotMapData& restarted = frame();
    EXPECT_TRUE(restarted.pastPathChanged);
    EXPECT_TRUE(restarted.pastPath.empty());
}

// Points of interest that the robot's version does not allow are kept pending and not lost. A
// version change is enough to release them, without a second signal.
TEST_F(HolderFrameTest, points_of_interest_wait_for_a_robot_version_that_shows_them)
{
    DefaultLogCapture logs;
    const core::PoseEntryMap pois{{"a", core::PoseEntry{"a", {}, at(1), 0, {}}}};
    // This is the model's own data, so the version set through it is the one the holder reads in
    // the next frame.
    RobotMapData& data = holder_.model().data();
    data.deviceInfo.kdkVersion = "2.8.0-rtm";
    data.deviceInfo.kdkMajorVersion = 2;
    data.deviceInfo.kdkMinorVersion = 8;
    data.deviceInfo.isRtmVersion = true;
    emit emitter().signalPOIsUpdate(pois);
    EXPECT_FALSE(frame().poisChanged);
    EXPECT_FALSE(frame().poisChanged);
    EXPECT_TRUE(holder_.model().getPois().empty());
    const auto held = logs.textsFrom("NrvnRobotClientDataModelHolder");
    // Two frames held the points back, yet there is one log line, so the message is not repeated
    // with each frame. It names the version that caused the wait.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0].find("2.8.0-rtm"), std::string::npos);

    // The rule as the robots expect it: the minor number alone lets 1.9 through.
    data.deviceInfo.kdkMajorVersion = 1;
    data.deviceInfo.kdkMinorVersion = 9;
    EXPECT_TRUE(frame().poisChanged);
    EXPECT_EQ(holder_.model().getPois().size(), 1u);

    // The same points again bring no change, so the flag stays down even though a signal arrived.
    emit emitter().signalPOIsUpdate(pois);
    EXPECT_FALSE(frame().poisChanged);
}

// A configuration signal must also reach the map's robot layer during the frame. The first one
// describes the robot's shape, the second lacks it and makes the layer fall back to defaults.
TEST_F(HolderFrameTest, a_new_robot_configuration_refreshes_the_robot_layer)
{
    auto layer = boost::make_shared<RecordingRobotLayer>();
    installLayerManager(layer);
    Json::Value config;
    config["base"]["robot_size"] = 0.55;
    config["motion_plan"]["robot_model"]["collision_model"]["shape"][0][0] = 0.3;
    config["motion_plan"]["robot_model"]["collision_model"]["shape"][0][1] = 0.25;
    emit emitter().signalRobotConfigChanged(config);
    frame();
    EXPECT_EQ(holder_.model().getRobotConfig(), config);
    EXPECT_FLOAT_EQ(layer->shape.size, 0.55f);
    ASSERT_TRUE(layer->shape.footprint);
    // The footprint is twice the configured half extent: 0.3 gives 0.6.
    EXPECT_FLOAT_EQ(layer->shape.footprint->first, 0.6f);
    EXPECT_FALSE(layer->shape.frontAreas);
    EXPECT_EQ(layer->color, 0x660000FFu);

    Json::Value estimated;
    estimated["other"] = 1;
    emit emitter().signalRobotConfigChanged(estimated);
    frame();
    // Without a robot_size the size becomes 0.36 rather than staying at the earlier 0.55, and the
    // colour changes too, which sets an estimated shape apart from a configured one.
    EXPECT_FLOAT_EQ(layer->shape.size, 0.36f);
    EXPECT_EQ(layer->color, 0x668A2BE2u);
}

// Goes through three missing links: no layer manager yet, a manager without a robot layer, and a
// holder without a context. There is nothing to compare; the test passes if each call returns
// normally.
TEST_F(HolderTest, refreshing_without_a_layer_manager_or_robot_layer_does_nothing)
{
    holder_.refreshRobotLayer();
    installLayerManager(nullptr);
    holder_.refreshRobotLayer();
    NrvnRobotClientDataModelHolder withoutContext{nullptr};
    withoutContext.refreshRobotLayer();
}

// The holder listens to one robot at a time. Signals from another controller are ignored, and
// unwatching cuts the link but leaves the last pose in the model.
TEST_F(HolderTest, only_the_watched_controller_reaches_the_model_and_none_after_unwatching)
{
    auto watched = newRobot();
    auto other = newRobot();
    holder_.addWatchRobot(watched);
    frame();
    emit emitterOf(other).signalRobotPoseChanged(origin, at(7));
    emit emitterOf(other).signalHealthStatusChanged(0, 9);
    EXPECT_FALSE(frame().poseChanged);
    EXPECT_EQ(holder_.model().getHealthStatus(), 0u);

    emit emitterOf(watched).signalRobotPoseChanged(origin, at(1));
    EXPECT_EQ(frame().pose, at(1));

    holder_.removeWatchRobot(watched);
    emit emitterOf(watched).signalRobotPoseChanged(at(1), at(2));
    RobotMapData& data = frame();
    EXPECT_FALSE(data.poseChanged);
    EXPECT_EQ(data.pose, at(1));

    // Watching the other robot makes it the one that counts.
    holder_.addWatchRobot(other);
    emit emitterOf(other).signalRobotPoseChanged(origin, at(3));
    emit emitterOf(watched).signalRobotPoseChanged(origin, at(4));
    EXPECT_EQ(frame().pose, at(3));
}

// Fills the model with leftovers first, then watches a robot that is not connected. The seeding
// must overwrite them with the controller's empty values inside addWatchRobot itself, since no
// frame is run here.
TEST_F(HolderTest, watching_seeds_the_model_and_marks_every_seeded_group_changed)
{
    auto robot = newRobot();
    RobotMapData& data = holder_.model().data();
    data.homeDocks.resize(2);
    data.imageFeaturesMaps.emplace(MapKind::Kind50, ImageFeaturesMap());
    data.rectangleAreaMap = RectangleAreaMap(0);
    data.deviceStatus.boardTemperature = 5;
    data.impactSensorValues[1].value = 1;
    holder_.addWatchRobot(robot);
    EXPECT_TRUE(data.homeDocks.empty());
    EXPECT_TRUE(data.homeDockChanged);
    EXPECT_TRUE(data.imageFeaturesMaps.empty());
    EXPECT_TRUE(data.imageFeaturesMapsChanged);
    EXPECT_TRUE(data.rectangleAreaMap.isNull());
    EXPECT_TRUE(data.rectangleAreasChanged);
    // The temperature of a device status that has not been received; a plain 0 could be mistaken
    // for a reading.
    EXPECT_EQ(data.deviceStatus.boardTemperature, -999);
    EXPECT_TRUE(data.impactSensorValues.empty());
    EXPECT_TRUE(data.poseChanged && data.impactSensorsInfoChanged && data.sensorsBriefInfoChanged);
}

// The closing line shows that the removal ran through to its end and did not return early.
TEST_F(HolderTest, unwatching_logs_its_begin_and_end)
{
    DefaultLogCapture logs;
    auto robot = newRobot();
    holder_.addWatchRobot(robot);
    holder_.removeWatchRobot(robot);
    EXPECT_EQ(logs.textsFrom("NrvnRobotClientDataModelHolder.removeWatchRobot"),
              (std::vector<std::string>{"Begin.", "End."}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
