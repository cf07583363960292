// The document Update hands to the robot: the form's document over the last
// shown one, keeping what the form has no widget for (unknown members, the
// lidar pose's z, pitch and roll, a sensor's roll, "config" and beam angle,
// matched by sensor id), so sending it loses nothing the robot had. Pure.
#pragma once

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

Json::Value mergeOverShownDocument(const Json::Value& formDocument, const Json::Value& shown);

} // namespace vemo::kairon::pilot_deck
