// The arrow-key drive and the status texts, without a window: the drive
// against a recording controller, the texts over a fake data record.
#include "main/arrow_key_drive.h"
#include "main/status_bar_texts.h"

#include "support/app/fake_robot_data.h"
#include "support/app/recording_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Checks which drive commands held arrow keys lead to and which text each status value gives. The
// heading table calls arrowKeysHeading directly; the poll tests feed key lists to an ArrowKeyDrive
// and read the commands back from the journal of a RecordingController. The first poll with a
// heading doubles as a probe: its answer decides whether later polls send moveByTheta or moveBy,
// so the order of polls matters within a test. The status cases share no state, since each builds
// its own data record, action and zoom.
constexpr float halfTurn = 3.1415927f;

struct HeadingCase {
    // The keys held together, oldest first: the poll tests below take the last entry as the newest
    // key.
    QList<int> held;
    // Radians, positive to the left of straight ahead; empty when the keys must give no heading at
    // all.
    std::optional<float> heading;
};

TEST(ArrowKeyDriveTest, TheHeldArrowKeysGiveTheHeadingTable)
{
    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right;
    // Left and right alone give 1.5607964, which is 0.01 short of a quarter turn, while two
    // neighbouring keys give exact eighths: up and left is 3.1415927 / 4 = 0.785398. Down and
    // right is 5/4 of a half turn, about 3.927, and is not wrapped to a negative angle. Opposite
    // keys cancel, so up, down and left equals left alone. A cancelled pair gives no heading, yet
    // all four keys give 0.
    const std::vector<HeadingCase> cases = {
        {{up}, 0.0f},
        {{down}, halfTurn},
        {{left}, 1.5607964f},
        {{right}, -1.5607964f},
        {{up, left}, halfTurn / 4},
        {{right, up}, -halfTurn / 4},
        {{down, left}, 3 * halfTurn / 4},
        {{down, right}, 5 * halfTurn / 4},
        {{up, down}, std::nullopt},
        {{left, right}, std::nullopt},
        {{up, down, left}, 1.5607964f},
        {{up, down, right}, -1.5607964f},
        {{left, right, up}, 0.0f},
        {{left, right, down}, halfTurn},
        {{up, down, left, right}, 0.0f},
        {{Qt::Key_A}, std::nullopt},
    };
    for (const HeadingCase& c : cases) {
        const auto heading = arrowKeysHeading(c.held);
        // The assertion ends the test on a mismatch, so the dereferences below cannot touch an
        // empty optional. The message shows how many keys were held, not which.
        ASSERT_EQ(heading.has_value(), c.heading.has_value()) << c.held.size();
        if (heading) {
            // The tolerance is far below the 0.01 between the sideways headings and a true quarter
            // turn, so rounding them to a quarter turn would fail here.
            EXPECT_NEAR(*heading, *c.heading, 1e-6) << c.held.size();
        }
    }
}

class DrivePollTest : public ::testing::Test {
protected:
    // Both kinds of drive command in one list, so an unexpected fallback to the other kind shows
    // up too.
    std::vector<std::string> drives() const { return controller.journalOf({"moveByTheta", "moveBy"}); }

    RecordingController controller;
    ArrowKeyDrive drive;
};

TEST_F(DrivePollTest, TheNewestArrowKeyDrivesAndModifiersHoldItBack)
{
    // Right and up together give minus an eighth of a full turn, the -0.785398 in the journal. The
    // answer has arrived by the time poll returns, so the probe can be checked at once.
    drive.poll(&controller, {Qt::Key_Right, Qt::Key_Up});
    EXPECT_TRUE(drive.probed());
    EXPECT_TRUE(drive.headingSupported());
    // The arrow is the newest key here, and the modifier before it still stops the drive.
    for (const int modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        drive.poll(&controller, {modifier, Qt::Key_Up});
    drive.poll(&controller, {Qt::Key_Up, Qt::Key_Down});
    drive.poll(&controller, {Qt::Key_A});
    drive.poll(nullptr, {Qt::Key_Up});
    // One entry for seven polls: the modifiers, the cancelled pair, the letter key and the null
    // controller add nothing.
    EXPECT_EQ(drives(), (std::vector<std::string>{"moveByTheta -0.785398"}));
}

TEST_F(DrivePollTest, AnUnsupportedHeadingDriveSwitchesTheRunToDirectionDrives)
{
    controller.answer("moveByTheta", Answer::Unsupported);
    drive.poll(&controller, {Qt::Key_Up});
    EXPECT_TRUE(drive.probed());
    EXPECT_FALSE(drive.headingSupported());
    // These go out as directions 0, 1, 2 and 3 in this order. The poll that met the refusal sent
    // nothing in its place, so "moveBy 0" comes from the second press of up.
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) drive.poll(&controller, {key});
    // Opposite keys still drive: the direction drive takes the newest key alone.
    drive.poll(&controller, {Qt::Key_Up, Qt::Key_Down});
    EXPECT_EQ(drives(), (std::vector<std::string>{"moveByTheta 0", "moveBy 0", "moveBy 1", "moveBy 2", "moveBy 3",
                                                  "moveBy 1"}));
}

