/*
 * Loads the picture in the constructor, after which the image never changes.
 */
#include "host_api/layers/layer2d_image.h"

namespace vemo::kairon::pilot_deck {

Layer2dImage::Layer2dImage(const std::wstring& path) : image_(QString::fromStdWString(path)) {}

} // namespace vemo::kairon::pilot_deck
