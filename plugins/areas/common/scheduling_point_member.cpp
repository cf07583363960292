/*
 * Adapts the two stored point lists to the one read and write signature of the member rows, with
 * core::Location as the common point. The restricted pair converts through single-precision
 * vectors, while the front pair only adds its metadata key.
 */
#include "areas/common/scheduling_point_member.h"

#include "areas/common/area_metadata.h"

namespace vemo::kairon::pilot_deck {

bool readRestrictedLocations(const core::Metadata& metadata, std::vector<core::Location>& points)
{
    std::vector<core::Vector2f> read;
    if (!readRestrictedPoints(metadata, read))
        return false;
    points.clear();
    for (const core::Vector2f& point : read)
        points.push_back({point.x(), point.y(), 0});
    return true;
}

void writeRestrictedLocations(core::Metadata& metadata, const std::vector<core::Location>& points)
{
    std::vector<core::Vector2f> written;
    // Going through float shifts a value slightly: 0.1 is written as about 0.1000000015.
    for (const core::Location& point : points)
        written.emplace_back(float(point.x), float(point.y));
    writeRestrictedPoints(metadata, written);
}

bool readFrontLocations(const core::Metadata& metadata, std::vector<core::Location>& points)
{
    return readElevatorPoints(metadata, area_keys::elevatorExtraFrontSchedulingPoints, points);
}

void writeFrontLocations(core::Metadata& metadata, const std::vector<core::Location>& points)
{
    writeElevatorPoints(metadata, area_keys::elevatorExtraFrontSchedulingPoints, points);
}

} // namespace vemo::kairon::pilot_deck
