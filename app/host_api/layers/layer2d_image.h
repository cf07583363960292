// The overlay kit's image: read once from a file or a resource path (":/…"),
// the format taken from the data. GUI thread.
#pragma once

#include "host_api/layers/i_layer2d_image.h"

#include <QImage>

#include <string>

namespace vemo::kairon::pilot_deck {

class Layer2dImage : public ILayer2dImage {
public:
    // An unreadable path gives an empty image.
    explicit Layer2dImage(const std::wstring& path);

    Layer2dSize size() const override { return {image_.width(), image_.height()}; }

    const QImage& image() const { return image_; }

private:
    const QImage image_;
};

} // namespace vemo::kairon::pilot_deck
