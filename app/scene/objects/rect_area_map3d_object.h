// The rectangle areas of one kind of the map (restricted, elevator, coverage,
// …) as rectangles of one style, lifted by the style's height. The
// rectangle-area map layer object creates it and hands it the areas. GUI
// thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "features/artifact_provider/rectangle_area.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

// Metres; colours ARGB.
struct RectAreaMapStyle {
    float height = 0;
    uint32_t fillColor = 0x997092BE;
    float borderHalfHeight = 0.05f;
    float borderHalfThickness = 0.05f;
    uint32_t borderColor = 0xFF4958A9;
};

class RectAreaMap3DObject : public Object3DContainer {
public:
    RectAreaMap3DObject(Object3DManager* manager, const RectAreaMapStyle& style);
    ~RectAreaMap3DObject() override;
    static boost::shared_ptr<RectAreaMap3DObject> create(Object3DManager* manager, const RectAreaMapStyle& style);

    // One rectangle per area along its centre line, in the areas' order.
    void setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas);
    void clear();

private:
    RectAreaMapStyle style_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
