#include "map_editor/floor_alignment.h"

#include "core/pi.h"
#include "system/util/json_text.h"

#include <Eigen/Dense>

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace vemo::kairon::pilot_deck {

namespace {

using vemo::core::pi;

// The text between the first open and the first close mark; none unless both are there in that order.
boost::optional<QString> between(const QString& line, QChar open, QChar close)
{
    const int from = line.indexOf(open);
    const int to = line.indexOf(close);
    if (from < 0 || to <= from) return boost::none;
    return line.mid(from + 1, to - from - 1);
}

// False for a member that is there but not a number.
bool memberOf(const Json::Value& object, const char* name, float& out)
{
    if (!object.isMember(name)) {
        out = 0;
        return true;
    }
    const Json::Value& value = object[name];
    if (!value.isNumeric()) return false;
    out = value.asFloat();
    return true;
}

} // namespace

double wrapToRange(double low, double high, double value)
{
    if (low > high) std::swap(low, high);
    if (value >= low && value < high) return value;
    const double width = high - low;
    if (width < DBL_EPSILON) return value;
    return low + std::fmod(width + std::fmod(value - low, width), width);
}

core::Pose elevatorPoseOf(const core::OrientedRect& rect)
{
    core::Pose pose;
    pose.x = (rect.startX + rect.endX) / 2;
    pose.y = (rect.startY + rect.endY) / 2;
    pose.yaw = std::atan2(rect.startY - rect.endY, rect.startX - rect.endX);
    return pose;
}

ElevatorPoses elevatorPosesOf(const std::vector<features::artifact_provider::RectangleArea>& areas)
{
    ElevatorPoses poses;
    for (const auto& area : areas) {
        const auto id = area.metadata.find(elevatorIdKey);
        if (id == area.metadata.end() || id->second.empty()) continue;
        poses.emplace(QString::fromStdString(id->second), elevatorPoseOf(area.rect));
    }
    return poses;
}

QStringList elevatorIdsOf(const std::vector<features::artifact_provider::RectangleArea>& areas)
{
    QStringList ids;
    for (const auto& area : areas) {
        const auto id = area.metadata.find(elevatorIdKey);
        if (id != area.metadata.end()) ids.push_back(QString::fromStdString(id->second));
    }
    return ids;
}

TransformToolLine parseTransformToolLine(const QString& line)
{
    TransformToolLine out;
    if (const auto goodness = between(line, '[', ']')) out.goodness = goodness->toFloat();
    const auto triple = between(line, '(', ')');
    if (!triple) return out;
    const QStringList parts = triple->split(QChar(','), Qt::KeepEmptyParts);
    if (parts.size() != 3) return out;
    // toFloat skips the blanks around a number and gives 0 for what does not read.
    out.transform = FloorTransform{parts[0].toFloat(), parts[1].toFloat(), parts[2].toFloat()};
    return out;
}

ElevatorPoses predictElevators(const FloorTransform& transform, const ElevatorPoses& reference,
                               const ElevatorPoses& floor)
{
    Eigen::Matrix3f m;
    const float c = std::cos(transform.z);
    const float s = std::sin(transform.z);
    m << c, -s, transform.x, s, c, transform.y, 0, 0, 1;
    const Eigen::Matrix3f inverse = m.inverse();
    ElevatorPoses predicted;
    for (const auto& [id, pose] : reference) {
        if (floor.count(id) == 0) continue;
        const Eigen::Vector3f seen = inverse * Eigen::Vector3f(float(pose.x), float(pose.y), 1);
        core::Pose out;
        out.x = seen.x();
        out.y = seen.y();
        out.yaw = static_cast<float>(wrapToRange(-pi, pi, pose.yaw - transform.z));
        predicted.emplace(id, out);
    }
    return predicted;
}

bool elevatorsAgree(const ElevatorPoses& predicted, const ElevatorPoses& floor)
{
    for (const auto& [id, pose] : predicted) {
        const auto own = floor.find(id);
        if (own == floor.end()) continue;
        const double d = std::sqrt(std::pow(own->second.x - pose.x, 2) + std::pow(own->second.y - pose.y, 2)
                                   + std::pow(own->second.z - pose.z, 2));
        if (d > elevatorTolerance) return false;
    }
    return true;
}

bool readTransform(const core::Metadata& metadata, const std::string& key, FloorTransform& t)
{
    const auto found = metadata.find(key);
    if (found == metadata.end()) return false;
    Json::Value value;
    if (!system::util::parseJsonText(found->second, value) || !value.isObject()) return false;
    FloorTransform read;
    if (!memberOf(value, "x", read.x) || !memberOf(value, "y", read.y) || !memberOf(value, "z", read.z))
        return false;
    t = read;
    return true;
}

bool readFloorOrder(const std::string& text, int& order)
{
    try {
        order = std::stoi(text);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace vemo::kairon::pilot_deck
