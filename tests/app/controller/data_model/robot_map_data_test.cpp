/*
 * Exercises the record of robot and map state through its whole-record operations: reset with a
 * keep set, assignment, a shift of the map origin, clearing areas by usage and clearing the change
 * flags. Most tests start from filledRecord, apply one operation, then check both the contents and
 * the flags that tell readers what changed. The helpers that store scheduling points as JSON text
 * in an area's metadata are tested here too, because the origin shift has to read, move and
 * rewrite those points.
 */
#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "controller/data_model/robot_map_data.h"

#include "features/location_provider/bitmap_map.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using features::location_provider::ImageFeaturesMap;
using features::location_provider::MapKind;
using features::location_provider::PointsMap;
using features::location_provider::RectangleAreaMap;

// Spelled out as the stored text. The origin shift has to find the points under this very key, so
// a different spelling on either side leaves them unmoved and fails the shift test.
const char* const frontPointsKey = "elevator_extra_front_scheduling_points";

// Gives a one-metre segment along y = 2 from x to x + 1. The id is set after construction, as the
// constructor call takes none.
RectangleArea area(uint32_t id, ArtifactUsage usage, float x = 1.0f)
{
    RectangleArea a(core::Vector2f(x, 2.0f), core::Vector2f(x + 1.0f, 2.0f), 0.5f, usage);
    a.id = id;
    return a;
}

// Every item holds something, with its flag cleared.
RobotMapData filledRecord()
{
    RobotMapData data;
    data.healthStatus = 7;
    data.auxFlag = true;
    data.trackWithObstacleAvoidance = true;
    data.robotConfig["base"]["robot_size"] = 0.5;
    data.deviceInfo.kdkVersion = "3.1.0-rtm";
    data.deviceStatus.boardTemperature = 250;
    // Set so that the tests can tell two behaviours apart: reset leaves this status in place,
    // while assignment does not carry it to the copy.
    data.currentActionStatus = core::ActionStatus(2);
    data.homeDockDesc = core::HomeDesc{core::Pose{1, 2, 0, 0.5, 0, 0}, 0.4, "dock"};
    data.homeDocks.push_back(core::PoseEntry{"dock", {}, core::Pose{1, 2, 0, 0, 0, 0}, 0, {}});
    data.pose = core::Pose{1.5, 2.5, 0.25, 0.1, 0, 0};
    // Twelve cells of 0.05 m from (0, 0) cover 0.2 m by 0.15 m, so the point (0.01, 0.01) read in
    // the copy test lies in the first cell and gives 40.
    const std::vector<int8_t> cells(4 * 3, 40);
    data.exploreMap.mergeCells(0.0f, 0.0f, 0.05f, 4, 3, cells.data());
    // The point map of a default record is null. Assigning a constructed one gives the record a
    // map object that can be resized and filled; the rectangle-area map below is set up the same
    // way.
    data.uwbMap = PointsMap(0);
    data.uwbMap.resize(1);
    data.uwbMap.pointAt(0).location = core::Location{3, 4, 1};
    ImageFeaturesMap features;
    features.resize(1);
    features.featureAt(0).camera_pose = core::Pose{5, 6, 0, 0, 0, 0};
    data.imageFeaturesMaps.emplace(MapKind::Kind50, features);
    data.virtualWalls.push_back(core::Line{0, 0, 1, 1, 3});
    data.virtualTracks.push_back(core::Line{2, 2, 3, 3, 4});
    data.impactSensorsInfo.resize(1);
    data.impactSensorValues[1].value = 1;
    data.sensorsBriefInfo.resize(1);
    data.remainingPath = {{1, 1, 0}};
    data.remainingMilestones = {{2, 2, 0}};
    data.laserScanPose = core::Pose{1, 1, 0, 0, 0, 0};
    data.laserPoints.resize(3);
    data.baseHealthInfo.hasError = true;
    data.pastPath = {{0.5, 0.5, 0}};
    data.pois["p"] = core::PoseEntry{"p", {}, core::Pose{7, 8, 0, 0, 0, 0}, 0, {}};
    data.rectangleAreaMap = RectangleAreaMap(0);
    data.rectangleAreaMap.id() = "areas";
    data.rectangleAreaMap.appendAreas({area(1, ArtifactUsage::ElevatorArea), area(2, ArtifactUsage::MaintenanceArea)});
    // Has to come last. A flag found raised in a test is then the work of the operation under test
    // and not of the filling above.
    data.clearChangeFlags();
    return data;
}

