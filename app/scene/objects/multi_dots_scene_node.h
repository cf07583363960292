// The engine node of a path: one dot mesh (a small upright cylinder) drawn
// once per point of a shared point list, with a new world transformation per
// point, so a path of any length costs one mesh. The list is read at render
// time: a caller changing it in place changes the dots on the next frame.
// GUI thread; the list must not change while a frame renders.
#pragma once

#include "scene/objects/own_mesh_scene_node.h"

#include "core/location.h"

#include <irrlicht/IMesh.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class MultiDotsSceneNode : public OwnMeshSceneNode {
public:
    using Points = boost::shared_ptr<const std::vector<core::Location>>;

    MultiDotsSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                       const irr::core::vector3df& position = {0, 0, 0},
                       const irr::core::vector3df& rotation = {0, 0, 0},
                       const irr::core::vector3df& scale = {1, 1, 1});
    ~MultiDotsSceneNode() override;

    // Releases the dot mesh and makes a new one.
    void setDotStyle(float radius, float length, uint32_t argb);
    void setPoints(const Points& points) { points_ = points; }
    const Points& points() const { return points_; }

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df& getBoundingBox() const override { return box_; }
    irr::video::SMaterial& getMaterial(irr::u32 i) override;
    irr::u32 getMaterialCount() const override { return dot_->getMeshBufferCount(); }
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent, irr::scene::ISceneManager* newManager) override;
    irr::scene::IMesh* getMesh() override { return dot_; }

private:
    irr::scene::IMesh* dot_ = nullptr;
    Points points_;
    irr::core::aabbox3df box_{-1, -1, -1, 1, 1, 1};
};

} // namespace vemo::robot_platforms::kairon::gui::obj
