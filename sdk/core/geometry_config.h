// The configuration forms of poses and rectangles, beside their types: read
// through the typed configuration reader (refused with a reason, the target
// unchanged) and written back by the configuration writer. The overloads of
// parseConfigNode and toConfigJson live in each type's own namespace, where the
// generic list, child and field forms find them. Any thread.
#pragma once

#include "core/pose.h"
#include "core/rectangle.h"

#include <json/json.h>

namespace vemo::core {

// Members "x", "y", "z", "yaw", "pitch", "roll"; a missing or null one reads 0, a
// boolean 0 or 1. Refused (pose unchanged) when a member is no number.
bool parseConfigPose(const Json::Value& node, Pose& out);
// "x" and "y" as for the pose; without "width" and "height" false, silently.
bool parseConfigRectangle(const Json::Value& node, RectangleF& out);

inline bool parseConfigNode(const Json::Value& node, Pose& out) { return parseConfigPose(node, out); }
Json::Value toConfigJson(const Pose& pose);

namespace detail {
inline bool parseConfigNode(const Json::Value& node, RectangleF& out) { return parseConfigRectangle(node, out); }
Json::Value toConfigJson(const RectangleF& rectangle);
} // namespace detail

} // namespace vemo::core
