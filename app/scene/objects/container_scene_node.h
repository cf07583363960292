// The engine node of a 3D object container: a grouping node that draws nothing
// and is never culled, so whatever hangs under it is considered every frame.
// GUI thread only.
#pragma once

#include <irrlicht/ISceneNode.h>
#include <irrlicht/aabbox3d.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class ContainerSceneNode : public irr::scene::ISceneNode {
public:
    ContainerSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id);

    void OnRegisterSceneNode() override;
    void render() override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return box_; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_EMPTY; }
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent, irr::scene::ISceneManager* newManager) override;
    // The point (0, 0, 0) grown by each engine child's box as the child reports
    // it in its own coordinates (positions not applied); map kinds call it when
    // their tile set changes.
    void recomputeBoundingBox();

private:
    irr::core::aabbox3df box_{-1, -1, -1, 1, 1, 1};
};

} // namespace vemo::robot_platforms::kairon::gui::obj
