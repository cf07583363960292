// The robot properties read out of the configuration documents. The documents
// come from the robot: every node is type-checked and nothing here throws.
#include "controller/data_model/nrvn_robot_client_data_model.h"

#include "system/config/config_parsers.h"
#include "system/config/config_report.h"
#include "system/util/text_split.h"

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr float defaultRobotDiameter = 0.36f;

// The member of an object node, or null when node is no object or lacks it.
const Json::Value* member(const Json::Value& node, const std::string& key)
{
    // jsoncpp's find raises an error on an array, string or number, so a node of the wrong type is
    // answered with null here.
    if (!node.isObject()) return nullptr;
    return node.find(key.data(), key.data() + key.size());
}

// node.a.b.c for the keys given; null on the first missing step.
const Json::Value* descend(const Json::Value& root, std::initializer_list<const char*> keys)
{
    // The pointer walks inside root's own tree without copying, so the result stays valid only
    // while the document is unchanged. An empty key list gives root itself.
    const Json::Value* node = &root;
    for (const char* key : keys) {
        node = member(*node, key);
        if (!node) return nullptr;
    }
    return node;
}

bool readSize(const Json::Value& document, float& size)
{
    const Json::Value* base = member(document, "base");
    const Json::Value* robotSize = base ? member(*base, "robot_size") : nullptr;
    return robotSize && system::config::parseConfigNumber(*robotSize, size);
}

bool readPoint(const Json::Value& point, float& x, float& y)
{
    // The array test comes first because jsoncpp raises an error when an object is indexed by
    // number. Elements after the second are ignored.
    if (!point.isArray() || point.size() < 2 || !point[0].isNumeric() || !point[1].isNumeric())
        return system::config::reportParseError(point, "Failed to parse point: config node is not [x, y]");
    x = point[0].asFloat();
    y = point[1].asFloat();
    return true;
}

// (width, height) of the shape's bounding box; none for an empty or malformed shape.
boost::optional<IRobotData::Extents> shapeExtents(const Json::Value& shape)
{
    if (!shape.isArray() || shape.empty()) return boost::none;
    // The box starts inside out, so the first point sets all four limits. Points [1, -0.5] and [2,
    // 0.5] give a width of 1 and a height of 1; a single malformed point discards the whole shape.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    for (const Json::Value& point : shape) {
        float x = 0, y = 0;
        if (!readPoint(point, x, y)) return boost::none;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return IRobotData::Extents(maxX - minX, maxY - minY);
}

} // namespace

// The result tells where size came from: true for a value read from the robot configuration or,
// failing that, from the binary one; false for an estimate from the impact sensors.
bool NrvnRobotClientDataModel::getRobotSize(float& size) const
{
    size = 0;
    if (readSize(data_.robotConfig, size) || readSize(data_.binaryConfig, size)) return true;
    size = estimateRobotDiameter();
    return false;
}

float NrvnRobotClientDataModel::estimateRobotDiameter() const
{
    // Twice the distance of the farthest sensor from the origin: a sensor at (0.15, 0.2) lies 0.25
    // away and gives 0.5. With no sensors, or with all of them at the origin, the default is
    // returned.
    float largest = 0;
    for (const auto& sensor : data_.impactSensorsInfo) {
        const float x = static_cast<float>(sensor.pose.x);
        const float y = static_cast<float>(sensor.pose.y);
        largest = std::max(largest, 2.0f * std::sqrt(x * x + y * y));
    }
    return largest > std::numeric_limits<float>::epsilon() ? largest : defaultRobotDiameter;
}

boost::optional<IRobotData::Extents> NrvnRobotClientDataModel::getRobotFootprint() const
{
    const Json::Value* shape =
        descend(data_.robotConfig, {"motion_plan", "robot_model", "collision_model", "shape"});
    if (!shape || !shape->isArray() || shape->empty()) return boost::none;
    float x = 0, y = 0;
    // Only the first corner is read; doubling it describes a rectangle centred on the origin, so
    // [0.25, 0.2] gives 0.5 by 0.4.
    if (!readPoint((*shape)[0], x, y)) return boost::none;
    return Extents(2 * x, 2 * y);
}

boost::optional<std::vector<IRobotData::Extents>> NrvnRobotClientDataModel::getCollisionMonitorShapes() const
{
    const Json::Value* motionPlan = member(data_.robotConfig, "motion_plan");
    const Json::Value* enabled = motionPlan ? member(*motionPlan, "enable_collision_monitor") : nullptr;
    const Json::Value* monitor = motionPlan ? member(*motionPlan, "collision_monitor") : nullptr;
    if (!enabled || !enabled->isBool() || !enabled->asBool() || !monitor) return boost::none;
    std::vector<Extents> shapes;
    for (const char* polygon : {"polygon_slow_down", "polygon_stop"}) {
        const Json::Value* shape = descend(*monitor, {polygon, "polygon", "model", "shape"});
        // A missing polygon is skipped, as is a malformed one below, so the position in the result
        // does not tell which polygon a shape came from: with polygon_stop alone, its extents are
        // at index 0.
        if (!shape) continue;
        if (const auto extents = shapeExtents(*shape)) shapes.push_back(*extents);
    }
    if (shapes.empty()) return boost::none;
    return shapes;
}

bool NrvnRobotClientDataModel::isFeatureSupported(const std::string& path) const
{
    const std::vector<std::string> parts = system::util::split(path, '.');
    if (parts.empty()) return false;
    const Json::Value* node = &data_.robotFeaturesInfo;
    // For "a.b" the walk ends at robotFeaturesInfo.a.b, and that node's own "supported" member
    // decides; flags of the nodes passed on the way are not consulted.
    for (const std::string& part : parts) {
        node = member(*node, part);
        if (!node) return false;
    }
    const Json::Value* supported = member(*node, "supported");
    return supported && supported->isBool() && supported->asBool();
}

} // namespace vemo::kairon::pilot_deck
