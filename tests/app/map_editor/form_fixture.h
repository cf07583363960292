// The map editor window of a test: its own context with the editor view
// service and a recording map handler, the stub main window with a selected
// robot and a recording controller, a live data model holding the editor
// scene, and the form (shown off screen) on top. GUI thread.
#pragma once

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "support/app/editor_scene.h"
#include "support/app/fake_layer_editors.h"
#include "support/app/recording_controller.h"
#include "support/app/recording_map_handler.h"
#include "support/app/stub_main_window_shell.h"
#include "workspace/map_editor_view_service.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace vemo::kairon::pilot_deck::test {

class StandInRobot : public IRobot {
public:
    std::string getId() const override { return "SN-1"; }
    std::string getName() const override { return "Kairon One"; }
    std::string getIp() const override { return "127.0.0.1"; }
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getController() const override { return {}; }
    IRobotData* getRobotData() const override { return nullptr; }
    NrvnRobotClientDataModelHolder* getDataModelHolder() const override { return nullptr; }
};

struct FormFixture {
    explicit FormFixture(int cells = 400)
    {
        context->addService(service);
        context->addService(handler);
        context->startAllServices();
        fillEditorScene(live->data(), cells);
        shell.setLiveDataModel(live.get());
        shell.selectRobot(boost::make_shared<StandInRobot>(), controller);
        form = std::make_unique<NrvnMapEditorForm>(&shell, nullptr, context);
        form->setAttribute(Qt::WA_DontShowOnScreen);
    }
    ~FormFixture()
    {
        form.reset();
        context->stopAllServices();
    }

    const NrvnMapEditorFormUi& ui() const { return form->ui(); }
    RobotMapData& edited() { return form->dataModel()->data(); }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    boost::shared_ptr<RecordingMapHandler> handler = RecordingMapHandler::create();
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    std::shared_ptr<NrvnRobotClientDataModel> live = NrvnRobotClientDataModel::create();
    StubMainWindowShell shell;
    std::unique_ptr<NrvnMapEditorForm> form;
};

} // namespace vemo::kairon::pilot_deck::test
