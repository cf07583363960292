// A set of markers, each a circle or square symbol with its label at its
// pose, rebuilt from the whole list. The marker-map layer object forwards its
// colour, style and markers; settings take effect at the next setMarkers.
// GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

// What a marker map shows of one marker.
struct MarkerRecord {
    uint32_t id = 0;
    core::Pose pose;
    int64_t value = 0;
};

class MarkerMap3DObject : public Object3DContainer {
public:
    static constexpr int32_t circleShape = 1;
    static constexpr int32_t squareShape = 0;

    explicit MarkerMap3DObject(Object3DManager* manager);
    ~MarkerMap3DObject() override;
    static boost::shared_ptr<MarkerMap3DObject> create(Object3DManager* manager);

    // ARGB.
    void setColor(uint32_t argb) { colour_ = argb; }
    // Shape 1 circles, 0 squares, anything else no markers; size in metres.
    void setMarkerStyle(int32_t shape, float size);
    void setMarkers(const std::vector<MarkerRecord>& markers);
    void clear();

private:
    uint32_t colour_ = 0xAA0000FF;
    // No markers until a style is set.
    int32_t shape_ = -1;
    float size_ = 0;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
