// Readers of the component metadata records on the SDK's configuration
// reader, found by its generic child and list forms: every refusal is reported
// with "Field: %s" chains, and the first one ends the record. Any thread; no
// state.
#pragma once

#include "vexel_cfg_tool/metadata/component_metadata.h"

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

bool parseConfigNode(const Json::Value& node, ComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, RangeComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, RfidComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, BatteryComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, LidarComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, MotorComponentMetadata& out);
bool parseConfigNode(const Json::Value& node, ComponentsMetadata& out);
bool parseConfigNode(const Json::Value& node, VexelModelMetadata& out);

} // namespace vemo::kairon::pilot_deck
