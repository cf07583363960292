/*
 * Checks how composite map files and robot pose files are loaded into the data that is later
 * uploaded to a robot. Helpers build layers in memory, the SDK's writer stores them in a temporary
 * folder, the handler loads the file, and the tests read uploadData() or the errorOccurs signals.
 * Some layers are taken over only if the selected robot supports them, so tests that expect those
 * select a robot before loading. A load that fails must report one error and leave the earlier
 * data as it was.
 */
#include "map_handler_fixture.h"

#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "support/temp_folder.h"

#include <QSignalSpy>

#include <fstream>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace objects = robot_platforms::objects;
namespace location = features::location_provider;
using features::location_provider::MapKind;

// The usage word also serves as the layer's name. Type and usage are set apart, so one layer class
// can stand for several rows of the layer table, such as walls and tracks.
template <typename Layer>
boost::shared_ptr<Layer> layerOf(const char* type, const char* usage)
{
    auto layer = boost::make_shared<Layer>();
    layer->setName(usage);
    layer->setType(type);
    layer->setUsage(usage);
    return layer;
}

boost::shared_ptr<objects::GridMapLayer> explore(int32_t width, int32_t height, uint8_t cell)
{
    auto grid = layerOf<objects::GridMapLayer>(objects::GRID_MAP_LAYER_TYPE, "explore");
    grid->setOrigin(-1.5, 2.0, 0);
    grid->setDimension(width, height);
    grid->setResolution(0.05f, 0.05f);
    grid->mapData().assign(static_cast<size_t>(width * height), cell);
    return grid;
}

boost::shared_ptr<objects::LineMapLayer> lines(const char* usage, std::vector<std::string> names)
{
    auto layer = layerOf<objects::LineMapLayer>(objects::LINE_MAP_LAYER_TYPE, usage);
    double x = 0;
    for (const std::string& name : names) {
        // Each line starts one unit further along x, so a line can be told by its position: the
        // second one runs from (1, 0.5) to (2, 1.5).
        layer->lines()[name] = objects::LineEntry{name, {x, 0.5, 0}, {x + 1, 1.5, 0}, {}};
        x += 1;
    }
    return layer;
}

boost::shared_ptr<objects::PoseMapLayer> poses(const char* usage, std::vector<std::string> names)
{
    auto layer = layerOf<objects::PoseMapLayer>(objects::POSE_MAP_LAYER_TYPE, usage);
    double x = 1;
    // x counts up from 1 in the order given, not in name order: for {"b", "a"}, b gets 1 and a
    // gets 2. The dock test relies on this to see which dock came first.
    for (const std::string& name : names) layer->poses()[name] = core::PoseEntry{name, {}, {x++, 2, 0, 0.5, 0, 0}, 0, {}};
    return layer;
}

boost::shared_ptr<objects::ImageFeaturesMapLayer> features(const char* usage, uint32_t type, size_t count)
{
    auto layer = layerOf<objects::ImageFeaturesMapLayer>(objects::IMAGE_FEATURES_MAP_LAYER_TYPE, usage);
    layer->setFeatureType(type);
    // The observations stay default-constructed; only their number is checked after loading.
    layer->featureObservations().resize(count);
    return layer;
}

boost::shared_ptr<objects::PointsMapLayer> points(size_t count)
{
    auto layer = layerOf<objects::PointsMapLayer>(objects::POINTS_MAP_LAYER_TYPE, "pointsmap");
    layer->points().resize(count);
    return layer;
}

