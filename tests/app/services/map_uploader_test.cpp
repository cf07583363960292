// A map upload to the simulated robot over a real controller, its connection
// cut at each step: the failure names the step (its own text first), the robot
// and the reason, says what the robot now holds, and the step's progress text
// does not stay above it. The simulated robot keeps its own points of
// interest, so none go out to cut.
#include "map_handler_fixture.h"

#include "controller/data_model/robot_map_data.h"
#include "host_api/controller/controller.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"
#include "support/simulated_robot/simulated_robot.h"
#include "widgets/progress_widget.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using robot_platforms::kairon::ctrl::Controller;
using robot_platforms::kairon::ctrl::ControllerOptions;

// Long enough for a real robot's answers and its full map synchronisation.
MapHandlerOptions realWaits()
{
    MapHandlerOptions options = shortWaits();
    options.resultPoll = std::chrono::milliseconds(10);
    options.resultPolls = 500;
    options.syncPeriod = std::chrono::milliseconds(10);
    options.syncPeriods = 500;
    return options;
}

core::PoseEntry namedPose(const std::string& name, double x)
{
    core::PoseEntry entry;
    entry.name = name;
    entry.pose.x = x;
    entry.pose.y = 2;
    return entry;
}

// docks: several go out as a list, one only as the home dock pose, none as neither.
RobotMapData mapRecord(int docks = 2)
{
    RobotMapData data;
    data.pose.x = 1;
    data.pose.y = 2;
    for (int i = 0; i < docks; ++i) data.homeDocks.push_back(namedPose("dock" + std::to_string(i), 3 + i));
    if (docks > 0) data.homeDockDesc = core::HomeDesc{data.homeDocks.front().pose, 0.46, "dock0"};
    data.virtualWalls = {core::Line{0, 0, 1, 1, 1}};
    data.pois["a"] = namedPose("a", 1);
    return data;
}

class MapUploadCutOffTest : public MapHandlerFixture {
protected:
    MapUploadCutOffTest() : MapHandlerFixture(realWaits()) {}
    ~MapUploadCutOffTest() override
    {
        if (wired) wired->disconnect();
    }

    // A fresh simulated robot, connected and selected; false when it would not connect.
    bool connectRobot()
    {
        robot = std::make_unique<pilotdeck::test::SimulatedRobot>(0, "SIM-UP");
        robot->setRecording(true);
        ControllerOptions options;
        options.connectDeadline = std::chrono::milliseconds(2000);
        if (wired) wired->disconnect();
        wired = Controller::create(options);
        const auto connected = wired->asyncConnect("127.0.0.1", robot->port());
        if (connected.wait_for(boost::chrono::seconds(20)) != boost::future_status::ready) return false;
        if (connected.get().code != 0) return false;
        // The status thread notices a lost connection, and runs the full map synchronisation.
        wired->setPollIntervals();
        manager->removeAllRobots();
        auto shown = boost::make_shared<Robot>("SIM-UP", "Robot SIM-UP",
                                               NrvnRobotTcpConnectSession{"robot", "127.0.0.1", robot->port()});
        shown->setRobotControllerAndData(wired, &model);
        manager->addRobot(shown);
        manager->selectSingleRobot("SIM-UP");
        return true;
    }

    bool robotReceived(const std::string& word) const
    {
        for (const Json::Value& request : robot->requests())
            if (request.isObject() && request["command"].asString() == word) return true;
        return false;
    }

    std::unique_ptr<pilotdeck::test::SimulatedRobot> robot;
    std::shared_ptr<Controller> wired;
};

