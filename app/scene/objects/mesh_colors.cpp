/*
 * Overwrites the colour of each vertex in a mesh buffer; the mesh overload checks the index and
 * hands over to the buffer overload.
 */
#include "scene/objects/mesh_colors.h"

#include <irrlicht/S3DVertex.h>

namespace vemo::robot_platforms::kairon::gui::obj {

bool setStandardVertexColors(irr::scene::IMeshBuffer* buffer, irr::video::SColor colour)
{
    if (!buffer || buffer->getVertexType() != irr::video::EVT_STANDARD)
        return false;
    auto* vertices = static_cast<irr::video::S3DVertex*>(buffer->getVertices());
    for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
        vertices[i].Color = colour;
    // Tells the engine that a hardware copy of the vertices is out of date; the indices are
    // unchanged and need no new upload.
    buffer->setDirty(irr::scene::EBT_VERTEX);
    return true;
}

bool setStandardVertexColors(irr::scene::IMesh* mesh, irr::u32 buffer, irr::video::SColor colour)
{
    if (!mesh || buffer >= mesh->getMeshBufferCount())
        return false;
    return setStandardVertexColors(mesh->getMeshBuffer(buffer), colour);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
