// Quality of service of a diagnosis subscription and its JSON word. Used by the
// subscription options' codec and by the topics, on any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <json/json.h>

#include <cstdint>
#include <string>

namespace vemo::system::util::diagnosis {

enum class Qos : int32_t {
    at_most_once = 0,
    at_least_once = 1,
    exact_once = 2,
    resumable_mode = 3,
};

// Both throw std::invalid_argument("Invalid argument for qos") for anything else.
std::string qosToString(Qos qos);
Qos qosFromJson(const Json::Value& json);

} // namespace vemo::system::util::diagnosis

VEMO_DECLARE_JSON_CODEC(vemo::system::util::diagnosis::Qos) // the word
