/*
 * Turns scheduling points into JSON text in an area's metadata and back. Each reader looks up its
 * key, parses the text and checks the whole list before it touches the caller's points, so one bad
 * entry rejects the list. The writers replace any earlier text under the key and end theirs with a
 * newline.
 */
#include "host_api/controller/data_model/elevator_scheduling_points.h"

#include "system/codec/json_codec.h"
#include "system/util/json_text.h"

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

namespace {

// Each point an array of at least two numbers, as the point-list form writes it.
bool isPointList(const Json::Value& json)
{
    // Null passes as a list without points; the loop below then has nothing to check.
    if (!json.isArray() && !json.isNull()) return false;
    // Only the first two elements are checked, so [1, 2, "a"] passes and [1] does not.
    for (const Json::Value& point : json)
        if (!point.isArray() || point.size() < 2 || !point[0].isNumeric() || !point[1].isNumeric()) return false;
    return true;
}

bool isObjectPointList(const Json::Value& json)
{
    // Unlike in isPointList, null is refused here.
    if (!json.isArray()) return false;
    for (const Json::Value& point : json)
        if (!point.isObject() || !point["x"].isNumeric() || !point["y"].isNumeric()) return false;
    return true;
}

} // namespace

bool readLocationsFromMetadata(const core::Metadata& metadata, const std::string& key,
                               std::vector<core::Location>& points)
{
    const auto found = metadata.find(key);
    if (found == metadata.end()) return false;
    Json::Value json;
    if (!system::util::parseJsonText(found->second, json) || !isPointList(json)) return false;
    points = core::fromJson<std::vector<core::Location>>(json);
    return true;
}

void writeLocationsToMetadata(core::Metadata& metadata, const std::string& key,
                              const std::vector<core::Location>& points)
{
    metadata[key] = system::util::compactJsonText(core::toJson(points)) + "\n";
}

bool readRestrictedPoints(const core::Metadata& metadata, std::vector<core::Location>& points)
{
    const auto found = metadata.find(restrictedSchedulingPointsKey);
    if (found == metadata.end()) return false;
    Json::Value json;
    if (!system::util::parseJsonText(found->second, json) || !isObjectPointList(json)) return false;
    // Cleared only now, after the last check that can return false.
    points.clear();
    for (const Json::Value& point : json)
        points.push_back(core::Location{point["x"].asFloat(), point["y"].asFloat(), 0});
    return true;
}

void writeRestrictedPoints(core::Metadata& metadata, const std::vector<core::Location>& points)
{
    // Typed as an array from the start, so no points give [] and not null, which isObjectPointList
    // would refuse.
    Json::Value json(Json::arrayValue);
    for (const core::Location& point : points) {
        Json::Value entry;
        entry["x"] = core::jsonNumber(static_cast<float>(point.x));
        entry["y"] = core::jsonNumber(static_cast<float>(point.y));
        json.append(entry);
    }
    metadata[restrictedSchedulingPointsKey] = system::util::compactJsonText(json) + "\n";
}

} // namespace vemo::kairon::pilot_deck
