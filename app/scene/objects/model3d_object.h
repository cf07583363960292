// A robot model file the operator chose (any mesh format the engine loads),
// unlit, optionally textured and animated. The customized-model layer object
// drives it.
// The engine's loaders are not hardened against hostile files: only paths the
// operator picked may reach this class, never paths from a robot or the cloud.
// GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <irrlicht/IAnimatedMeshSceneNode.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::robot_platforms::kairon::gui::obj {

class Model3DObject : public Object3DBase {
public:
    // No node until a model loads.
    explicit Model3DObject(Object3DManager* manager);
    ~Model3DObject() override;
    static boost::shared_ptr<Model3DObject> create(Object3DManager* manager);

    // UTF-8 path. A new model takes the old one's place under its engine
    // parent; a file the engine cannot load changes nothing.
    void loadModel(const std::string& path);
    // Image extensions the engine reads (compared in lower case); the file is
    // read afresh on every call. Nothing without a model.
    void setTexture(const std::string& path);
    void setFrameLoop(int first, int last);
    void setAnimationSpeed(float framesPerSecond);

private:
    irr::scene::IAnimatedMeshSceneNode* animatedNode() const;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
