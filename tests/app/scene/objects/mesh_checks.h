// Reading engine meshes back in tests: vertices of a standard buffer, the
// node holding a mesh and boxes of nodes.
#pragma once

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui::obj::test {

inline constexpr double pi = 3.141592653589793;

inline const irr::video::S3DVertex& vertexAt(irr::scene::IMeshBuffer* buffer, irr::u32 i)
{
    return static_cast<const irr::video::S3DVertex*>(buffer->getVertices())[i];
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

inline bool allVerticesHave(irr::scene::IMeshBuffer* buffer, irr::u32 argb)
{
    for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i) {
        if (vertexAt(buffer, i).Color.color != argb)
            return false;
    }
    return true;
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
