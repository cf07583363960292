// What the Chinese program says, on a 1024 x 768 screen, when the simulated
// robot answers a forbidden-area move too late (and what it shows once the
// robot has answered), and when the robot goes away in the middle of a patrol,
// or before it answered a go-home or a track move.
#include "main/nrvn_pilot_deck_main_window.h"
#include "plugin_sweep.h"
#include "small_screen_fixture.h"

#include "context/application_context.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/commands/i_command.h"
#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/widgets/qt_prompt_runner.h"
#include "host_api/workspace/i_workspace.h"
#include "main/find_service.h"
#include "robots/robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/simulated_robot/simulated_robot.h"
#include "workspace/pilot_deck_main_service.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// The data model and the workspace are asked for areas by an int usage here, while
// RectangleArea::usage holds the enum, so the cast is made once.
const int forbiddenUsage = static_cast<int>(ArtifactUsage::ForbiddenArea);

boost::shared_ptr<IWorkspace> shownWorkspace()
{
    return findService<IWorkspace>(*context::getApplicationContext());
}

// The service is looked up under its interface, but the tests work with the concrete class. The
// cast gives null when nothing of that class is found, so a caller has to check it before the
// first use.
boost::shared_ptr<RobotManager> programRobots()
{
    return boost::dynamic_pointer_cast<RobotManager>(
        context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
}

// Null while there is no manager or no selected robot. The wait predicates call this again on
// every round instead of keeping the raw pointer, so a change of robot or data during a wait is
// seen.
IRobotData* selectedRobotData()
{
    const auto manager = programRobots();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getRobotData() : nullptr;
}

// The whole screen with the box the program asked for on it.
std::string screenWithBox(const MessageBoxPrompt& prompt, const std::string& name)
{
    std::string saved;
    // The call that asks for the box is expected to return only once the box is closed, so the
    // picture has to be taken from inside the event loop that runs meanwhile. The timer therefore
    // starts first and looks every 10 ms until a visible QMessageBox turns up.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible()) continue;
            // Stopped before events are processed: a further timeout during processEvents would
            // enter this handler again for the same box.
            look.stop();
            QApplication::processEvents();
            const QString path = screenshotPath(QString::fromStdString(name));
            if (QGuiApplication::primaryScreen()->grabWindow(0).save(path)) saved = path.toStdString();
            // Closes the box so that askMessageBox can return. The answer given here is not used;
            // the box is put up only for its picture.
            box->done(QMessageBox::Ok);
            return;
        }
    });
    look.start(10);
    QtPromptRunner().askMessageBox(prompt);
    return saved;
}

// A picture that could not be saved adds no path, so a test that counts its pictures notices the
// gap.
void saveWholeScreen(const std::string& name, std::vector<std::string>& pictures)
{
    const QString path = screenshotPath(QString::fromStdString(name));
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(path)) pictures.push_back(path.toStdString());
}

// Goes straight to the workmode, past the window's own mouse handling. On release `button` still
// names the button that changed, while `buttons`, those still held, is empty. Only screen
// coordinates are filled in; the map fields keep their defaults.
void clickAt(IWorkmode& mode, const QPoint& at)
{
    WorkmodeMouseEvent event;
    event.button = event.buttons = WorkmodeMouseButton::Left;
    event.x = at.x();
    event.y = at.y();
    mode.onMousePress(event);
    event.buttons = WorkmodeMouseButton::None;
    mode.onMouseRelease(event);
}

