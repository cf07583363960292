// One virtual wall as a low fence: two rails with slanted hatching between
// them, a post with a ring at each end, and at a corner a fan of short boxes
// closing the outer side while the inner rail is cut back. Its ends are
// linked by the wall list before it is built. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"
#include "scene/objects/wall_linking.h"

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class VirtualWall3DObject : public Object3DBase {
public:
    VirtualWall3DObject(Object3DManager* manager, const core::Line& line, uint32_t colour, float thickness,
                        float height);
    ~VirtualWall3DObject() override;

    WallEnds& ends() { return ends_; }
    const WallEnds& ends() const { return ends_; }
    int32_t id() const { return ends_.id; }
    void setId(int32_t id) { ends_.id = id; }

    // Builds every node; the neighbours are the walls of the first start and
    // end neighbour ids, null when none.
    void build(const WallEnds* startNeighbour, const WallEnds* endNeighbour);

    irr::scene::ISceneNode* startCap() const { return startCap_; }
    irr::scene::ISceneNode* endCap() const { return endCap_; }

private:
    struct Fan {
        float sweep;
        float startAngle;
        bool ascending;
        float centreX;
    };
    void buildRails(const WallEnds* startNeighbour, const WallEnds* endNeighbour);
    void buildFan(irr::scene::ISceneNode* group, const Fan& fan);
    void buildHatching();
    void buildCaps();
    irr::scene::ISceneNode* buildCap(float x, bool shrunk, const irr::core::vector3df& shrink);
    void buildRing(irr::scene::ISceneNode* parent, float radius, int count);
    irr::scene::ISceneNode* box(irr::scene::ISceneNode* parent, const irr::core::vector3df& position,
                                float yawDegrees, const irr::core::vector3df& extents);

    WallEnds ends_;
    uint32_t colour_;
    float thickness_;
    float height_;
    irr::scene::ISceneNode* startCap_ = nullptr;
    irr::scene::ISceneNode* endCap_ = nullptr;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
