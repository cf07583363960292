// Where the camera animator learns mouse positions relative to the view window
// (0 to 1 across each axis). Pixels are divided by the window size; the real
// pointer is never placed, since warping it on X11 would feed motion events back
// into the workmodes. GUI thread.
#pragma once

#include <irrlicht/dimension2d.h>
#include <irrlicht/position2d.h>

namespace vemo::gui::detail::irrhelper {

class ViewCursor {
public:
    explicit ViewCursor(const irr::core::dimension2du& windowSize = {0, 0}) : size_(windowSize) {}
    void setWindowSize(const irr::core::dimension2du& size) { size_ = size; }
    const irr::core::dimension2du& windowSize() const { return size_; }
    // A window without area counts as one pixel wide and high.
    irr::core::position2df relative(irr::s32 x, irr::s32 y) const
    {
        return {static_cast<float>(x) / static_cast<float>(size_.Width ? size_.Width : 1),
                static_cast<float>(y) / static_cast<float>(size_.Height ? size_.Height : 1)};
    }

private:
    irr::core::dimension2du size_;
};

} // namespace vemo::gui::detail::irrhelper
