// A visual front end on the null device (or, for frame tests under Xvfb, on
// another engine with a device()), showing its main scene over a data model
// and the layer manager service with recording layers, with recording frame
// hooks.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "scene/front_end_host.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/nrvn_irr_controller_assistant_base.h"

#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "layers/layer_scene_content.h"
#include "support/app/null_engine.h"
#include "support/app/recording_layer.h"
#include "support/app/scripted_robot_layer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::test {

// Writes each hook call into a log owned by the caller, so tests can check the order of drawing.
// The log is held by reference and must outlive this object.
class RecordingHooks : public NrvnIrrControllerAssistantBase {
public:
    explicit RecordingHooks(std::vector<std::string>& log) : log_(log) {}
    void onSceneDrawn() override { log_.push_back("sceneDrawn"); }
    void onGuiDrawn() override
    {
        log_.push_back("guiDrawn");
        // Optional, and checked because calling an empty std::function throws. It runs after the
        // log entry, so anything it logs itself follows "guiDrawn".
        if (whileGuiDrawn)
            whileGuiDrawn();
    }
    std::function<void()> whileGuiDrawn;

private:
    std::vector<std::string>& log_;
};

// Engine must be default constructible. The constructor only wires the parts together; a test
// calls start() before it asks for frames().
template <class Engine>
class FrontEndTestOn : public ::testing::Test {
protected:
    FrontEndTestOn()
    {
        ::vemo::context::getApplicationContext()->addService(layers);
        layers->addLayer(robotLayer);
        layers->addLayer(mapLayer);
        layers->addLayer(laserLayer);
        // Members are built before this body runs, so frontEnd was constructed from host while
        // these fields were still unset. They have to be filled before start() initialises it.
        host.device = engine.device();
        host.data = model.get();
        host.hooks = &hooks;
        host.content = &content;
    }
    ~FrontEndTestOn() override
    {
        // Shut down first, while the layer service is still registered. The service must then
        // leave the shared application context, where it would otherwise outlast the test.
        frontEnd.shutdown();
        ::vemo::context::getApplicationContext()->removeService(layers);
    }
    void start(bool follow = false, bool headingLocked = false)
    {
        // A failed ASSERT leaves start() only, not the test that called it.
        ASSERT_TRUE(frontEnd.initialise({0, 0, 800, 600}, follow, headingLocked));
        ASSERT_TRUE(frontEnd.showMainScene());
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frontEnd.renderFrame();
    }

    // Declared first and so destroyed last, while frontEnd, declared last, goes before everything
    // that host points to.
    Engine engine;
    std::shared_ptr<::vemo::kairon::pilot_deck::NrvnRobotClientDataModel> model = ::vemo::kairon::pilot_deck::NrvnRobotClientDataModel::create();
    using RecordingLayer = ::vemo::kairon::pilot_deck::test::RecordingLayer;
    using ScriptedRobotLayer = ::vemo::kairon::pilot_deck::test::ScriptedRobotLayer;

    boost::shared_ptr<::vemo::kairon::pilot_deck::LayerManagerService> layers =
        ::vemo::kairon::pilot_deck::LayerManagerService::create();
    // Shared by the map and laser layers, so their entries form one sequence.
    std::shared_ptr<RecordingLayer::Journal> journal = std::make_shared<RecordingLayer::Journal>();
    boost::shared_ptr<ScriptedRobotLayer> robotLayer = boost::make_shared<ScriptedRobotLayer>();
    boost::shared_ptr<RecordingLayer> mapLayer =
        boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map", journal);
    boost::shared_ptr<RecordingLayer> laserLayer =
        boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.laser", journal);
    std::vector<std::string> log;
    // Needs log to be declared above it, since it binds a reference to it.
    RecordingHooks hooks{log};
    ::vemo::kairon::pilot_deck::LayerSceneContent content;
    FrontEndHost host;
    IrrVisualFrontEndImpl frontEnd{host};
};

using FrontEndTest = FrontEndTestOn<pilotdeck::test::NullEngine>;

} // namespace vemo::robot_platforms::kairon::gui::test
