// Maps keyed by a name that travel wrapped as {"payload": {name: value, ...}}
// (points of interest, depth-camera descriptors and extrinsics). Include only
// from a codec's .cpp; pure functions, any thread.
#pragma once

#include "system/codec/json_record.h"

#include <map>
#include <string>

namespace vemo::core {

// An empty map gives {"payload": null}.
template <typename T>
Json::Value encodePayloadMap(const std::map<std::string, T>& entries) {
    Json::Value payload;
    for (const auto& entry : entries) {
        payload[entry.first] = toJson(entry.second);
    }
    Json::Value out;
    out["payload"] = std::move(payload);
    return out;
}

// A missing or null "payload" gives an empty map; JsonCpp refuses a payload
// that is neither null nor an object.
template <typename T>
std::map<std::string, T> decodePayloadMap(const Json::Value& json) {
    const Json::Value& payload = memberOrNull(json, "payload");
    std::map<std::string, T> out;
    for (const std::string& name : payload.getMemberNames()) {
        out.emplace(name, fromJson<T>(payload[name]));
    }
    return out;
}

} // namespace vemo::core
