/*
 * Checks how robot results become cached values and Qt signals, by calling the cache's handlers
 * directly on the test's own thread. A handler compares or collects what it is given, stores it
 * and emits a signal, and the tests record those emissions through lambdas. The lambdas are
 * connected without a receiver object, so they run inside the emitting call and the records can be
 * compared right after it. Signal agent, poll intervals and request table are shared with the
 * cache by reference, which lets a test see side effects such as a changed interval or a
 * switched-off item.
 */
#include "controller/status_cache.h"

#include "controller/async_task.h"
#include "host_api/controller/controller.h"

#include "core/pose.h"
#include "core/pose_entry.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/points_map.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

namespace lp = features::location_provider;
namespace sr = features::system_resource;
using Agent = pilot_deck::NrvnRobotControllerSignalAgent;

// The result handlers called as the robot client's thread calls them, over a
// table of items that are never sent.
struct ProbeParts {
    Agent agent;
    // A clock that stands still is enough here: the tests read the configured intervals and never
    // wait for one to pass.
    PollIntervals intervals{[] { return int64_t{0}; }};
    UpdateInfoTable table;
};

// The order of the bases matters. ProbeParts is constructed first, so the agent, the intervals and
// the table exist when StatusCache receives references to them. They are also destroyed after it.
struct CacheProbe : ProbeParts, StatusCache {
    CacheProbe() : StatusCache(agent, intervals, table)
    {
        // Gives every item a task, so that handlers and tests can ask whether an item is
        // supported, or switch it off, without meeting an empty slot.
        for (int32_t index = 0; index < updateInfoItemCount; ++index)
            table.set(static_cast<UpdateInfoItem>(index), AsyncTask<int>::create(3000, true, "unsent"));
    }
    Agent* getSignalAgent() { return &agent; }
    // Not done by the constructor; a test that looks at intervals calls this first.
    void setPollIntervals() { intervals.installDefaults(); }
    int64_t pollIntervalMs(const std::string& name) const { return intervals.intervalMs(name); }
    bool isUpdateInfoSupported(int32_t index) const { return table.isSupported(index); }
    bool isRectangleAreaMapSupported() const { return table.isSupported(UpdateInfoItem::RectangleAreaMap); }
};

core::Pose poseAt(double x, double yaw = 0)
{
    core::Pose pose;
    pose.x = x;
    pose.yaw = yaw;
    return pose;
}

// Only the number of points counts for the track test, so they are left at their default values.
features::motion_planner::Path pathOf(size_t points)
{
    return features::motion_planner::Path(std::vector<core::Location>(points));
}

TEST(StatusCache, pose_is_announced_only_when_a_component_changes)
{
    CacheProbe probe;
    std::vector<std::pair<double, double>> changes;
    QObject::connect(probe.getSignalAgent(), &Agent::signalRobotPoseChanged,
                     [&](const core::Pose& from, const core::Pose& to) { changes.emplace_back(from.x, to.x); });
    probe.handleRobotPose(poseAt(1));
    probe.handleRobotPose(poseAt(1));
    // Only the yaw differs, so the recorded pair has 1 on both sides. That pair is what shows that
    // the other components are compared as well as x.
    probe.handleRobotPose(poseAt(1, 0.25));
    probe.handleRobotPose(poseAt(0));
    EXPECT_EQ(changes, (std::vector<std::pair<double, double>>{{0, 1}, {1, 1}, {1, 0}}));
    // Filled with another value first, so that the 0 read back must come from the cache.
    core::Pose cached = poseAt(9);
    probe.getCachedPose(cached);
    EXPECT_EQ(cached.x, 0);
}

TEST(StatusCache, flags_change_bit_by_bit_and_mapping_sets_the_map_interval)
{
    CacheProbe probe;
    probe.setPollIntervals();
    std::vector<std::pair<uint32_t, uint32_t>> words;
    QObject::connect(probe.getSignalAgent(), &Agent::signalCtrlFlagsChanged,
                     [&](uint32_t from, uint32_t to) {
                         // The slot may read the controller: no controller lock is held.
                         EXPECT_EQ(probe.getCtrlFlags(), to);
                         words.emplace_back(from, to);
                     });
    probe.handleCtrlFlag(false, Controller::mapping);  // off on a fresh connection: nothing
    // Clearing a flag that was not set is no change, so the default of 200 ms stays and the slower
    // interval is not applied.
    EXPECT_EQ(probe.pollIntervalMs("map"), 200);
    probe.handleCtrlFlag(true, Controller::localization);
    probe.handleCtrlFlag(true, Controller::mapping);
    EXPECT_EQ(probe.pollIntervalMs("map"), 200);
    // Set already: no signal, and no third entry before the 3 to 2 step.
    probe.handleCtrlFlag(true, Controller::mapping);
    probe.handleCtrlFlag(false, Controller::mapping);
    // Only the step from mapping to not mapping brings the interval to 1000 ms.
    EXPECT_EQ(probe.pollIntervalMs("map"), 1000);
    // Localization is bit 2 and mapping is bit 1, so the word goes 0, 2, 3 and back to 2. The
    // other bit is kept at each step.
    EXPECT_EQ(words, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}, {2, 3}, {3, 2}}));
    EXPECT_EQ(probe.getCtrlFlags(), Controller::localization);
}

