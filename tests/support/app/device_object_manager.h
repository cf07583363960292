// A 3D objects' manager over any engine device (the Xvfb tests' OpenGL one),
// with no root container.
#pragma once

#include "scene/objects/object3d_manager.h"

#include <irrlicht/IrrlichtDevice.h>

namespace pilotdeck::test {

class DeviceObjectManager : public vemo::robot_platforms::kairon::gui::obj::Object3DManager {
public:
    explicit DeviceObjectManager(irr::IrrlichtDevice* device) : device_(device) {}
    irr::scene::ISceneManager* sceneManager() override { return device_->getSceneManager(); }
    irr::scene::ISceneNode* rootSceneNode() override { return nullptr; }

private:
    irr::IrrlichtDevice* device_;
};

} // namespace pilotdeck::test
