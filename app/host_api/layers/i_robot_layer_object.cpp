/*
 * Defines the robot model interface's destructor; the interface itself keeps no model state.
 */
#include "host_api/layers/i_robot_layer_object.h"

namespace vemo::kairon::pilot_deck {

IRobotLayerObject::~IRobotLayerObject() = default;

} // namespace vemo::kairon::pilot_deck
