// The engine node of a laser scan: a translucent fan from the scan origin
// through every valid point, 0.01 above the ground, plus, over the 3D picture,
// a small square at each point's screen position and a line joining them.
// GUI thread (the engine renders there).
#pragma once

#include "scene/objects/own_mesh_scene_node.h"

#include "features/system_resource/laser_point.h"

#include <irrlicht/SMesh.h>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

// One point's 2D marks: a square around `at` and a line from `from` to it.
struct LaserMark {
    irr::core::position2di from;
    irr::core::position2di at;
};

// The marks of a fan whose vertices (origin first) lie at these screen
// positions: a walk from the last vertex over vertices 1 … n-1, skipping those
// the engine cannot show (-10000, -10000), so the outline closes.
std::vector<LaserMark> laserMarks(const std::vector<irr::core::position2di>& screen);

class LaserFrameSceneNode : public OwnMeshSceneNode {
public:
    using LaserPoint = features::system_resource::LaserPoint;

    LaserFrameSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                        const irr::core::vector3df& position = {0, 0, 0},
                        const irr::core::vector3df& rotation = {0, 0, 0},
                        const irr::core::vector3df& scale = {1, 1, 1});
    ~LaserFrameSceneNode() override;

    // ARGB; the marks use it from the next frame, the fan from the next scan.
    void setColor(uint32_t argb) { color_ = argb; }
    uint32_t color() const { return color_; }
    // Rebuilds the fan; an empty scan leaves the mesh without a buffer.
    void setScan(const std::vector<LaserPoint>& points);

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df& getBoundingBox() const override { return mesh_->getBoundingBox(); }
    irr::video::SMaterial& getMaterial(irr::u32 i) override;
    irr::u32 getMaterialCount() const override { return mesh_->getMeshBufferCount(); }
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent, irr::scene::ISceneManager* newManager) override;
    irr::scene::IMesh* getMesh() override { return mesh_; }

private:
    void drawMarks(const irr::scene::IMeshBuffer& buffer);

    irr::scene::SMesh* mesh_;
    uint32_t color_ = 0x00FF0000;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