TEST(StatusCache, robot_configuration_is_stored_parsed_and_announced_on_change)
{
    CacheProbe probe;
    int announced = 0;
    QObject::connect(probe.getSignalAgent(), &Agent::signalRobotConfigChanged, [&](const Json::Value&) { ++announced; });
    probe.handleRobotConfig("not json");  // null, as before: nothing
    probe.handleRobotConfig(R"({"base": /* size */ {"robot_size": 0.5}})");
    // Same content without the comment. The parsed values are compared, not the texts, so this is
    // not announced again.
    probe.handleRobotConfig(R"({"base": {"robot_size": 0.5}})");
    EXPECT_EQ(announced, 1);
    Json::Value config;
    probe.getCachedRobotConfig(config);
    EXPECT_EQ(config["base"]["robot_size"].asDouble(), 0.5);
    // Text that does not parse replaces the stored configuration with null. A configuration was
    // cached before, so this time null is a change, and it is the second announcement.
    probe.handleRobotConfig("{");
    probe.getCachedRobotConfig(config);
    EXPECT_TRUE(config.isNull());
    EXPECT_EQ(announced, 2);
}

TEST(StatusCache, home_dock_description_and_docks_announce_what_changed)
{
    CacheProbe probe;
    std::vector<std::string> events;
    QObject::connect(probe.getSignalAgent(), &Agent::signalHomeDockDescChanged,
                     [&](boost::optional<core::HomeDesc> from, boost::optional<core::HomeDesc> to) {
                         events.push_back(std::string("desc ") + (from ? "present" : "empty") + " -> " +
                                          (to ? to->name : "empty"));
                         if (to) {
                             // The length passes through a float on its way. 0.46f widened to
                             // double is not the double 0.46, so comparing with the plain literal
                             // would fail.
                             EXPECT_EQ(to->length, static_cast<double>(0.46f));
                         }
                     });
    QObject::connect(probe.getSignalAgent(), &Agent::signalHomeDocksChanged,
                     [&](std::vector<core::PoseEntry> from, std::vector<core::PoseEntry> to) {
                         events.push_back("docks " + std::to_string(from.size()) + " -> " + std::to_string(to.size()));
                     });
    probe.handleHomePose(boost::none);
    // Only a pose is handed in; the name "home_dock" and the length in the announced description
    // are added by the cache.
    probe.handleHomePose(poseAt(2));
    probe.handleHomePose(poseAt(2));
    probe.handleHomePose(boost::none);

    core::PoseEntry dock;
    dock.name = "dock-a";
    dock.pose = poseAt(1);
    probe.handleHomeDocks({dock});
    probe.handleHomeDocks({dock});
    dock.name = "dock-b";  // renamed, same pose: the user interface must see it
    probe.handleHomeDocks({dock});
    // An empty list is a valid state and not a lost answer: it is stored and announced as 1 -> 0.
    probe.handleHomeDocks({});
    EXPECT_EQ(events, (std::vector<std::string>{"desc empty -> home_dock", "desc present -> empty", "docks 0 -> 1",
                                                "docks 1 -> 1", "docks 1 -> 0"}));
}

TEST(StatusCache, track_index_moves_to_the_last_point_of_each_batch)
{
    CacheProbe probe;
    std::vector<int> starts;
    QObject::connect(probe.getSignalAgent(), &Agent::signalPastPathChanged,
                     [&](int previous, const features::motion_planner::Path&) { starts.push_back(previous); });
    for (const size_t points : {10, 3, 0, 1})
        probe.handleRobotTrack(pathOf(points));
    // Ten points end at index 9. Three points counted from index 9 are 9, 10 and 11, so the next
    // start is 11. The empty batch is announced too but leaves the index at 11, which the last
    // batch then reports.
    EXPECT_EQ(starts, (std::vector<int>{-1, 9, 11, 11}));
}

