// The 3D map view of frame tests under Xvfb: keeps the back buffer of every
// frame it draws, at the size the test gave it. GUI thread.
#pragma once

#include "support/app/gl_back_buffer.h"
#include "views/nrvn_main_frm_map_view.h"

#include <QImage>
#include <QSize>

namespace vemo::kairon::pilot_deck::test {

// The frame size of the map screenshots.
inline constexpr int frameWidth = 1280;
inline constexpr int frameHeight = 720;

class CapturingMapView : public robot_platforms::kairon::gui::NrvnMainFrmMapView {
public:
    CapturingMapView(QWidget* parent, QSize size) : NrvnMainFrmMapView(parent), size_(size) {}
    void onGuiDrawn() override { frame = pilotdeck::test::readBackBuffer(size_.width(), size_.height()); }

    QImage frame;

private:
    const QSize size_;
};

} // namespace vemo::kairon::pilot_deck::test
