// A picture of a screen the test platform does not have (the offscreen
// screen has one fixed size): each window's own picture drawn at the frame
// it was placed at, its outline around it, on a dark desktop of the screen's
// size. Saved like every screenshot. GUI thread.
#pragma once

#include <QRect>
#include <QSize>

#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

struct PlacedWindow {
    QWidget* window;
    QRect frame;
};

// Later windows are drawn over earlier ones; the saved file's path, or empty.
std::string saveScreenPicture(const QSize& screen, const std::vector<PlacedWindow>& windows, const std::string& name);

} // namespace vemo::kairon::pilot_deck::test
