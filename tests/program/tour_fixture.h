// The operator's tour of one plug-in family: a program connected to its own
// simulated robot through the UI, the test's own connection to that robot for
// what the program's actions left there, and one picture per step as
// e2e_tour_<step>.png. Test thread.
#pragma once

#include "program/program_fixture.h"
#include "program/robot_probe.h"
#include "program/room_on_screen.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

namespace vemo::kairon::pilot_deck::test {

// The POI marks on the map and in the POI manager's rows.
inline constexpr QRgb poiBlue = qRgb(66, 133, 244);

class TourFixture : public ProgramFixture {
protected:
    void SetUp() override;

    // The main window, or the area of the screen, as the step's picture; its path.
    QString shoot(const QString& step, const QRect& area = QRect()) const;
    RobotProbe& robotSide() { return *probe_; }
    // The simulated robot's room in the live view once the view holds still.
    std::optional<RoomOnScreen> findRoom(std::chrono::milliseconds deadline = std::chrono::seconds(30)) const;
    // The Lidars panel's Manual Connect, Tcp Server at 127.0.0.1 and the port,
    // as an operator adds a lidar by hand; the dialog's picture as <step>_connect.
    void connectLidarByHand(int port, const QString& step);

private:
    std::optional<RoomOnScreen> roomShown() const;

    std::optional<RobotProbe> probe_;
};

} // namespace vemo::kairon::pilot_deck::test
