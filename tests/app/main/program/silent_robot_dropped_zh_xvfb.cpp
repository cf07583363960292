// A robot that stops answering until the program drops its link, as a Chinese
// operator on a 1024 x 768 screen meets it in the whole program: the moment
// the link goes, the card and the status bar say it is being retried, and
// what the drop cuts off says why: the audit log's fetch and a POI add each
// name the robot that stopped answering and whose connection was dropped,
// once, beside a card that already reads so.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_device_entry_view.h"
#include "robots/robot_manager.h"
#include "support/app/box_picture.h"
#include "support/app/schedule_deadline.h"
#include "support/capturing_log_appender.h"
#include "support/simulated_robot/simulated_robot.h"
#include "system/util/log_manager.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// What stood on screen when a box came up, and the box.
struct DroppedScene {
    std::string failure;
    std::string cardWhenDropped;
    std::string statusWhenDropped;
    std::vector<std::string> boxes;
    std::string cardAtBox;
    std::string statusAtBox;
};

// The whole program connected to a simulated robot, watching the status
// thread's connection errors in the log.
class SilentRobotDroppedZhTest : public SmallScreenTest {
protected:
    ~SilentRobotDroppedZhTest() override
    {
        if (log_) system::util::LogManager::getDefault()->removeAppender(log_);
    }

    // Runs scene once the robot is connected with the Robots panel open.
    void runConnected(DroppedScene& seen, const std::function<void(NrvnPilotDeckMainWindow&)>& scene)
    {
        runOnceInChinese();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_GT(linkShippedPlugins(hooks.dataFolder + "/plugins"), 0);
        hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
            QTimer::singleShot(0, &window, [&] {
                log_ = std::make_shared<pilotdeck::test::CapturingLogAppender>();
                system::util::LogManager::getDefault()->addAppender(log_);
                if (const auto robots = commandById("com.norvane.kairon.pilot_deck.command_connect_robots"))
                    robots->execute(nullptr);
                QApplication::processEvents();
                list_ = window.findChild<NrvnAutoDiscoveryWidget*>();
                manager_ = boost::dynamic_pointer_cast<RobotManager>(
                    context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
                if (list_ == nullptr || !manager_) {
                    seen.failure = list_ == nullptr ? "no robot list" : "no robot manager";
                } else {
                    manager_->connectToRobotByInputIP(robot_.port(), "127.0.0.1");
                    // Polled as usual: the device status has come.
                    if (!QTest::qWaitFor(
                            [&] {
                                return manager_->getSelectedRobot() && window.statusLabels().at(4)->text() != "---";
                            },
                            schedule::deadlineMs(schedule::connectedAndPolled({"kdkState"}))))
                        seen.failure = "not connected";
                    else
                        scene(window);
                }
                robot_.resumeAnswering();
                manager_.reset();
                window.close();
            });
        };
        EXPECT_EQ(run(), 0);
    }

    std::string card() const
    {
        NrvnDeviceEntryView* entry = list_->currentEntry();
        return entry ? entry->findChild<QLabel*>("DeviceState")->text().toStdString() : "no card";
    }

    // The robot stops answering; once it is said not answering and the status
    // thread counted connection errors up to its limit, the next error drops the link.
    bool silentUpToTheLastError()
    {
        robot_.stopAnswering();
        if (!QTest::qWaitFor([&] { return card() == "未响应"; }, schedule::deadlineMs(schedule::notAnsweringSaid())))
            return false;
        return QTest::qWaitFor(
            [&] {
                const auto lines = log_->textsFrom("Controller.update_thread");
                return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                           return line.rfind("ConnectionTimeOut", 0) == 0;
                       }) >= schedule::ctrl::StatusPoller::connectionErrorLimit;
            },
            schedule::deadlineMs(schedule::linkDropped()));
    }

    // The boxes asked from the one numbered before on, as "title: text".
    std::vector<std::string> boxesSince(std::size_t before) const
    {
        std::vector<std::string> texts;
        for (std::size_t i = before; i < prompts->boxes().size(); ++i)
            texts.push_back(prompts->boxes()[i].title.toStdString() + ": " + prompts->boxes()[i].text.toStdString());
        return texts;
    }

    void saveOverWindow(const MessageBoxPrompt& box, NrvnPilotDeckMainWindow& window, const std::string& name)
    {
        EXPECT_FALSE(saveBoxOverWindow(box, &window, QRect(QPoint(0, 0), window.size()), QSize(1024, 768), name)
                         .empty());
    }

    pilotdeck::test::SimulatedRobot robot_{0, "SIM-QUIET"};
    std::shared_ptr<pilotdeck::test::CapturingLogAppender> log_;
    NrvnAutoDiscoveryWidget* list_ = nullptr;
    boost::shared_ptr<RobotManager> manager_;
};

