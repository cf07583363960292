// Recolouring of hand-built and engine meshes: every vertex of a buffer of the
// engine's standard vertices takes one ARGB colour; other vertex types are
// left alone. The glyph kinds recolour their solid bodies with it. GUI thread.
#pragma once

#include <irrlicht/IMesh.h>
#include <irrlicht/IMeshBuffer.h>
#include <irrlicht/SColor.h>

namespace vemo::robot_platforms::kairon::gui::obj {

// False (nothing changed) without a buffer or for other vertex types.
bool setStandardVertexColors(irr::scene::IMeshBuffer* buffer, irr::video::SColor colour);

// Buffer index of the mesh; nothing without mesh or buffer.
bool setStandardVertexColors(irr::scene::IMesh* mesh, irr::u32 buffer, irr::video::SColor colour);

} // namespace vemo::robot_platforms::kairon::gui::obj
