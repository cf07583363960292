/*
 * Passes a plug-in's model settings straight on to the 3D object that the constructor creates with
 * the view's object manager. Nothing is cached or checked here, so paths and frame ranges reach
 * that object exactly as given.
 */
#include "layers/customized_model_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::Model3DObject;

CustomizedModelLayerObject::CustomizedModelLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, Model3DObject::create(objectManagerOf(frontEnd)))
{
}

void CustomizedModelLayerObject::loadModel(std::string path)
{
    object().loadModel(path);
}

void CustomizedModelLayerObject::setTexture(std::string path)
{
    object().setTexture(path);
}

void CustomizedModelLayerObject::setFrameLoop(int firstFrame, int lastFrame)
{
    object().setFrameLoop(firstFrame, lastFrame);
}

void CustomizedModelLayerObject::setAnimationSpeed(float framesPerSecond)
{
    object().setAnimationSpeed(framesPerSecond);
}

} // namespace vemo::kairon::pilot_deck
