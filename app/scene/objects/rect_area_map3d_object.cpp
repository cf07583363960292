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
    // A change mostly moves or adds a few areas: the rectangles made before are
    // reshaped in place, only the surplus is dropped.
    if (areas.empty())
        removeAllChildren();
    while (childCount() > areas.size()) {
        // A copy: removing erases the entry a reference would point into.
        const Child last = children().back();
        removeChild(last);
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        const core::OrientedRect& r = areas[i].rect;
        const float dx = r.startX - r.endX;
        const float dy = r.startY - r.endY;
        const float halfLength = std::hypot(dx, dy) / 2;
        RectArea3DObject* rectangle = nullptr;
        if (i < childCount()) {
            // The map holds nothing but its rectangles.
            rectangle = static_cast<RectArea3DObject*>(children()[i].get());
            rectangle->setHalfSizes(r.halfWidth, halfLength);
        } else {
            const auto made = RectArea3DObject::create(manager(), {r.halfWidth, halfLength, style_.fillColor,
                                                                   style_.borderHalfHeight,
                                                                   style_.borderHalfThickness, style_.borderColor});
            addChild(made);
            rectangle = made.get();
        }
        rectangle->setPosition(core::Location{(r.startX + r.endX) / 2, (r.startY + r.endY) / 2, 0});
        // Turns local Z along the centre line.
        rectangle->setRotation(core::Rotation{-std::atan2(dx, dy), 0, 0});
    }
}

void RectAreaMap3DObject::clear()
{
    removeAllChildren();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
