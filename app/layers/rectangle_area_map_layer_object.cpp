/*
 * Draws rectangle areas through one RectAreaMap3DObject, whose style is converted once, at
 * construction; after that only the areas change.
 */
#include "layers/rectangle_area_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

namespace obj = robot_platforms::kairon::gui::obj;

namespace {

obj::RectAreaMapStyle areaStyle(const RectangleAreaStyle& style)
{
    // Values are matched by position, so this order must follow RectAreaMapStyle: the border's
    // half height comes before its half width.
    return obj::RectAreaMapStyle{style.height, style.fillColour, style.borderHalfHeight, style.borderHalfWidth,
                                 style.borderColour};
}

} // namespace

RectangleAreaMapLayerObject::RectangleAreaMapLayerObject(FrontEnd* frontEnd, const RectangleAreaStyle& style)
    : TypedLayerObject(frontEnd, obj::RectAreaMap3DObject::create(objectManagerOf(frontEnd), areaStyle(style)))
{
}

void RectangleAreaMapLayerObject::clear()
{
    object().clear();
}

void RectangleAreaMapLayerObject::setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas)
{
    object().setAreas(areas);
}

} // namespace vemo::kairon::pilot_deck
