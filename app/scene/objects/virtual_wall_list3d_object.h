// The robot's virtual walls and other styled lines as joined fences: one
// VirtualWall3DObject per segment, linked to its neighbours and rebuilt from
// scratch on every setWalls, all of them drawn as one mesh. The styled-line
// layer object feeds it. GUI thread only.
#pragma once

#include "scene/objects/mesh_batch.h"
#include "scene/objects/object3d_container.h"

#include "core/line.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class VirtualWall3DObject;

class VirtualWallList3DObject : public Object3DContainer {
public:
    // Walls with id 0 are numbered from here, per setWalls.
    static constexpr int32_t firstGeneratedId = 55555555;

    explicit VirtualWallList3DObject(Object3DManager* manager);
    ~VirtualWallList3DObject() override;

    static boost::shared_ptr<VirtualWallList3DObject> create(Object3DManager* manager);

    // Both take effect at the next setWalls.
    void setColor(uint32_t argb) { colour_ = argb; }
    void setSize(float thickness, float height);
    void setWalls(const std::vector<core::Line>& lines);
    // The first wall of that id in child order, or null.
    VirtualWall3DObject* findWall(int32_t id) const;
    // Every piece of every wall of the last setWalls, in the list's frame.
    const irr::scene::IMeshBuffer& drawn() const { return batch_.buffer(); }

private:
    MeshBatch batch_;
    uint32_t colour_ = 0xFF000000;
    float thickness_ = 0.05f;
    float height_ = 0.1f;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
