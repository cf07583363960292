// The patrol plug-in on the fake host next to the real POI plug-in: the real
// workspace over the fake map view (100 pixels per metre), the real layer
// manager, the fake main service whose frames feed the patrol's snapshot, the
// recording controller of the connected robot, a plug-in folder of the test's
// own (the built icons and a conf/ folder) and a stepped patrol clock.
// GUI thread.
#pragma once

#include "layers/layer_manager_service.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/robot_patrol_plugin.h"
#include "plugins/tools/patrol/stepped_patrol_clock.h"

#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_poi_plugin_visitor.h"
#include "support/app/scripted_action.h"
#include "support/app/workspace_host.h"
#include "support/source_log_capture.h"
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

inline const std::string patrolPluginFolder =
    pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/pilotdeck.plugin.patrol";

class PatrolHostFixture : public PoiHostFixtureOn<WorkspaceHost, LayerManagerService> {
protected:
    PatrolHostFixture()
    {
        namespace fs = boost::filesystem;
        const fs::path icons = fs::path(folder_.path()) / "res/images/icons";
        fs::create_directories(icons);
        fs::create_directories(fs::path(folder_.path()) / "conf");
        for (const auto& file : fs::directory_iterator(patrolPluginFolder + "/res/images/icons")) {
            fs::copy_file(file.path(), icons / file.path().filename());
        }
        patrol_->setPluginDirectory(folder_.path());
        patrol_->setClock(clock_);
    }
    ~PatrolHostFixture() override
    {
        patrol_->finalize();
    }

    void writeConfig(const std::string& text)
    {
        std::ofstream(folder_.file("conf/patrol_cfg.json"), std::ios::binary | std::ios::trunc) << text;
    }
    // One frame of the main window: the patrol copies the robot's data.
    void frame() { main_->updateEvent().fire(); }
    // The list-sync thread always, the worker while the patrol runs.
    bool settle()
    {
        return clock_->settle([this] {
            const auto& patrol = patrol_->getPatrolController();
            return 1 + (patrol && patrol->isRunning() ? 1 : 0);
        });
    }
    // In the threads' 100 ms steps.
    void step(int milliseconds)
    {
        for (int passed = 0; passed < milliseconds; passed += 100) {
            clock_->advance(std::chrono::milliseconds(100));
            ASSERT_TRUE(settle()) << "at " << clock_->now() << " ms";
        }
    }
    PatrolController& patrol() { return *patrol_->getPatrolController(); }
    // The controller's lines, without the capture's markers.
    std::vector<std::string> patrolLog()
    {
        std::vector<std::string> lines;
        for (const std::string& line : patrolLog_.texts()) {
            if (line.rfind("end of test ", 0) != 0) lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> routes() { return robot().journalOf({"moveTo"}); }
    boost::shared_ptr<ScriptedAction> scripted(const std::string& request)
    {
        const auto action = boost::make_shared<ScriptedAction>();
        robot().queueActions(request, {action});
        return action;
    }
    void setBattery(int percentage, bool charging)
    {
        data().deviceStatus.powerStatus.batteryPercentage = percentage;
        data().deviceStatus.powerStatus.isCharging = charging;
        frame();
    }
    // The robot's POIs and the list in this order.
    void listPois(const std::vector<std::string>& ids)
    {
        for (const std::string& id : ids) {
            if (data().pois.count(id) == 0) addLocal(poiEntry(id, 1.0 + static_cast<double>(data().pois.size()), 2.0));
        }
        frame();
        for (const std::string& id : ids) patrol().addToList(data().pois.at(id));
    }

    pilotdeck::test::SourceLogCapture patrolLog_{"vemo.kairon.pilot_deck.PatrolController"};
    pilotdeck::test::TempFolder folder_;
    boost::shared_ptr<SteppedPatrolClock> clock_ = boost::make_shared<SteppedPatrolClock>();
    boost::shared_ptr<RobotPatrolPlugin> patrol_ = boost::make_shared<RobotPatrolPlugin>();
};

// With the POI plug-in initialised first, as the host orders them, then the patrol.
class PatrolFixture : public PatrolHostFixture {
protected:
    PatrolFixture()
    {
        poi_->setPluginDirectory(poiPluginFolder);
        poi_->setWaitPolicy(std::make_shared<InstantWaitPolicy>());
        EXPECT_TRUE(poi_->initialize(pluginHost_));
        EXPECT_TRUE(patrol_->initialize(pluginHost_));
        EXPECT_TRUE(settle());
    }
    ~PatrolFixture() override
    {
        patrol_->finalize();
        poi_->finalize();
    }

    boost::shared_ptr<PoiPlugin> poi_ = boost::make_shared<PoiPlugin>();
};

} // namespace vemo::kairon::pilot_deck::test
