#include "program/tour_fixture.h"

namespace vemo::kairon::pilot_deck::test {

using namespace std::chrono_literals;

void TourFixture::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    probe_.emplace(robot.port());
    // A loaded machine draws the first frames late; every step works on the map.
    ASSERT_TRUE(findRoom(60s)) << shoot("no_room").toStdString();
}

QString TourFixture::shoot(const QString& step, const QRect& area) const
{
    return saveScreen("e2e_tour_" + step, area.isEmpty() ? mainWindow.geometry : area);
}

std::optional<RoomOnScreen> TourFixture::roomShown() const
{
    const QRect view = liveView();
    if (view.isEmpty()) return std::nullopt;
    return RoomOnScreen::find(grabScreen(view), view.topLeft());
}

std::optional<RoomOnScreen> TourFixture::findRoom(std::chrono::milliseconds deadline) const
{
    // The camera eases into place over several frames after the robot connects,
    // and a loaded machine draws them slowly: a room read on the way maps drawn
    // points several pixels off. It counts once it stands in the same place over
    // a few frames; each sync lets the program draw one at least.
    constexpr int steadyReads = 3;
    std::optional<RoomOnScreen> room;
    int reads = 0;
    waitUntil([&] {
        program.widgets().sync();
        const auto now = roomShown();
        reads = now && room && now->walls() == room->walls() ? reads + 1 : 1;
        room = now;
        return now && reads >= steadyReads;
    }, deadline);
    if (reads < steadyReads) return std::nullopt;
    return room;
}

void TourFixture::connectLidarByHand(int port, const QString& step)
{
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("File", 0));  // Lidars
    // The panel docks at the bottom of the left column; its empty part offers Manual Connect.
    click(onScreen(QPoint(130, mainWindow.geometry.height() - 100)), 3);
    ASSERT_TRUE(waitForMenu()) << shoot(step + "_no_menu").toStdString();
    pressKeys({"Down", "Return"});
    const auto dialog = waitForWindow("Connect Lidar");
    ASSERT_TRUE(dialog) << shoot(step + "_no_dialog").toStdString();
    const QString title = "Connect Lidar";
    const auto tabs = program.widgets().waitFor([&](const ShownWidget& widget) {
        return widget.className == "QTabBar" && widget.window == title && widget.items.contains("Tcp Server");
    });
    ASSERT_TRUE(tabs) << shoot(step + "_no_tabs").toStdString();
    click(tabs->itemGeometries[tabs->items.indexOf("Tcp Server")].center());
    // Only the shown tab's fields are on the screen.
    ASSERT_TRUE(program.widgets().waitFor([&](const ShownWidget& widget) {
        return widget.className == "QTabBar" && widget.window == title && widget.text == "Tcp Server";
    })) << shoot(step + "_no_tcp_tab").toStdString();
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("addressEdit", title), "127.0.0.1", "the lidar's IP"));
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("portEdit", title), QString::number(port), "the lidar's port"));
    shoot(step + "_connect", dialog->geometry);
    pressKeys({"Return"});
    ASSERT_TRUE(waitUntilGone("Connect Lidar")) << shoot(step + "_dialog_stays").toStdString();
}

} // namespace vemo::kairon::pilot_deck::test