// Runs the program more than once per test: SetUp's run stores the language and closes, then each
// test puts its own steps into hooks.windowShown and calls run() again. run() returns after the
// window closes, so the steps must queue a close on each way out. Results leave the hook through
// locals captured by reference and are judged after run().
class MotionFailuresTest : public SmallScreenTest {
protected:
    void SetUp() override
    {
        SmallScreenTest::SetUp();
        // Linked before the first run, because the commands the tests look up by id come from
        // these plugins. With none linked the later lookups could only give null, so the test
        // stops here.
        ASSERT_GT(linkShippedPlugins(QString::fromStdString(folder.path()) + "/plugins"), 0);
        hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
            const auto config = findService<IConfigManager>(*context::getApplicationContext());
            ASSERT_TRUE(config);
            config->setValue("language", QString("zh"));
            // Queued rather than called directly, so that the window closes from the event loop
            // after this hook has returned.
            QTimer::singleShot(0, &window, &QWidget::close);
        };
        ASSERT_EQ(run(), 0);
        // Installed after the language run, so only boxes of the tests' own runs reach it. A test
        // names the picture just before the step that should raise a box; the name is cleared
        // after one box, and later boxes are recorded without a picture until a new name is set.
        prompts->onBox([this](const MessageBoxPrompt& box) {
            if (!pictureOfNextBox.empty()) pictures.push_back(screenWithBox(box, pictureOfNextBox));
            pictureOfNextBox.clear();
        });
    }
    // Connected, the map and the robot's areas and POIs in the data model.
    bool connect(pilotdeck::test::SimulatedRobot& robot)
    {
        const auto manager = programRobots();
        if (!manager) return false;
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        // Both conditions are needed: the draw command being enabled does not show that the POIs
        // have been polled, and the tests click on POIs right afterwards. qWaitFor keeps the event
        // loop running, which lets the connection proceed although this is called from within a
        // hook.
        const bool ready = QTest::qWaitFor(
            [] {
                const auto draw = commandById("pilotdeck.plugin.forbidden_area.command_drawforbiddenarea");
                const IRobotData* data = selectedRobotData();
                return draw && draw->isEnabled() && data && !data->getPois().empty();
            },
            schedule::deadlineMs(schedule::connectedAndPolled({"poi"})));
        if (!ready) {
            const auto draw = commandById("pilotdeck.plugin.forbidden_area.command_drawforbiddenarea");
            const IRobotData* data = selectedRobotData();
            // Reads the state once more to tell which condition was not met. "draw missing" points
            // to the plugin, "draw disabled" to the connection, and "0 POIs" to the poll.
            ADD_FAILURE() << "draw " << (draw ? (draw->isEnabled() ? "enabled" : "disabled") : "missing") << ", data "
                          << (data ? std::to_string(data->getPois().size()) + " POIs" : "missing") << ", "
                          << allCommands().size() << " commands";
        }
        return ready;
    }
    // Joins title and text as "title: text", so one comparison covers both. Boxes of earlier rows
    // in the same test may be among them, which is why the looping tests note the count before a
    // row.
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxPrompt& box : prompts->boxes())
            texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return texts;
    }

    // The file name for the next box's picture; empty means that the next box is not photographed.
    std::string pictureOfNextBox;
    std::vector<std::string> pictures;
};