// Groups named in the set keep contents and flag. The rest go back to their defaults, and those
// with a change flag raise it, so that readers notice the data has gone.
TEST(RobotMapDataTest, reset_keeps_exactly_the_groups_in_the_keep_set)
{
    RobotMapData data = filledRecord();
    data.reset({RobotMapItem::VirtualWalls, RobotMapItem::Pois});

    EXPECT_EQ(data.virtualWalls.size(), 1u);
    EXPECT_FALSE(data.virtualWallsChanged);
    EXPECT_EQ(data.pois.size(), 1u);
    EXPECT_FALSE(data.poisChanged);

    EXPECT_EQ(data.healthStatus, 0u);
    EXPECT_FALSE(data.auxFlag);
    EXPECT_FALSE(data.trackWithObstacleAvoidance);
    EXPECT_TRUE(data.robotConfig.isNull());
    EXPECT_TRUE(data.deviceInfo.kdkVersion.empty());
    // Cleared device readings are negative markers and not 0, which could pass for a measurement.
    // The temperature was 250 before the reset; the localization quality was not filled in and
    // shows just the default.
    EXPECT_EQ(data.deviceStatus.boardTemperature, -999);
    EXPECT_EQ(data.deviceStatus.localizationQuality, -1);
    EXPECT_TRUE(data.homeDockChanged);
    EXPECT_FALSE(data.homeDockDesc);
    EXPECT_TRUE(data.homeDocks.empty());
    EXPECT_TRUE(data.poseChanged);
    EXPECT_EQ(data.pose, core::Pose());
    EXPECT_FALSE(data.exploreMap.hasData());
    EXPECT_TRUE(data.uwbMapChanged);
    EXPECT_TRUE(data.uwbMap.isNull());
    EXPECT_TRUE(data.imageFeaturesMaps.empty());
    EXPECT_TRUE(data.virtualTracksChanged);
    EXPECT_TRUE(data.virtualTracks.empty());
    EXPECT_TRUE(data.impactSensorsInfo.empty() && data.impactSensorValues.empty() && data.sensorsBriefInfo.empty());
    EXPECT_TRUE(data.remainingPath.empty() && data.remainingMilestones.empty() && data.pathChanged);
    EXPECT_TRUE(data.laserPoints.empty() && data.laserScanChanged);
    EXPECT_FALSE(data.baseHealthInfo.hasError);
    EXPECT_TRUE(data.pastPath.empty() && data.pastPathChanged);
    // The rectangle-area map itself stays, emptied.
    ASSERT_FALSE(data.rectangleAreaMap.isNull());
    EXPECT_EQ(data.rectangleAreaMap.getAreaCount(), 0u);
    EXPECT_TRUE(data.rectangleAreasChanged);
    // Not an item of the record's reset.
    EXPECT_TRUE(data.currentActionStatus == core::ActionStatus(2));
}

// Names the seven groups used as keep items in these tests and checks that neither their contents
// nor their flags move.
TEST(RobotMapDataTest, reset_with_every_group_kept_leaves_those_groups_untouched)
{
    RobotMapData data = filledRecord();
    data.reset({RobotMapItem::HomeDocks, RobotMapItem::VirtualWalls, RobotMapItem::VirtualTracks,
                RobotMapItem::UwbMap, RobotMapItem::Pois, RobotMapItem::ImageFeaturesMaps,
                RobotMapItem::RectangleAreaMap});
    // The HomeDocks item covers the dock description as well as the list of docks.
    EXPECT_TRUE(data.homeDockDesc);
    EXPECT_EQ(data.virtualTracks.size(), 1u);
    EXPECT_FALSE(data.uwbMap.isNull());
    EXPECT_EQ(data.imageFeaturesMaps.size(), 1u);
    EXPECT_EQ(data.rectangleAreaMap.getAreaCount(), 2u);
    EXPECT_FALSE(data.homeDockChanged || data.uwbMapChanged || data.imageFeaturesMapsChanged ||
                 data.rectangleAreasChanged);
    // Grids and pose reset whatever the set holds.
    EXPECT_FALSE(data.exploreMap.hasData());
    EXPECT_TRUE(data.poseChanged);
}

