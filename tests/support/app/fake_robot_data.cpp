/*
 * Answers the queries that take more than reading one member, straight from the public members of
 * the class. Points of interest sit in one map keyed by name, image features in one map per kind,
 * and areas in a single list. A lookup that misses gives a default result, and setImageFeaturesMap
 * is the one function here that raises a changed flag.
 */
#include "fake_robot_data.h"

namespace vemo::kairon::pilot_deck::test {

bool FakeRobotData::isFeatureSupported(const std::string& path) const
{
    // Splits at the first dot only, so "a.b.c" looks up "b.c" inside "a". The Json member is const
    // here, so a missing key reads as null and is not inserted.
    const auto dot = path.find('.');
    if (dot == std::string::npos) return false;
    const Json::Value& entry = featuresInfo[path.substr(0, dot)][path.substr(dot + 1)];
    return entry.isObject() && entry["supported"].asBool();
}

bool FakeRobotData::updatePois(const core::PoseEntryMap& update)
{
    if (pois == update) return false;
    pois = update;
    return true;
}

bool FakeRobotData::getPoi(const std::string& key, core::PoseEntry& poi) const
{
    const auto found = pois.find(key);
    if (found == pois.end()) {
        // Overwrites the caller's entry so that nothing from an earlier lookup survives a miss.
        poi = core::PoseEntry();
        return false;
    }
    poi = found->second;
    return true;
}

bool FakeRobotData::addPoi(const core::PoseEntry& poi)
{
    return pois.emplace(poi.name, poi).second;
}

bool FakeRobotData::editPoi(const core::PoseEntry& poi)
{
    // Looks up by the new entry's own name, so an edit cannot rename a point.
    const auto found = pois.find(poi.name);
    if (found == pois.end()) return false;
    found->second = poi;
    return true;
}

features::location_provider::ImageFeaturesMap FakeRobotData::getImageFeaturesMap(
    features::location_provider::MapKind kind) const
{
    const auto found = imageFeatures.find(kind);
    return found == imageFeatures.end() ? features::location_provider::ImageFeaturesMap() : found->second;
}

void FakeRobotData::setImageFeaturesMap(features::location_provider::MapKind kind,
                                        const features::location_provider::ImageFeaturesMap& map)
{
    imageFeatures[kind] = map;
    imageFeaturesChanged = true;
}

void FakeRobotData::clearImageFeaturesMap(features::location_provider::MapKind kind)
{
    imageFeatures.erase(kind);
}

bool FakeRobotData::getRobotSize(float& size) const
{
    size = robotSize.value_or(0.36f);
    return robotSize.has_value();
}

std::vector<FakeRobotData::RectangleArea> FakeRobotData::getRectangleAreas(int usage) const
{
    std::vector<RectangleArea> found;
    for (const RectangleArea& area : areas) {
        if (static_cast<int>(area.usage) == usage) found.push_back(area);
    }
    return found;
}

} // namespace vemo::kairon::pilot_deck::test
