// A font of the 2D overlay kit, made by the layer manager and kept by the layer
// that draws labels with it. Plug-ins call it by slot position: the order is
// binding. GUI thread.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

class ILayer2dFont {
public:
    virtual ~ILayer2dFont();

    virtual std::wstring family() const = 0;
    // −1 while the size was last set in pixels.
    virtual double pointSize() const = 0;
    // −1 while the size was last set in points.
    virtual int pixelSize() const = 0;
    virtual void setFamily(const std::wstring& family) = 0;
    virtual void setPointSize(double size) = 0;
    virtual void setPixelSize(int size) = 0;
};

} // namespace vemo::kairon::pilot_deck
