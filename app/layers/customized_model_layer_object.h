// A model a plug-in loads from a mesh file, with its texture and animation.
#pragma once

#include "host_api/layers/i_customized_model_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/model3d_object.h"

#include <string>

namespace vemo::kairon::pilot_deck {

class CustomizedModelLayerObject
    : public TypedLayerObject<ICustomizedModelLayerObject, robot_platforms::kairon::gui::obj::Model3DObject> {
public:
    explicit CustomizedModelLayerObject(FrontEnd* frontEnd);

    void loadModel(std::string path) override;
    void setTexture(std::string path) override;
    void setFrameLoop(int firstFrame, int lastFrame) override;
    void setAnimationSpeed(float framesPerSecond) override;
};

} // namespace vemo::kairon::pilot_deck
