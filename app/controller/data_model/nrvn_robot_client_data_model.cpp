/*
 * Implements the client data model's operations that need more than a plain read of the record.
 * Point of interest calls each take the same mutex for their whole body, while the other accessors
 * work on the record without it. Loading a composite map checks the layers first, then takes that
 * mutex to empty and refill the record in one step. The mutex is not recursive, so code holding it
 * must not call the point of interest operations.
 */
#include "controller/data_model/nrvn_robot_client_data_model.h"

#include "controller/data_model/model_map_layers.h"
#include "controller/data_model/robot_config_properties.h"
#include "host_api/layers/robot_diameter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {

using features::location_provider::ImageFeaturesMap;
using features::location_provider::MapKind;

std::shared_ptr<NrvnRobotClientDataModel> NrvnRobotClientDataModel::create()
{
    return std::make_shared<NrvnRobotClientDataModel>();
}

// Returns a copy made under the lock, so the caller can walk it after the lock is gone.
core::PoseEntryMap NrvnRobotClientDataModel::getPois() const
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    return data_.pois;
}

// The comparison lets a caller tell a real change from a repeated report. The changed flag is not
// touched here; the return value carries the news.
bool NrvnRobotClientDataModel::updatePois(const core::PoseEntryMap& pois)
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    if (data_.pois == pois) return false;
    data_.pois = pois;
    return true;
}

bool NrvnRobotClientDataModel::getPoi(const std::string& key, core::PoseEntry& poi) const
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    const auto found = data_.pois.find(key);
    if (found == data_.pois.end()) {
        // Overwrites the caller's entry, so no values of an earlier lookup survive a miss.
        poi = core::PoseEntry();
        return false;
    }
    poi = found->second;
    return true;
}

bool NrvnRobotClientDataModel::addPoi(const core::PoseEntry& poi)
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    // emplace does not replace: a name already present keeps its old entry and the result is
    // false.
    return data_.pois.emplace(poi.name, poi).second;
}

bool NrvnRobotClientDataModel::erasePoi(const std::string& key)
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    return data_.pois.erase(key) != 0;
}

bool NrvnRobotClientDataModel::editPoi(const core::PoseEntry& poi)
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    // The entry is found by the new value's own name, so a rename cannot go through here; it takes
    // an erase and an add.
    const auto found = data_.pois.find(poi.name);
    if (found == data_.pois.end()) return false;
    found->second = poi;
    return true;
}

void NrvnRobotClientDataModel::clearPois()
{
    std::lock_guard<std::mutex> lock(poiMutex_);
    data_.pois.clear();
}

ImageFeaturesMap NrvnRobotClientDataModel::getImageFeaturesMap(MapKind kind) const
{
    const auto found = data_.imageFeaturesMaps.find(kind);
    // An unknown kind gives a map built on a null pointer, so callers should test isNull before
    // using it.
    if (found == data_.imageFeaturesMaps.end())
        return ImageFeaturesMap(boost::shared_ptr<features::location_provider::detail::ImageFeaturesMapImpl>());
    return found->second;
}

void NrvnRobotClientDataModel::setImageFeaturesMap(MapKind kind, const ImageFeaturesMap& map)
{
    data_.imageFeaturesMaps[kind] = map;
    data_.imageFeaturesMapsChanged = true;
}

// Empties the map but keeps its entry under the kind. An unknown kind returns early and does not
// raise the changed flag.
void NrvnRobotClientDataModel::clearImageFeaturesMap(MapKind kind)
{
    const auto found = data_.imageFeaturesMaps.find(kind);
    if (found == data_.imageFeaturesMaps.end()) return;
    if (!found->second.isNull()) found->second.clear();
    data_.imageFeaturesMapsChanged = true;
}

std::vector<features::artifact_provider::RectangleArea> NrvnRobotClientDataModel::getRectangleAreas(int usage) const
{
    std::vector<features::artifact_provider::RectangleArea> areas;
    // The null test must come first, since the loop below asks the map for its count.
    if (data_.rectangleAreaMap.isNull()) return areas;
    for (size_t i = 0; i < data_.rectangleAreaMap.getAreaCount(); ++i) {
        const auto& area = data_.rectangleAreaMap.areaAt(i);
        if (static_cast<int>(area.usage) == usage) areas.push_back(area);
    }
    return areas;
}

bool NrvnRobotClientDataModel::getRobotSize(float& size) const
{
    size = 0;
    // The robot configuration goes first and the binary one is read only if that fails. False
    // still leaves a usable size, the estimate.
    if (readConfigRobotSize(data_.robotConfig, size) || readConfigRobotSize(data_.binaryConfig, size)) return true;
    size = estimateRobotDiameter();
    return false;
}

// Takes twice the distance of the farthest impact sensor from the robot's origin: a sensor at
// (0.3, 0.4) lies 0.5 away and gives 1.0. With no sensors, or all at the origin, the default
// diameter is used.
float NrvnRobotClientDataModel::estimateRobotDiameter() const
{
    float largest = 0;
    for (const auto& sensor : data_.impactSensorsInfo) {
        const float x = static_cast<float>(sensor.pose.x);
        const float y = static_cast<float>(sensor.pose.y);
        largest = std::max(largest, 2.0f * std::sqrt(x * x + y * y));
    }
    return largest > std::numeric_limits<float>::epsilon() ? largest : defaultRobotDiameter;
}

boost::optional<IRobotData::Extents> NrvnRobotClientDataModel::getRobotFootprint() const
{
    return configRobotFootprint(data_.robotConfig);
}

boost::optional<std::vector<IRobotData::Extents>> NrvnRobotClientDataModel::getCollisionMonitorShapes() const
{
    return configCollisionMonitorShapes(data_.robotConfig);
}

void NrvnRobotClientDataModel::setStatusKnown(bool known)
{
    // Only the step from unknown to known clears the reports; repeating true keeps those that have
    // arrived.
    if (known && !statusKnown_) reports_ = Reports{false, false};
    statusKnown_ = known;
}

bool NrvnRobotClientDataModel::isFeatureSupported(const std::string& path) const
{
    return configFeatureSupported(data_.robotFeaturesInfo, path);
}

bool NrvnRobotClientDataModel::loadCompositeMapLayers(const boost::shared_ptr<robot_platforms::objects::CompositeMap>& map,
                                                      std::string& error)
{
    error.clear();
    if (!map) {
        error = "No composite map.";
        return false;
    }
    if (map->hasDefault()) {
        error = "Can not load from multi floor map.";
        return false;
    }
    // Picked into a local before the lock and the reset, so each failure return leaves the record
    // untouched.
    ModelMapLayers found;
    if (!found.pick(*map, error)) return false;

    std::lock_guard<std::mutex> lock(poiMutex_);
    // Must precede fill, which appends docks and lines and would otherwise mix two maps.
    data_.reset({});
    found.fill(data_);
    // The map object changed even where reset found none to empty.
    data_.rectangleAreasChanged = true;
    return true;
}

} // namespace vemo::kairon::pilot_deck
