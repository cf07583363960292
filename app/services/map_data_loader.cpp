/*
 * Fills a MapUploadData from a composite map file or from the editor's record, and separately
 * reads an explore map's dimensions or a robot pose from a file. For a map file, loadCompositeMap
 * parses it and loadLayers sends each layer to its target by role, after checking that the layer's
 * concrete type fits. The controller matters only there: its capabilities decide whether UWB
 * points, virtual tracks and rectangle areas are kept. The caller's record is replaced only once
 * the whole file has loaded.
 */
#include "services/map_data_loader.h"

#include "controller/data_model/layer_lines.h"
#include "controller/data_model/map_layer_role.h"
#include "controller/data_model/robot_map_data.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "services/robot_pose_file.h"
#include "system/util/file_helpers.h"
#include "system/util/json_text.h"

#include <QCoreApplication>
#include <QFile>

namespace vemo::kairon::pilot_deck {

namespace {

namespace location = features::location_provider;
namespace objects = robot_platforms::objects;

location::PointsMap copyPoints(const std::vector<location::PointPDF>& points)
{
    location::PointsMap map(0);
    // Sized first, because pointAt addresses points that already exist.
    map.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) map.pointAt(i) = points[i];
    return map;
}

// The same copy for a map as source; takeEditorRecord calls it only when the source is not null.
location::PointsMap copyPoints(const location::PointsMap& source)
{
    location::PointsMap map(0);
    map.resize(source.getPointCount());
    for (size_t i = 0; i < source.getPointCount(); ++i) map.pointAt(i) = source.pointAt(i);
    return map;
}

location::RectangleAreaMap copyAreas(const std::string& id,
                                     const std::vector<features::artifact_provider::RectangleArea>& areas)
{
    location::RectangleAreaMap map(0);
    map.id() = id;
    map.appendAreas(areas);
    return map;
}

// A metadata value that is a JSON number, or nothing.
boost::optional<double> metadataNumber(const core::Metadata& metadata, const std::string& key)
{
    const auto found = metadata.find(key);
    if (found == metadata.end()) return boost::none;
    Json::Value value;
    // The text 12.5 gives 12.5, while a quoted "12.5" is a JSON string and gives nothing, as does
    // text that does not parse.
    if (!system::util::parseJsonText(found->second, value) || !value.isNumeric()) return boost::none;
    return value.asDouble();
}

bool isExplore(const objects::MapLayer& layer)
{
    return mapLayerRole(layer, MapLayerRoleWord::usage) == MapLayerRole::explore;
}

} // namespace

// The controller is not owned and must outlive the loader. Null is accepted and means that no
// optional layer is supported.
MapDataLoader::MapDataLoader(const Controller* controller) : controller_(controller) {}

// Looks only at the first explore layer's metadata, not its cells. An unreadable file and a file
// without an explore layer both return the default info, so the caller cannot tell them apart.
ExploreMapInfo MapDataLoader::readExploreMapInfo(const QString& path)
{
    ExploreMapInfo info;
    std::string error;
    objects::CompositeMapReader reader;
    const boost::shared_ptr<objects::CompositeMap> map = reader.tryLoadFile(error, path.toStdWString());
    // A map that comes with an error text is treated as unreadable too.
    if (!map || !error.empty()) return info;
    for (const auto& layer : map->maps()) {
        if (!layer || !isExplore(*layer)) continue;
        const core::Metadata metadata = layer->metadata();
        // Each value is optional: a missing or non-numeric one leaves the field's default. The
        // casts to int cut off fractions, so 480.7 becomes 480.
        if (const auto value = metadataNumber(metadata, "dimension_height")) info.height = static_cast<int>(*value);
        if (const auto value = metadataNumber(metadata, "dimension_width")) info.width = static_cast<int>(*value);
        if (const auto value = metadataNumber(metadata, "origin_x")) info.originX = static_cast<float>(*value);
        if (const auto value = metadataNumber(metadata, "origin_y")) info.originY = static_cast<float>(*value);
        // The x resolution alone stands for both axes.
        if (const auto value = metadataNumber(metadata, "resolution_x")) info.resolution = static_cast<float>(*value);
        break;
    }
    return info;
}

