/*
 * Defines the layer interface's virtual destructor once, outside the header.
 */
#include "controller/data_model/i_robot_shape_layer.h"

namespace vemo::kairon::pilot_deck {

IRobotShapeLayer::~IRobotShapeLayer() = default;

} // namespace vemo::kairon::pilot_deck
