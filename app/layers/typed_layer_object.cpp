/*
 * Converts a front end to its object manager implicitly, which needs the complete class.
 */
#include "layers/typed_layer_object.h"

#include "scene/irr_visual_front_end_impl.h"

namespace vemo::kairon::pilot_deck {

robot_platforms::kairon::gui::obj::Object3DManager* objectManagerOf(ILayerObject::FrontEnd* frontEnd)
{
    return frontEnd;
}

} // namespace vemo::kairon::pilot_deck