bool MapDataLoader::loadCompositeMap(const QString& path, MapUploadData& data, QString& error) const
{
    std::string readError;
    objects::CompositeMapReader reader;
    const boost::shared_ptr<objects::CompositeMap> map = reader.tryLoadFile(readError, path.toStdWString());
    if (!map || !readError.empty()) {
        // The reader may return no map and no text; the message then names the reason as unknown.
        const QString reason = readError.empty() ? QCoreApplication::translate("QObject", "unknown")
                                                 : QString::fromStdString(readError);
        // Passing both texts in one arg call replaces the markers in a single pass, so a path that
        // itself contains %2 is left intact.
        error = QCoreApplication::translate("QObject", "parse nvcm file %1 failure (error: %2)").arg(path, reason);
        return false;
    }
    MapUploadData loaded;
    // loadLayers never sets the robot pose, so the caller's is carried over; without this line the
    // move below would lose it.
    loaded.robotPose = data.robotPose;
    // On failure error is already set and data is still as the caller passed it.
    if (!loadLayers(*map, loaded, error)) return false;
    data = std::move(loaded);
    return true;
}

// Takes a pointer to one of the controller's capability queries, so each layer branch can name the
// query it depends on. Without a controller the answer is false.
bool MapDataLoader::supports(bool (Controller::*capability)() const) const
{
    return controller_ && (controller_->*capability)();
}

// Distributes the layers over data and stops at the first one that does not fit its role, leaving
// data partly filled; loadCompositeMap therefore passes a temporary. The type check comes before
// the capability check, so a mismatched layer fails the load even when the robot would not use it.
bool MapDataLoader::loadLayers(objects::CompositeMap& map, MapUploadData& data, QString& error) const
{
    const auto fail = [&error](const char* log) {
        error = log;
        return false;
    };
    for (const boost::shared_ptr<objects::MapLayer>& layer : map.maps()) {
        if (!layer) continue;
        // A role without a branch below is skipped without an error.
        const MapLayerRole role = mapLayerRole(*layer, MapLayerRoleWord::usage);
        if (role == MapLayerRole::explore) {
            const auto grid = boost::dynamic_pointer_cast<objects::GridMapLayer>(layer);
            if (!grid) return fail("Explore_DownCastToGridMapLayerFailed");
            int32_t width = 0, height = 0;
            grid->getDimension(width, height);
            // Negative sizes are ruled out first, because the cast to size_t would turn them into
            // huge numbers. A 400 by 300 grid must hold exactly 120000 cells.
            if (width < 0 || height < 0 ||
                grid->mapData().size() != static_cast<size_t>(width) * static_cast<size_t>(height))
                return fail("MapDataSize not euqals to (iCellDimensionX * iCellDimensionY).");
            double x = 0, y = 0, z = 0;
            grid->getOrigin(x, y, z);
            float resolutionX = 0, resolutionY = 0;
            grid->getResolution(resolutionX, resolutionY);
            location::BitmapMap explore;
            // Set up with position, size and resolution but no cells; the swap below supplies
            // them.
            explore.setMapData(core::Vector2f(static_cast<float>(x), static_cast<float>(y)),
                               Eigen::Vector2i(width, height), resolutionX, {}, 0);
            // The file's map is ours alone: its cells move over instead of being copied.
            explore.getMapData().swap(grid->mapData());
            // A later explore layer replaces an earlier one, whereas walls and tracks from several
            // layers add up.
            data.exploreMap = explore;
        } else if (role == MapLayerRole::virtualWalls) {
            const auto lines = boost::dynamic_pointer_cast<objects::LineMapLayer>(layer);
            if (!lines) return fail("VirtualWalls_DownCastToLineMapLayerFailed");
            appendLayerLines(*lines, data.virtualWalls);
        } else if (role == MapLayerRole::uwbPoints) {
            const auto points = boost::dynamic_pointer_cast<objects::PointsMapLayer>(layer);
            if (!points) return fail("PointsMap_DownCastToPointsMapLayerFailed");
            if (supports(&Controller::isUwbMapSupported))
                data.uwbMap = copyPoints(points->points());
        } else if (role == MapLayerRole::virtualTracks) {
            const auto lines = boost::dynamic_pointer_cast<objects::LineMapLayer>(layer);
            if (!lines) return fail("VirtualTracks_DownCastToLineMapLayerFailed");
            if (supports(&Controller::isVirtualTrackSupported))
                appendLayerLines(*lines, data.virtualTracks);
        } else if (role == MapLayerRole::pointsOfInterest) {
            const auto poses = boost::dynamic_pointer_cast<objects::PoseMapLayer>(layer);
            if (!poses) return fail("PointOfInterest_DownCastToPoseMapLayerFailed");
            // Assigned, not appended: the last layer with this role wins.
            data.pois = poses->poses();
        } else if (role == MapLayerRole::homeDocks) {
            const auto poses = boost::dynamic_pointer_cast<objects::PoseMapLayer>(layer);
            if (!poses) return fail("HomeDockPose_DownCastToPoseMapLayerFailed");
            for (const auto& [name, dock] : poses->poses()) {
                data.homeDocks.push_back(dock);
                // All docks are collected, but the single dock pose is the first one met in the
                // order of poses().
                if (!data.homeDockPose) data.homeDockPose = dock.pose;
            }
        } else if (role == MapLayerRole::imageFeatures) {
            const auto features = boost::dynamic_pointer_cast<objects::ImageFeaturesMapLayer>(layer);
            if (!features) return fail("DownCastToImageFeaturesMapLayerFailed");
            int kind = 0;
            // A feature type without a map kind is passed over and does not fail the load.
            if (!objects::imageFeatureTypeToMapKind(features->getFeatureType(), kind)) continue;
            // The first layer of a kind wins. emplace would keep it anyway; checking here spares
            // copying features that would be thrown away.
            if (data.imageFeatureMaps.count(static_cast<location::MapKind>(kind))) continue;
            location::ImageFeaturesMap copy;
            copy.setFeatureType(features->getFeatureType());
            copy.appendFeatures(features->featureObservations());
            data.imageFeatureMaps.emplace(static_cast<location::MapKind>(kind), copy);
        } else if (role == MapLayerRole::rectangleAreas) {
            const auto areas = boost::dynamic_pointer_cast<objects::RectangleAreaMapLayer>(layer);
            if (!areas) return fail("MaintenanceArea_DownCastToRectangleAreaMapLayerFailed");
            if (supports(&Controller::isRectangleAreaMapSupported))
                data.rectangleAreaMap = copyAreas(areas->getId(), areas->areas());
        }
    }
    return true;
}

