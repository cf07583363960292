// Reading engine meshes back in tests: vertices of a standard buffer, the
// node holding a mesh, boxes of nodes and the pieces of one merged buffer.
#pragma once

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui::obj::test {

inline constexpr double pi = 3.141592653589793;

inline const irr::video::S3DVertex& vertexAt(const irr::scene::IMeshBuffer& buffer, irr::u32 i)
{
    return static_cast<const irr::video::S3DVertex*>(buffer.getVertices())[i];
}

inline const irr::video::S3DVertex& vertexAt(irr::scene::IMeshBuffer* buffer, irr::u32 i)
{
    return vertexAt(*buffer, i);
}

// Vertices of the engine's box of edge 1.
inline constexpr irr::u32 boxVertices = 12;

inline irr::u32 vertexCount(const irr::scene::IMesh& mesh)
{
    irr::u32 count = 0;
    for (irr::u32 i = 0; i < mesh.getMeshBufferCount(); ++i)
        count += mesh.getMeshBuffer(i)->getVertexCount();
    return count;
}

// Where vertices [first, first + count) of a merged buffer lie.
inline irr::core::aabbox3df boundsOf(const irr::scene::IMeshBuffer& buffer, irr::u32 first, irr::u32 count)
{
    irr::core::aabbox3df box(vertexAt(buffer, first).Pos);
    for (irr::u32 i = first + 1; i < first + count; ++i)
        box.addInternalPoint(vertexAt(buffer, i).Pos);
    return box;
}

// The piece'th box of a buffer that holds boxes only up to it.
inline irr::core::aabbox3df boxAt(const irr::scene::IMeshBuffer& buffer, irr::u32 piece)
{
    return boundsOf(buffer, piece * boxVertices, boxVertices);
}

inline irr::scene::IMesh* meshOf(irr::scene::ISceneNode* node)
{
    return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
}

inline void expectNear(const irr::core::vector3df& actual, const irr::core::vector3df& expected,
                       double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

inline void expectBounds(const irr::core::aabbox3df& actual, const irr::core::vector3df& min,
                         const irr::core::vector3df& max, double tolerance = 1e-5)
{
    expectNear(actual.MinEdge, min, tolerance);
    expectNear(actual.MaxEdge, max, tolerance);
}

inline bool allVerticesHave(const irr::scene::IMeshBuffer& buffer, irr::u32 argb)
{
    for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
        if (vertexAt(buffer, i).Color.color != argb)
            return false;
    }
    return true;
}

inline bool allVerticesHave(irr::scene::IMeshBuffer* buffer, irr::u32 argb)
{
    return allVerticesHave(*buffer, argb);
}

// The node's box moved into its parent's frame.
inline irr::core::aabbox3df boxInParent(irr::scene::ISceneNode* node)
{
    irr::core::aabbox3df box = node->getBoundingBox();
    node->updateAbsolutePosition();
    node->getRelativeTransformation().transformBoxEx(box);
    return box;
}

} // namespace vemo::robot_platforms::kairon::gui::obj::test
