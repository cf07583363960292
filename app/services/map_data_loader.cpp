// Filling the map handler's upload data set: from the map editor's record, a
// composite map file (layers picked by type and usage) and a robot pose file.
// GUI thread, while no transfer is claimed.
#include "services/map_handler_service.h"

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

#include <QFile>

namespace vemo::kairon::pilot_deck {

namespace {

namespace location = features::location_provider;
namespace objects = robot_platforms::objects;

location::PointsMap copyPoints(const std::vector<location::PointPDF>& points)
{
    location::PointsMap map(0);
    map.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) map.pointAt(i) = points[i];
    return map;
}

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
    if (!system::util::parseJsonText(found->second, value) || !value.isNumeric()) return boost::none;
    return value.asDouble();
}

bool isExplore(const objects::MapLayer& layer)
{
    return mapLayerRole(layer, MapLayerRoleWord::usage) == MapLayerRole::explore;
}

} // namespace

ExploreMapInfo MapHandlerService::readExploreMapInfo(const QString& path)
{
    ExploreMapInfo info;
    std::string error;
    objects::CompositeMapReader reader;
    const boost::shared_ptr<objects::CompositeMap> map = reader.tryLoadFile(error, path.toStdWString());
    if (!map || !error.empty()) return info;
    for (const auto& layer : map->maps()) {
        if (!layer || !isExplore(*layer)) continue;
        const core::Metadata metadata = layer->metadata();
        if (const auto value = metadataNumber(metadata, "dimension_height")) info.height = static_cast<int>(*value);
        if (const auto value = metadataNumber(metadata, "dimension_width")) info.width = static_cast<int>(*value);
        if (const auto value = metadataNumber(metadata, "origin_x")) info.originX = static_cast<float>(*value);
        if (const auto value = metadataNumber(metadata, "origin_y")) info.originY = static_cast<float>(*value);
        if (const auto value = metadataNumber(metadata, "resolution_x")) info.resolution = static_cast<float>(*value);
        break;
    }
    return info;
}

bool MapHandlerService::loadCompositeMapFile(const QString& path)
{
    if (transfer_) {
        logger().warn("composite map file not loaded: a transfer is running");
        return false;
    }
    // Without a robot the rows bound to its capabilities are skipped.
    refreshRobotHandles_();
    logger().info("load composite map file");
    std::string error;
    objects::CompositeMapReader reader;
    const boost::shared_ptr<objects::CompositeMap> map = reader.tryLoadFile(error, path.toStdWString());
    if (!map || !error.empty()) {
        emit errorOccurs(QString("parse nvcm file %1 failure (error: %2)")
                             .arg(path, error.empty() ? QString("unknown") : QString::fromStdString(error)),
                         tr("Failed to parse composite map file."));
        return false;
    }
    // A file that fails half-way leaves the data loaded before as it was.
    UploadData loaded;
    loaded.robotPose = data_.robotPose;
    if (!loadLayers_(*map, loaded)) return false;
    data_ = std::move(loaded);
    logger().info("load composite map file success");
    return true;
}

