// The overlay kit's font over one toolkit font. GUI thread.
#pragma once

#include "host_api/layers/i_layer2d_font.h"

#include <QFont>

namespace vemo::kairon::pilot_deck {

class Layer2dFont : public ILayer2dFont {
public:
    // Default weight, upright; the point size may be fractional.
    Layer2dFont(const std::wstring& family, double pointSize);

    std::wstring family() const override;
    double pointSize() const override { return font_.pointSizeF(); }
    int pixelSize() const override { return font_.pixelSize(); }
    void setFamily(const std::wstring& family) override;
    void setPointSize(double size) override { font_.setPointSizeF(size); }
    void setPixelSize(int size) override { font_.setPixelSize(size); }

    const QFont& font() const { return font_; }

private:
    QFont font_;
};

} // namespace vemo::kairon::pilot_deck
