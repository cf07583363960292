// Map line segments (walls, tracks) as low upright bars standing on the
// ground, each with a small dark-blue block at its start, all in one mesh
// under the object's node. Rebuilt from the full list on every setSegments;
// style changes show from then. GUI thread.
#pragma once

#include "scene/objects/mesh_batch.h"
#include "scene/objects/object3d_base.h"

#include "core/line.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class Line3DObject : public Object3DBase {
public:
    // Style values stored unchecked.
    Line3DObject(Object3DManager* manager, uint32_t argb, float width, float height);
    ~Line3DObject() override;

    static boost::shared_ptr<Line3DObject> create(Object3DManager* manager, uint32_t argb = 0xFF000000,
                                                  float width = 0.05f, float height = 0.05f);

    void setColor(uint32_t argb) { color_ = argb; }
    // At least 0.02 wide and 0.01 high.
    void setSize(float width, float height);
    void setSegments(const std::vector<core::Line>& segments);

    float width() const { return width_; }
    float height() const { return height_; }
    // Every bar and start block of the last build, in the node's frame.
    const irr::scene::IMeshBuffer& drawn() const { return batch_->buffer(); }

private:
    // Made once the node it hangs under exists.
    std::unique_ptr<MeshBatch> batch_;
    uint32_t color_;
    float width_;
    float height_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
