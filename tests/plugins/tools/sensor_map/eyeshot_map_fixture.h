// The sensor-map plug-in on the fake host, fed by the real diagnosis proxy of
// the fake robot manager's controller over the fake robot: the test queues
// eyeshot messages, polls the topic as the status thread would and runs the
// frame's update lists. Test thread (the GUI thread); polls may run on another.
#pragma once

#include "support/app/diagnosis_topic_fixture.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"

#include "context/application_context.h"
#include "features/location_provider/map_json.h"
#include "layers/layer_manager_service.h"
#include "robot_platforms/objects/eyeshot_map_desc.h"
#include "tools/sensor_map/eye_shot_map_data.h"
#include "tools/sensor_map/sensor_map_plugin.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck::test {

class EyeshotMapFixture : public DiagnosisTopicFixture {
protected:
    static constexpr const char* topic = "maps/eyeshot_map";

    EyeshotMapFixture()
    {
        for (const auto& service : {context::IContext::ServicePtr(robots), context::IContext::ServicePtr(main),
                                    context::IContext::ServicePtr(layers)}) {
            context->addService(service);
            context->startService(service);
        }
    }
    ~EyeshotMapFixture() override
    {
        plugin->finalize();
        if (robots->controller()) robots->controller()->diagnosisProxy().reset();
        context->removeAllServices();
    }

    // The fake manager's robot, selected, with its proxy on the fake robot.
    const boost::shared_ptr<Robot>& connectRobot()
    {
        const auto& robot = robots->connectRobot();
        robots->controller()->diagnosisProxy().setPlatform(client);
        return robot;
    }

    // A width × height grid at (x, y), 0.1 m cells all of value cell, at the pose.
    static Json::Value message(float x, float y, int width, int height, uint8_t cell,
                               const char* poseKey = "map_pose", core::Pose pose = {1, 2, 0, 0.5, 0, 0})
    {
        features::location_provider::BitmapMap map;
        map.setMapData({x, y}, {width, height}, 0.1f,
                       std::vector<uint8_t>(static_cast<std::size_t>(width * height), cell), 0);
        Json::Value element;
        element["timestamp"] = 1u;
        element["payload"]["eyeshot_map"] = core::toJson(map);
        if (poseKey != nullptr) element["payload"][poseKey] = core::toJson(pose);
        return element;
    }
    // One read of the topic on the controller's proxy, whatever its interval.
    static bool poll(IRobotDiagnosisProxy& proxy) { return pollTopic(proxy, topic); }
    // One frame: the update list, then the update-end list.
    void frame()
    {
        main->updateEvent().fire();
        main->updateEndEvent().fire();
    }
    boost::shared_ptr<EyeShotMapData> data() const { return plugin->getEyeShotMapData(); }
    boost::shared_ptr<IMapManager> store() const { return data()->getMapManager(); }
    // What the last frame merged: its cell at (x, y) and the pose.
    int cellAt(float x, float y) const { return static_cast<uint8_t>(store()->getCellAt(x, y)); }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<SensorMapPlugin> plugin = boost::make_shared<SensorMapPlugin>();
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(context);
};

} // namespace vemo::kairon::pilot_deck::test