boost::shared_ptr<objects::RectangleAreaMapLayer> areas(size_t count)
{
    auto layer = layerOf<objects::RectangleAreaMapLayer>(objects::RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area");
    layer->setId("areas-1");
    layer->areas().resize(count);
    return layer;
}

class MapHandlerLoadTest : public MapHandlerFixture {
protected:
    // The file of the layers, written by the SDK's writer.
    QString write(const std::string& name, objects::CompositeMap::Layers layers)
    {
        const std::string path = folder.path() + "/" + name;
        objects::CompositeMapWriter writer;
        std::string error;
        EXPECT_TRUE(writer.trySaveFile(error, path, objects::CompositeMap(core::Metadata(), std::move(layers))))
            << error;
        return QString::fromStdString(path);
    }

    QString writeText(const std::string& name, const std::string& text)
    {
        const std::string path = folder.path() + "/" + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << text;
        return QString::fromStdString(path);
    }

    // Every row of the layer table, twice where the count matters.
    QString everyLayer()
    {
        // The counts differ between layers of one kind, so the result shows which layer was used:
        // 4 cells against 6 for the grids, 4 observations against 9 for feature type 1.
        return write("every.nvcm", {explore(2, 2, 1), explore(3, 2, 7), lines("virtual_walls", {"12a", "x"}),
                                    lines("virtual_walls", {"4294967295"}), points(2), lines("virtual_tracks", {"5"}),
                                    poses("point_of_interest", {"p1", "p2", "p3"}), poses("home_dock_pose", {"b", "a"}),
                                    features("dbow", 1, 4), features("marker", 1, 9), features("marker", 2, 1),
                                    features("dbow", 3, 5), areas(2),
                                    // Matches no row: the usage is compared whole.
                                    lines("Virtual_Walls", {"9"})});
    }

    std::vector<std::string> errorsLogged(const QSignalSpy& spy) const
    {
        std::vector<std::string> logs;
        // The first signal argument is the log text; the second is the message tested separately.
        for (const QList<QVariant>& signal : spy) logs.push_back(signal.at(0).toString().toStdString());
        return logs;
    }

    pilotdeck::test::TempFolder folder;
};

TEST_F(MapHandlerLoadTest, every_layer_row_fills_its_part_of_the_set)
{
    // Without a selected robot the points, tracks and areas would be skipped and the checks on
    // them below would fail.
    selectRobot();
    ASSERT_TRUE(handler->loadCompositeMapFile(everyLayer()));
    const MapHandlerService::UploadData data = handler->uploadData();

    // The second explore layer wins.
    const location::BitmapMap grid(data.exploreMap);
    // Stops here on a null grid, since the checks that follow read its contents.
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(grid.getMapDimension(), Eigen::Vector2i(3, 2));
    EXPECT_EQ(grid.getMapData(), std::vector<uint8_t>(6, 7));
    EXPECT_FLOAT_EQ(grid.getMapPosition().x(), -1.5f);
    EXPECT_FLOAT_EQ(grid.getMapResolution().x(), 0.05f);
    EXPECT_EQ(grid.getMapTimestamp(), 0u);

    // Both wall layers, ids from the names' leading digits; "4294967295" is the
    // name the robot map getter gives the robot's -1.
    ASSERT_EQ(data.virtualWalls.size(), 3u);
    // "12a" gives 12 from its leading digits and "x", having none, gives 0. 4294967295 is 2^32 -
    // 1, which is -1 when taken as a signed 32-bit number.
    EXPECT_EQ(data.virtualWalls[0].id, 12);
    EXPECT_EQ(data.virtualWalls[1].id, 0);
    EXPECT_EQ(data.virtualWalls[2].id, -1);
    EXPECT_FLOAT_EQ(data.virtualWalls[1].endX, 2.0f);
    ASSERT_EQ(data.virtualTracks.size(), 1u);
    EXPECT_EQ(data.uwbMap.getPointCount(), 2u);
    EXPECT_EQ(data.pois.size(), 3u);

    // Docks in name order; the first gives the dock pose.
    ASSERT_EQ(data.homeDocks.size(), 2u);
    EXPECT_EQ(data.homeDocks[0].name, "a");
    ASSERT_TRUE(data.homeDockPose);
    // Dock a was written second, with x = 2, but sorts before b, so its pose is the one taken.
    EXPECT_DOUBLE_EQ(data.homeDockPose->x, 2);

    // Feature type 1 twice: the first stays; type 3 has no kind.
    ASSERT_EQ(data.imageFeatureMaps.size(), 2u);
    EXPECT_EQ(data.imageFeatureMaps.at(MapKind::Kind50).getFeatureCount(), 4u);
    // This is the marker layer of type 2. The marker layer of type 1 with 9 observations lost to
    // the dbow layer before it: the feature type picks the slot, not the usage.
    EXPECT_EQ(data.imageFeatureMaps.at(MapKind::Maker).getFeatureCount(), 1u);

    EXPECT_EQ(data.rectangleAreaMap.getAreaCount(), 2u);
    EXPECT_EQ(data.rectangleAreaMap.getId(), "areas-1");
}

TEST_F(MapHandlerLoadTest, the_same_file_twice_leaves_each_dock_once)
{
    selectRobot();
    const QString path = everyLayer();
    ASSERT_TRUE(handler->loadCompositeMapFile(path));
    ASSERT_TRUE(handler->loadCompositeMapFile(path));
    // A second load replaces the lists instead of appending; otherwise there would be 4 docks and
    // 6 walls.
    EXPECT_EQ(handler->uploadData().homeDocks.size(), 2u);
    EXPECT_EQ(handler->uploadData().virtualWalls.size(), 3u);
}

TEST_F(MapHandlerLoadTest, capability_rows_need_a_robot_that_supports_them)
{
    const auto expectSkipped = [this](const char* when) {
        const MapHandlerService::UploadData data = handler->uploadData();
        EXPECT_TRUE(data.uwbMap.isNull()) << when;
        EXPECT_TRUE(data.virtualTracks.empty()) << when;
        EXPECT_TRUE(data.rectangleAreaMap.isNull()) << when;
        // Walls need no capability, so their count proves that the file was read and that only the
        // three dependent kinds were left out.
        EXPECT_EQ(data.virtualWalls.size(), 3u) << when;
    };
    ASSERT_TRUE(handler->loadCompositeMapFile(everyLayer()));
    expectSkipped("no robot");

    // The capabilities are switched off before the robot is selected, so the second load meets a
    // robot that is present but supports none of the three.
    controller->setUwbMapSupported(false);
    controller->setVirtualTrackSupported(false);
    controller->setRectangleAreaMapSupported(false);
    selectRobot();
    ASSERT_TRUE(handler->loadCompositeMapFile(everyLayer()));
    expectSkipped("unsupported");
}

TEST_F(MapHandlerLoadTest, a_file_that_fails_keeps_the_data_loaded_before)
{
    selectRobot();
    ASSERT_TRUE(handler->loadRobotPoseFile(writeText("pose.json", R"({"robot_pose": {"x": 1, "y": 2, "yaw": 0.5}})")));
    ASSERT_TRUE(handler->loadCompositeMapFile(everyLayer()));
    // Created after the successful loads, so the count covers the two failures alone.
    QSignalSpy errors(handler.get(), &MapHandlerService::errorOccurs);

    const QString missing = QString::fromStdString(folder.path() + "/missing.nvcm");
    const QString garbage = writeText("garbage.nvcm", "not a composite map");
    EXPECT_FALSE(handler->loadCompositeMapFile(missing));
    EXPECT_FALSE(handler->loadCompositeMapFile(garbage));
    ASSERT_EQ(errors.count(), 2);
    // The 19 is the 16 characters of "parse nvcm file " plus the 3 of " fa", so the comparison
    // ends just after the path and leaves the rest of the message open.
    EXPECT_EQ(errors.at(0).at(0).toString().left(19 + missing.size()), "parse nvcm file " + missing + " fa");
    EXPECT_EQ(errors.at(1).at(1).toString(), "Failed to parse composite map file.");

    const MapHandlerService::UploadData data = handler->uploadData();
    EXPECT_EQ(data.homeDocks.size(), 2u);
    EXPECT_EQ(data.virtualWalls.size(), 3u);
    EXPECT_FALSE(data.exploreMap.isNull());
    // The pose came from a separate file, so a failed map load must not reset it either.
    EXPECT_DOUBLE_EQ(data.robotPose.yaw, 0.5);
    EXPECT_TRUE(handler->getUploadStatus().failed);
}

TEST_F(MapHandlerLoadTest, a_grid_whose_cells_do_not_fill_it_is_refused)
{
    auto grid = explore(4, 4, 1);
    // A 4 x 4 grid needs 16 cells; one fewer breaks the rule that the cells fill the grid exactly.
    grid->mapData().resize(15);
    QSignalSpy errors(handler.get(), &MapHandlerService::errorOccurs);
    const QString path = write("short.nvcm", {grid});
    // The reader itself may already refuse such a file; either way nothing is loaded.
    EXPECT_FALSE(handler->loadCompositeMapFile(path));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toString(), "Failed to parse composite map file.");
    EXPECT_TRUE(handler->uploadData().exploreMap.isNull());
}

