#include "program/room_on_screen.h"

#include "support/simulated_robot/simulated_room.h"

#include <QVector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::SimulatedRoom;

bool isWall(QRgb pixel)
{
    // Pure black: the panels' dark tables and fields are lighter.
    return qRed(pixel) < 10 && qGreen(pixel) < 10 && qBlue(pixel) < 10;
}

// The first and last index whose count reaches the least, or none.
std::optional<std::pair<int, int>> outermost(const QVector<int>& counts, int least)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < counts.size(); ++i)
        if (counts[i] >= least) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0 || last - first < 20) return std::nullopt;
    return std::make_pair(first, last);
}

} // namespace

std::optional<RoomOnScreen> RoomOnScreen::find(const QImage& view, QPoint origin)
{
    QVector<int> columns(view.width(), 0);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) columns[x] += isWall(view.pixel(x, y));
    // Laser points paint over parts of the walls, so a wall line counts when a
    // part of its length is seen dark.
    const auto down = outermost(columns, view.height() / 12);
    if (!down) return std::nullopt;
    // Rows count only between the side walls: the heads-up text's dark plate
    // beside the room is as dark as a wall and as long as a short one.
    QVector<int> rows(view.height(), 0);
    for (int y = 0; y < view.height(); ++y)
        for (int x = down->first; x <= down->second; ++x) rows[y] += isWall(view.pixel(x, y));
    const auto across = outermost(rows, (down->second - down->first) / 5);
    if (!across) return std::nullopt;
    return RoomOnScreen(QRect(QPoint(down->first, across->first) + origin, QPoint(down->second, across->second) + origin));
}

QPoint RoomOnScreen::toScreen(double x, double y) const
{
    const double across = (x - SimulatedRoom::minX) / (SimulatedRoom::maxX - SimulatedRoom::minX);
    const double up = (y - SimulatedRoom::minY) / (SimulatedRoom::maxY - SimulatedRoom::minY);
    return QPoint(walls_.left() + int(across * walls_.width() + 0.5), walls_.bottom() - int(up * walls_.height() + 0.5));
}

QPointF RoomOnScreen::toRoom(QPoint screen) const
{
    const double across = double(screen.x() - walls_.left()) / walls_.width();
    const double up = double(walls_.bottom() - screen.y()) / walls_.height();
    return QPointF(SimulatedRoom::minX + across * (SimulatedRoom::maxX - SimulatedRoom::minX),
                   SimulatedRoom::minY + up * (SimulatedRoom::maxY - SimulatedRoom::minY));
}

double RoomOnScreen::metresPerPixel() const
{
    return (SimulatedRoom::maxX - SimulatedRoom::minX) / walls_.width();
}

} // namespace vemo::kairon::pilot_deck::test
