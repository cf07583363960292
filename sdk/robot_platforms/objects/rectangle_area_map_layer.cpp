/*
 * Mirrors the id into the metadata on every setId(), and has the constructor write "id" and
 * "version" so both keys exist from the start.
 */
#include "robot_platforms/objects/rectangle_area_map_layer.h"

namespace vemo::robot_platforms::objects {

RectangleAreaMapLayer::RectangleAreaMapLayer()
{
    setId("");
    metadata()["version"] = RECTANGLE_AREA_LAYOUT_VERSION_TEXT;
}

void RectangleAreaMapLayer::clear()
{
    areas_.clear();
    MapLayer::clear();
}

void RectangleAreaMapLayer::setId(const std::string& id)
{
    metadata()["id"] = id;
    id_ = id;
}

} // namespace vemo::robot_platforms::objects
