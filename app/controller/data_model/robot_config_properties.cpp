/*
 * Looks up single properties in the robot's JSON documents and turns them into sizes, boxes and
 * switches. The public functions walk down with configMember or configDescend, which give null at
 * the first missing step, and check the type of the node they reach before converting it. A
 * missing or malformed value comes back as false or none. No state is kept, and the node pointers
 * point into the caller's document, so it must not change during a call.
 */
#include "controller/data_model/robot_config_properties.h"

#include "system/config/config_parsers.h"
#include "system/config/config_report.h"
#include "system/util/text_split.h"

#include <algorithm>
#include <limits>

namespace vemo::kairon::pilot_deck {

namespace {

// The member of an object node, or null when node is no object or lacks it.
const Json::Value* configMember(const Json::Value& node, const std::string& key)
{
    // Needed because jsoncpp's find fails an assertion on a value such as an array or a number.
    // Unlike operator[] on a mutable value, find adds no member.
    if (!node.isObject()) return nullptr;
    return node.find(key.data(), key.data() + key.size());
}

// node.a.b.c for the keys given; null on the first missing step.
const Json::Value* configDescend(const Json::Value& root, std::initializer_list<const char*> keys)
{
    const Json::Value* node = &root;
    for (const char* key : keys) {
        node = configMember(*node, key);
        if (!node) return nullptr;
    }
    return node;
}

bool readConfigPoint(const Json::Value& point, float& x, float& y)
{
    // Further elements are ignored, so [1, 2, 3] reads as (1, 2). On failure x and y are left
    // untouched.
    if (!point.isArray() || point.size() < 2 || !point[0].isNumeric() || !point[1].isNumeric())
        return system::config::reportParseError(point, "Failed to parse point: config node is not [x, y]");
    x = point[0].asFloat();
    y = point[1].asFloat();
    return true;
}

// (width, height) of the shape's bounding box; none for an empty or malformed shape.
boost::optional<IRobotData::Extents> configShapeExtents(const Json::Value& shape)
{
    if (!shape.isArray() || shape.empty()) return boost::none;
    // The limits start reversed so that the first point replaces all four. The points [-1, -2] and
    // [3, 1] give 4 by 3.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    for (const Json::Value& point : shape) {
        float x = 0, y = 0;
        // One bad point rejects the whole shape, since a box around the remaining points could be
        // too small.
        if (!readConfigPoint(point, x, y)) return boost::none;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return IRobotData::Extents(maxX - minX, maxY - minY);
}

} // namespace

bool readConfigRobotSize(const Json::Value& document, float& size)
{
    const Json::Value* base = configMember(document, "base");
    const Json::Value* robotSize = base ? configMember(*base, "robot_size") : nullptr;
    return robotSize && system::config::parseConfigNumber(*robotSize, size);
}

boost::optional<IRobotData::Extents> configRobotFootprint(const Json::Value& robotConfig)
{
    const Json::Value* shape = configDescend(robotConfig, {"motion_plan", "robot_model", "collision_model", "shape"});
    if (!shape || !shape->isArray() || shape->empty()) return boost::none;
    float x = 0, y = 0;
    if (!readConfigPoint((*shape)[0], x, y)) return boost::none;
    // This is the full size only if the shape is a rectangle centred on the origin and its first
    // point is the corner with positive x and y: [0.25, 0.2] gives 0.5 by 0.4.
    return IRobotData::Extents(2 * x, 2 * y);
}

boost::optional<std::vector<IRobotData::Extents>> configCollisionMonitorShapes(const Json::Value& robotConfig)
{
    const Json::Value* motionPlan = configMember(robotConfig, "motion_plan");
    const Json::Value* enabled = motionPlan ? configMember(*motionPlan, "enable_collision_monitor") : nullptr;
    const Json::Value* monitor = motionPlan ? configMember(*motionPlan, "collision_monitor") : nullptr;
    // Only a boolean true enables the monitor; the number 1 counts as off.
    if (!enabled || !enabled->isBool() || !enabled->asBool() || !monitor) return boost::none;
    std::vector<IRobotData::Extents> shapes;
    // The slow-down box comes first, but a missing or malformed polygon is left out, so a single
    // entry may be either one.
    for (const char* polygon : {"polygon_slow_down", "polygon_stop"}) {
        const Json::Value* shape = configDescend(*monitor, {polygon, "polygon", "model", "shape"});
        if (!shape) continue;
        if (const auto extents = configShapeExtents(*shape)) shapes.push_back(*extents);
    }
    // Callers get none and never an empty list.
    if (shapes.empty()) return boost::none;
    return shapes;
}

bool configFeatureSupported(const Json::Value& featuresInfo, const std::string& path)
{
    const std::vector<std::string> parts = system::util::split(path, '.');
    if (parts.empty()) return false;
    const Json::Value* node = &featuresInfo;
    for (const std::string& part : parts) {
        node = configMember(*node, part);
        if (!node) return false;
    }
    const Json::Value* supported = configMember(*node, "supported");
    // isBool is tested first because asBool would turn a number such as 1 into true.
    return supported && supported->isBool() && supported->asBool();
}

} // namespace vemo::kairon::pilot_deck
