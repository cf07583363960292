// A robot connection failing and a robot lost, as a Chinese operator on a
// 1024 x 768 screen meets them in the whole program: each way a typed connect
// fails says where and why, a port of another protocol among them; a lost
// robot's card and status bar say it is being retried; a robot lost for good
// is said once, naming it.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_connect_dialog.h"
#include "robots/nrvn_device_entry_view.h"
#include "robots/robot_manager.h"
#include "support/app/box_picture.h"
#include "support/app/schedule_deadline.h"
#include "support/fake_robot.h"
#include "support/foreign_peer.h"
#include "support/silent_listener.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// Needs a live application context, so the test calls it only from inside the windowShown hook.
boost::shared_ptr<IConfigManager> robotsConfig()
{
    return boost::dynamic_pointer_cast<IConfigManager>(
        context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
}

// Filled while the window lives and checked after run() has returned, hence plain strings and no
// widgets. A step that fails leaves a text such as "not connected" in a field, so the failing
// expectation prints where the run stopped.
struct SeenOfRobots {
    std::vector<std::string> connectFailures;
    std::string cardWhileRetrying;
    std::string statusWhileRetrying;
    std::vector<std::string> boxesAfterLoss;
    std::string cardAfterLoss;
    std::string statusAfterLoss;
};

// The box of a typed connect to 127.0.0.1 at the port, or "no box".
std::string failedConnect(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts, uint16_t port,
                          const std::string& picture)
{
    // The runner keeps the boxes of earlier connects too, so a new one is told by the count
    // growing past this.
    const std::size_t before = prompts.boxes().size();
    NrvnConnectDialog dialog(&window, context::getApplicationContext());
    dialog.show();
    dialog.findChild<QLineEdit*>("txtEditIp")->setText("127.0.0.1");
    dialog.findChild<QLineEdit*>("txtEditPort")->setText(QString::number(port));
    // Stands for the operator confirming the dialog, so both fields must be filled before it.
    dialog.accept();
    if (!QTest::qWaitFor([&] { return prompts.boxes().size() > before; }, 20000)) return "no box";
    const MessageBoxPrompt& box = prompts.boxes().back();
    saveBoxPicture(box, picture);
    return box.title.toStdString() + ": " + box.text.toStdString();
}

// Gives "no card" when the list has no current entry, which then shows up in the failed
// comparison.
std::string currentCardState(NrvnAutoDiscoveryWidget& list)
{
    NrvnDeviceEntryView* card = list.currentEntry();
    return card ? card->findChild<QLabel*>("DeviceState")->text().toStdString() : "no card";
}

class RobotConnectionZhTest : public SmallScreenTest {};

// Runs the program twice: the first run only stores the language, the second starts with it and is
// the one examined. In the second, the four failing connects come first, then one robot is
// connected, cut off and given up. The steps share one window and one list of boxes, so their
// order matters.
TEST_F(RobotConnectionZhTest, FailuresAndALostRobotAreSaidInChinese)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
        robotsConfig()->setValue("language", QString("zh"));
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    // Fatal, because without the stored language every text compared below would be wrong.
    ASSERT_EQ(run(), 0);

    // The peers live in the test's scope, not in the hook, so they keep their ports through the
    // whole second run and the expectations can still ask for them afterwards.
    pilotdeck::test::FakeRobot closing;
    closing.setHangUpOnAccept(true);
    pilotdeck::test::SilentListener silent;
    pilotdeck::test::ForeignPeer babbling(pilotdeck::test::ForeignPeer::Speech::randomBytes);
    pilotdeck::test::SimulatedRobot robot(0, "SIM-LOST");
    SeenOfRobots seen;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            // A braced list is evaluated from left to right, so the connects run one at a time and
            // the indexes below are fixed: 0 refused, 1 closed at once, 2 no answer, 3 other
            // protocol.
            seen.connectFailures = {
                failedConnect(window, *prompts, pilotdeck::test::FakeRobot::unusedPort(), "robot_connect_zh_refused"),
                failedConnect(window, *prompts, closing.port(), "robot_connect_zh_closed_at_once"),
                failedConnect(window, *prompts, silent.port(), "robot_connect_zh_no_answer"),
                failedConnect(window, *prompts, babbling.port(), "robot_connect_zh_1024_other_protocol"),
            };
            // The Robots panel, as the operator opens it.
            auto* list = window.findChild<NrvnAutoDiscoveryWidget*>();
            // The list may not exist until the panel's command has run, so it is looked up, opened
            // if missing, and looked up again.
            if (list == nullptr) {
                if (const auto robots = commandById("com.norvane.kairon.pilot_deck.command_connect_robots"))
                    robots->execute(nullptr);
                // Lets what the command posted to the event loop run before the second lookup.
                QApplication::processEvents();
                list = window.findChild<NrvnAutoDiscoveryWidget*>();
            }
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            // Each way out of this callback must close the window, or run() would not return. The
            // reason goes into the first field compared after the connects.
            if (list == nullptr || !manager) {
                seen.cardWhileRetrying = list == nullptr ? "no robot list" : "no robot manager";
                window.close();
                return;
            }
            // One attempt keeps the loss short and fixes the count in the status text at
            // "正在重连(1)". It is set before the robot is connected and dropped.
            robotsConfig()->setValue("connect.max_reconnect_times", QString("1"));
            manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            if (!QTest::qWaitFor([&] { return manager->getSelectedRobot() != nullptr; },
                                 schedule::deadlineMs(schedule::connected()))) {
                seen.cardWhileRetrying = "not connected";
            } else {
                // Waits with the event loop turning, so the program goes on handling the
                // connection before it is cut.
                QTest::qWait(500);
                // acceptConnections() is not called afterwards, so the single attempt fails and
                // the robot is lost for good.
                robot.dropConnections();
                // The first attempt is announced before its pause.
                static_cast<void>(QTest::qWaitFor([&] { return window.connectionLabel()->text() == "正在重连(1)"; },
                                                  schedule::deadlineMs(schedule::retrySaid())));
                // The wait above watches only the status bar; this lets pending events reach the
                // card before it is read.
                QApplication::processEvents();
                seen.cardWhileRetrying = currentCardState(*list);
                seen.statusWhileRetrying = window.connectionLabel()->text().toStdString();
                saveWindow(window, "robot_lost_zh_while_retrying.png");
                // Taken after the drop, so the boxes of the four failed connects are not counted
                // as news of the loss.
                const std::size_t before = prompts->boxes().size();
                // Given up once its one attempt, after the pause, is closed at once.
                static_cast<void>(QTest::qWaitFor([&] { return prompts->boxes().size() > before; },
                                                  schedule::deadlineMs(schedule::reconnected())));
                QApplication::processEvents();
                // Collects each new box and not just the last, so a loss announced twice fails the
                // comparison below.
                for (std::size_t i = before; i < prompts->boxes().size(); ++i) {
                    const MessageBoxPrompt& box = prompts->boxes()[i];
                    seen.boxesAfterLoss.push_back(box.title.toStdString() + ": " + box.text.toStdString());
                    saveBoxPicture(box, "robot_lost_zh_for_good_box");
                }
                // Takes the first card whether or not it is the current one. On an empty list
                // value(0) gives null instead of reading out of range, and the state is left
                // empty.
                auto* card = list->findChildren<NrvnDeviceEntryView*>().value(0);
                seen.cardAfterLoss = card ? card->findChild<QLabel*>("DeviceState")->text().toStdString() : "";
                seen.statusAfterLoss = window.connectionLabel()->text().toStdString();
                saveWindow(window, "robot_lost_zh_for_good.png");
            }
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    // Guards the indexing below: the vector stays empty if the callback never ran.
    ASSERT_EQ(seen.connectFailures.size(), 4u);
    EXPECT_EQ(seen.connectFailures[1], "连接失败: 无法连接到 127.0.0.1:" + std::to_string(closing.port()) +
                                           "\n对方关闭了连接。");
    EXPECT_EQ(seen.connectFailures[2], "连接失败: 无法连接到 127.0.0.1:" + std::to_string(silent.port()) +
                                           "\n未及时收到应答。");
    EXPECT_EQ(seen.connectFailures[3], "连接失败: 无法连接到 127.0.0.1:" + std::to_string(babbling.port()) +
                                           "\n该地址和端口上有程序应答，但不是机器人。");
    // The unused port was picked inside the callback and not kept, so only the reason is looked
    // for, and the full text is printed if it is missing.
    EXPECT_NE(seen.connectFailures[0].find("\n该地址和端口上没有程序在监听。"), std::string::npos)
        << seen.connectFailures[0];
    EXPECT_EQ(seen.cardWhileRetrying, "正在重连");
    EXPECT_EQ(seen.statusWhileRetrying, "正在重连(1)");
    // Comparing the whole vector asks for exactly one box: none, a second one, or one without the
    // robot's name and address fails.
    EXPECT_EQ(seen.boxesAfterLoss,
              std::vector<std::string>{"连接已断开: 与机器人 127.0.0.1:" + std::to_string(robot.port()) +
                                       " (SIM-LOST) 的连接已断开，且无法恢复。"});
    EXPECT_EQ(seen.cardAfterLoss, "已断开");
    EXPECT_EQ(seen.statusAfterLoss, "已断开");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