bool MapHandlerService::loadLayers_(objects::CompositeMap& map, UploadData& data)
{
    const auto fail = [this](const char* log) {
        emit errorOccurs(log, tr("Failed to parse composite map file."));
        return false;
    };
    const auto supports = [this](bool (robot_platforms::kairon::ctrl::Controller::*capability)() const) {
        return controller_ && (controller_.get()->*capability)();
    };
    for (const boost::shared_ptr<objects::MapLayer>& layer : map.maps()) {
        if (!layer) continue;
        const MapLayerRole role = mapLayerRole(*layer, MapLayerRoleWord::usage);
        if (role == MapLayerRole::explore) {
            const auto grid = boost::dynamic_pointer_cast<objects::GridMapLayer>(layer);
            if (!grid) return fail("Explore_DownCastToGridMapLayerFailed");
            int32_t width = 0, height = 0;
            grid->getDimension(width, height);
            if (width < 0 || height < 0 ||
                grid->mapData().size() != static_cast<size_t>(width) * static_cast<size_t>(height))
                return fail("MapDataSize not euqals to (iCellDimensionX * iCellDimensionY).");
            double x = 0, y = 0, z = 0;
            grid->getOrigin(x, y, z);
            float resolutionX = 0, resolutionY = 0;
            grid->getResolution(resolutionX, resolutionY);
            location::BitmapMap explore;
            explore.setMapData(core::Vector2f(static_cast<float>(x), static_cast<float>(y)),
                               Eigen::Vector2i(width, height), resolutionX, {}, 0);
            // The file's map is ours alone: its cells move over instead of being copied.
            explore.getMapData().swap(grid->mapData());
            data.exploreMap = explore;
        } else if (role == MapLayerRole::virtualWalls) {
            const auto lines = boost::dynamic_pointer_cast<objects::LineMapLayer>(layer);
            if (!lines) return fail("VirtualWalls_DownCastToLineMapLayerFailed");
            appendLayerLines(*lines, data.virtualWalls);
        } else if (role == MapLayerRole::uwbPoints) {
            const auto points = boost::dynamic_pointer_cast<objects::PointsMapLayer>(layer);
            if (!points) return fail("PointsMap_DownCastToPointsMapLayerFailed");
            if (supports(&robot_platforms::kairon::ctrl::Controller::isUwbMapSupported))
                data.uwbMap = copyPoints(points->points());
        } else if (role == MapLayerRole::virtualTracks) {
            const auto lines = boost::dynamic_pointer_cast<objects::LineMapLayer>(layer);
            if (!lines) return fail("VirtualTracks_DownCastToLineMapLayerFailed");
            if (supports(&robot_platforms::kairon::ctrl::Controller::isVirtualTrackSupported))
                appendLayerLines(*lines, data.virtualTracks);
        } else if (role == MapLayerRole::pointsOfInterest) {
            const auto poses = boost::dynamic_pointer_cast<objects::PoseMapLayer>(layer);
            if (!poses) return fail("PointOfInterest_DownCastToPoseMapLayerFailed");
            data.pois = poses->poses();
        } else if (role == MapLayerRole::homeDocks) {
            const auto poses = boost::dynamic_pointer_cast<objects::PoseMapLayer>(layer);
            if (!poses) return fail("HomeDockPose_DownCastToPoseMapLayerFailed");
            for (const auto& [name, dock] : poses->poses()) {
                data.homeDocks.push_back(dock);
                if (!data.homeDockPose) data.homeDockPose = dock.pose;
            }
        } else if (role == MapLayerRole::imageFeatures) {
            const auto features = boost::dynamic_pointer_cast<objects::ImageFeaturesMapLayer>(layer);
            if (!features) return fail("DownCastToImageFeaturesMapLayerFailed");
            int kind = 0;
            if (!objects::imageFeatureTypeToMapKind(features->getFeatureType(), kind)) continue;
            if (data.imageFeatureMaps.count(static_cast<MapKind>(kind))) continue;
            location::ImageFeaturesMap copy;
            copy.setFeatureType(features->getFeatureType());
            copy.appendFeatures(features->featureObservations());
            data.imageFeatureMaps.emplace(static_cast<MapKind>(kind), copy);
        } else if (role == MapLayerRole::rectangleAreas) {
            const auto areas = boost::dynamic_pointer_cast<objects::RectangleAreaMapLayer>(layer);
            if (!areas) return fail("MaintenanceArea_DownCastToRectangleAreaMapLayerFailed");
            if (supports(&robot_platforms::kairon::ctrl::Controller::isRectangleAreaMapSupported))
                data.rectangleAreaMap = copyAreas(areas->getId(), areas->areas());
        }
    }
    return true;
}

bool MapHandlerService::loadRobotPoseFile(const QString& path)
{
    if (transfer_) {
        logger().warn("robot pose file not loaded: a transfer is running");
        return false;
    }
    logger().info("load robot pose file");
    std::string text;
    const auto read =
        system::util::readFileUpTo(QFile::encodeName(path).toStdString(), system::util::maxConfigFileBytes, text);
    if (read != system::util::FileRead::read) {
        emit errorOccurs(read == system::util::FileRead::cannotOpen ? "can not open pose file"
                                                                     : system::util::fileReadError(read),
                         tr("Failed to parse robot pose file."));
        return false;
    }
    if (!parseRobotPoseFile(text, data_.robotPose)) {
        emit errorOccurs("parse robot pose json failure", tr("Failed to parse robot pose file."));
        return false;
    }
    logger().info("load pose file success");
    return true;
}

bool MapHandlerService::prepareUploadData_(const RobotMapData& data)
{
    logger().info("prepare upload map data");
    if (data.homeDockDesc) data_.homeDockPose = data.homeDockDesc->pose;
    data_.homeDocks = data.homeDocks;
    data_.robotPose = data.pose;
    data_.exploreMap = data.exploreMap.getWholeBitmap();
    data_.virtualWalls = data.virtualWalls;
    data_.virtualTracks = data.virtualTracks;
    data_.uwbMap = data.uwbMap.isNull() ? location::PointsMap() : copyPoints(data.uwbMap);
    data_.imageFeatureMaps.clear();
    for (const auto& [kind, map] : data.imageFeaturesMaps) {
        location::ImageFeaturesMap copy;
        if (!map.isNull()) copy.copyFrom(map);
        data_.imageFeatureMaps.emplace(kind, copy);
    }
    data_.pois = data.pois;
    if (data.rectangleAreaMap.isNull()) {
        data_.rectangleAreaMap = location::RectangleAreaMap();
    } else {
        std::vector<features::artifact_provider::RectangleArea> areas;
        data.rectangleAreaMap.getAreas(areas);
        data_.rectangleAreaMap = copyAreas(data.rectangleAreaMap.getId(), areas);
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
