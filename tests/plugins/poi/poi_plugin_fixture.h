// The POI plug-in object on the fake host: the fake workspace over the fake map
// view (100 pixels per metre), the recording layer manager, the fake main
// service, the fake robot manager with its robot connected, scripted prompts,
// an instant wait policy and a capture of the plug-in core's log. The plug-in
// is initialised. GUI thread.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"
#include "poi/plugin/poi_plugin.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_workspace_host.h"
#include "support/app/instant_wait_policy.h"
#include "support/app/recording_layer_manager.h"
#include "support/app/recording_workmode.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/source_log_capture.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

inline core::PoseEntry poiEntry(const std::string& id, double x = 0, double y = 0, const std::string& name = "")
{
    core::PoseEntry entry;
    entry.name = id;
    entry.pose.x = x;
    entry.pose.y = y;
    if (!name.empty()) entry.metadata["display_name"] = name;
    return entry;
}

// A robot of the registry whose data stays while its controller is gone, or
// another robot over the same data.
struct StandInRobot : IRobot {
    StandInRobot(std::string id, IRobotData* data) : id(std::move(id)), data(data) {}
    std::string getId() const override { return id; }
    std::string getName() const override { return "Robot " + id; }
    std::string getIp() const override { return "127.0.0.1"; }
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getController() const override { return nullptr; }
    IRobotData* getRobotData() const override { return data; }
    NrvnRobotClientDataModelHolder* getDataModelHolder() const override { return nullptr; }
    std::string id;
    IRobotData* data;
};

// The built plug-in's folder: its library, icons and description.
inline const std::string poiPluginFolder =
    pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/pilotdeck.plugin.poi";

// The host around the plug-in, without the plug-in. Host: the fake workspace
// host, or a host with the same members over the real workspace where a
// neighbour plug-in's tests need its mouse routing. Layers: the recording
// layer manager, or the host's own where a test looks at the 3D objects or
// the painted overlay.
template <class Host, class Layers = RecordingLayerManager>
class PoiHostFixtureOn : public ::testing::Test {
protected:
    PoiHostFixtureOn()
    {
        host_.context->addService(layers_);
        host_.context->addService(main_);
        host_.robots->connectRobot();
        // Lines of earlier cases still on their way to the capture.
        earlierLines_ = log_.texts().size();
    }
    ~PoiHostFixtureOn() override
    {
        host_.context->removeService(main_);
        host_.context->removeService(layers_);
    }

    // The plug-in core's lines so far, without the capture's own markers.
    std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        const std::vector<std::string> texts = log_.texts();
        for (size_t i = earlierLines_; i < texts.size(); ++i) {
            if (texts[i].rfind("end of test ", 0) != 0) lines.push_back(texts[i]);
        }
        return lines;
    }
    FakeRobotData& data() { return host_.robots->robotData(); }
    RecordingController& robot() { return *host_.robots->controller(); }
    void addLocal(const core::PoseEntry& entry) { data().pois[entry.name] = entry; }
    // What the select-POI workmode's presence decides.
    void enterSelectWorkmode()
    {
        host_.workspace->pushWorkmode(boost::make_shared<RecordingWorkmode>("pilotdeck.plugin.poi.workmode_select_poi"));
    }

    pilotdeck::test::SourceLogCapture log_{"vemo.kairon.pilot_deck.PoiPlugin"};
    size_t earlierLines_ = 0;
    ScriptedPromptRunner::Scope prompts_;
    Host host_;
    boost::shared_ptr<Layers> layers_ = Layers::create();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
};

using PoiHostFixture = PoiHostFixtureOn<FakeWorkspaceHost>;

// The plug-in object of this process, initialised, waiting in instant rounds.
template <class Layers = RecordingLayerManager>
class PoiPluginFixtureOn : public PoiHostFixtureOn<FakeWorkspaceHost, Layers> {
protected:
    PoiPluginFixtureOn()
    {
        plugin_->setPluginDirectory(poiPluginFolder);
        plugin_->setWaitPolicy(wait_);
        EXPECT_TRUE(plugin_->initialize(this->pluginHost_));
    }
    ~PoiPluginFixtureOn() override { plugin_->finalize(); }

    std::shared_ptr<InstantWaitPolicy> wait_ = std::make_shared<InstantWaitPolicy>();
    boost::shared_ptr<PoiPlugin> plugin_ = boost::make_shared<PoiPlugin>();
};

using PoiPluginFixture = PoiPluginFixtureOn<>;

} // namespace vemo::kairon::pilot_deck::test