// Map objects must be copied in depth. The test changes the source after the assignment and
// expects the old values in the copy, while plain change flags travel along with the data.
TEST(RobotMapDataTest, copy_duplicates_every_map_object_and_keeps_the_flags)
{
    RobotMapData source = filledRecord();
    source.virtualWallsChanged = true;
    RobotMapData copy;
    // Assigns to an existing record, so this runs the assignment operator; a declaration with an
    // initializer would run the copy constructor.
    copy = source;

    EXPECT_TRUE(copy.virtualWallsChanged);
    EXPECT_EQ(copy.pois.size(), 1u);
    // The action status is left out of the copy, although the source holds one.
    EXPECT_FALSE(copy.currentActionStatus);
    EXPECT_EQ(copy.exploreMap.getCellAt(0.01f, 0.01f), 40);

    // If an object were shared, the 99 written here through the source would show up in the copy.
    // The one-cell merge below does the same for the explore grid, whose first cell must stay 40
    // in the copy.
    source.uwbMap.pointAt(0).id = 99;
    source.imageFeaturesMaps.at(MapKind::Kind50).featureAt(0).database_id = 99;
    source.rectangleAreaMap.areaAt(0).id = 99;
    const int8_t other = 1;
    source.exploreMap.mergeCells(0.0f, 0.0f, 0.05f, 1, 1, &other);

    // Different implementation pointers show directly that the two handles do not refer to one
    // map.
    EXPECT_NE(copy.uwbMap.getImpl(), source.uwbMap.getImpl());
    EXPECT_EQ(copy.uwbMap.pointAt(0).id, 0u);
    EXPECT_EQ(copy.imageFeaturesMaps.at(MapKind::Kind50).featureAt(0).database_id, 0u);
    EXPECT_EQ(copy.rectangleAreaMap.areaAt(0).id, 1u);
    EXPECT_EQ(copy.rectangleAreaMap.getId(), "areas");
    EXPECT_EQ(copy.exploreMap.getCellAt(0.01f, 0.01f), 40);
}

// Callers can tell a missing map from an empty one by isNull, so assignment has to pass on that
// difference.
TEST(RobotMapDataTest, copy_of_a_record_without_maps_has_none_rather_than_empty_ones)
{
    RobotMapData source;
    // The target starts out filled, so the assignment also has to drop the maps it already holds.
    RobotMapData copy = filledRecord();
    copy = source;
    EXPECT_TRUE(copy.rectangleAreaMap.isNull());
    EXPECT_TRUE(copy.uwbMap.isNull());
    EXPECT_TRUE(copy.imageFeaturesMaps.empty());

    RobotMapData self = filledRecord();
    RobotMapData& alias = self;
    // Source and target are the same object here. An assignment that cleared the target before
    // reading the source would lose both areas.
    self = alias;
    EXPECT_EQ(self.rectangleAreaMap.getAreaCount(), 2u);
}