TEST_F(MotionFailuresTest, an_area_move_answered_late_is_said_as_such_and_then_shown_where_the_robot_holds_it)
{
    pilotdeck::test::SimulatedRobot robot(0, "SIM-AREA-LATE");
    bool connected = false;
    bool late = false;
    RectangleArea moved;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        connected = connect(robot);
        if (connected && selectedRobotData()->getRectangleAreas(forbiddenUsage).empty()) {
            // The operator's strip, drawn before.
            RectangleArea strip;
            strip.usage = ArtifactUsage::ForbiddenArea;
            // A strip along x from (-3, 1) to (-1, 1) with half width 0.1, so 2 long and 0.2 wide.
            strip.rect = core::OrientedRect(-3, 1, -1, 1, 0.1f);
            programRobots()->getSelectedRobot()->getController()->addRectangleArea(strip.usage, strip);
            // The strip goes to the robot and has to come back with the polled map before it can
            // be moved. The result is not looked at here, since an empty list is reported below.
            static_cast<void>(QTest::qWaitFor(
                [] { return !selectedRobotData()->getRectangleAreas(forbiddenUsage).empty(); },
                schedule::deadlineMs(schedule::polledOnce("map"))));
        }
        const auto areas =
            connected ? selectedRobotData()->getRectangleAreas(forbiddenUsage) : std::vector<RectangleArea>{};
        const auto move = commandById("pilotdeck.plugin.forbidden_area.command_moveforbiddenarea");
        if (areas.empty() || !move || !shownWorkspace()) {
            ADD_FAILURE() << areas.size() << " forbidden areas";
            // Without this close run() would not return after the failure.
            QTimer::singleShot(0, &window, &QWidget::close);
            return;
        }
        moved = areas.front();
        // Shifts the area by 0.5 along x: the strip from -3 to -1 becomes -2.5 to -0.5. Everything
        // else, the id included, is copied, and the id is what finds the area again in the polled
        // map.
        moved.rect = core::OrientedRect(moved.rect.startX + 0.5f, moved.rect.startY, moved.rect.endX + 0.5f,
                                        moved.rect.endY, moved.rect.halfWidth);
        // Held before the move begins, so that the answer cannot arrive in time.
        robot.holdWord("editrectanglearea");
        move->execute(nullptr);
        // Takes the place of the operator's drag: the drawn areas are replaced by the shifted
        // copy, and the button release below then ends the move with the area at its new place.
        shownWorkspace()->clearAreaItems();
        shownWorkspace()->addAreaItem(forbiddenUsage, moved);
        pictureOfNextBox = "motion_zh_area_move_answered_late.png";
        WorkmodeMouseEvent release;
        release.button = WorkmodeMouseButton::Left;
        // Sends the edit. The next line lets the answer go, so the test counts on this call
        // lasting until the program has given up waiting and shown its box.
        if (const auto mode = shownWorkspace()->currentWorkmode()) mode->onMouseRelease(release);
        robot.releaseWord("editrectanglearea");
        late = QTest::qWaitFor(
            [&] {
                // The area is found by id and compared by its start. The shift of 0.5 is 500 times
                // the tolerance, so an area still at its old place cannot pass.
                for (const RectangleArea& area : selectedRobotData()->getRectangleAreas(forbiddenUsage))
                    if (area.id == moved.id) return std::abs(area.rect.startX - moved.rect.startX) < 1e-3f;
                return false;
            },
            schedule::deadlineMs(schedule::polledOnce("map")));
        // Drawn by the frames after it came.
        int frames = 0;
        const auto facade = boost::dynamic_pointer_cast<PilotDeckMainService>(
            context::getApplicationContext()->findServiceByType(typeid(IPilotDeckMain)));
        if (facade) QObject::connect(facade.get(), &PilotDeckMainService::signalPDMainUpdate, [&frames] { ++frames; });
        // The outcome is ignored: if ten updates do not come within 10 s, the picture is taken all
        // the same.
        static_cast<void>(QTest::qWaitFor([&] { return frames >= 10; }, 10000));
        saveWholeScreen("motion_zh_area_shown_after_the_late_answer.png", pictures);
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(connected);
    // Said once, naming the area and the robot.
    EXPECT_THAT(boxes(), testing::ElementsAre("警告: 机器人未及时响应，更改可能仍会生效。\n区域：" + std::to_string(moved.id) +
                                              "\n机器人：SIM-AREA-LATE"));
    EXPECT_TRUE(late) << "the robot's late answer did not reach the map";
    // One picture is of the warning box, the other of the map after the late answer.
    EXPECT_EQ(pictures.size(), 2u) << testing::PrintToString(pictures);
}

TEST_F(MotionFailuresTest, a_patrol_the_robot_leaves_by_going_away_is_said_in_the_patrol)
{
    pilotdeck::test::SimulatedRobot robot(0, "SIM-PATROL-LOST");
    bool connected = false;
    bool patrolling = false;
    bool said = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        connected = connect(robot);
        const auto add = commandById("pilotdeck.plugin.patrol.add_to_list");
        const auto toggle = commandById("pilotdeck.plugin.patrol.toggle");
        if (!connected || !add || !toggle || !shownWorkspace()) {
            QTimer::singleShot(0, &window, &QWidget::close);
            return;
        }
        // The first execution starts the picking of points, the clicks below choose them, and the
        // second execution ends it before the patrol is switched on.
        add->execute(nullptr);
        const auto pois = selectedRobotData()->getPois();
        for (const auto& poi : pois) {
            QPoint at;
            const auto mode = shownWorkspace()->currentWorkmode();
            // Screen y grows downwards, so a point at (500, 300) is clicked at (500, 296). A point
            // that cannot be mapped to the screen is skipped.
            if (mode && shownWorkspace()->mapToScreen(MapPoint{float(poi.second.pose.x), float(poi.second.pose.y)}, at))
                clickAt(*mode, at - QPoint(0, 4));  // on its icon, which stands on the point
        }
        add->execute(nullptr);
        toggle->execute(nullptr);
        patrolling = QTest::qWaitFor([&] { return toggle->isChecked(); }, 10000);
        pictureOfNextBox = "motion_zh_patrol_ended_by_a_lost_robot.png";
        // Counted before the connection drops, so that a box shown earlier cannot end the wait.
        const size_t before = prompts->boxes().size();
        robot.dropConnections();
        said = QTest::qWaitFor([&] { return prompts->boxes().size() > before; },
                               schedule::deadlineMs(schedule::retrySaid()));
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(connected);
    EXPECT_TRUE(patrolling) << "the patrol did not start";
    EXPECT_TRUE(said);
    // Other boxes may come as well; only this one is required, in its exact wording.
    EXPECT_THAT(boxes(), testing::Contains("巡逻: 与机器人 SIM-PATROL-LOST 的连接在执行“巡逻”时断开：该操作可能未完成。"))
        << testing::PrintToString(boxes());
    EXPECT_EQ(pictures.size(), 1u);
}