TEST(StatusCache, device_status_is_announced_once_all_three_parts_arrived)
{
    CacheProbe probe;
    std::vector<std::shared_ptr<pilot_deck::RobotDeviceStatusInfo>> records;
    QObject::connect(probe.getSignalAgent(), &Agent::signalRobotDeviceStatusChanged,
                     [&](const std::shared_ptr<pilot_deck::RobotDeviceStatusInfo>& record) { records.push_back(record); });
    sr::PowerStatus power;
    power.batteryPercentage = 80;
    robot_platforms::detail::objects::SystemResourceInfo resource;
    resource.board_temperature = 45;
    resource.on_dock = true;
    resource.is_charging = true;
    // The two sources disagree about charging on purpose: the power status leaves it unset while
    // the system resource says true. The record then shows which one was used.
    probe.handlePowerStatus(power);
    probe.handleSystemResource(resource);
    EXPECT_TRUE(records.empty());
    probe.handleLocalizationQuality(70);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->powerStatus.batteryPercentage, 80);
    EXPECT_FALSE(records[0]->powerStatus.isCharging);  // the power status itself came
    // The board temperature is stored in tenths: 45 becomes 450.
    EXPECT_EQ(records[0]->boardTemperature, 450);
    EXPECT_EQ(records[0]->localizationQuality, 70);

    // Without the power-status request the system resource stands in for it.
    probe.table.task(UpdateInfoItem::PowerStatus).switchOff();
    probe.handleSystemResource(resource);
    probe.handleLocalizationQuality(71);
    // Exactly one more record from two calls: after an announcement the parts are collected anew,
    // and the resource alone did not send one.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1]->powerStatus.isCharging);
    EXPECT_EQ(records[1]->powerStatus.dockingStatus, sr::DockingStatus::on_dock);
    EXPECT_EQ(records[1]->powerStatus.batteryPercentage, 80);  // not taken from the record
    // A record once announced is never written again.
    EXPECT_EQ(records[0]->localizationQuality, 70);
    // The slots keep shared pointers to what they received, so the cache has to fill a new record
    // for each announcement. Changing the old one would alter data a receiver still holds.
    EXPECT_EQ(records[1]->localizationQuality, 71);
}

TEST(StatusCache, a_laser_scan_goes_out_at_its_own_pose_or_else_the_robot_pose_and_a_null_scan_is_dropped)
{
    CacheProbe probe;
    std::vector<double> posesX;
    QObject::connect(probe.getSignalAgent(), &Agent::signalLaserScanChanged,
                     [&](const sr::LaserScan&, const core::Pose& pose) { posesX.push_back(pose.x); });
    probe.handleRobotPose(poseAt(2));
    // A default-constructed scan is the null one. The scans below are built from an empty point
    // list, which makes them valid scans without points, and those are sent.
    probe.handleLaserScan(sr::LaserScan());
    const sr::LaserScan located(std::vector<sr::LaserPoint>{});
    located.setPose(poseAt(5));
    located.setHasPose();
    // A pose the scan does not claim is not its own.
    const sr::LaserScan unlocated(std::vector<sr::LaserPoint>{});
    unlocated.setPose(poseAt(7));
    probe.handleLaserScan(located);
    probe.handleLaserScan(unlocated);
    // The located scan goes out at 5. The unlocated one carries a pose at 7 but never set the
    // flag, so it gets the robot's pose at 2.
    EXPECT_EQ(posesX, (std::vector<double>{5, 2}));
}

TEST(StatusCache, maps_of_the_wrong_type_switch_their_item_off_and_empty_maps_are_dropped)
{
    CacheProbe probe;
    int announced = 0;
    QObject::connect(probe.getSignalAgent(), &Agent::signalMapUpdated,
                     [&](lp::MapType, lp::MapKind, const lp::Map&, bool) { ++announced; });
    const auto maker = static_cast<int32_t>(UpdateInfoItem::MakerMap);
    const auto areas = static_cast<int32_t>(UpdateInfoItem::RectangleAreaMap);
    // An empty map has no type to judge, so it must not switch the item off; it is only dropped.
    probe.handleMap(lp::Map(), lp::MapKind::Maker, true);
    probe.handleMap(lp::Map(), lp::MapKind::RectangleArea, false);
    EXPECT_TRUE(probe.isUpdateInfoSupported(maker));
    EXPECT_TRUE(probe.isRectangleAreaMapSupported());
    probe.handleMap(lp::BitmapMap(), lp::MapKind::Explorer, true);
    EXPECT_EQ(announced, 1);
    // A points map where the maker map is expected, then a bitmap where rectangle areas are
    // expected. Both switch off their item and neither is announced, so the count stays at the
    // explorer map's 1.
    probe.handleMap(lp::PointsMap(3), lp::MapKind::Maker, true);
    probe.handleMap(lp::BitmapMap(), lp::MapKind::RectangleArea, false);
    EXPECT_FALSE(probe.isUpdateInfoSupported(maker));
    EXPECT_FALSE(probe.isUpdateInfoSupported(areas));
    EXPECT_EQ(announced, 1);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
