/*
 * Defines the image interface's virtual destructor, the base step of destroying any
 * implementation.
 */
#include "host_api/layers/i_layer2d_image.h"

namespace vemo::kairon::pilot_deck {

ILayer2dImage::~ILayer2dImage() = default;

} // namespace vemo::kairon::pilot_deck