TEST_F(DrivePollTest, AnUnansweredFirstDriveSendsNothingMoreAndAFailureTriesAgain)
{
    // With the answer held back, the second poll must not queue another command behind the first.
    controller.answer("moveByTheta", Answer::Held);
    drive.poll(&controller, {Qt::Key_Up});
    drive.poll(&controller, {Qt::Key_Up});
    EXPECT_TRUE(drive.awaitingAnswer());
    EXPECT_FALSE(drive.probed());
    EXPECT_EQ(drives().size(), 1u);

    // A new controller and a new drive are needed, because the first drive is still waiting for
    // its answer.
    RecordingController failing;
    failing.answer("moveByTheta", Answer::Failed);
    ArrowKeyDrive fresh;
    fresh.poll(&failing, {Qt::Key_Left});
    EXPECT_FALSE(fresh.probed());
    fresh.poll(&failing, {Qt::Key_Left});
    // A failure settles nothing about heading support, so both polls send the heading drive again
    // instead of falling back to moveBy.
    EXPECT_EQ(failing.journalOf({"moveByTheta", "moveBy"}),
              (std::vector<std::string>{"moveByTheta 1.5608", "moveByTheta 1.5608"}));
}

struct StatusCase {
    const char* name;
    std::function<void(FakeRobotData&, boost::optional<core::ActionStatus>&, int&)> set;
    std::function<QString(const StatusBarTexts&)> field;
    QString expected;
};

TEST(StatusBarTextsTest, EachLabelFollowsItsValue)
{
    using features::system_resource::DockingStatus;
    using Action = boost::optional<core::ActionStatus>;
    // Zoom 2 reads "3 x" because levels from 0 up show the level plus one, while -1 halves. The
    // board temperature is in tenths of a degree, so 420 reads 42, and -999 stands for no reading.
    // Cases with an empty setter check the text for an untouched record.
    const std::vector<StatusCase> cases = {
        {"zoom 0", [](FakeRobotData&, Action&, int& zoom) { zoom = 0; }, [](auto& t) { return t.scale; }, "1 x "},
        {"zoom 2", [](FakeRobotData&, Action&, int& zoom) { zoom = 2; }, [](auto& t) { return t.scale; }, "3 x "},
        {"zoom -1", [](FakeRobotData&, Action&, int& zoom) { zoom = -1; }, [](auto& t) { return t.scale; }, "1/2 x "},
        {"no temperature", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.boardTemperature = -999; },
         [](auto& t) { return t.temperature; }, "---"},
        {"42 degrees", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.boardTemperature = 420; },
         [](auto& t) { return t.temperature; }, QString::fromUtf8("42\u2103")},
        {"dock unknown", [](FakeRobotData&, Action&, int&) {}, [](auto& t) { return t.dock; }, "---"},
        {"on dock",
         [](FakeRobotData& d, Action&, int&) { d.deviceStatus.powerStatus.dockingStatus = DockingStatus::on_dock; },
         [](auto& t) { return t.dock; }, "On Dock"},
        {"off dock",
         [](FakeRobotData& d, Action&, int&) {
             d.deviceStatus.powerStatus.dockingStatus = DockingStatus::not_on_dock;
         },
         [](auto& t) { return t.dock; }, "Not on Dock"},
        {"charging", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.powerStatus.isCharging = true; },
         [](auto& t) { return t.charging; }, "Charging"},
        {"dc in", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.powerStatus.isDCConnected = true; },
         [](auto& t) { return t.dcIn; }, "DC In"},
        {"no dc", [](FakeRobotData&, Action&, int&) {}, [](auto& t) { return t.dcIn; }, "---"},
        {"battery", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.powerStatus.batteryPercentage = 87; },
         [](auto& t) { return t.battery; }, "Battery: 87%"},
        {"no quality", [](FakeRobotData&, Action&, int&) {}, [](auto& t) { return t.localization; },
         "Localization Quality: ---"},
        {"quality", [](FakeRobotData& d, Action&, int&) { d.deviceStatus.localizationQuality = 73; },
         [](auto& t) { return t.localization; }, "Localization Quality: 73"},
        {"paused", [](FakeRobotData&, Action& a, int&) { a = core::ActionStatus(3); },
         [](auto& t) { return t.action; }, "Action Paused"},
        {"running", [](FakeRobotData&, Action& a, int&) { a = core::ActionStatus(1); },
         [](auto& t) { return t.action; }, "---"},
        {"no action", [](FakeRobotData&, Action&, int&) {}, [](auto& t) { return t.action; }, "---"},
        {"empty map", [](FakeRobotData&, Action&, int&) {}, [](auto& t) { return t.mapSize; }, "---"},
        {"map 2 x 1",
         [](FakeRobotData& d, Action&, int&) {
             const std::vector<int8_t> cells(40 * 20, 0);
             // 40 by 20 cells of 0.05 m make 2.000 by 1.000 m; the origin at -1.0, 0.5 does not
             // enter the size.
             d.exploreMap.mergeCells(-1.0f, 0.5f, 0.05f, 40, 20, cells.data());
         },
         [](auto& t) { return t.mapSize; }, "2.000x1.000m"},
    };
    for (const StatusCase& c : cases) {
        FakeRobotData data;
        Action action;
        int zoom = 0;
        c.set(data, action, zoom);
        EXPECT_EQ(c.field(statusBarTexts(data, action, zoom, {})), c.expected) << c.name;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
