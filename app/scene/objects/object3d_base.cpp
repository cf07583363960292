/*
 * Maps robot-frame moves, turns, scales and ray tests onto one engine node. No pose is stored
 * beside the node: the setters write straight to it, and pose() and scale() read back from it. A
 * setter first checks that the node is there, then raises the dirty flag, then writes. Both hit
 * tests end in hitTestFrom(), which differs only in where its search starts.
 */
#include "scene/objects/object3d_base.h"

#include "scene/objects/engine_axes.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/ISceneCollisionManager.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/ITriangleSelector.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr double degreesPerRadian = 180 / 3.141592653589793;

} // namespace

Object3DBase::Object3DBase(Object3DManager* manager) : manager_(manager) {}

Object3DBase::~Object3DBase()
{
    // Gives back the creation reference taken in setSceneNode(). A node still hung under an engine
    // parent lives on through that parent's reference.
    if (node_)
        node_->drop();
    node_ = nullptr;
}

void Object3DBase::setPose(const core::Pose& pose)
{
    if (node_)
        dirty_ = true;
    // Goes through the two virtual setters, so a kind that overrides one of them also sees
    // whole-pose changes.
    setPosition(core::Location{pose.x, pose.y, pose.z});
    setRotation(core::Rotation{pose.yaw, pose.pitch, pose.roll});
}

// Undoes the axis swap and signs of the setters, so both sides must change together. Without a
// node the result is a default pose. The node holds floats, so values come back with float
// precision only.
core::Pose Object3DBase::pose() const
{
    core::Pose pose;
    if (!node_)
        return pose;
    const irr::core::vector3df& position = node_->getPosition();
    const irr::core::vector3df& rotation = node_->getRotation();
    pose.x = position.X;
    pose.y = position.Z;
    pose.z = position.Y;
    pose.yaw = -rotation.Y / degreesPerRadian;
    pose.pitch = rotation.Z / degreesPerRadian;
    pose.roll = -rotation.X / degreesPerRadian;
    return pose;
}

void Object3DBase::setPosition(const core::Location& location)
{
    if (!node_)
        return;
    dirty_ = true;
    node_->setPosition(toEnginePosition(location));
}

void Object3DBase::setRotation(const core::Rotation& rotation)
{
    // Degrees are the common path: a yaw of π/2 becomes 90 here and ends up as −90 about the
    // engine's Y.
    setRotationDegrees(core::Rotation{rotation.yaw * degreesPerRadian, rotation.pitch * degreesPerRadian,
                                      rotation.roll * degreesPerRadian});
}

void Object3DBase::setNodeRotation(const irr::core::vector3df& rotation)
{
    if (!node_)
        return;
    dirty_ = true;
    node_->setRotation(rotation);
}

void Object3DBase::setRotationDegrees(const core::Rotation& rotation)
{
    if (!node_)
        return;
    dirty_ = true;
    node_->setRotation(irr::core::vector3df(static_cast<float>(-rotation.roll), static_cast<float>(-rotation.yaw),
                                            static_cast<float>(rotation.pitch)));
}

irr::core::vector3df Object3DBase::scale() const
{
    // Swapping Y and Z is its own inverse, so the same helper serves reading and writing.
    return node_ ? swapYZ(node_->getScale()) : irr::core::vector3df(1, 1, 1);
}

void Object3DBase::setScale(const irr::core::vector3df& scale)
{
    if (!node_)
        return;
    dirty_ = true;
    node_->setScale(swapYZ(scale));
}

void Object3DBase::setUniformScale(float k)
{
    if (!node_)
        return;
    dirty_ = true;
    // Three equal factors need no axis swap.
    node_->setScale(irr::core::vector3df(k, k, k));
}

void Object3DBase::setVisible(bool visible)
{
    if (!node_)
        return;
    dirty_ = true;
    node_->setVisible(visible);
}

bool Object3DBase::isVisible() const
{
    return node_ && node_->isVisible();
}

// Raises the flag even without a node, unlike the setters; the argument is ignored and the result
// is false in every case.
bool Object3DBase::markDirty(int)
{
    dirty_ = true;
    return false;
}

float Object3DBase::unitValue() const
{
    return 1.0f;
}

bool Object3DBase::isDirty() const
{
    return dirty_;
}

void Object3DBase::cascade() {}

bool Object3DBase::hitTestScene(const irr::core::line3df& ray, irr::core::vector3df& hit)
{
    return hitTestFrom(nullptr, ray, hit);
}

bool Object3DBase::hitTest(const irr::core::line3df& ray, irr::core::vector3df& hit)
{
    return hitTestFrom(node_, ray, hit);
}

// start null: every node of the scene. The engine's search looks only below
// its start node, so a start node's own selector is tried first.
bool Object3DBase::hitTestFrom(irr::scene::ISceneNode* start, const irr::core::line3df& ray,
                               irr::core::vector3df& hit)
{
    // The object's own node is needed even for a search of the whole scene, because the scene
    // manager is reached through it.
    if (!node_)
        return false;
    irr::scene::ISceneManager* scene = node_->getSceneManager();
    // Made on the first test and kept by the node, hence the drop. It is built from the bounding
    // box, so a ray can hit the box where the mesh itself has a gap. A selector already set is
    // left in place.
    if (!node_->getTriangleSelector()) {
        irr::scene::ITriangleSelector* selector = scene->createTriangleSelectorFromBoundingBox(node_);
        node_->setTriangleSelector(selector);
        selector->drop();
    }
    irr::scene::ISceneCollisionManager* collision = scene->getSceneCollisionManager();
    const irr::core::line3df engineRay(swapYZ(ray.start), swapYZ(ray.end));
    irr::core::triangle3df triangle;
    irr::core::vector3df own;
    irr::scene::ISceneNode* ownNode = nullptr;
    // A null or hidden start node cannot be hit itself.
    const bool ownHit = start && start->isVisible() &&
                        collision->getCollisionPoint(engineRay, start->getTriangleSelector(), own, triangle, ownNode);
    irr::core::vector3df below;
    // Mask 0 lets nodes of any id take part, and a null start means the scene's root.
    const bool belowHit =
        collision->getSceneNodeAndCollisionPointFromRay(engineRay, below, triangle, 0, start, false) != nullptr;
    if (!ownHit && !belowHit)
        return false;
    // Squared distances order the same as real ones and save the root: own at 2 and below at 3
    // compare as 4 <= 9, so own wins. A tie also goes to the start node.
    const bool ownNearer = ownHit && (!belowHit || own.getDistanceFromSQ(engineRay.start) <=
                                                       below.getDistanceFromSQ(engineRay.start));
    hit = swapYZ(ownNearer ? own : below);
    return true;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
