/*
 * Converts between pixels and map metres by one shared scale, and only records zoom steps and
 * camera moves, so neither changes a later conversion.
 */
#include "fake_workspace_view.h"

#include <cmath>

namespace vemo::kairon::pilot_deck::test {

FakeWorkspaceView::FakeWorkspaceView()
{
    widget_.resize(800, 600);
}

bool FakeWorkspaceView::screenToMap(int x, int y, float out[2])
{
    // On false, out keeps its old values. At the default scale, pixel (250, 100) becomes (2.5, 1).
    if (dead_.contains(x, y)) return false;
    out[0] = x / scale_;
    out[1] = y / scale_;
    return true;
}

bool FakeWorkspaceView::mapToScreen(QPointF& out, const float in[2])
{
    const QPointF pixel(in[0] * scale_, in[1] * scale_);
    // Rounds down rather than towards zero, so that a point at pixel -0.5 is tested as pixel -1,
    // outside a region that starts at 0.
    if (dead_.contains(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())))) {
        return false;
    }
    out = pixel;
    return true;
}

void FakeWorkspaceView::zoomBy(int steps)
{
    zoomSteps_.push_back(steps);
}

void FakeWorkspaceView::rotateCamera(int x0, int y0, int x1, int y1)
{
    noteCamera("rotateCamera", x0, y0, x1, y1);
}

void FakeWorkspaceView::translateCamera(int x0, int y0, int x1, int y1)
{
    noteCamera("translateCamera", x0, y0, x1, y1);
}

void FakeWorkspaceView::noteCamera(const char* call, int x0, int y0, int x1, int y1)
{
    cameraCalls_.push_back(std::string(call) + " " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                           std::to_string(x1) + " " + std::to_string(y1));
}

} // namespace vemo::kairon::pilot_deck::test
