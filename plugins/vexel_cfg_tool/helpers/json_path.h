// Values inside configuration documents addressed by dotted paths
// ("sensor_hub.sensor1.ultra"): split at every "."; a trailing "." adds no
// component, two dots in a row name the member "". GUI thread.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

std::vector<std::string> splitJsonPath(const std::string& path);
// Null when a component is missing or its holder is no object (null included),
// and for the empty path.
const Json::Value* jsonValueAtPath(const Json::Value& root, const std::string& path);
// Creates missing members (and turns null holders into objects); the empty path
// gives the root. A holder of another kind throws JsonCpp's logic error.
Json::Value& makeJsonValueAtPath(Json::Value& root, const std::string& path);
// False, nothing changed, when the path does not lead to a member.
bool removeJsonValueAtPath(Json::Value& root, const std::string& path);

} // namespace vemo::kairon::pilot_deck
