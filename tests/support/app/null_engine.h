// The engine's null device (no window, no display) behind the 3D objects'
// manager interface, so tests build real scene graphs without rendering.
#pragma once

#include "scene/objects/object3d_manager.h"

#include <irrlicht/IrrlichtDevice.h>

namespace pilotdeck::test {

class NullEngine : public vemo::robot_platforms::kairon::gui::obj::Object3DManager {
public:
    NullEngine();
    ~NullEngine() override;
    NullEngine(const NullEngine&) = delete;
    NullEngine& operator=(const NullEngine&) = delete;

    irr::scene::ISceneManager* sceneManager() override;
    irr::scene::ISceneNode* rootSceneNode() override { return root_; }
    void setRootSceneNode(irr::scene::ISceneNode* root) { root_ = root; }
    irr::IrrlichtDevice* device() const { return device_; }

private:
    irr::IrrlichtDevice* device_;
    irr::scene::ISceneNode* root_ = nullptr;
};

} // namespace pilotdeck::test
