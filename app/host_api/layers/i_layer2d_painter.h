// What a layer may draw on the 3D view's overlay during its paintOverlay call:
// images and labels. The view makes one per repaint; a layer never keeps it.
// Only fonts and images made by the layer manager are drawn. Plug-ins call it by
// slot position. GUI thread.
#pragma once

#include "host_api/layers/i_layer2d_font.h"
#include "host_api/layers/i_layer2d_image.h"
#include "host_api/layers/layer2d_records.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck {

class ILayer2dPainter {
public:
    virtual ~ILayer2dPainter();

    // The whole image stretched into the rectangle; another kind of image, or
    // none, draws nothing.
    virtual void drawImage(const Layer2dRect& rect, boost::shared_ptr<ILayer2dImage> image) = 0;
    // A label with its top-left corner at the point: 4 pixels of padding left
    // and right, 2 above and below. Colours are ARGB; a background or border of
    // exactly 0 is not drawn. Another kind of font, or none, keeps the painter's.
    virtual void drawText(const Layer2dPoint& point, const std::wstring& text, boost::shared_ptr<ILayer2dFont> font,
                          uint32_t textColor, uint32_t backgroundColor, uint32_t borderColor) = 0;
};

} // namespace vemo::kairon::pilot_deck
