// The restricted-area plug-in on the fake host with the fake robot manager's
// controller, whose real diagnosis proxy talks to the fake robot: the test
// queues "schedule/device_reports" messages, polls the topic as the status
// thread would and updates the neighbour layer for one view, whose objects the
// recording layer manager notes.
// Test thread (the GUI thread); polls may run on another.
#pragma once

#include "areas/schedule_area/neighbor_robots_layer.h"
#include "areas/schedule_area/schedule_area_plugin.h"
#include "context/application_context.h"
#include "support/app/diagnosis_topic_fixture.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/fake_view.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_layer_manager.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck::test {

struct NeighborSketch {
    float x = 0, y = 0, yaw = 0;
    float size = 0.3f;
    std::vector<std::pair<float, float>> path;
};

class NeighborRobotsFixture : public DiagnosisTopicFixture {
protected:
    NeighborRobotsFixture()
    {
        for (const auto& service : {context::IContext::ServicePtr(commands), context::IContext::ServicePtr(robots),
                                    context::IContext::ServicePtr(layerManager)}) {
            context->addService(service);
            context->startService(service);
        }
    }
    ~NeighborRobotsFixture() override
    {
        plugin->finalize();
        if (robots->controller()) robots->controller()->diagnosisProxy().reset();
        context->removeAllServices();
    }

    // Initialises the plug-in, connects the robot and attaches the view.
    void initializeAndConnect()
    {
        ASSERT_TRUE(plugin->initialize(host));
        const auto& robot = robots->connectRobot();
        robots->controller()->diagnosisProxy().setPlatform(client);
        robots->robotConnectedEvent().fire(robot);
        layer()->attachRobot(nullptr, view.frontEnd());
    }
    boost::shared_ptr<NeighborRobotsLayer> layer() const
    {
        return boost::dynamic_pointer_cast<NeighborRobotsLayer>(
            layerManager->layerById("pilotdeck.plugin.schedule_area.layer_schedule"));
    }
    RobotDiagnosisProxy& proxy() const { return robots->controller()->diagnosisProxy(); }

    static Json::Value report(const NeighborSketch& sketch)
    {
        Json::Value one;
        one["device_id"] = "3f1c2b4a-5d6e-4f70-8192-a3b4c5d6e7f8";
        one["robot_size"] = sketch.size;
        one["motion_status"]["x"] = sketch.x;
        one["motion_status"]["y"] = sketch.y;
        one["motion_status"]["yaw"] = sketch.yaw;
        Json::Value path(Json::arrayValue);
        for (const auto& point : sketch.path) {
            Json::Value p;
            p["x"] = point.first;
            p["y"] = point.second;
            path.append(p);
        }
        one["motion_status"]["path_points"] = path;
        one["local_time"] = "0";
        return one;
    }
    static Json::Value message(const std::vector<NeighborSketch>& sketches)
    {
        Json::Value element;
        element["timestamp"] = 1u;
        element["payload"] = Json::Value(Json::arrayValue);
        for (const auto& sketch : sketches) element["payload"].append(report(sketch));
        return element;
    }
    // One read of the topic on the controller's proxy.
    bool poll() const { return pollTopic(proxy(), neighborReportsTopic); }

    void frame() { layer()->update(nullptr, view.frontEnd()); }

    // What the view shows: the robot models in list order and the dots.
    std::vector<std::shared_ptr<RecordingLayerManager::Made>> shown(const std::string& kind)
    {
        std::vector<std::shared_ptr<RecordingLayerManager::Made>> made;
        for (const auto& object : layer()->objects(view.frontEnd()))
            if (const auto noted = layerManager->madeOf(object); noted && noted->kind == kind) made.push_back(noted);
        return made;
    }
    std::vector<std::shared_ptr<RecordingLayerManager::Made>> robotModels() { return shown("robot"); }
    std::size_t visibleRobots()
    {
        std::size_t count = 0;
        for (const auto& model : robotModels()) count += model->visible ? 1 : 0;
        return count;
    }
    std::size_t dots()
    {
        const auto points = shown("points");
        return points.empty() ? 0 : points.front()->points.size();
    }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<RecordingLayerManager> layerManager = RecordingLayerManager::create();
    boost::shared_ptr<ScheduleAreaPlugin> plugin = boost::make_shared<ScheduleAreaPlugin>();
    FakeView view;
};

} // namespace vemo::kairon::pilot_deck::test
