/*
 * Converts grid, line, pose, point, feature and area layers into the value types a robot takes.
 * The functions share no state and leave the layer unchanged. Most copy straight across; lines
 * need more care, because layers name them by text while the robot side wants 32-bit ids, so
 * toLines builds on segmentIdOf.
 */
#include "robot_platforms/objects/detail/layer_robot_values.h"

#include <cctype>
#include <limits>
#include <set>

namespace vemo::robot_platforms::objects::detail {

namespace lp = features::location_provider;

lp::BitmapMap toBitmapMap(const GridMapLayer& layer)
{
    double x = 0, y = 0, z = 0;
    layer.getOrigin(x, y, z);
    int32_t width = 0, height = 0;
    layer.getDimension(width, height);
    float resolutionX = 0, resolutionY = 0;
    layer.getResolution(resolutionX, resolutionY);

    lp::BitmapMap map;
    const core::Vector2f origin(static_cast<float>(x), static_cast<float>(y));
    map.setMapData(origin, Eigen::Vector2i(width, height), resolutionX, layer.mapData(), 0);
    // setMapData takes a single resolution, so both axes and the area are set again after it. 200
    // x 100 cells at 0.05 by 0.1 cover 10 by 10.
    map.getMapResolution() = core::Vector2f(resolutionX, resolutionY);
    map.getMapArea() = core::RectangleF(origin.x(), origin.y(), float(width) * resolutionX,
                                        float(height) * resolutionY);
    return map;
}

boost::optional<int32_t> segmentIdOf(const std::string& name)
{
    size_t at = 0;
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
    bool negative = false;
    if (at < name.size() && (name[at] == '+' || name[at] == '-')) negative = name[at++] == '-';
    const size_t digitsAt = at;
    int64_t value = 0;
    const int64_t limit = int64_t(std::numeric_limits<uint32_t>::max());
    for (; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])); ++at) {
        value = value * 10 + (name[at] - '0');
        // Checking after each digit keeps value far below the 64-bit limit however long the name
        // is: "99999999999" is given up at its tenth digit.
        if (value > limit) return boost::none;
    }
    // Without a digit there is no id: "", "-" and "door" all end here.
    if (at == digitsAt) return boost::none;
    if (negative) {
        // "-2147483648" still fits; "-2147483649" does not.
        if (-value < std::numeric_limits<int32_t>::min()) return boost::none;
        return int32_t(-value);
    }
    // The getter names a line by its id's unsigned reading: -1 is "4294967295".
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::vector<core::Line> toLines(const LineMapLayer& layer)
{
    // All numeric names are gathered before any id is handed out, so a free id cannot collide with
    // a number found later. With names "0", "2", "door" and "gate", door gets 1 and gate 3.
    std::set<int32_t> used;
    for (const auto& named : layer.lines())
        if (const auto id = segmentIdOf(named.first)) used.insert(*id);

    std::vector<core::Line> lines;
    lines.reserve(layer.lines().size());
    int32_t nextFree = 0;
    for (const auto& named : layer.lines()) {
        const LineEntry& entry = named.second;
        core::Line line;
        line.startX = float(entry.start.x);
        line.startY = float(entry.start.y);
        line.endX = float(entry.end.x);
        line.endY = float(entry.end.y);
        if (const auto id = segmentIdOf(named.first)) {
            line.id = *id;
        } else {
            while (used.count(nextFree) != 0) ++nextFree;
            line.id = nextFree;
            // Makes the next search step past this id; otherwise the next line without a number
            // would get it again.
            used.insert(nextFree);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<core::PoseEntry> toHomeDocks(const PoseMapLayer& layer)
{
    std::vector<core::PoseEntry> docks;
    docks.reserve(layer.poses().size());
    for (const auto& named : layer.poses()) docks.push_back(named.second);
    return docks;
}

lp::PointsMap toPointsMap(const PointsMapLayer& layer)
{
    lp::PointsMap map(0);
    // The slots must exist before the loop assigns through pointAt.
    map.resize(layer.points().size());
    for (size_t i = 0; i < layer.points().size(); ++i) map.pointAt(i) = layer.points()[i];
    return map;
}

lp::ImageFeaturesMap toImageFeaturesMap(const ImageFeaturesMapLayer& layer)
{
    lp::ImageFeaturesMap map;
    map.setFeatureType(layer.getFeatureType());
    map.appendFeatures(layer.featureObservations());
    return map;
}

lp::RectangleAreaMap toRectangleAreaMap(const RectangleAreaMapLayer& layer)
{
    lp::RectangleAreaMap map(0);
    map.id() = layer.getId();
    map.appendAreas(layer.areas());
    return map;
}

} // namespace vemo::robot_platforms::objects::detail
