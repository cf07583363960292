// Configuration members of any JSON kind, taken unchanged, on the SDK's
// configuration reader: the member must sit in an object (or null), a missing
// one reads null. Any thread.
#pragma once

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// Always true: out becomes a copy of the node.
bool parseConfigAnyNode(const Json::Value& node, Json::Value& out);
// Refused, with "Field: key", only when the record is neither an object nor null.
bool parseConfigAnyField(const char* key, const Json::Value& record, Json::Value& out);

} // namespace vemo::kairon::pilot_deck