// The shift is a whole number of cells, rounded down, and not the requested point itself. With
// 0.05 m cells, 1.23 is 24.6 cells, giving 24 or 1.2 m; -0.07 is -1.4 cells, giving -2 or -0.1 m.
// Coordinates move by the negated corner, (-1.2, 0.1).
TEST(RobotMapDataTest, origin_shift_moves_every_coordinate_by_the_cell_corner_in_single_precision)
{
    RobotMapData data = filledRecord();
    std::vector<core::Location> front{{1.0, 1.0, 0.0}};
    // Area 0 is an elevator area. It gets one readable list under the front key and text that
    // cannot be parsed under the rear key, so one shift covers both outcomes.
    writeLocationsToMetadata(data.rectangleAreaMap.areaAt(0).metadata, frontPointsKey, front);
    data.rectangleAreaMap.areaAt(0).metadata["elevator_extra_rear_scheduling_points"] = "not json";
    const core::RectangleF gridBefore = data.exploreMap.getWholeArea();

    data.modifyMapOriginPoint(1.23f, -0.07f);

    const float dx = -1.2f, dy = 0.1f;
    // Narrows to float, adds in float, then widens. The checks using it compare exactly, and a sum
    // in double can differ in the last digits, as it does for 7 and -1.2f.
    const auto moved = [](double value, float delta) {
        return static_cast<double>(static_cast<float>(value) + delta);
    };
    EXPECT_EQ(data.pose.x, moved(1.5, dx));
    EXPECT_EQ(data.pose.y, moved(2.5, dy));
    // Height and heading do not depend on where the origin lies, so they stay as they were.
    EXPECT_EQ(data.pose.z, 0.25);
    EXPECT_EQ(data.pose.yaw, 0.1);
    EXPECT_TRUE(data.poseChanged);
    EXPECT_EQ(data.homeDockDesc->pose.x, moved(1, dx));
    EXPECT_EQ(data.homeDocks[0].pose.y, moved(2, dy));
    EXPECT_FLOAT_EQ(data.exploreMap.getWholeArea().x, gridBefore.x + dx);
    EXPECT_EQ(data.uwbMap.pointAt(0).location.x, moved(3, dx));
    EXPECT_EQ(data.uwbMap.pointAt(0).location.z, 1.0);
    EXPECT_EQ(data.imageFeaturesMaps.at(MapKind::Kind50).featureAt(0).camera_pose.y, moved(6, dy));
    EXPECT_EQ(data.virtualWalls[0].endX, 1.0f + dx);
    EXPECT_EQ(data.virtualTracks[0].startY, 2.0f + dy);
    EXPECT_EQ(data.remainingPath[0].x, moved(1, dx));
    EXPECT_EQ(data.remainingMilestones[0].y, moved(2, dy));
    EXPECT_EQ(data.laserScanPose.x, moved(1, dx));
    EXPECT_EQ(data.pastPath[0].y, moved(0.5, dy));
    EXPECT_EQ(data.pois.at("p").pose.x, moved(7, dx));
    EXPECT_EQ(data.rectangleAreaMap.areaAt(1).rect.startX, 1.0f + dx);
    // The flags of the impact sensors rise with the shift too, as do those of the areas.
    EXPECT_TRUE(data.impactSensorsInfoChanged && data.impactSensorValuesChanged && data.rectangleAreasChanged);

    std::vector<core::Location> shifted;
    ASSERT_TRUE(readLocationsFromMetadata(data.rectangleAreaMap.areaAt(0).metadata, frontPointsKey, shifted));
    ASSERT_EQ(shifted.size(), 1u);
    // The point 1.0 moves to about -0.20000005 in float. Points are written with two decimals, so
    // it reads back as -0.2 exactly enough for a double comparison.
    EXPECT_DOUBLE_EQ(shifted[0].x, -0.2);
    EXPECT_DOUBLE_EQ(shifted[0].y, 1.1);
    // Unreadable scheduling points stay as they were; other usages carry none.
    EXPECT_EQ(data.rectangleAreaMap.areaAt(0).metadata.at("elevator_extra_rear_scheduling_points"), "not json");
}

// Restricted areas keep their points under another key and in another form, a list of objects
// where elevator areas use a list of pairs. The shift has to follow the usage: (1.5, -2) becomes
// (0.3, -1.9).
TEST(RobotMapDataTest, origin_shift_moves_a_restricted_area_s_scheduling_points_with_it)
{
    RobotMapData data = filledRecord();
    auto& area = data.rectangleAreaMap.areaAt(1);
    // Area 1 is filled in as a maintenance area, so the usage is changed before the shift looks at
    // it.
    area.usage = features::artifact_provider::ArtifactUsage::RestrictedArea;
    area.metadata[restrictedSchedulingPointsKey] = "[{\"x\":1.5,\"y\":-2}]";
    data.modifyMapOriginPoint(1.23f, -0.07f);
    std::vector<core::Location> points;
    ASSERT_TRUE(readRestrictedPoints(data.rectangleAreaMap.areaAt(1).metadata, points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(points[0].x), 1.5f - 1.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(points[0].y), -2.0f + 0.1f);
    // The stored form stays a list of {"x", "y"} objects.
    EXPECT_EQ(data.rectangleAreaMap.areaAt(1).metadata.at(restrictedSchedulingPointsKey).find("\"x\":"), 2u);
}

// An empty list is a valid reading. Pairs, an object without y, a bare object and broken JSON are
// refused.
TEST(RobotMapDataTest, restricted_points_read_only_a_list_of_x_y_objects)
{
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"[{\"x\":1,\"y\":2}]", true}, {"[]", true}, {"[[1,2]]", false}, {"[{\"x\":1}]", false},
                 {"{\"x\":1,\"y\":2}", false}, {"[{", false}};
    for (const auto& c : cases) {
        core::Metadata metadata{{restrictedSchedulingPointsKey, c.text}};
        // The point put in beforehand shows that a refused text leaves the caller's vector alone.
        std::vector<core::Location> points{{9, 9, 9}};
        EXPECT_EQ(readRestrictedPoints(metadata, points), c.read) << c.text;
        if (!c.read) {
            EXPECT_EQ(points.size(), 1u) << c.text;
        }
    }
}