TEST_F(MapHandlerLoadTest, pose_files_need_three_numbers_under_robot_pose)
{
    // Whole numbers such as -2 and 3 are accepted as coordinates, and the unrelated key "z" beside
    // robot_pose is ignored.
    ASSERT_TRUE(handler->loadRobotPoseFile(writeText("good.json", R"({"robot_pose": {"x": 1.5, "y": -2, "yaw": 3}, "z": 1})")));
    const core::Pose loaded = handler->uploadData().robotPose;
    EXPECT_DOUBLE_EQ(loaded.x, 1.5);
    EXPECT_DOUBLE_EQ(loaded.y, -2);
    EXPECT_DOUBLE_EQ(loaded.yaw, 3);

    // In order: a missing yaw, a yaw given as text, an array in place of the object, the right
    // object wrapped in an array, a bare number, and JSON that breaks off.
    const struct {
        const char* text;
        const char* log;
    } refused[] = {
        {R"({"robot_pose": {"x": 1, "y": 2}})", "parse robot pose json failure"},
        {R"({"robot_pose": {"x": 1, "y": 2, "yaw": "0"}})", "parse robot pose json failure"},
        {R"({"robot_pose": [1, 2, 3]})", "parse robot pose json failure"},
        {R"([{"robot_pose": {"x": 1, "y": 2, "yaw": 3}}])", "parse robot pose json failure"},
        {"42", "parse robot pose json failure"},
        {"{\"robot_pose\": {", "parse robot pose json failure"},
    };
    QSignalSpy errors(handler.get(), &MapHandlerService::errorOccurs);
    for (const auto& c : refused) {
        EXPECT_FALSE(handler->loadRobotPoseFile(writeText("bad.json", c.text))) << c.text;
        // Checked after each refusal, so a file with valid x and y but no yaw must not change part
        // of the pose.
        EXPECT_EQ(handler->uploadData().robotPose, loaded) << c.text;
    }
    EXPECT_FALSE(handler->loadRobotPoseFile(QString::fromStdString(folder.path() + "/none.json")));
    // One entry for each refused text, then one for the file that does not exist, which has its
    // own log text. The list is compared in order, so an extra or missing signal shows up as well.
    std::vector<std::string> expected(std::size(refused), "parse robot pose json failure");
    expected.push_back("can not open pose file");
    EXPECT_EQ(errorsLogged(errors), expected);
    EXPECT_EQ(errors.at(0).at(1).toString(), "Failed to parse robot pose file.");
}