TEST_F(MapUploadCutOffTest, a_connection_cut_at_each_step_names_the_step_the_robot_the_reason_and_what_it_holds)
{
    const QString lost = "The connection to robot Robot SIM-UP (SIM-UP) was lost.";
    const QString cleared = "The robot's map was cleared.";
    const struct {
        const char* step;
        // The request the robot holds unanswered when the connection goes, or
        // none: it goes once the step's progress text shows.
        const char* word;
        const char* progress;
        // The element cut is the first the record sends: the answers to
        // requests sent before it may not have left the robot at the cut.
        int docks;
        QString shown;
    } cases[] = {
        {"clear map", "clearmap", nullptr, 2, "Failed to clear map. " + lost + " The robot may have cleared its map."},
        // The combined request fails with the connection; the map alone then cannot go.
        {"map and pose", "setmapandpose", nullptr, 2, "Failed to set map. " + lost + " " + cleared},
        {"home docks", "sethomedocks", nullptr, 2, "Failed to set home docks. " + lost + " " + cleared},
        {"home dock pose", "sethomepose", nullptr, 1, "Failed to set home dock pose. " + lost + " " + cleared},
        {"virtual walls", "addwalls", nullptr, 0, "Failed to set virtual walls. " + lost + " " + cleared},
        {"synchronisation", nullptr, "Sync map", 2, "Robot disconnected. " + lost + " " + cleared},
    };
    for (const auto& cut : cases) {
        SCOPED_TRACE(cut.step);
        ASSERT_TRUE(connectRobot());
        if (cut.word) robot->holdWord(cut.word);
        const size_t errorsBefore = errorsShown().size();
        const size_t statusesBefore = main->journalOf("setProgressStatus").size();
        handler->uploadMap(mapRecord(cut.docks), nullptr);
        const bool reached = QTest::qWaitFor(
            [&] {
                if (cut.word) return robotReceived(cut.word);
                const auto statuses = main->journalOf("setProgressStatus");
                return statuses.size() > statusesBefore &&
                       statuses.back() == std::string("setProgressStatus ") + cut.progress;
            },
            20000);
        ASSERT_TRUE(reached) << "the upload never came to the step";
        robot->dropConnections();
        ASSERT_TRUE(waitIdle(20000));
        const auto errors = errorsShown();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_EQ(errors.back(), "setProgressError " + cut.shown.toStdString() + " The upload stopped.");
        EXPECT_EQ(main->journalOf("setProgressStatus").back(), "setProgressStatus ")
            << "the step's text stays above the failure";
    }
}

TEST_F(MapUploadCutOffTest, under_chinese_the_progress_panel_of_a_cut_off_upload_reads_stopped_and_why)
{
    ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    ASSERT_TRUE(connectRobot());
    robot->holdWord("addwalls");
    handler->uploadMap(mapRecord(0), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return robotReceived("addwalls"); }, 20000));
    robot->dropConnections();
    ASSERT_TRUE(waitIdle(20000));
    ASSERT_EQ(errorsShown().size(), 1u);
    const auto text = [](const std::string& line) { return QString::fromStdString(line.substr(line.find(' ') + 1)); };
    const QString error = text(errorsShown().back());
    EXPECT_EQ(error.toStdString(),
              "设置虚拟墙失败。与机器人 Robot SIM-UP (SIM-UP) 的连接已断开。机器人的地图已清除。上传已停止。");

    // The panel as the main service shows it, centred on a 1024 x 768 screen.
    ProgramStyleSheet look;
    ProgressWidget panel(text(main->journalOf("showProgressWidget").back()), nullptr, false, true, 0.5);
    panel.setModal(false);
    panel.onStatusChanged_(text(main->journalOf("setProgressStatus").back()));
    panel.onProgressChanged_(std::stoi(text(main->journalOf("setProgressValue").back()).toStdString()));
    panel.onProgressWidgetError_(error);
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.statusText().toStdString(), "") << "the step's text stays above the failure";
    panel.resize(560, 300);
    QPixmap screen(1024, 768);
    screen.fill(QColor(30, 30, 30));
    panel.render(&screen, QPoint((1024 - 560) / 2, (768 - 300) / 2));
    EXPECT_TRUE(screen.save(screenshotPath("map_upload_zh_1024_cut_off.png")));
    panel.close();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