// The robot goes while the request is unanswered: the SDK fails it as a lost
// connection, which the robot manager reports too; it is said once.
TEST_F(MotionFailuresTest, a_go_home_and_a_track_move_whose_robot_goes_before_answering_are_said)
{
    // `word` is the request the robot leaves unanswered. It is also the end of the robot's serial,
    // so the expected text has to contain it too.
    const struct {
        const char* label;
        const char* word;
        const char* picture;
        std::string box;
    } rows[] = {
        {"go home", "backhome", "motion_zh_go_home_unanswered_when_the_robot_was_lost.png",
         "返回充电桩: 与机器人 SIM-LOST-backhome 的连接在执行“返回充电桩”时断开：该操作可能未完成。"},
        {"track move", "moveto", "motion_zh_track_move_unanswered_when_the_robot_was_lost.png",
         "沿轨道导航: 与机器人 SIM-LOST-moveto 的连接在执行“沿轨道导航”时断开：该操作可能未完成。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row has its own robot and its own run of the program. "SIM-LOST-" and "backhome"
        // give SIM-LOST-backhome, the name in that row's box, so a box left from the other row
        // cannot match.
        pilotdeck::test::SimulatedRobot robot(0, std::string("SIM-LOST-") + row.word);
        bool connected = false;
        bool sent = false;
        bool said = false;
        const size_t before = prompts->boxes().size();
        hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
            connected = connect(robot);
            // Held before the command runs, so the request is still open when the connection
            // drops.
            robot.holdWord(row.word);
            // One side is made a std::string because == on two char pointers would compare
            // addresses. If the connection failed, control goes on to the else branch, which tests
            // `connected` first and so does nothing.
            if (connected && row.word == std::string("backhome")) {
                const auto commands = findService<ICommandManager>(*context::getApplicationContext());
                const auto home =
                    commands ? commands->command("com.norvane.kairon.pilot_deck.command_gohome") : nullptr;
                sent = home && home->execute(nullptr) == 0;
            } else if (const auto track = commandById("pilotdeck.plugin.virtualtrack.command_movebytrack");
                       connected && track && track->execute(nullptr) == 0) {
                // begin() is valid because connect() returns true only once the POIs are not
                // empty.
                const auto poi = selectedRobotData()->getPois().begin()->second;
                QPoint at;
                const auto mode = shownWorkspace()->currentWorkmode();
                if (mode && shownWorkspace()->mapToScreen(MapPoint{float(poi.pose.x), float(poi.pose.y)}, at)) {
                    clickAt(*mode, at);
                    sent = true;
                }
            }
            pictureOfNextBox = row.picture;
            robot.dropConnections();
            // If nothing was sent no box is due, so the wait is skipped and `said` stays false.
            said = sent && QTest::qWaitFor([&] { return prompts->boxes().size() > before; },
                                           schedule::deadlineMs(schedule::retrySaid()));
            QTimer::singleShot(0, &window, &QWidget::close);
        };
        EXPECT_EQ(run(), 0);
        ASSERT_TRUE(connected);
        EXPECT_TRUE(sent);
        EXPECT_TRUE(said);
        EXPECT_THAT(boxes(), testing::Contains(row.box)) << testing::PrintToString(boxes());
    }
}

