// Driven paths as a flat ribbon on the ground: a thin box per segment and a
// disc where the ribbon turns, so turns show no gaps, all in one mesh under
// the object's node. Keeps no copy of the points; every call replaces the old
// drawing with a new build, dropping no point. The trace layer object feeds
// it. GUI thread only.
#pragma once

#include "scene/objects/mesh_batch.h"
#include "scene/objects/object3d_base.h"

#include "core/location.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class Trace3DObject : public Object3DBase {
public:
    using Trace = boost::shared_ptr<const std::vector<core::Location>>;

    explicit Trace3DObject(Object3DManager* manager);
    ~Trace3DObject() override;

    static boost::shared_ptr<Trace3DObject> create(Object3DManager* manager);

    // Both take effect on the next build; at least 0.02 wide, 0.01 high.
    void setColor(uint32_t argb) { colour_ = argb; }
    void setSize(float width, float height);
    void setTrace(const Trace& trace);
    void setPoints(const std::vector<Trace>& traces);

    float width() const { return width_; }
    float height() const { return height_; }
    // Every box and disc of the last build, in the node's frame.
    const irr::scene::IMeshBuffer& drawn() const { return batch_->buffer(); }

private:
    void build(const std::vector<core::Location>& points);

    // Made once the node it hangs under exists.
    std::unique_ptr<MeshBatch> batch_;

    uint32_t colour_ = 0xFF000000;
    float width_ = 0.05f;
    float height_ = 0.05f;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