TEST(RobotMapDataTest, scheduling_points_read_only_a_point_list)
{
    // One good list with numbers in pairs, then an object, a pair holding a string, and text cut
    // off in the middle.
    core::Metadata metadata{{"a", "[[1.234,2],[3,4]]"}, {"b", "{\"x\":1}"}, {"c", "[[\"x\",1]]"}, {"d", "[1,"}};
    std::vector<core::Location> points{{9, 9, 9}};
    EXPECT_FALSE(readLocationsFromMetadata(metadata, "absent", points));
    EXPECT_FALSE(readLocationsFromMetadata(metadata, "b", points));
    EXPECT_FALSE(readLocationsFromMetadata(metadata, "c", points));
    EXPECT_FALSE(readLocationsFromMetadata(metadata, "d", points));
    EXPECT_EQ(points.size(), 1u);
    ASSERT_TRUE(readLocationsFromMetadata(metadata, "a", points));
    // Two points and not three: a successful read replaces what the vector held.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x, 1.234);

    // Writing is compact and rounds to two decimals, so 1.234 comes back as 1.23. A rewritten list
    // can therefore differ slightly from the one that was read.
    writeLocationsToMetadata(metadata, "e", points);
    EXPECT_EQ(metadata.at("e").find_first_of(" \t"), std::string::npos);
    std::vector<core::Location> written;
    ASSERT_TRUE(readLocationsFromMetadata(metadata, "e", written));
    EXPECT_DOUBLE_EQ(written[0].x, 1.23);
    EXPECT_DOUBLE_EQ(written[1].y, 4.0);
}

TEST(RobotMapDataTest, clearing_areas_of_one_usage_keeps_the_others_in_order)
{
    RobotMapData data = filledRecord();
    // The usages are now elevator, maintenance, elevator, with a match on either side of the
    // survivor, id 2.
    data.rectangleAreaMap.appendAreas({area(3, ArtifactUsage::ElevatorArea)});
    data.clearRectangleAreas(static_cast<int>(ArtifactUsage::ElevatorArea));
    ASSERT_EQ(data.rectangleAreaMap.getAreaCount(), 1u);
    EXPECT_EQ(data.rectangleAreaMap.areaAt(0).id, 2u);
    EXPECT_EQ(data.rectangleAreaMap.getId(), "areas");
    EXPECT_TRUE(data.rectangleAreasChanged);

    RobotMapData empty;
    // With no map there is nothing to clear: none is created and no change is reported.
    empty.clearRectangleAreas(0);
    EXPECT_TRUE(empty.rectangleAreaMap.isNull());
    EXPECT_FALSE(empty.rectangleAreasChanged);
}

TEST(RobotMapDataTest, clear_change_flags_ends_the_frame_for_every_group_and_grid)
{
    RobotMapData data = filledRecord();
    // An empty keep set raises the flags of the groups that reset covers, and the shift raises
    // those of the impact sensors, so the clearing below has work to do.
    data.reset({});
    data.modifyMapOriginPoint(0.5f, 0.5f);
    data.clearChangeFlags();
    EXPECT_FALSE(data.homeDockChanged || data.poseChanged || data.uwbMapChanged || data.imageFeaturesMapsChanged ||
                 data.virtualWallsChanged || data.virtualTracksChanged || data.impactSensorsInfoChanged ||
                 data.impactSensorValuesChanged || data.sensorsBriefInfoChanged || data.pathChanged ||
                 data.laserScanChanged || data.baseHealthInfoChanged || data.pastPathChanged || data.poisChanged ||
                 data.rectangleAreasChanged);
    // The grid carries its own update mark, which the same call has to clear.
    EXPECT_FALSE(data.exploreMap.isUpdated());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