TEST_F(SilentRobotDroppedZhTest, the_moment_its_link_is_dropped_the_card_reads_reconnecting_and_the_audit_log_says_why)
{
    DroppedScene seen;
    runConnected(seen, [&](NrvnPilotDeckMainWindow& window) {
        if (const auto audit = commandById("pilotdeck.plugin.audit_log.audit_log")) audit->execute(nullptr);
        QApplication::processEvents();
        QPushButton* getLog = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == "获取日志") getLog = button;
        if (getLog == nullptr) {
            seen.failure = "no Get Log button";
            return;
        }
        if (!silentUpToTheLastError()) {
            seen.failure = "not silent up to the last error: " + card();
            return;
        }
        const std::size_t before = prompts->boxes().size();
        // The fetch waits on the GUI thread until the link goes.
        getLog->click();
        QApplication::processEvents();
        seen.cardWhenDropped = card();
        seen.statusWhenDropped = window.connectionLabel()->text().toStdString();
        seen.boxes = boxesSince(before);
        if (prompts->boxes().size() > before)
            saveOverWindow(prompts->boxes()[before], window, "silent_robot_dropped_zh_audit_log");
        // The card under the audit log's tab, as the operator turns to it.
        for (QDockWidget* dock : window.findChildren<QDockWidget*>())
            if (dock->isAncestorOf(list_)) dock->raise();
        QApplication::processEvents();
        saveWindow(window, "silent_robot_dropped_zh_card_at_drop.png");
    });
    ASSERT_EQ(seen.failure, "");
    EXPECT_EQ(seen.cardWhenDropped, "正在重连");
    EXPECT_EQ(seen.statusWhenDropped.rfind("正在重连(", 0), 0u) << seen.statusWhenDropped;
    EXPECT_EQ(seen.boxes,
              std::vector<std::string>{"错误: 获取数据失败：机器人停止响应，程序已断开与它的连接\n机器人：SIM-QUIET"});
}

TEST_F(SilentRobotDroppedZhTest, a_poi_add_cut_off_by_the_drop_is_said_once_beside_a_card_reading_reconnecting)
{
    DroppedScene seen;
    runConnected(seen, [&](NrvnPilotDeckMainWindow& window) {
        if (!silentUpToTheLastError()) {
            seen.failure = "not silent up to the last error: " + card();
            return;
        }
        const std::size_t before = prompts->boxes().size();
        prompts->onBox([&](const MessageBoxPrompt&) {
            if (!seen.cardAtBox.empty()) return;
            seen.cardAtBox = card();
            seen.statusAtBox = window.connectionLabel()->text().toStdString();
        });
        prompts->actOnDialog([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("lnedtDisplayName")->setText("前台");
            dialog.accept();
            return dialog.result();
        });
        // The add waits on the GUI thread until the link goes.
        if (const auto add = commandById("pilotdeck.plugin.poi.create_poi_by_current_position"))
            add->execute(nullptr);
        // Said from the event loop.
        static_cast<void>(QTest::qWaitFor([&] { return prompts->boxes().size() > before; },
                                          schedule::deadlineMs(std::chrono::milliseconds(0))));
        // Said once: also once the controller's stop is reported and the robot goes.
        static_cast<void>(QTest::qWaitFor([&] { return manager_->getSelectedRobot() == nullptr; },
                                          schedule::deadlineMs(schedule::retrySaid())));
        QApplication::processEvents();
        seen.boxes = boxesSince(before);
        if (prompts->boxes().size() > before)
            saveOverWindow(prompts->boxes()[before], window, "silent_robot_dropped_zh_poi_add");
    });
    ASSERT_EQ(seen.failure, "");
    EXPECT_EQ(seen.boxes, std::vector<std::string>{"添加 POI: 机器人 SIM-QUIET 停止响应，程序在执行“添加 POI”时"
                                                   "断开了与它的连接：该操作可能未完成。"});
    EXPECT_EQ(seen.cardAtBox, "正在重连");
    EXPECT_EQ(seen.statusAtBox.rfind("正在重连(", 0), 0u) << seen.statusAtBox;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
