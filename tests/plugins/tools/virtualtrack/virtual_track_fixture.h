// The virtual-track plug-in on the fake host: the real workspace over the fake
// map view (100 pixels per metre) with the host workmodes, the real layer
// manager, the recording command manager holding the plug-in's commands, the
// fake main service for the box journal, the fake robot manager with its robot
// connected (free 10 m × 10 m explore map), an instant wait policy and the
// scripted prompt runner for the boxes of failed moves. GUI thread.
#pragma once

#include "host_api/commands/request_follower.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "layers/layer_manager_service.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/instant_wait_policy.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/workspace_host.h"
#include "tools/virtualtrack/virtual_track_plugin.h"

#include <QTest>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

using Lines = std::vector<std::string>;

class VirtualTrackFixture : public ::testing::Test {
protected:
    VirtualTrackFixture()
    {
        host.context->addService(layers);
        host.context->addService(main);
        host.context->addService(commands);
        host.context->startService(commands);
        host.robots->connectRobot();
        std::vector<int8_t> cells(200 * 200, 0);
        data().exploreMap.mergeCells(0, 0, 0.05f, 200, 200, cells.data());
        plugin->setWaitPolicy(wait);
        EXPECT_TRUE(plugin->initialize(pluginHost));
        for (const auto& service : host.context->getAllServices()) {
            if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) commands->addCommand(command);
        }
    }
    ~VirtualTrackFixture() override
    {
        // A move answered late is followed a while: answered now, its follow ends at its next look.
        robot().releaseHeld();
        static_cast<void>(QTest::qWaitFor([] { return detail::followsUnderWay() == 0; },
                                          int(2 * detail::followPeriod.count()) + 5000));
        plugin->finalize();
        host.context->removeService(commands);
        host.context->removeService(main);
        host.context->removeService(layers);
    }

    boost::shared_ptr<ICommand> command(const std::string& suffix)
    {
        return commands->command("pilotdeck.plugin.virtualtrack.command_" + suffix);
    }
    FakeRobotData& data() { return host.robots->robotData(); }
    RecordingController& robot() { return *host.robots->controller(); }
    Lines traffic() { return robot().journalOf({"addLine", "addLines", "moveLines", "removeLineById", "clearLines"}); }
    Lines boxes() { return main->journalOf("popUpMessageBox"); }
    void block(int column, int row)
    {
        const int8_t wall = -100;
        data().exploreMap.mergeCells(column * 0.05f, row * 0.05f, 0.05f, 1, 1, &wall);
    }
    static QPoint at(float x, float y) { return QPoint(static_cast<int>(x * 100), static_cast<int>(y * 100)); }
    // A left drag through the points, the pointer brought to the first one before the press.
    void drag(const std::vector<QPoint>& points)
    {
        host.move(points.front());
        host.press(Qt::LeftButton, points.front());
        for (size_t i = 1; i < points.size(); ++i) host.move(points[i], Qt::LeftButton);
        host.release(Qt::LeftButton, points.back());
    }

    ScriptedPromptRunner::Scope prompts;
    WorkspaceHost host;
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    std::shared_ptr<InstantWaitPolicy> wait = std::make_shared<InstantWaitPolicy>();
    boost::shared_ptr<VirtualTrackPlugin> plugin = boost::make_shared<VirtualTrackPlugin>();
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(host.context);
};

} // namespace vemo::kairon::pilot_deck::test
