// The double-sided dart of the sharp arrow kinds: four ground points (tip,
// wings, tail notch) with an apex above and below the centre, flat-shaded in
// one colour (buffer 0) under a light grey wireframe copy (buffer 1). Local
// axes: X forward, Y up, Z sideways. GUI thread.
#pragma once

#include <irrlicht/IMeshSceneNode.h>
#include <irrlicht/SMesh.h>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// Metres (before any scale); colour ARGB.
struct SharpArrowShape {
    uint32_t color = 0x00FF0000;
    float apexHeight = 0.3f;
    // Ahead of the centre.
    float tipX = 1.0f;
    // Behind the centre.
    float notchX = 0.4f;
    float wingX = 0.2f;
    // Half the span between the wings.
    float wingZ = 0.6f;
};

// The caller owns the mesh's creation reference. lit: the body takes the
// scene light; otherwise it shows its vertex colour as it is.
irr::scene::SMesh* createSharpArrowMesh(const SharpArrowShape& shape, bool lit);

class Object3DManager;

// A mesh node of that mesh, detached, with one reference for the caller.
irr::scene::IMeshSceneNode* createSharpArrowNode(Object3DManager* manager, const SharpArrowShape& shape, bool lit);

// Recolours the body (buffer 0) of such a node when it holds standard vertices.
void setSharpArrowBodyColor(irr::scene::ISceneNode* node, uint32_t argb);

} // namespace vemo::robot_platforms::kairon::gui::obj
