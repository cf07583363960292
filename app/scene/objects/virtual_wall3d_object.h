// One virtual wall as a low fence: two rails with slanted hatching between
// them, a post with a ring at each end, and at a corner a fan of short boxes
// closing the outer side while the inner rail is cut back. Its ends are
// linked by the wall list before it is built into the list's mesh; its own
// node only carries its pose. GUI thread only.
#pragma once

#include "scene/objects/mesh_batch.h"
#include "scene/objects/object3d_base.h"
#include "scene/objects/wall_linking.h"

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class VirtualWall3DObject : public Object3DBase {
public:
    // Where a post with its ring stands in the wall's frame.
    struct Cap {
        irr::core::vector3df position;
        irr::core::vector3df scale{1, 1, 1};
        bool visible = true;
    };

    VirtualWall3DObject(Object3DManager* manager, const core::Line& line, uint32_t colour, float thickness,
                        float height);
    ~VirtualWall3DObject() override;

    WallEnds& ends() { return ends_; }
    const WallEnds& ends() const { return ends_; }
    int32_t id() const { return ends_.id; }
    void setId(int32_t id) { ends_.id = id; }

    // Places the wall and adds every piece to the batch, in the batch's
    // frame; the neighbours are the walls of the first start and end
    // neighbour ids, null when none.
    void build(const WallEnds* startNeighbour, const WallEnds* endNeighbour, MeshBatch& batch);

    const Cap& startCap() const { return startCap_; }
    const Cap& endCap() const { return endCap_; }

private:
    struct Fan {
        float sweep;
        float startAngle;
        bool ascending;
        float centreX;
    };
    void buildRails(const WallEnds* startNeighbour, const WallEnds* endNeighbour);
    void buildFan(const Fan& fan);
    void buildHatching();
    void buildCaps();
    Cap buildCap(float x, bool shrunk, const irr::core::vector3df& shrink);
    void buildRing(const irr::core::matrix4& cap, float radius, int count);
    // A box in the frame of group, itself in the wall's frame.
    void box(const irr::core::matrix4& group, const irr::core::vector3df& position, float yawDegrees,
             const irr::core::vector3df& extents);

    WallEnds ends_;
    uint32_t colour_;
    float thickness_;
    float height_;
    Cap startCap_;
    Cap endCap_;
    // Set while build runs.
    MeshBatch* batch_ = nullptr;
    irr::core::matrix4 wall_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
