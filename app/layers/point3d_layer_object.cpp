/*
 * Feeds both kinds of point list to one Path3DObject: setPoints converts flat map points and goes
 * on through setLocations, the single place where the path is handed over.
 */
#include "layers/point3d_layer_object.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::Path3DObject;

Point3DLayerObject::Point3DLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, Path3DObject::create(objectManagerOf(frontEnd)))
{
}

void Point3DLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(argb);
}

void Point3DLayerObject::setDotSize(const float& radius, const float& height)
{
    object().setDotSize(radius, height);
}

void Point3DLayerObject::setPoints(const std::vector<MapPoint>& points)
{
    std::vector<core::Location> locations;
    locations.reserve(points.size());
    for (const MapPoint& point : points) locations.push_back(core::Location{point.x, point.y, 0.0});
    setLocations(locations);
}

void Point3DLayerObject::setLocations(const std::vector<core::Location>& locations)
{
    // The object gets its own const copy under shared ownership, so the caller may change or
    // destroy its vector afterwards.
    object().setPath(boost::make_shared<const std::vector<core::Location>>(locations));
}

} // namespace vemo::kairon::pilot_deck