TEST_F(MapHandlerLoadTest, explore_info_reads_the_grid_metadata)
{
    auto grid = explore(30, 20, 0);
    // explore() set the origin to -1.5, 2.0. With this key gone, originY must read 0 rather than
    // 2, which shows that the info comes from the metadata and that a missing value counts as 0.
    grid->metadata().erase("origin_y");
    grid->metadata()["resolution_x"] = "0.25";
    // The wall layer stands first in the file, so the reader has to look past it to find the grid.
    const ExploreMapInfo info = handler->readExploreMapInfo(write("info.nvcm", {lines("virtual_walls", {"1"}), grid}));
    EXPECT_EQ(info.width, 30);
    EXPECT_EQ(info.height, 20);
    EXPECT_FLOAT_EQ(info.originX, -1.5f);
    EXPECT_FLOAT_EQ(info.originY, 0.0f);
    EXPECT_FLOAT_EQ(info.resolution, 0.25f);

    // A file without a grid and a file that does not exist both give zeros, so a caller can tell
    // "no grid" by a size of 0.
    const ExploreMapInfo none = handler->readExploreMapInfo(write("walls.nvcm", {lines("virtual_walls", {"1"})}));
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(handler->readExploreMapInfo(QString::fromStdString(folder.path() + "/none.nvcm")).height, 0);
}

TEST_F(MapHandlerLoadTest, an_editor_record_without_optional_maps_sends_neither)
{
    selectRobot();
    RobotMapData data;
    data.virtualWalls.push_back(core::Line{0, 0, 1, 1, 4});
    handler->uploadMap(data, nullptr);
    // The transfer finishes after uploadMap() has returned, so the controller's journal may be
    // read only once no transfer is claimed.
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(controller->journalOf({"setMapData"}).size() <= 1u);  // the explore map fallback only
    // If a map was sent at all, it must be the empty one of 0 x 0; a journal without such a call
    // passes too.
    for (const std::string& line : controller->journalOf({"setMapData"})) EXPECT_EQ(line, "setMapData 0 0 false");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
