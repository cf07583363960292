// The base of every drawable thing of the 3D view: it owns one engine node and
// translates the robot frame (z up, metres, radians) into the engine's (Y up,
// degrees): x, y, z → X, Z, Y; yaw, pitch, roll → rotation Y = −yaw, Z = +pitch,
// X = −roll. Layers create objects and move them; the main scene hangs them
// under the root container. Setters do nothing until a kind has made its node.
// GUI thread only.
#pragma once

#include "core/location.h"
#include "core/pose.h"
#include "core/rotation.h"

#include <irrlicht/ISceneNode.h>
#include <irrlicht/line3d.h>
#include <irrlicht/vector3d.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class Object3DContainer;
class Object3DManager;

class Object3DBase {
public:
    explicit Object3DBase(Object3DManager* manager);
    Object3DBase(const Object3DBase&) = delete;
    Object3DBase& operator=(const Object3DBase&) = delete;
    virtual ~Object3DBase();

    virtual void setPose(const core::Pose& pose);
    virtual core::Pose pose() const;
    virtual void setPosition(const core::Location& location);
    // Radians.
    virtual void setRotation(const core::Rotation& rotation);
    // Engine axes, degrees, passed to the node unchanged.
    virtual void setNodeRotation(const irr::core::vector3df& rotation);
    virtual void setRotationDegrees(const core::Rotation& rotation);
    // Robot axes.
    virtual irr::core::vector3df scale() const;
    virtual void setScale(const irr::core::vector3df& scale);
    virtual void setUniformScale(float k);
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    virtual bool markDirty(int unused);
    virtual float unitValue() const;
    virtual bool isDirty() const;
    virtual void cascade();
    // Ray and hit point in robot axes; the hit point stays as it was on a miss.
    virtual bool hitTestScene(const irr::core::line3df& ray, irr::core::vector3df& hit);
    virtual bool hitTest(const irr::core::line3df& ray, irr::core::vector3df& hit);

    irr::scene::ISceneNode* sceneNode() const { return node_; }
    Object3DContainer* parentContainer() const { return parent_; }
    Object3DManager* manager() const { return manager_; }

protected:
    // Takes over the creation reference of the kind's node.
    void setSceneNode(irr::scene::ISceneNode* node) { node_ = node; }
    void markChanged() { dirty_ = true; }

private:
    friend class Object3DContainer;
    bool hitTestFrom(irr::scene::ISceneNode* start, const irr::core::line3df& ray, irr::core::vector3df& hit);

    bool dirty_ = false;
    irr::scene::ISceneNode* node_ = nullptr;
    Object3DContainer* parent_ = nullptr;
    Object3DManager* manager_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
