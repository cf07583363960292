#include "program/tour_fixture.h"

namespace vemo::kairon::pilot_deck::test {

using namespace std::chrono_literals;

void TourFixture::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    probe_.emplace(robot.port());
    // A loaded machine draws the first frames late; every step works on the map.
    std::optional<RoomOnScreen> room;
    waitUntil([&] { return bool(room = findRoom()); }, 60s);
    ASSERT_TRUE(room) << shoot("no_room").toStdString();
}

QString TourFixture::shoot(const QString& step, const QRect& area) const
{
    return saveScreen("e2e_tour_" + step, area.isEmpty() ? mainWindow.geometry : area);
}

std::optional<RoomOnScreen> TourFixture::findRoom() const
{
    const QRect view = liveView();
    if (view.isEmpty()) return std::nullopt;
    return RoomOnScreen::find(grabScreen(view), view.topLeft());
}

} // namespace vemo::kairon::pilot_deck::test