bool MapDataLoader::loadRobotPose(const QString& path, core::Pose& pose, QString& error)
{
    std::string text;
    // encodeName turns the path into the bytes the file system uses, so names outside ASCII open
    // correctly.
    const auto read =
        system::util::readFileUpTo(QFile::encodeName(path).toStdString(), system::util::maxConfigFileBytes, text);
    if (read != system::util::FileRead::read) {
        // Only a file that cannot be opened gets its own text; the other read failures share
        // fileReadError's wording.
        error = read == system::util::FileRead::cannotOpen ? "can not open pose file"
                                                           : system::util::fileReadError(read);
        return false;
    }
    if (!parseRobotPoseFile(text, pose)) {
        error = "parse robot pose json failure";
        return false;
    }
    return true;
}

// Fills the upload data from the editor's record instead of a file, without asking the controller
// what it supports.
void MapDataLoader::takeEditorRecord(const RobotMapData& data, MapUploadData& into)
{
    // Without a dock description, the dock pose already in into stays, unlike the members assigned
    // below.
    if (data.homeDockDesc) into.homeDockPose = data.homeDockDesc->pose;
    into.homeDocks = data.homeDocks;
    into.robotPose = data.pose;
    into.exploreMap = data.exploreMap.getWholeBitmap();
    into.virtualWalls = data.virtualWalls;
    into.virtualTracks = data.virtualTracks;
    // A null source becomes a default-made map, so points from an earlier use of into do not
    // linger.
    into.uwbMap = data.uwbMap.isNull() ? location::PointsMap() : copyPoints(data.uwbMap);
    // emplace keeps an entry that already exists, so without clearing, old maps would win over the
    // record's.
    into.imageFeatureMaps.clear();
    for (const auto& [kind, map] : data.imageFeaturesMaps) {
        location::ImageFeaturesMap copy;
        // A null map still gets its entry, holding an ImageFeaturesMap to which nothing was
        // copied.
        if (!map.isNull()) copy.copyFrom(map);
        into.imageFeatureMaps.emplace(kind, copy);
    }
    into.pois = data.pois;
    // As with the points, null resets the target; otherwise the areas are read out and rebuilt
    // under the same id.
    if (data.rectangleAreaMap.isNull()) {
        into.rectangleAreaMap = location::RectangleAreaMap();
    } else {
        std::vector<features::artifact_provider::RectangleArea> areas;
        data.rectangleAreaMap.getAreas(areas);
        into.rectangleAreaMap = copyAreas(data.rectangleAreaMap.getId(), areas);
    }
}

} // namespace vemo::kairon::pilot_deck
