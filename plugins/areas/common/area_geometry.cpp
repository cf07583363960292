/*
 * Turns an area's rectangle and metadata into further rectangles, named points and label text. The
 * functions share no state and leave the area they are given unchanged. Each derivation reads its
 * metadata first, and a required value that can't be read ends it with an empty result, while the
 * door type and the default-point switch have fallbacks. Positions are then found by stepping
 * along the unit vector of the line between start and end.
 */
#include "areas/common/area_geometry.h"

#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"
#include "host_api/map_editor/scheduling_point_names.h"

#include <QString>

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr float epsilon = std::numeric_limits<float>::epsilon();

core::Vector2f startOf(const core::OrientedRect& rect) { return {rect.startX, rect.startY}; }
core::Vector2f endOf(const core::OrientedRect& rect) { return {rect.endX, rect.endY}; }

// The zero difference itself when start and end coincide.
core::Vector2f unit(const core::Vector2f& from, const core::Vector2f& to)
{
    const core::Vector2f d = to - from;
    const float length = d.norm();
    // The test avoids dividing by zero, which would put NaN into every point derived from it. From
    // (0, 0) to (3, 4) the length is 5 and the result (0.6, 0.8).
    return length > 0 ? core::Vector2f(d / length) : d;
}

RectangleArea derived(const RectangleArea& area, const core::Vector2f& start, const core::Vector2f& end,
                      float halfWidth)
{
    // Straight from the five values: the rect's bounds are worked out once.
    RectangleArea made(start, end, halfWidth, area.usage);
    // The constructor is given only geometry and usage, so the id has to be copied separately.
    made.id = area.id;
    return made;
}

boost::optional<float> readFloat(const core::Metadata& metadata, const char* key)
{
    float value = 0;
    // None keeps an unreadable value distinct from a stored 0.
    if (!core::getTyped(metadata, key, value))
        return boost::none;
    return value;
}

std::string prefixedOrdinal(const char* prefix, size_t index)
{
    return prefix + schedulingPointOrdinal(int(index)).toStdString();
}

// Numbers follow the size of the side's list, so extra points continue after the default one. With
// a default and two extras the extras are 2nd and 3rd; without the default they are 1st and 2nd.
void appendSide(std::vector<NamedPoint>& side, const char* prefix, const boost::optional<core::Vector2f>& first,
                const core::Metadata& metadata, const char* extraKey)
{
    if (first)
        side.push_back({prefixedOrdinal(prefix, side.size()), *first});
    std::vector<core::Location> extra;
    // The default point, if added above, stays when the extra ones can't be read.
    if (!readElevatorPoints(metadata, extraKey, extra))
        return;
    for (const auto& point : extra)
        side.push_back({prefixedOrdinal(prefix, side.size()), {float(point.x), float(point.y)}});
}

} // namespace

DoorSides elevatorDoorSides(const core::Metadata& metadata)
{
    int32_t type = 0;
    // Resets whatever a failed read may have left in type, so the result is front only.
    if (!core::getTyped(metadata, area_keys::elevatorDoorType, type))
        type = 0;
    if (type == 1)
        return {false, true};
    if (type == 2)
        return {true, true};
    return {true, false};
}

ElevatorSills elevatorSills(const RectangleArea& area)
{
    ElevatorSills sills;
    const auto width = readFloat(area.metadata, area_keys::elevatorSillWidth);
    // The negated comparison also rejects NaN, along with zero, negative and vanishingly small
    // widths.
    if (!width || !(*width > epsilon))
        return sills;
    const core::Vector2f start = startOf(area.rect);
    const core::Vector2f end = endOf(area.rect);
    const core::Vector2f d = unit(start, end);
    const DoorSides sides = elevatorDoorSides(area.metadata);
    // Both sills run from the outside towards the area. For start (0, 0), end (4, 0) and width
    // 0.5, the front one goes from (-0.5, 0) to (0, 0), the rear one from (4.5, 0) to (4, 0).
    if (sides.front)
        sills.front = derived(area, start - d * *width, start, area.rect.halfWidth);
    if (sides.rear)
        sills.rear = derived(area, end + d * *width, end, area.rect.halfWidth);
    return sills;
}

boost::optional<RectangleArea> escapeMargin(const RectangleArea& area)
{
    const auto distance = readFloat(area.metadata, area_keys::escapeDistance);
    if (!distance)
        return boost::none;
    const core::Vector2f start = startOf(area.rect);
    const core::Vector2f end = endOf(area.rect);
    // Written so that NaN gives no margin either.
    if (!((end - start).norm() / 2 > *distance) || !(area.rect.halfWidth > *distance))
        return boost::none;
    const core::Vector2f d = unit(start, end);
    // With start (0, 0), end (4, 0), half width 1 and distance 0.5, this runs from (0.5, 0) to
    // (3.5, 0) with half width 0.5. A distance of 1 is already refused above, as the half width
    // must be strictly greater.
    return derived(area, start + d * *distance, end - d * *distance, area.rect.halfWidth - *distance);
}

std::vector<NamedPoint> restrictedSchedulingPoints(const RectangleArea& area)
{
    std::vector<core::Vector2f> stored;
    std::vector<NamedPoint> points;
    if (!readRestrictedPoints(area.metadata, stored))
        return points;
    for (const auto& point : stored)
        points.push_back({prefixedOrdinal("", points.size()), point});
    return points;
}

boost::optional<ElevatorPoints> elevatorSchedulingPoints(const RectangleArea& area)
{
    const auto distance = readFloat(area.metadata, area_keys::elevatorSchedulingPointDist);
    if (!distance)
        return boost::none;
    bool noDefaults = false;
    if (!core::getTyped(area.metadata, area_keys::elevatorDisableDefaultSchedulingPoint, noDefaults))
        noDefaults = false;
    const core::Vector2f start = startOf(area.rect);
    const core::Vector2f end = endOf(area.rect);
    // Points from end to start, the reverse of the direction used for sills and margins, so adding
    // it to start moves outwards. For start (0, 0), end (4, 0) and distance 1 the defaults are
    // (-1, 0) and (5, 0).
    const core::Vector2f u = unit(end, start);
    const DoorSides sides = elevatorDoorSides(area.metadata);
    ElevatorPoints points;
    const auto defaultPoint = [&](const core::Vector2f& at) {
        return noDefaults ? boost::none : boost::optional<core::Vector2f>(at);
    };
    // A side without a door stays empty, even if extra points are stored for it.
    if (sides.front)
        appendSide(points.front, "Front-", defaultPoint(start + u * *distance), area.metadata,
                   area_keys::elevatorExtraFrontSchedulingPoints);
    if (sides.rear)
        appendSide(points.rear, "Rear-", defaultPoint(end - u * *distance), area.metadata,
                   area_keys::elevatorExtraRearSchedulingPoints);
    return points;
}

std::wstring overlayLabel(const std::string& utf8)
{
    // fromUtf8 turns invalid sequences into U+FFFD, which are dropped here.
    QString text = QString::fromUtf8(utf8.data(), int(utf8.size()));
    // A U+FFFD that was validly present in the text goes too.
    text.remove(QChar(QChar::ReplacementCharacter));
    constexpr int limit = 15;
    if (text.size() > limit) {
        int cut = limit;
        // A high surrogate in the last kept place has its other half beyond the cut, so the whole
        // pair is dropped and 14 units remain before the dots.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text = text.left(cut) + " ...";
    }
    return text.toStdWString();
}

} // namespace vemo::kairon::pilot_deck