// The robot took the go home and drives home, or has not yet answered the
// relocation, when it goes: said once, naming the action and the robot.
TEST_F(MotionFailuresTest, a_go_home_under_way_and_a_relocation_waiting_are_said_once_when_the_robot_is_lost)
{
    const struct {
        const char* label;
        const char* serial;
        const char* picture;
        std::string box;
    } rows[] = {
        {"go home under way", "SIM-HOME-LOST", "motion_zh_go_home_under_way_when_the_robot_was_lost.png",
         "返回充电桩: 与机器人 SIM-HOME-LOST 的连接在执行“返回充电桩”时断开：该操作可能未完成。"},
        {"relocation waiting", "SIM-RELOCATE-LOST", "motion_zh_relocation_waiting_when_the_robot_was_lost.png",
         "恢复定位: 与机器人 SIM-RELOCATE-LOST 的连接在执行“恢复定位”时断开：该操作可能未完成。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        pilotdeck::test::SimulatedRobot robot(0, row.serial);
        // The serial tells the rows apart: the go home must be answered before the robot goes, the
        // relocation must not.
        const bool goHome = row.serial == std::string("SIM-HOME-LOST");
        bool connected = false;
        bool sent = false;
        std::vector<std::string> saidOfTheAction;
        const size_t before = prompts->boxes().size();
        hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
            connected = connect(robot);
            const char* word = goHome ? "backhome" : "recoverlocalization";
            if (!goHome) robot.holdWord(word);
            // Recording has to be on before the command runs, or `answered` below might not find
            // its request.
            robot.setRecording(true);
            if (connected && goHome) {
                const auto home = commandById("com.norvane.kairon.pilot_deck.command_gohome");
                sent = home && home->execute(nullptr) == 0;
            } else if (const auto relocate = commandById("pilotdeck.plugin.relocation.recover_localization");
                       connected && relocate && relocate->execute(nullptr) == 0) {
                const core::Pose pose = selectedRobotData()->getPose();
                const auto mode = shownWorkspace()->currentWorkmode();
                QPoint from;
                QPoint to;
                // A square of side 2 around the robot's pose: for a pose at (0, 0) the drag runs
                // from (-1, -1) to (1, 1).
                const MapPoint corner{float(pose.x) - 1, float(pose.y) - 1};
                const MapPoint opposite{float(pose.x) + 1, float(pose.y) + 1};
                if (mode && shownWorkspace()->mapToScreen(corner, from) &&
                    shownWorkspace()->mapToScreen(opposite, to)) {
                    WorkmodeMouseEvent event;
                    event.button = event.buttons = WorkmodeMouseButton::Left;
                    event.x = from.x();
                    event.y = from.y();
                    mode->onMousePress(event);
                    event.x = to.x();
                    event.y = to.y();
                    // The release, unlike the press, also carries map coordinates, those of the
                    // far corner. The event is reused, so they are set only after the press has
                    // gone out.
                    event.mapX = opposite.x;
                    event.mapY = opposite.y;
                    event.mapValid = true;
                    event.buttons = WorkmodeMouseButton::None;
                    sent = mode->onMouseRelease(event);
                }
            }
            // Sent, and for the go home answered: the robot drives home.
            const auto answered = [&] {
                // Replies are matched by request id, so an answer to some other request does not
                // count. For the relocation the recorded request is enough, as its answer is being
                // held.
                for (const Json::Value& request : robot.requests()) {
                    if (request["command"].asString() != word) continue;
                    if (!goHome) return true;
                    for (const Json::Value& reply : robot.replies())
                        if (reply["request_id"] == request["request_id"]) return true;
                }
                return false;
            };
            sent = sent && QTest::qWaitFor(answered, 10000);
            // As the operator met it: the robot goes 1.5 s after the go home.
            QTest::qWait(1500);
            pictureOfNextBox = row.picture;
            robot.dropConnections();
            // Neither wait is judged on its own; the comparison after the run decides. Waiting for
            // the reconnecting label as well gives a second box time to appear, which a check
            // right after the first box would miss.
            static_cast<void>(QTest::qWaitFor([&] { return prompts->boxes().size() > before; },
                                              schedule::deadlineMs(schedule::retrySaid())));
            // Both the request's failure and the robot manager's report have come.
            static_cast<void>(QTest::qWaitFor(
                [&] { return window.connectionLabel()->text().startsWith("正在重连"); },
                schedule::deadlineMs(schedule::retrySaid())));
            QApplication::processEvents();
            // Starts at the count taken before this row, so the boxes of the previous row are left
            // out.
            for (size_t i = before; i < prompts->boxes().size(); ++i)
                saidOfTheAction.push_back(prompts->boxes()[i].title.toStdString() + ": " +
                                          prompts->boxes()[i].text.toStdString());
            QTimer::singleShot(0, &window, &QWidget::close);
        };
        EXPECT_EQ(run(), 0);
        ASSERT_TRUE(connected);
        EXPECT_TRUE(sent);
        // The whole list is compared: no box, a second box or any other box fails the row.
        EXPECT_EQ(saidOfTheAction, std::vector<std::string>{row.box});
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
