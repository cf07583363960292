// A 3D model loaded from a mesh file. Until a model has loaded the object has no
// scene node, and the texture and animation calls do nothing.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/layers/i_layer_object.h"

#include <string>

namespace vemo::kairon::pilot_deck {

class ICustomizedModelLayerObject : public ILayerObject {
public:
    ~ICustomizedModelLayerObject() override;

    // A failed load leaves the previous model.
    virtual void loadModel(std::string path) = 0;
    // Image files only; re-read from disk on every call.
    virtual void setTexture(std::string path) = 0;
    virtual void setFrameLoop(int firstFrame, int lastFrame) = 0;
    virtual void setAnimationSpeed(float framesPerSecond) = 0;
};

} // namespace vemo::kairon::pilot_deck
