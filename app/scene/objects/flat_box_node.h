// An engine cube under a parent node drawn flat in one colour: unlit, both
// sides, every vertex the given ARGB colour (alpha passed through). Fence
// bars, dock parts and marker squares. GUI thread.
#pragma once

#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/ISceneManager.h>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

struct FlatBox {
    float edge = 1.0f;
    // Engine axes, relative to the parent.
    irr::core::vector3df position;
    irr::core::vector3df rotation;
    irr::core::vector3df scale{1, 1, 1};
    uint32_t colour = 0xFFFFFFFF;
};

// The parent holds the node's only reference.
irr::scene::IMeshSceneNode* addFlatBox(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent,
                                       const FlatBox& box);

} // namespace vemo::robot_platforms::kairon::gui::obj
