/*
 * Turns a scan into one mesh buffer in setScan and draws it in render, first as a blended fan and
 * then as 2D squares and lines over it. Both stages share the buffer's vertices: vertex 0 is the
 * scan origin and the valid points follow in scan order, so drawMarks can project the same
 * vertices to the screen.
 */
#include "scene/objects/laser_frame_scene_node.h"

#include <irrlicht/ISceneCollisionManager.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>
#include <irrlicht/SMeshBuffer.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr float fanHeight = 0.01f;
// What the collision manager returns for a point it cannot show.
const irr::core::position2di offScreen(-10000, -10000);

} // namespace

// Starts with an empty mesh, so the accessors that read mesh_ work before the first scan.
LaserFrameSceneNode::LaserFrameSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                         irr::s32 id, const irr::core::vector3df& position,
                                         const irr::core::vector3df& rotation, const irr::core::vector3df& scale)
    : OwnMeshSceneNode(parent, manager, id, position, rotation, scale), mesh_(new irr::scene::SMesh)
{
}

LaserFrameSceneNode::~LaserFrameSceneNode()
{
    mesh_->drop();
}

void LaserFrameSceneNode::setScan(const std::vector<LaserPoint>& points)
{
    // Dropping the old mesh releases its buffer too. The new one is in place before the early
    // return, so mesh_ is never left dangling.
    mesh_->drop();
    mesh_ = new irr::scene::SMesh;
    if (points.empty())
        return;
    auto* buffer = new irr::scene::SMeshBuffer;
    // The stored alpha is replaced, not combined: 0xFFFF0000 becomes 0x20FF0000.
    const irr::video::SColor colour((color_ & 0x00FFFFFF) | 0x20000000);
    const irr::core::vector3df normal(0, 0, 0);
    // Room for the origin and every point; skipped invalid points leave some of it unused.
    buffer->Vertices.reallocate(static_cast<irr::u32>(points.size() + 1));
    buffer->Vertices.push_back(irr::video::S3DVertex({0, fanHeight, 0}, normal, colour, {0, 0}));
    for (const LaserPoint& point : points) {
        if (!point.valid)
            continue;
        buffer->Vertices.push_back(irr::video::S3DVertex(
            {point.distance * std::cos(point.angle), fanHeight, point.distance * std::sin(point.angle)}, normal,
            colour, {0, 0}));
        const irr::u32 n = buffer->Vertices.size();
        // A triangle needs the origin and two points, so the first comes with the second valid
        // point, as indices 0, 2, 1. Invalid points in between are bridged by a triangle joining
        // their valid neighbours.
        if (n > 2) {
            buffer->Indices.push_back(0);
            buffer->Indices.push_back(static_cast<irr::u16>(n - 1));
            buffer->Indices.push_back(static_cast<irr::u16>(n - 2));
        }
    }
    buffer->recalculateBoundingBox();
    buffer->Material.BackfaceCulling = false;
    buffer->Material.Lighting = false;
    buffer->Material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    mesh_->addMeshBuffer(buffer);
    buffer->drop();
}

void LaserFrameSceneNode::OnRegisterSceneNode()
{
    // This pass is drawn after the solid and ordinary transparent ones, so the fan blends over
    // what they drew.
    registerIn(irr::scene::ESNRP_TRANSPARENT_EFFECT);
}

irr::video::SMaterial& LaserFrameSceneNode::getMaterial(irr::u32 i)
{
    return bufferMaterial(mesh_, i);
}

void LaserFrameSceneNode::render()
{
    // An empty scan leaves no buffer, and getMeshBuffer(0) below needs one.
    if (mesh_->getMeshBufferCount() == 0)
        return;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    irr::scene::IMeshBuffer* buffer = mesh_->getMeshBuffer(0);
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    // A copy, so forcing the type here leaves the buffer's own material untouched.
    irr::video::SMaterial material = buffer->getMaterial();
    material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    driver->setMaterial(material);
    driver->drawMeshBuffer(buffer);
    drawMarks(*buffer);
}

std::vector<LaserMark> laserMarks(const std::vector<irr::core::position2di>& screen)
{
    std::vector<LaserMark> marks;
    if (screen.size() < 2)
        return marks;
    irr::core::position2di previous = screen.back();
    for (size_t i = 1; i < screen.size(); ++i) {
        // The previous point stays as it was, so the next line spans the gap.
        if (screen[i] == offScreen)
            continue;
        marks.push_back({previous, screen[i]});
        previous = screen[i];
    }
    return marks;
}

void LaserFrameSceneNode::drawMarks(const irr::scene::IMeshBuffer& buffer)
{
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    irr::scene::ISceneCollisionManager* collision = SceneManager->getSceneCollisionManager();
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    std::vector<irr::core::position2di> screen(buffer.getVertexCount());
    for (size_t i = 0; i < screen.size(); ++i) {
        irr::core::vector3df world = vertices[i].Pos;
        // The vertices are in the node's frame, while the projection expects world coordinates.
        AbsoluteTransformation.transformVect(world);
        screen[i] = collision->getScreenCoordinatesFrom3DPosition(world);
    }
    // ORing can only raise the alpha: 0x00 gives 0xC0 for squares and 0x30 for lines, while 0xFF
    // stays opaque in both.
    const irr::video::SColor square(color_ | 0xC0000000);
    const irr::video::SColor line(color_ | 0x30000000);
    for (const LaserMark& mark : laserMarks(screen)) {
        driver->draw2DRectangle(square, {mark.at.X - 2, mark.at.Y - 2, mark.at.X + 2, mark.at.Y + 2});
        driver->draw2DLine(mark.from, mark.at, line);
    }
}

irr::scene::ISceneNode* LaserFrameSceneNode::clone(irr::scene::ISceneNode* newParent,
                                                   irr::scene::ISceneManager* newManager)
{
    auto* node = new LaserFrameSceneNode(newParent ? newParent : Parent, newManager ? newManager : SceneManager,
                                         ID, RelativeTranslation);
    node->cloneMembers(this, newManager ? newManager : SceneManager);
    node->color_ = color_;
    // A new parent holds its own reference, so the creation one is dropped; otherwise it is left
    // to the caller.
    if (newParent)
        node->drop();
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
