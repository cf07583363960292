// The overlay kit's painter over the view's toolkit painter, for one overlay
// repaint; it owns neither. GUI thread.
#pragma once

#include "host_api/layers/i_layer2d_painter.h"

#include <QRect>

class QPainter;

namespace vemo::kairon::pilot_deck {

class Layer2dPainter : public ILayer2dPainter {
public:
    // overlay: (0, 0, overlay width, overlay height).
    Layer2dPainter(QPainter* painter, const QRect& overlay) : painter_(painter), overlay_(overlay) {}

    void drawImage(const Layer2dRect& rect, boost::shared_ptr<ILayer2dImage> image) override;
    // Leaves pen, brush and font as it found them.
    void drawText(const Layer2dPoint& point, const std::wstring& text, boost::shared_ptr<ILayer2dFont> font,
                  uint32_t textColor, uint32_t backgroundColor, uint32_t borderColor) override;

    const QRect& overlay() const { return overlay_; }

private:
    QPainter* const painter_;
    const QRect overlay_;
};

} // namespace vemo::kairon::pilot_deck
