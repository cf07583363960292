// Where the simulated robot's room stands on the screen, found by eye as an
// operator finds it: its outer walls are the outermost long dark lines of the
// 3D view seen from above. Turns the room's points (metres) into screen
// points and back, for drawing on the map and reading what was drawn. Test thread.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <optional>

namespace vemo::kairon::pilot_deck::test {

class RoomOnScreen {
public:
    // From a picture of the view whose top left stands at `origin` on the screen;
    // none when no walls are seen.
    static std::optional<RoomOnScreen> find(const QImage& view, QPoint origin);

    QPoint toScreen(double x, double y) const;
    QPointF toRoom(QPoint screen) const;
    // Metres per screen pixel.
    double metresPerPixel() const;
    QRect walls() const { return walls_; }

private:
    explicit RoomOnScreen(QRect walls) : walls_(walls) {}
    QRect walls_;  // the outer walls' pixels, in screen coordinates
};

} // namespace vemo::kairon::pilot_deck::test
