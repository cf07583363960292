#include "scene/objects/rect_area_map3d_object.h"

#include "scene/objects/rect_area3d_object.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {

RectAreaMap3DObject::RectAreaMap3DObject(Object3DManager* manager, const RectAreaMapStyle& style)
    : Object3DContainer(manager), style_(style)
{
    setPosition(core::Location{0, 0, style.height});
}

RectAreaMap3DObject::~RectAreaMap3DObject() = default;

boost::shared_ptr<RectAreaMap3DObject> RectAreaMap3DObject::create(Object3DManager* manager,
                                                                   const RectAreaMapStyle& style)
{
    return boost::shared_ptr<RectAreaMap3DObject>(new RectAreaMap3DObject(manager, style));
}

void RectAreaMap3DObject::setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas)
{
    removeAllChildren();
    for (const features::artifact_provider::RectangleArea& area : areas) {
        const core::OrientedRect& r = area.rect;
        const float dx = r.startX - r.endX;
        const float dy = r.startY - r.endY;
        const RectAreaStyle style{r.halfWidth,         std::hypot(dx, dy) / 2,     style_.fillColor,
                                  style_.borderHalfHeight, style_.borderHalfThickness, style_.borderColor};
        const auto rectangle = RectArea3DObject::create(manager(), style);
        rectangle->setPosition(core::Location{(r.startX + r.endX) / 2, (r.startY + r.endY) / 2, 0});
        // Turns local Z along the centre line.
        rectangle->setRotation(core::Rotation{-std::atan2(dx, dy), 0, 0});
        addChild(rectangle);
    }
}

void RectAreaMap3DObject::clear()
{
    removeAllChildren();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
